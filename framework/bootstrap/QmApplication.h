#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "foundation/ServiceSingleton.h"
#include "framework/bootstrap/IQmApplication.h"

// The framework's root object. Made at application load; before its first frame it picks the
// platform object and reports the app's start.
class QmApplication : public ServiceSingleton<QmApplication> {
 public:
  static constexpr const char* kFirstOpenKey = "isFirstOpenApp";
  static constexpr const char* kFirstOpenTimeKey = "isFirstOpenAppTime";

  // The load-time hook: the host runs it once when the application starts, before the first
  // frame (engine.AddLoadHook(&QmApplication::InitApplication)).
  static void InitApplication();
  // Sets up the account service; the intro scene calls it before the patcher runs.
  static void InitSDK();
  // The account layer's set-up (SetupSDK, then the refresh, status and country requests),
  // installed by that layer at load; InitSDK runs it in its exception guard.
  static inline std::function<void()> accountSetUp;

  void Start() override;

  // The platform object in use; none before the root object's first frame.
  IQmApplication* application() const;

 private:
  void ReportAppStart();
  // Hands a start report to the usage-log sender. `withEmptyMap`: the event carries an empty
  // map rather than none.
  void SendUsageLog(const std::string& eventName, bool withEmptyMap);

  engine::Ref<engine::Component> application_;
};
