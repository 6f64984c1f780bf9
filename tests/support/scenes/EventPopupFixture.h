/*
 * Builds a scene test whose patch data holds a single alert event, opens a scene on request and
 * reads the title of the dialog on top. SetUp wipes the static state of the popup, patch and log
 * classes before it makes the harness, and fills the event list last. TearDown clears the patch
 * data, popup history and popup manager again, so the event does not leak into the next test. Open
 * comes before DialogTitle, which reads whatever the overlay shows at that moment.
 */
#pragma once
// Scene tests with one promotional event ("Detective tip") in this run's patch data, the maker's
// servers out of reach, and the first-open wait long over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/SimplePopupManager.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/event/QmEventPopupAction.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/minigames/SceneFixture.h"

namespace scenetest {

class EventPopupSceneTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    QmEventPopupHistoryFileManager::ResetForNewRun();
    QmEventPopupAction::ResetForNewRun();
    QmPatchDataContainer::Clear();
    QmLogSender::ResetForNewRun();
    SimplePopupManager::_instance.reset();
    Make(engine::testing::Harness::DefaultConfig());
    platform::Platform::Get().device().extra["serverBase"] =
        "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    // The date range is wide enough to keep the event current on whatever day the tests run.
    QmPatchDataContainer::joEventListData = nlohmann::ordered_json::array(
        {{{"event_id", "tip"},
          {"start_date", "20200101000000"},
          {"end_date", "20991231235959"},
          {"expose", {{"type", "period"}}},
          {"url", ""},
          {"dialog",
           {{"type", "alert"}, {"title", "Detective tip"}, {"message", "Look closely!"}}}}});
  }
  void TearDown() override {
    scenetest::SceneTest::TearDown();
    QmPatchDataContainer::Clear();
    QmEventPopupHistoryFileManager::ResetForNewRun();
    SimplePopupManager::_instance.reset();
  }
  void Open(const std::string& scene) {
    h->LoadScene(scene);
    QmApplication::Instance();
    h->RunFrames(2);
    // Installed long ago, so the first-open wait is over.
    engine::Prefs::SetString(QmApplication::kFirstOpenTimeKey, "20200101000000");
    engine::Canvas::UpdateLayouts();
  }
  std::string DialogTitle() {
    auto* top = platform::Platform::Get().dialogOverlay()->top();
    // Empty when no dialog is open, so tests can compare titles without a null check.
    return top ? top->title : "";
  }
};

}  // namespace scenetest
