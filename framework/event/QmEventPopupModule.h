#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/event/QmEventPopupDraw.h"
#include "framework/event/QmEventPopupInfo.h"
#include "framework/event/QmEventPopupUserData.h"

// The promotional events of the version file: judges each against its conditions and the show
// history, shows the first that passes, reports the button, follows the event's link and
// writes the history. One ShowPopup shows at most one event.
class QmEventPopupModule : public engine::Component {
 public:
  static constexpr int eventPopupDelayNextTimeHour = 1;
  static constexpr int eventPopupExposePeriod = 3;
  static constexpr const char* kObjectName = "QmEventPopupModule";

  std::string selfURLScheme;
  QmEventPopupUserData eventPopupUserData;
  // The event array of this run's patch data while ShowPopup judges it; none otherwise.
  const nlohmann::ordered_json* joOrignEventList = nullptr;
  std::vector<QmEventPopupInfo> lstEventPopup;
  std::vector<QmEventPopupInfo> lstPromoEventPopup;
  int nShowIndex = 0;
  // Runs after the history is written; does nothing unless a caller sets it.
  std::function<void(bool isOK)> customHook;

  // A module on an object of its own in the active scene.
  static QmEventPopupModule* Create();

  void Awake() override;
  void ShowPopup();

  // The popup being shown, once ShowPopup found an event.
  QmEventPopupDraw* draw() const { return draw_.get(); }

  void OnClickPopupBtnDefault(bool isOK);
  void SaveHistory(bool isOK);

 private:
  void CustomHook(bool isOK);
  // Opens a link that leaves the app, once the parental gate has been passed.
  static void OpenOutside(const std::string& eventId, const std::string& target, bool scheme);

  engine::Ref<QmEventPopupDraw> draw_;
};
