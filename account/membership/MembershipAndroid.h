#pragma once
#include "account/membership/IMembership.h"
#include "platform/JavaBridge.h"

// The Android backend: each call is a call of the account plug-in's Java classes through the
// Java bridge; the plug-in answers later by a message to the receiver "ZibboID".
class MembershipAndroid : public IMembership {
 public:
  static constexpr const char* kAccountClass = "com.zibbo.id.ZibboID";
  static constexpr const char* kConfigClass = "com.zibbo.id.ZibboIDConfig";
  static constexpr const char* kWrapperClass = "com.zibbo.id.wrapper.ZIDWrapper";

  static inline platform::JavaRef activityContext;
  static inline platform::JavaRef pid;
  static inline platform::JavaRef pidWrapper;

  // Throws platform::JavaException when the plug-in is not there.
  MembershipAndroid();

  bool IsAuthorized() override;
  std::string RefreshToken() override;
  std::string UserEmail() override;
  int64_t UserId() override;
  void Login(ZIDResultAction callback) override;
  void Signup(ZIDResultAction callback) override;
  void Logout(ZIDResultAction callback) override;
  void ShowProfilePage(ZIDResultAction callback) override;
  void FetchUserInfo(ZIDResultAction callback) override;
  void PerformActionWithFreshTokens(ZIDResultAction callback) override;
  void CheckGeoIP(ZIDGeoIPAction callback) override;
  void SetupSDK(const MemebershipSDKConfig& config) override;
  std::string SDKVersion() override;
  void ShowKidsLock(BooleanResultCallback callback) override;
  void ShowLogoutConfirmPopupIfNeed(StatusResultCallback callback) override;
  void MoveMoreApps() override;
  std::string ToString() const override { return "MembershipAndroid"; }

  // Forgets the Java handles (a new engine, a test).
  static void Reset();

 private:
  static platform::JavaBridge& Bridge();
  static void CallWrapper(const char* method, const std::string& id);
};
