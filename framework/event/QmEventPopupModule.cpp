/*
 * Takes the event list from the patch data, sorts its events into those that may show now and the
 * rest, and opens a popup for the first that may. The user's answer then runs three handlers in
 * turn: one reports the button and follows the link, one writes the history, and the last calls
 * the caller's hook. All of them work on the entry at nShowIndex, which the history step removes,
 * so their order matters.
 */
#include "framework/event/QmEventPopupModule.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/bootstrap/QmDeepLinkParser.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/event/QmEventPopupAction.h"
#include "framework/event/QmEventPopupConditionChecker.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/log/QmLogSender.h"
#include "framework/native/QmNativeManager.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/Platform.h"

PD_COMPONENT(QmEventPopupModule);

using Json = nlohmann::ordered_json;

QmEventPopupModule* QmEventPopupModule::Create() {
  engine::GameObject* obj = engine::Engine::Current().CreateObject(kObjectName, nullptr);
  return obj->AddComponent<QmEventPopupModule>();
}

void QmEventPopupModule::Awake() {
  selfURLScheme = QmSettingAppInfomation::Instance().AppURLScheme;
}

void QmEventPopupModule::ShowPopup() {
  // An unanswered popup blocks a new one, because judging again would replace the lists its
  // handlers still need. A popup that has an error does not block.
  if (draw_ && !draw_->answered() && draw_->error().empty()) {
    engine::Log::Info("[Debug] An event popup is already open");
    return;
  }
  // Time, country and language are taken once, so all events of this call are judged against the
  // same moment.
  eventPopupUserData = QmEventPopupUserData::Make();
  lstEventPopup.clear();
  lstPromoEventPopup.clear();
  const auto& list = QmPatchDataContainer::joEventListData;
  joOrignEventList = list && list->is_array() ? &*list : nullptr;
  if (!joOrignEventList) {
    engine::Log::Info("[Debug] No event list: no event popup");
    return;
  }
  // Nothing writes the history while the events are judged: one read serves them all.
  QmEventPopupHistoryFileManager::ReadEventHistoryFile();
  for (const auto& event : *joOrignEventList) {
    try {
      QmEventPopupInfo info(event);
      const bool show = QmEventPopupConditionChecker(info, eventPopupUserData).IsValidShow();
      (show ? lstEventPopup : lstPromoEventPopup).push_back(std::move(info));
    } catch (const QmEventPopupInfo::ParseError& e) {
      // A broken event is left out; the ones after it are still judged.
      engine::Log::Error(std::string("Parsing json error : ") + e.what());
    }
  }
  joOrignEventList = nullptr;  // the patch data may be replaced later in the run
  // With no event to show, the popup component of an earlier call is left as it is.
  if (lstEventPopup.empty()) return;

  nShowIndex = 0;
  // The earlier popup was answered or failed; it is removed so that its component does not stay
  // beside the new one.
  if (draw_) engine::Object::Destroy(draw_.get());
  auto* draw = gameObject()->AddComponent<QmEventPopupDraw>();
  draw_ = engine::Ref<QmEventPopupDraw>(draw);
  draw->Setup(lstEventPopup[nShowIndex]);
  // This handler must come before SaveHistory, which erases the entry that it reads.
  draw->onClickPopup.Add(this, &QmEventPopupModule::OnClickPopupBtnDefault);
  draw->onClickPopup.Add(this, &QmEventPopupModule::SaveHistory);
  draw->onClickPopup.Add(this, &QmEventPopupModule::CustomHook);
  draw->DrawPopup();
}

void QmEventPopupModule::CustomHook(bool isOK) {
  if (customHook) customHook(isOK);
}

void QmEventPopupModule::OnClickPopupBtnDefault(bool isOK) {
  if (nShowIndex >= static_cast<int>(lstEventPopup.size())) return;
  const QmEventPopupInfo& info = lstEventPopup[nShowIndex];
  // Reported before the checks below, so a close or an event without a link is counted too.
  QmLogSender::Report("patcher_event",
                      Json{{"event_id", info.eventId}, {"button", isOK ? "ok" : "close"}});
  if (!isOK || info.url.empty()) return;

  // The empty test comes first because find with an empty string succeeds on any url, which would
  // make every link count as the app's own.
  if (!selfURLScheme.empty() && info.url.find(selfURLScheme) != std::string::npos) {
    // The app's own link: its handler decides; nothing leaves the app.
    QmDeepLinkParser parser(info.url);
    if (QmEventPopupAction::selfURLSchemeAction) QmEventPopupAction::selfURLSchemeAction(info.url);
    return;
  }

  std::string target = info.url;
  bool scheme = false;
  // The mere presence of "run_installed_app" counts, whatever its value. If the app behind
  // "check_scheme" is installed, that scheme is opened in place of the url; otherwise the url
  // stays the target.
  if (info.HasCondition("run_installed_app") && info.HasCondition("check_scheme")) {
    const std::string checkScheme = info.ConditionText("check_scheme");
    if (QmNativeManager::DetectAppInstalled(checkScheme)) {
      target = checkScheme;
      scheme = true;
    }
  }
  // The lambda holds copies because info refers to a list entry that SaveHistory erases; a
  // reference would dangle if the gate is passed after that.
  const std::string eventId = info.eventId;
  QmEventPopupAction::PassGateThen(
      "event link " + target, [eventId, target, scheme] { OpenOutside(eventId, target, scheme); });
}

void QmEventPopupModule::OpenOutside(const std::string& eventId, const std::string& target,
                                     bool scheme) {
  // Only a link that really opened sends "patcher_event_ok", so that event counts openings and
  // "patcher_event" counts button presses.
  const bool opened = scheme ? QmNativeManager::DetectAppInstalledAndOpen(target)
                             : platform::Platform::Get().urls().Open(target);
  if (!opened) {
    engine::Log::Info("[Debug] Event \"" + eventId + "\": " + target + " did not open");
    return;
  }
  QmLogSender::Report("patcher_event_ok",
                      Json{{"event_id", eventId}, {"type", scheme ? "scheme" : "url"}});
}

void QmEventPopupModule::SaveHistory(bool isOK) {
  if (nShowIndex >= static_cast<int>(lstEventPopup.size())) return;
  // A copy, since the erase below would leave a reference dangling. The erase also keeps this
  // event out of the loop that carries over old entries.
  const QmEventPopupInfo shown = lstEventPopup[nShowIndex];
  lstEventPopup.erase(lstEventPopup.begin() + nShowIndex);

  const auto stored = QmEventPopupHistoryFileManager::Find(shown.eventId);
  // The stored count goes on from the last showing; the event's own value only starts it. A
  // "times" event with value 3 is stored with 2 after its first showing and with 1 after its
  // second.
  int32_t value = stored ? stored->exposeValue : shown.exposeValue;
  // The clock is read again, so the delay runs from the answer and not from when the popup opened.
  const int64_t now = QmEventPopupUserData::Now();
  int64_t next = now;
  if (shown.exposeType == "times") {
    next = now + QmEventPopupDate::Hours(eventPopupDelayNextTimeHour);
    value -= 1;
  } else if (shown.exposeType == "until_ok") {
    next = now + QmEventPopupDate::Hours(eventPopupDelayNextTimeHour);
    // Closing without OK leaves the count as it was and only moves the next time by an hour.
    if (isOK) value = 0;
  } else if (shown.exposeType == "period") {
    next = now + QmEventPopupDate::Hours(eventPopupExposePeriod);
  }

  std::vector<QmEventPopupHistory> list{{shown.eventId, QmEventPopupDate::Format(next), value}};
  // Events still listed keep what they had, whether they failed now or passed but waited
  // behind the one shown: dropping a count would show a limited event again.
  for (const auto* group : {&lstPromoEventPopup, &lstEventPopup})
    for (const auto& other : *group)
      if (auto old = QmEventPopupHistoryFileManager::Find(other.eventId)) list.push_back(*old);
  QmEventPopupHistoryFileManager::CreateSaveHistoryList(list);
  QmEventPopupHistoryFileManager::SaveEventHistoryFile();
}
