/*
 * Decides whether an event may be shown by combining independent checks on its data, the user's
 * data and the stored history. IsValidShow runs them and requires all to pass; the country and
 * installed-app checks count only when the event carries a condition. The checks change nothing
 * here, so they can also be called singly and in any order.
 */
#include "framework/event/QmEventPopupConditionChecker.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/event/QmEventPopupAction.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/native/QmNativeManager.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsTestMode() {
  IQmApplication* app = QmApplication::Instance()->application();
  return app && app->IsTestModeNonMessage();
}

}  // namespace

// Only references are kept, so both arguments must outlive the checker; temporaries would leave
// them dangling.
QmEventPopupConditionChecker::QmEventPopupConditionChecker(const QmEventPopupInfo& info,
                                                           const QmEventPopupUserData& userData)
    : info_(info), user_(userData) {}

bool QmEventPopupConditionChecker::IsValidShow() const {
  bool ok = CheckPeriod();
  // The call stands left of "&& ok" so that it runs even after a failed check; the other way
  // round, it would be skipped.
  ok = CheckLanguage() && ok;
  ok = CheckExpose() && ok;
  ok = CheckFirstOpen() && ok;
  ok = CheckSignedIn() && ok;
  if (info_.condition) {
    ok = CheckCountry() && ok;
    ok = CheckAppInstalled() && ok;
  }
  return ok;
}

bool QmEventPopupConditionChecker::CheckPeriod() const {
  if (!info_.startDate || !info_.endDate) return false;
  int64_t start = QmEventPopupDate::ParseOrEarliest(*info_.startDate);
  const int64_t end = QmEventPopupDate::ParseOrEarliest(*info_.endDate);
  // A history entry replaces the start date with its own next time, while the end still comes from
  // the event. The start is inclusive and the end exclusive.
  if (auto h = QmEventPopupHistoryFileManager::Find(info_.eventId))
    start = QmEventPopupDate::ParseOrEarliest(h->nextTime);
  return user_.presentDateTime < end && user_.presentDateTime >= start;
}

bool QmEventPopupConditionChecker::CheckLanguage() const {
  if (!info_.language) return true;
  // Entries match by their first two characters, so "ko-KR" fits the user code "ko". An empty list
  // matches nobody, unlike a missing one.
  for (const auto& entry : *info_.language) {
    if (entry.size() < 2) {
      engine::Log::Info("[Debug] Event \"" + info_.eventId + "\": language entry \"" + entry +
                        "\" is shorter than a language code; shown to every language");
      return true;
    }
    if (entry.compare(0, 2, user_.languageCode) == 0) return true;
  }
  return false;
}

bool QmEventPopupConditionChecker::CheckExpose() const {
  auto h = QmEventPopupHistoryFileManager::Find(info_.eventId);
  if (!h) return true;
  // Both types use a stored counter that must be above zero; other types have no limit here, nor
  // does an event without history.
  if (info_.exposeType == "times" || info_.exposeType == "until_ok") return h->exposeValue > 0;
  return true;
}

bool QmEventPopupConditionChecker::CheckFirstOpen() const {
  if (IsTestMode()) return true;
  const int64_t firstOpen = QmEventPopupDate::ParseOrEarliest(
      engine::Prefs::GetString(QmApplication::kFirstOpenTimeKey, ""));
  // A first open at 10:00 allows events from 12:00 on, that moment included.
  return user_.presentDateTime >= firstOpen + QmEventPopupDate::Hours(kFirstOpenDelayHours);
}

bool QmEventPopupConditionChecker::CheckSignedIn() const {
  const std::string& scheme = QmSettingAppInfomation::Instance().AppURLScheme;
  const std::string& url = info_.url;
  // An empty scheme must be ruled out first, since searching for an empty string succeeds in any
  // address.
  const bool accountLink = !scheme.empty() && url.find(scheme) != std::string::npos &&
                           (url.find("action=loginpopup") != std::string::npos ||
                            url.find("action=signuppopup") != std::string::npos);
  return !accountLink || !QmEventPopupAction::IsSignedIn();
}

bool QmEventPopupConditionChecker::CheckCountry() const {
  // The allowed list takes precedence: when both are present, the restricted one is not read.
  if (info_.HasCondition("allowed_country"))
    return Contains(info_.ConditionList("allowed_country"), user_.countryCode);
  if (info_.HasCondition("restricted_country"))
    return !Contains(info_.ConditionList("restricted_country"), user_.countryCode);
  return true;
}

bool QmEventPopupConditionChecker::CheckAppInstalled() const {
  // The check applies only when both values are present; one alone lets the event pass.
  if (!info_.HasCondition("installed") || !info_.HasCondition("check_scheme")) return true;
  const std::string installed = info_.ConditionText("installed");
  if (installed == "intalled")
    return QmNativeManager::DetectAppInstalled(info_.ConditionText("check_scheme"));
  if (installed == "not")
    return !QmNativeManager::DetectAppInstalled(info_.ConditionText("check_scheme"));
  return true;
}
