#pragma once
#include <functional>
#include <map>
#include <string>

#include "account/membership/MembershipResults.h"

using ZIDResultAction = std::function<void(const ZIDCallbackResult&)>;
using ZIDGeoIPAction = std::function<void(const ZIDCheckGeoIPCallbackResult&)>;
using BooleanResultCallback = std::function<void(const BooleanResultData&)>;
using StatusResultCallback = std::function<void(const StatusResultData&)>;

// The callbacks waiting for the account plug-in's answers, by the identifier each call carries.
// An answer takes its callback out as it finds it, so each callback runs at most once, whatever
// order the answers come in and however often one repeats. Main thread only.
class CallbackManager {
 public:
  static inline std::map<std::string, ZIDResultAction> actions;
  static inline std::map<std::string, ZIDGeoIPAction> actionsGeoIP;
  static inline std::map<std::string, BooleanResultCallback> actionsBooleanResult;
  static inline std::map<std::string, StatusResultCallback> actionsStatusResult;

  // Each stores the callback under a new random identifier and returns it.
  static std::string AddAction(ZIDResultAction callback);
  static std::string AddAction(ZIDGeoIPAction callback);
  static std::string AddBooleanResultAction(BooleanResultCallback callback);
  static std::string AddStatusResultAction(StatusResultCallback callback);

  static void ZIDCallback(const std::string& text);
  static void ZIDGeoIPCallback(const std::string& text);
  static void OnBooleanResultCallback(const std::string& text);
  static void OnStatusResultCallback(const std::string& text);

  static BooleanResultData BooleanResultMaker(const std::string& text);
  static StatusResultData StatusResultMaker(const std::string& text);

  // A GUID in its 36-character hyphenated lower-case form.
  static std::string NewGuid();
  static void Clear();
};
