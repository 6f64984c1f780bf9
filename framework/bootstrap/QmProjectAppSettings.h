#pragma once
#include <string>
#include <vector>

// Which Android store a build is for.
enum class AndroidPlatform { Google = 0, Amazon = 1 };

// The app's build settings, read from the record "QmSettingAppInfo". Besides the app's ids and
// flags it carries the deployment settings: where the patch, log and push servers are and
// which host the reachability probe asks. "{{server}}" in those stands for the server base
// (see QmSettingAppInfomation::ServerBase).
struct QmProjectAppSettings {
  bool RequireInternet = true;
  bool RequireNetworkState = true;
  bool RequireCamera = false;
  bool RequireRecord = false;
  bool RequireWriteExternal = false;
  bool OptionalInternet = false;
  bool OptionalNetworkState = false;
  bool OptionalCamera = false;
  bool OptionalRecord = false;
  bool OptionalWriteExternal = false;
  std::string AppName;
  std::string AppSKU;
  std::string AppURLScheme;
  bool MuteEventLog = false;
  std::string appId_amazon;
  std::string appId_googlemarket;
  std::string appId_appstore;
  std::string storeId_amazon;
  std::string storeId_googlemarket;
  std::string bundleId_appstore;
  std::string storeId_appstore;
  ::AndroidPlatform AndroidPlatform = ::AndroidPlatform::Google;

  std::string serverBase = "http://127.0.0.1:18765";
  std::string patcherBaseUrl = "{{server}}/app/version";
  std::string patcherTestBaseUrl = "{{server}}/version";
  std::string logServerUrl = "{{server}}";
  std::string pushServerUrl = "{{server}}/";
  // A public host of its own, not a maker server: a patch-server outage is not "offline".
  // Here the stand-in answers it on the port after its own.
  std::string reachabilityHost = "127.0.0.1:18766";

  template <class V>
  void Fields(V& v) {
    v("RequireInternet", RequireInternet);
    v("RequireNetworkState", RequireNetworkState);
    v("RequireCamera", RequireCamera);
    v("RequireRecord", RequireRecord);
    v("RequireWriteExternal", RequireWriteExternal);
    v("OptionalInternet", OptionalInternet);
    v("OptionalNetworkState", OptionalNetworkState);
    v("OptionalCamera", OptionalCamera);
    v("OptionalRecord", OptionalRecord);
    v("OptionalWriteExternal", OptionalWriteExternal);
    v("AppName", AppName);
    v("AppSKU", AppSKU);
    v("AppURLScheme", AppURLScheme);
    v("MuteEventLog", MuteEventLog);
    v("appId_amazon", appId_amazon);
    v("appId_googlemarket", appId_googlemarket);
    v("appId_appstore", appId_appstore);
    v("storeId_amazon", storeId_amazon);
    v("storeId_googlemarket", storeId_googlemarket);
    v("bundleId_appstore", bundleId_appstore);
    v("storeId_appstore", storeId_appstore);
    v("AndroidPlatform", AndroidPlatform);
    v("serverBase", serverBase);
    v("patcherBaseUrl", patcherBaseUrl);
    v("patcherTestBaseUrl", patcherTestBaseUrl);
    v("logServerUrl", logServerUrl);
    v("pushServerUrl", pushServerUrl);
    v("reachabilityHost", reachabilityHost);
  }

  // Reads the record over the defaults. A field with a wrong value, or a key the record does
  // not have, is named in `errors` and changes nothing; false when the text is not a JSON
  // object, and then nothing is read.
  static bool FromJsonText(const std::string& text, QmProjectAppSettings& out,
                           std::vector<std::string>& errors);
};
