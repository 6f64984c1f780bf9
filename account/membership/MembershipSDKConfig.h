/*
 * Holds the settings that MembershipAndroid::SetupSDK hands to the account plug-in. The base class
 * keeps the common fields, while the derived classes supply Store() and set their platform's
 * values on construction. SDKConfigFactory gives out the result through a base pointer. SetupSDK
 * reads the values at the moment of the call, so changes have to be made before it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// How the account plug-in is set up.
class MemebershipSDKConfig {
 public:
  virtual ~MemebershipSDKConfig() = default;
  // A plain int, because the numbering belongs to the derived class and crosses to Java as a
  // number.
  virtual int Store() const = 0;
  virtual void Store(int v) = 0;
  int64_t Timeout() const { return timeout; }
  // Like the other setters here, this stores what it is given without a range check.
  void Timeout(int64_t v) { timeout = v; }
  bool IsTestMode() const { return isTestMode; }
  void IsTestMode(bool v) { isTestMode = v; }
  const std::string& TestURL() const { return testURL; }
  void TestURL(std::string v) { testURL = std::move(v); }
  const std::string& Platform() const { return platform; }
  void Platform(std::string v) { platform = std::move(v); }
  bool ForceLandscapeMode() const { return forceLandscapeMode; }
  void ForceLandscapeMode(bool v) { forceLandscapeMode = v; }
  int ForceLandscapeOriention() const { return forceLandscapeOriention; }
  void ForceLandscapeOriention(int v) { forceLandscapeOriention = v; }

 protected:
  // Neither derived constructor touches this, so 10 applies unless a caller sets another value.
  int64_t timeout = 10;
  bool isTestMode = false;
  std::string testURL;
  std::string platform;
  bool forceLandscapeMode = false;
  int forceLandscapeOriention = 0;
};

class MembershipSDKConfigAndroid : public MemebershipSDKConfig {
 public:
  // The numbers themselves are sent to the plug-in, so renumbering an entry would change what it
  // is told.
  enum class STORE { GOOGLE = 0, AMAZON = 1 };
  MembershipSDKConfigAndroid();
  int Store() const override { return store; }
  void Store(int v) override { store = v; }

 private:
  int store = static_cast<int>(STORE::GOOGLE);
};

// For builds for the other mobile platform; this build never makes one.
class MembershipSDKConfigiOS : public MemebershipSDKConfig {
 public:
  MembershipSDKConfigiOS();
  int Store() const override { return retryCount; }
  void Store(int v) override { retryCount = v; }

 private:
  int retryCount = 1;
};

class SDKConfigFactory {
 public:
  static std::shared_ptr<MemebershipSDKConfig> GetSDKConfiguration();
  // Forwards to the function above, so it also returns a separate new configuration on each call.
  static std::shared_ptr<MemebershipSDKConfig> GetMembershipSDKConfiguration() {
    return GetSDKConfiguration();
  }
  // The account service's test endpoint, and the production one the set-up passes along.
  static std::string TestEndpoint();
  static std::string ServiceEndpoint();
};
