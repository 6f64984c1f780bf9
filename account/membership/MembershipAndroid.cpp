/*
 * Carries account requests over the Java bridge. The constructor fills static handles that the
 * other calls read, so a backend must be constructed before they are used. Plain queries call the
 * account object and convert the Java value on the spot. Requests with a callback first store it
 * in CallbackManager, then send the resulting id to a static method of the wrapper class, and the
 * answer returns through MembershipReceiver.
 */
#include "account/membership/MembershipAndroid.h"

#include "account/membership/MembershipReceiver.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "platform/Platform.h"

using platform::JavaArgs;
using platform::JavaBridge;

JavaBridge& MembershipAndroid::Bridge() {
  return platform::Platform::Get().java();
}

MembershipAndroid::MembershipAndroid() {
  // This handle is static and outlives the instance, so a second construction reuses it until
  // Reset clears it. The activity and the account object are fetched anew each time.
  if (!pidWrapper) pidWrapper = Bridge().New(kWrapperClass);
  // The receiver has to exist before the first request goes out, because the plug-in addresses its
  // answers to that scene object.
  MembershipReceiver::Instance();
  activityContext = Bridge().CurrentActivity();
  pid = JavaBridge::AsObject(Bridge().CallStatic(kAccountClass, "getInstance", {activityContext}));
  auto config = JavaBridge::AsObject(
      Bridge().CallStatic(kConfigClass, "createInstanceForTest", {activityContext}));
  JavaBridge::Call(pid, "initialize", {config});
}

// Leaves the queries without an account object until another MembershipAndroid is constructed.
// MembershipManager::Reset therefore drops the backend as well, so that the next use builds a new
// one.
void MembershipAndroid::Reset() {
  activityContext.reset();
  pid.reset();
  pidWrapper.reset();
}

bool MembershipAndroid::IsAuthorized() {
  return JavaBridge::AsBool(JavaBridge::Call(pid, "isAuthorized"));
}

std::string MembershipAndroid::RefreshToken() {
  return JavaBridge::AsString(JavaBridge::Call(pid, "getRefreshToken"));
}

std::string MembershipAndroid::UserEmail() {
  return JavaBridge::AsString(JavaBridge::Call(pid, "getUserEmail"));
}

int64_t MembershipAndroid::UserId() {
  return JavaBridge::AsLong(JavaBridge::Call(pid, "getUserID"));
}

std::string MembershipAndroid::SDKVersion() {
  // Goes to the wrapper class statically, so unlike the queries above it does not use pid.
  return JavaBridge::AsString(Bridge().CallStatic(kWrapperClass, "getSDKVersion"));
}

// The id is what ties a later answer to its waiting callback, so it must be the one
// CallbackManager gave for this request.
void MembershipAndroid::CallWrapper(const char* method, const std::string& id) {
  Bridge().CallStatic(kWrapperClass, method, {activityContext, id});
}

void MembershipAndroid::Login(ZIDResultAction callback) {
  // The argument is evaluated before CallWrapper runs, so the callback is already stored when Java
  // hears of the request and even an immediate answer can find it.
  CallWrapper("login", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::Signup(ZIDResultAction callback) {
  CallWrapper("signup", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::Logout(ZIDResultAction callback) {
  CallWrapper("logout", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::ShowProfilePage(ZIDResultAction callback) {
  CallWrapper("profile", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::FetchUserInfo(ZIDResultAction callback) {
  CallWrapper("fetchUserInfo", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::PerformActionWithFreshTokens(ZIDResultAction callback) {
  CallWrapper("performActionWithFreshTokens", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::CheckGeoIP(ZIDGeoIPAction callback) {
  CallWrapper("checkGeoIP", CallbackManager::AddAction(std::move(callback)));
}
void MembershipAndroid::ShowKidsLock(BooleanResultCallback callback) {
  CallWrapper("showKidsLock", CallbackManager::AddBooleanResultAction(std::move(callback)));
}
void MembershipAndroid::ShowLogoutConfirmPopupIfNeed(StatusResultCallback callback) {
  CallWrapper("showLogoutConfirmPopupIfNeed",
              CallbackManager::AddStatusResultAction(std::move(callback)));
}

void MembershipAndroid::MoveMoreApps() {
  // No id is sent, since this request has no callback waiting for an answer.
  Bridge().CallStatic(kWrapperClass, "moveMoreApps", {activityContext});
}

// The arguments are positional, so their order and types must fit what the Java method takes.
// Store() goes over as a 32-bit integer and Timeout() as a 64-bit one.
void MembershipAndroid::SetupSDK(const MemebershipSDKConfig& config) {
  // The app's configuration string: where the production service is.
  Bridge().CallStatic(kWrapperClass, "setupSDK",
                      JavaArgs{activityContext, SDKConfigFactory::ServiceEndpoint(),
                               static_cast<int32_t>(config.Store()), config.Timeout(),
                               config.IsTestMode(), config.TestURL(), config.ForceLandscapeMode()});
}
