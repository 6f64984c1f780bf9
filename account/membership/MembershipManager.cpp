/*
 * Creates the account backend on demand and keeps it in two static pointers, the factory's and the
 * manager's, which share one object. Calls from game code pass through Impl(), which fills the
 * manager's pointer from the factory's.
 */
#include "account/membership/MembershipManager.h"

#include "account/membership/MembershipAndroid.h"
#include "engine/Log.h"

std::shared_ptr<IMembership> MembershipSDKFactory::GetMembershipSDK() {
  // If the constructor throws, the pointer stays empty and the next call tries again.
  if (!Implementation) Implementation = std::make_shared<MembershipAndroid>();
  return Implementation;
}

std::shared_ptr<IMembership> MembershipManager::GetMembershipImpl() {
  return MembershipSDKFactory::GetMembershipSDK();
}

IMembership& MembershipManager::Impl() {
  if (!Implementation) {
    Implementation = MembershipSDKFactory::GetMembershipSDK();
    engine::Log::Info("MembershipManager cons" + Implementation->ToString());
  }
  // The reference is good only while the backend lives, so it must not be kept across Reset.
  return *Implementation;
}

std::string MembershipManager::SDKVersion() {
  return Impl().SDKVersion() + "\n" + kBridgeVersion;
}

void MembershipManager::Reset() {
  // Both pointers have to go: with the manager's alone cleared, Impl() would take the old backend,
  // now without Java handles, back from the factory.
  Implementation.reset();
  MembershipSDKFactory::Implementation.reset();
  MembershipAndroid::Reset();
  CallbackManager::Clear();
}
