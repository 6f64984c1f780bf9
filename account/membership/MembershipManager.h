#pragma once
#include <memory>
#include <string>

#include "account/membership/IMembership.h"

// Makes the account backend: always the Android one in this build.
class MembershipSDKFactory {
 public:
  static inline std::shared_ptr<IMembership> Implementation;
  static std::shared_ptr<IMembership> GetMembershipSDK();
};

// The account service as game code sees it: every call goes unchanged to one backend, made on
// first use.
class MembershipManager {
 public:
  static constexpr const char* kBridgeVersion = "3.0.1";
  static inline std::shared_ptr<IMembership> Implementation;

  static std::shared_ptr<IMembership> GetMembershipImpl();

  static bool IsAuthorized() { return Impl().IsAuthorized(); }
  static std::string RefreshToken() { return Impl().RefreshToken(); }
  static std::string UserEmail() { return Impl().UserEmail(); }
  static int64_t UserId() { return Impl().UserId(); }
  static std::string SDKVersion();

  static void Login(ZIDResultAction callback) { Impl().Login(std::move(callback)); }
  static void Signup(ZIDResultAction callback) { Impl().Signup(std::move(callback)); }
  static void Logout(ZIDResultAction callback) { Impl().Logout(std::move(callback)); }
  static void ShowProfilePage(ZIDResultAction callback) {
    Impl().ShowProfilePage(std::move(callback));
  }
  static void FetchUserInfo(ZIDResultAction callback) { Impl().FetchUserInfo(std::move(callback)); }
  static void PerformActionWithFreshTokens(ZIDResultAction callback) {
    Impl().PerformActionWithFreshTokens(std::move(callback));
  }
  static void CheckGeoIP(ZIDGeoIPAction callback) { Impl().CheckGeoIP(std::move(callback)); }
  static void SetupSDK(const MemebershipSDKConfig& config) { Impl().SetupSDK(config); }
  static void ShowKidsLock(BooleanResultCallback callback) {
    Impl().ShowKidsLock(std::move(callback));
  }
  static void ShowLogoutConfirmPopupIfNeed(StatusResultCallback callback) {
    Impl().ShowLogoutConfirmPopupIfNeed(std::move(callback));
  }
  static void MoveMoreApps() { Impl().MoveMoreApps(); }

  // Forgets the backend, its Java handles and every waiting callback (a new engine, a test).
  static void Reset();

 private:
  static IMembership& Impl();
};
