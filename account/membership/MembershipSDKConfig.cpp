/*
 * Fills in the plug-in's settings per platform and derives its endpoints from the app's server
 * base. Each request for a configuration builds a new object, so changing one does not affect
 * another.
 */
#include "account/membership/MembershipSDKConfig.h"

#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"

namespace {

// Answers false while the application root or its application is missing. The constructors copy
// the answer once, so a configuration made that early stays out of test mode unless its setter is
// called.
bool DeviceTestMode() {
  if (QmApplication* root = QmApplication::_instance.get())
    if (IQmApplication* app = root->application()) return app->IsTestModeNonMessage();
  return false;
}

}  // namespace

std::string SDKConfigFactory::ServiceEndpoint() {
  // The suffix brings its own slash, so a base that ended in one would give two in a row.
  return QmSettingAppInfomation::ServerBase() + "/zid";
}

std::string SDKConfigFactory::TestEndpoint() {
  // The stand-in server plays both.
  return QmSettingAppInfomation::ServerBase() + "/zid";
}

MembershipSDKConfigAndroid::MembershipSDKConfigAndroid() {
  // These fields belong to the base class, which is why they are assigned in the body: a derived
  // class's initializer list cannot name them.
  isTestMode = DeviceTestMode();
  testURL = SDKConfigFactory::TestEndpoint();
  forceLandscapeMode = true;
  platform = "Android";
}

MembershipSDKConfigiOS::MembershipSDKConfigiOS() {
  isTestMode = DeviceTestMode();
  testURL = SDKConfigFactory::TestEndpoint();
  forceLandscapeMode = false;
  platform = "iOS";
}

std::shared_ptr<MemebershipSDKConfig> SDKConfigFactory::GetSDKConfiguration() {
  return std::make_shared<MembershipSDKConfigAndroid>();
}
