#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "account/SimplePopupManager.h"
#include "platform/Platform.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/event/QmEventPopupAction.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/DialogOverlay.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

// The popups as a developer or the menu stand-in opens them: through the scene's own
// buttons, tapped on the screen.
class PopupShowcaseTest : public scenetest::SceneTest {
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
    return top ? top->title : "";
  }
};

}  // namespace

TEST_F(PopupShowcaseTest, TheMenuStandInsNewsButtonShowsTheEvent) {
  Open("MainScene");
  TapObject(Obj("Canvas/News Button"));
  h->RunFrames(1);
  EXPECT_EQ(DialogTitle(), "Detective tip");
}

TEST_F(PopupShowcaseTest, TheGalleryOpensBothPopups) {
  Open("Gallery");
  TapObject(Obj("Canvas/Popup Buttons/Event Popup Button"));
  h->RunFrames(1);
  EXPECT_EQ(DialogTitle(), "Detective tip");
  ASSERT_TRUE(platform::Platform::Get().dialogOverlay()->PressAt(0));
  h->RunFrames(1);

  TapObject(Obj("Canvas/Popup Buttons/Simple Popup Button"));
  h->RunSeconds(0.6);
  SimplePopupManager* popup = SimplePopupManager::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShown());
  EXPECT_EQ(popup->buttons.size(), 2u);
  EXPECT_NE(E().FindObject(SimplePopupManager::kEventSystemName), nullptr)
      << "the gallery has no input module of its own, so the popup brings one";
}
