/*
 * Lets game code use the account service without knowing which backend serves it. Queries return
 * their value directly, while a request that takes a callback returns nothing and leaves its
 * outcome to that callback.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "account/membership/CallbackManager.h"
#include "account/membership/MembershipSDKConfig.h"

// One backend of the account service.
class IMembership {
 public:
  // Deleting a backend through a pointer to this interface is well defined because the destructor
  // is virtual.
  virtual ~IMembership() = default;
  virtual bool IsAuthorized() = 0;
  virtual std::string RefreshToken() = 0;
  virtual std::string UserEmail() = 0;
  virtual int64_t UserId() = 0;
  virtual void Login(ZIDResultAction callback) = 0;
  virtual void Signup(ZIDResultAction callback) = 0;
  virtual void Logout(ZIDResultAction callback) = 0;
  virtual void ShowProfilePage(ZIDResultAction callback) = 0;
  virtual void FetchUserInfo(ZIDResultAction callback) = 0;
  virtual void PerformActionWithFreshTokens(ZIDResultAction callback) = 0;
  virtual void CheckGeoIP(ZIDGeoIPAction callback) = 0;
  virtual void SetupSDK(const MemebershipSDKConfig& config) = 0;
  virtual std::string SDKVersion() = 0;
  // The callback type differs from the login calls because this answer carries a plain boolean and
  // arrives as a separate kind of message.
  virtual void ShowKidsLock(BooleanResultCallback callback) = 0;
  virtual void ShowLogoutConfirmPopupIfNeed(StatusResultCallback callback) = 0;
  virtual void MoveMoreApps() = 0;
  // How the backend names itself in the log.
  virtual std::string ToString() const = 0;
};
