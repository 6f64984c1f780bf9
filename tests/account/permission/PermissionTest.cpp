/*
 * Checks the permission notice shown before the terms, and the operator that asks the system for
 * runtime permissions, on simulated phones. Settings flags become two bit masks, each set bit
 * becomes a row in the required or optional list, and the list heights stretch the scroll
 * contents. Pressing the button, or having nothing to show, sets the agree flag and lets the game
 * clock run again. The operator side follows a permission from unasked through refused to granted.
 * Much of this state is static or stored in preferences, so the order of reset, start and show
 * matters.
 */
#include <functional>
#include <string>

#include "account/permission/QmPermission.h"
#include "account/permission/QmPermissionNotice.h"
#include "account/permission/QmPermissionOperator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Label.h"
#include "foundation/PolicySceneLink.h"
#include "framework/native/QmNativePopupController.h"
#include "platform/SimulatedRuntimePermissions.h"
#include "tests/support/framework/FrameworkFixture.h"

namespace {

using L = engine::SystemLanguage;

class PermissionTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Reset();
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    Reset();
  }
  // These statics outlive the engine a test starts, so a pointer left in `instance` or
  // `permissionObj` would reach the next test. It runs after the base class in both SetUp and
  // TearDown, so it also wipes whatever the base leaves in them.
  static void Reset() {
    PolicySceneLink::IsAgree = false;
    QmPermissionOperator::qmPermission.reset();
    QmPermissionOperator::permissionObj = nullptr;
    QmPermissionOperator::instance = nullptr;
  }

  // The notice as the terms scene brings it up on a Korean phone, with the build settings
  // changed by `settings`.
  QmPermissionNotice* Show(int width = 1280, int height = 720,
                           const std::function<void(QmProjectAppSettings&)>& settings = {}) {
    auto d = Device("KR", "ko", L::Korean);
    d.screenWidth = width;
    d.screenHeight = height;
    Start(d);
    // Called for its side effect, since the result is dropped: `appSettings` is dereferenced on
    // the next line. The flags have to be changed before the notice is shown, because its masks
    // and rows are built from them.
    QmSettingAppInfomation::Instance();
    if (settings) settings(*QmSettingAppInfomation::appSettings);
    QmNativePopupController::ShowPermissionNotice();
    // Gives null when no notice is found, so callers assert on the result before they read its
    // fields.
    return E().FindObjectOfType<QmPermissionNotice>();
  }

  static float Height(const engine::Ref<engine::RectTransform>& r) { return r->size().y; }
  static int Rows(const engine::Ref<engine::RectTransform>& r) {
    return static_cast<int>(r->transform().childCount());
  }
};

TEST_F(PermissionTest, DefaultSettingsListInternetAndNetworkStateAndHideTheOptionalPart) {
  QmPermissionNotice* notice = Show();
  ASSERT_NE(notice, nullptr);
  // Internet is bit 0 and network state is bit 1, so the two default flags give 0b11 and a count
  // of 2.
  EXPECT_EQ(notice->nRequire, 0b11);
  EXPECT_EQ(notice->nOptional, 0);
  EXPECT_EQ(notice->nPermissionCount, 2);
  ASSERT_EQ(Rows(notice->requiredList), 2);
  EXPECT_EQ(notice->requiredList->transform().GetChild(0).gameObject()->name(),
            "qmpermission_internet");
  EXPECT_EQ(notice->requiredList->transform().GetChild(1).gameObject()->name(),
            "qmpermission_network_state");
  // A list is 30 high when empty and grows by 221 for each row: two rows make 30 + 442 = 472, and
  // the empty optional list stays at 30.
  EXPECT_FLOAT_EQ(Height(notice->requiredList), 30 + 2 * 221);
  EXPECT_FLOAT_EQ(Height(notice->optionalList), 30);
  // The contents grow by both lists, below the headings the layout gives them.
  auto layout = engine::Resources::Load<engine::GameObject>(
      "PermissionNotice/Prefabs/res-ko/PermissionCanvas");
  ASSERT_NE(layout, nullptr);
  auto* laidOut = layout->transform().Find("Panel/Scroll/Contents");
  ASSERT_NE(laidOut, nullptr);
  // The starting height is read from the prefab instead of being written here, so the check
  // follows a change of layout. The growth on top of it is 472 + 30 = 502.
  EXPECT_FLOAT_EQ(
      Height(notice->contents),
      laidOut->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y + 472 + 30);
  // Each part sits right under the one above it.
  h->RunFrames(1);
  const float listTop = notice->requiredList->anchoredPosition().y;
  EXPECT_LT(listTop, 0) << "under its heading";
  // Positions get more negative going down. With the required list at -100, the optional one would
  // have to be at -572, which is exactly one list height lower.
  EXPECT_FLOAT_EQ(notice->optionalList->anchoredPosition().y, listTop - 472);
  for (const char* hidden : {"Optional_title", "Optional_desc", "Optional_offset"})
    EXPECT_EQ(engine::GameObject::Find(hidden), nullptr) << hidden;
  EXPECT_TRUE(notice->noticeImage->activeSelf());
  EXPECT_FALSE(notice->noticeText->activeSelf());
  // The game clock stands still while the notice waits for an answer; confirming sets it back to
  // 1.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(PolicySceneLink::IsAgree);
  // 320 dots per inch: half a centimetre is 62 pixels.
  auto* es = engine::GameObject::Find("PermissionEventSystem");
  ASSERT_NE(es, nullptr);
  // 320 / 2.54 * 0.5 is 62.99, which is cut down to 62 and not rounded up to 63.
  EXPECT_EQ(es->GetComponent<engine::InputModule>()->pixelDragThreshold, 62);
}

TEST_F(PermissionTest, EachFlagAddsItsPictureRowToItsList) {
  QmPermissionNotice* notice = Show(1280, 720, [](QmProjectAppSettings& s) {
    s.RequireInternet = false;
    s.RequireNetworkState = true;
    s.RequireCamera = true;
    s.RequireRecord = true;
    s.RequireWriteExternal = true;
    s.OptionalCamera = true;
  });
  ASSERT_NE(notice, nullptr);
  // With internet off, bit 0 is clear and the other four flags fill bits 1 to 4. Camera is bit 2
  // in both masks, which gives 0b00100 for the optional one.
  EXPECT_EQ(notice->nRequire, 0b11110);
  EXPECT_EQ(notice->nOptional, 0b00100);
  EXPECT_EQ(Rows(notice->requiredList), 4);
  ASSERT_EQ(Rows(notice->optionalList), 1);
  EXPECT_EQ(notice->optionalList->transform().GetChild(0).gameObject()->name(),
            "qmpermission_camera");
  // The count adds up both lists, 4 + 1, so the camera counts twice because it is both required
  // and optional.
  EXPECT_EQ(notice->nPermissionCount, 5);
  EXPECT_FLOAT_EQ(Height(notice->requiredList), 30 + 4 * 221);
  EXPECT_FLOAT_EQ(Height(notice->optionalList), 30 + 221);
  EXPECT_NE(engine::GameObject::Find("Optional_title"), nullptr);
}

TEST_F(PermissionTest, TheCanvasMatchesTheHeightInLandscapeAndMostlyTheWidthInPortrait) {
  // A match of 1 scales by height alone and 0 by width alone, so 0.38 leans towards the width. The
  // square 1080x1080 case pins the boundary: only a screen wider than it is tall counts as
  // landscape.
  const struct {
    int w, h;
    float match;
  } cases[] = {{1280, 720, 1.0f}, {2340, 1080, 1.0f}, {720, 1280, 0.38f}, {1080, 1080, 0.38f}};
  for (const auto& c : cases) {
    QmPermissionNotice* notice = Show(c.w, c.h);
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->gameObject()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
                    c.match)
        << c.w << "x" << c.h;
  }
}

TEST_F(PermissionTest, ConfirmingLetsTheTermsGoOnAndIsKeptForGood) {
  QmPermissionNotice* notice = Show();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(h->Click(notice->button->gameObject()));
  h->RunFrames(1);
  EXPECT_TRUE(PolicySceneLink::IsAgree);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(E().FindObjectOfType<QmPermissionNotice>(), nullptr);
  // The fallback of 0 makes a missing key fail here. The same key with value 1 is what lets a
  // later notice confirm itself without being shown.
  EXPECT_EQ(engine::Prefs::GetInt(QmPermissionNotice::kNoticeKey, 0), 1);
}

// Nothing to ask about, or asked before on this install: the notice confirms itself.
TEST_F(PermissionTest, TheNoticeConfirmsItselfWhenThereIsNothingToShow) {
  // The optional flags are off by default, so clearing these two required ones leaves both masks
  // at 0 and no row to show.
  const std::function<void(QmProjectAppSettings&)> none = [](QmProjectAppSettings& s) {
    s.RequireInternet = s.RequireNetworkState = false;
  };
  Show(1280, 720, none);
  h->RunFrames(1);
  EXPECT_TRUE(PolicySceneLink::IsAgree);
  EXPECT_EQ(E().FindObjectOfType<QmPermissionNotice>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The first half has already set this flag; unless it is cleared, the second half would pass
  // even if the notice did nothing.
  PolicySceneLink::IsAgree = false;
  auto d = Device("KR", "ko", L::Korean);
  Start(d);
  // Written after Start and before the notice comes up. The settings are the defaults here, which
  // would list two rows, so it is the stored key that makes the notice confirm itself.
  engine::Prefs::SetInt(QmPermissionNotice::kNoticeKey, 1);
  QmNativePopupController::ShowPermissionNotice();
  h->RunFrames(1);
  EXPECT_TRUE(PolicySceneLink::IsAgree);
  EXPECT_EQ(E().FindObjectOfType<QmPermissionNotice>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Not asked yet, refused after a request, granted in the system settings.
TEST_F(PermissionTest, APermissionGoesFromShouldAskToDeniedAfterARefusalAndToGrantedWhenAllowed) {
  Start(Device("KR", "ko", L::Korean));
  QmPermissionOperator* op = QmPermissionOperator::Instance();
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op, QmPermissionOperator::Instance());
  EXPECT_EQ(op->CheckPermission(PermissionType::Camera), PermissionState::ShouldAsk);
  EXPECT_EQ(op->CheckPermission(PermissionType::Mic), PermissionState::ShouldAsk);

  // The request is a coroutine that stays running for as long as the system dialog is open, so its
  // handle tells when the answer has been taken in.
  auto request = op->StartRoutine(op->corPermissionRequest(PermissionType::Camera), "ask");
  h->RunFrames(30);
  ASSERT_NE(TopDialog(), nullptr) << "the system's question is up";
  EXPECT_TRUE(request.IsRunning()) << "the request waits for the answer";
  ASSERT_TRUE(platform->dialogOverlay()->Press(platform::SimulatedRuntimePermissions::kDeny));
  ASSERT_TRUE(h->RunUntil([&] { return !request.IsRunning(); }, 1));
  EXPECT_EQ(op->CheckPermission(PermissionType::Camera), PermissionState::Denied);
  // The fallback 2 keeps a key that was never written from passing for the stored 0 of a refusal.
  EXPECT_EQ(engine::Prefs::GetInt("Camera", 2), 0);
  EXPECT_EQ(op->CheckPermission(PermissionType::Mic), PermissionState::ShouldAsk);

  // Sets the device's own record without a new request. The refusal stored above is not cleared,
  // so this shows that the system's current answer wins over it.
  platform->device().permissions["android.permission.CAMERA"] = "granted";
  EXPECT_EQ(op->CheckPermission(PermissionType::Camera), PermissionState::Granted);
}

TEST_F(PermissionTest, TheAnnounceManagerAsksOnlyForTheAndroidPermissions) {
  Start(Device("KR", "ko", L::Korean));
  for (auto define : {QmPermissionDefine::Notification, QmPermissionDefine::Network,
                      QmPermissionDefine::DeviceConnect}) {
    QmPermissionAnnounceManager::RequestPermissionAndroid(define);
    EXPECT_EQ(TopDialog(), nullptr) << static_cast<int>(define);
  }
  // Has to come after the loop: this dialog stays up, and the checks above expect none to be open.
  QmPermissionAnnounceManager::RequestPermissionAndroid(QmPermissionDefine::StorageRead);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_NE(TopDialog()->message.find("photos and media"), std::string::npos);
}

}  // namespace

namespace {

// The notice comes in Korean and in English; a language it has no folder for reads English.
TEST_F(PermissionTest, TheNoticeReadsInKoreanOrElseInEnglish) {
  const struct {
    const char* language;
    L system;
    const char* title;
  } cases[] = {{"ko", L::Korean, "앱 접근 권한 안내"},
               {"en", L::English, "Before you play"},
               {"ja", L::Japanese, "Before you play"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Start(Device("KR", c.language, c.system));
    QmNativePopupController::ShowPermissionNotice();
    // The path names the copy in the scene, whose root carries "(Clone)" after the prefab's name.
    auto* title = engine::GameObject::Find("PermissionCanvas(Clone)/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Label>()->text, c.title);
    auto* notice = E().FindObjectOfType<QmPermissionNotice>();
    ASSERT_NE(notice, nullptr);
    auto* name = notice->requiredList->transform().Find("qmpermission_internet/Name");
    ASSERT_NE(name, nullptr);
    // Asks only that the row has some text, so its wording can change without touching this test.
    EXPECT_FALSE(name->gameObject()->GetComponent<engine::Label>()->text.empty());
  }
}

}  // namespace
