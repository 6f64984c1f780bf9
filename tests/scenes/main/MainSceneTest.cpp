/*
 * Walks through the main menu: the opening video, the panel that follows it, and the controls on
 * the panel. A visit starts with the video unless the static skipVideo was set beforehand, and the
 * menu uses that request up on arrival. The tests then tap controls or call the manager and read
 * the outcome from its state, the log, the stored preferences and the list of opened addresses.
 * Since skipVideo, the account hooks and the line-up are static, each test sets what it needs
 * before it opens the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/KidsLock/KidsLock.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/sound/QmSoundManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "platform/DesktopUrlOpener.h"
#include "scenes/main/MainSceneManager.h"
#include "scenes/main/MenuSoundToggle.h"
#include "suspects/CharacterManager.h"
#include "tests/support/scenes/EventPopupFixture.h"

namespace {

// Adds short questions about the menu to the popup fixture. Those that go through Menu() need the
// scene to be open, as they use its result without a null check.
class MainSceneTest : public scenetest::EventPopupSceneTest {
 protected:
  // The account hooks are static and so pass from one test to the next. Both ends of a test put
  // the refusing set back, which also drops lambdas that refer to a finished test's locals.
  void SetUp() override {
    EventPopupSceneTest::SetUp();
    MainSceneManager::account = MainMenuAccount::Refusing();
  }
  void TearDown() override {
    MainSceneManager::account = MainMenuAccount::Refusing();
    EventPopupSceneTest::TearDown();
  }
  MainSceneManager* Menu() { return Find<MainSceneManager>(); }
  engine::VideoPlayer* Video() { return Menu()->videoPlayer.get(); }
  // Asks whether the source is active and playing, not whether it can be heard: with the master
  // mute on, this is still true.
  bool MusicOn() {
    auto* bgm = Menu()->bgmAudioSource.get();
    return bgm && bgm->isActiveAndEnabled() && bgm->isPlaying();
  }
  bool ShowsMain() { return Menu()->CurrentState() == MainGameState::ShowMain; }
  // Counts exact matches since the log was last cleared, so a test that wants one visit's count
  // clears the log before that visit.
  int EventPopupLines() {
    int n = 0;
    for (const auto& e : engine::Log::Entries()) n += e.text == "[Debug]Show event popup";
    return n;
  }
  engine::BoxCollider2D* AwardCollider() {
    auto* award = Obj("Canvas/Panel/Award Button");
    return award ? award->GetComponent<engine::BoxCollider2D>() : nullptr;
  }
  const std::vector<std::string>& Opened() {
    return platform::Platform::Get().desktopUrlOpener()->opened();
  }
};

TEST_F(MainSceneTest, FirstArrivalPlaysTheVideoAndSkipShowsThePanelAndOneEventPopup) {
  // Cleared before the scene opens, so that the count of popup lines starts with this visit.
  engine::Log::ClearEntries();
  Open("MainScene");
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->CurrentState(), MainGameState::VideoPlay);
  EXPECT_TRUE(Video()->isPlaying());
  EXPECT_EQ(Video()->renderMode, engine::VideoRenderMode::CameraFarPlane) << "behind the canvas";
  EXPECT_TRUE(Active("Canvas/SkipButton"));
  EXPECT_FALSE(Active("Canvas/Panel"));
  EXPECT_FALSE(MusicOn());
  EXPECT_EQ(EventPopupLines(), 0);
  // Leaves time for a popup that would come by mistake; it has to wait until the panel is shown.
  h->RunSeconds(2);
  EXPECT_EQ(DialogTitle(), "") << "no popup over the video";

  TapObject(Obj("Canvas/SkipButton"));
  h->RunFrames(2);
  EXPECT_TRUE(ShowsMain());
  EXPECT_FALSE(Video()->isPlaying()) << "skip stops the clip, sound and all";
  EXPECT_TRUE(Active("Canvas/Panel"));
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  EXPECT_TRUE(MusicOn());
  EXPECT_FALSE(MainSceneManager::skipVideo) << "the request is used up";
  EXPECT_EQ(DialogTitle(), "Detective tip");
  EXPECT_EQ(EventPopupLines(), 1);
  // Three more seconds on the panel must not bring a second popup line.
  h->RunSeconds(3);
  EXPECT_EQ(EventPopupLines(), 1) << "once per visit";
}

TEST_F(MainSceneTest, ArrivalFromTheGameOpensOnThePanelWithMusicAndNoPopup) {
  // Has to be set before the scene opens. The check for false further down shows that the menu
  // took it for this visit alone.
  MainSceneManager::skipVideo = true;
  engine::Log::ClearEntries();
  Open("MainScene");
  h->RunFrames(2);
  EXPECT_TRUE(ShowsMain());
  EXPECT_FALSE(MainSceneManager::skipVideo);
  EXPECT_TRUE(Active("Canvas/Panel"));
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  EXPECT_FALSE(Active("VideoManager"));
  EXPECT_FALSE(Video()->isPlaying());
  EXPECT_TRUE(MusicOn());
  h->RunSeconds(1);
  EXPECT_EQ(EventPopupLines(), 0);
  EXPECT_EQ(DialogTitle(), "");
}

TEST_F(MainSceneTest, At32SecondsThePanelShowsWhileTheClipsSoundRunsOnThenTheMusic) {
  Open("MainScene");
  // The clip has to run at least two seconds past the switch, or there would be no stretch with
  // the panel up and the clip's sound still playing.
  ASSERT_GT(Video()->length(), MainSceneManager::endVideoTime + 2) << "the clip runs longer";
  // With the switch at 32 s, as the test's name has it, this stops at 31.5 s and the next step
  // goes to about 32.1 s, so the two checks stand on either side of it.
  h->RunSeconds(MainSceneManager::endVideoTime - 0.5);
  EXPECT_FALSE(ShowsMain());
  h->RunSeconds(0.6);
  EXPECT_TRUE(ShowsMain());
  EXPECT_TRUE(Active("Canvas/Panel"));
  EXPECT_TRUE(Video()->isPlaying()) << "the clip's sound goes on";
  EXPECT_EQ(Video()->renderMode, engine::VideoRenderMode::AudioOnly) << "but not its picture";
  EXPECT_FALSE(MusicOn());
  // The wait is limited by the whole length of the clip, which is more than what is left of it.
  EXPECT_TRUE(h->RunUntil([&] { return MusicOn(); }, Video()->length()));
  EXPECT_FALSE(Video()->isPlaying()) << "the music waits for the clip's end";
  EXPECT_EQ(EventPopupLines(), 1);
}

TEST_F(MainSceneTest, AnOpeningClipThatCannotPlayMovesOnToThePanel) {
  h->LoadScene("MainScene");
  // The scene has already begun its own clip, so that one is stopped and swapped before Play is
  // called again. The log is cleared in between, leaving just what the failing clip writes.
  Video()->Stop();
  Video()->clip = engine::Asset<engine::VideoClip>("MainScene/Videos/NoSuchClip");
  engine::Log::ClearEntries();
  Video()->Play();
  h->RunFrames(3);
  EXPECT_TRUE(ShowsMain());
  EXPECT_TRUE(Active("Canvas/Panel"));
  bool logged = false;
  for (const auto& e : engine::Log::Entries())
    logged = logged || e.text.starts_with("[Debug] The opening video cannot play");
  EXPECT_TRUE(logged);
  h->RunFrames(2);
  EXPECT_TRUE(MusicOn());
}

TEST_F(MainSceneTest, TheBackKeyEndsTheVideoAndOnThePanelDoesNotQuitAtOnce) {
  Open("MainScene");
  h->RunSeconds(1);
  // The same key has two meanings here: during the video it acts as a skip, and on the panel it
  // gives the first warning before quitting.
  h->PressBack();
  h->RunFrames(2);
  EXPECT_TRUE(ShowsMain());
  EXPECT_FALSE(Video()->isPlaying());
  h->PressBack();
  h->RunFrames(2);
  EXPECT_FALSE(E().quitRequested()) << "the first press on the panel only warns";
}

TEST_F(MainSceneTest, EveryVisitDealsANewLineUpAndEmptiesTheStampRow) {
  // Filled with values on purpose, so that an empty array after opening shows the menu cleared it.
  BaseGameManager::array = {1, 2, 3};
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  EXPECT_TRUE(BaseGameManager::array.empty());
  ASSERT_EQ(CharacterManager::packageDatas.size(), 12u);
  // A copy, not a reference, as the second visit replaces the static list it is compared with.
  const auto first = CharacterManager::packageDatas;
  BaseGameManager::array = {1};
  // The first visit used the request up, so it is made again.
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  EXPECT_TRUE(BaseGameManager::array.empty());
  ASSERT_EQ(CharacterManager::packageDatas.size(), 12u);
  EXPECT_NE(CharacterManager::packageDatas, first) << "a fresh line-up, not the last one";
}

TEST_F(MainSceneTest, ThePrivacyPageOpensOnlyBehindTheGateAndTheAwardControlWorksAfter) {
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  const std::string url = Menu()->privacyPolicyUrl;
  ASSERT_NE(AwardCollider(), nullptr);

  // Passed.
  Menu()->OnClickPolicy();
  // The award control is shut as soon as the gate opens and must work again after each of the
  // three endings below: passed, failed and closed.
  EXPECT_FALSE(AwardCollider()->enabled()) << "nothing reaches the award control under the gate";
  h->RunSeconds(0.4);
  KidsLock* gate = KidsLock::instance.get();
  ASSERT_NE(gate, nullptr);
  // Loops over a copy of the answers, so the loop does not depend on what OnInput does to the
  // gate's own vector.
  for (int d : std::vector<int>(gate->answers)) gate->OnInput(d);
  h->RunSeconds(1.5);
  EXPECT_EQ(Opened(), std::vector<std::string>{url});
  EXPECT_TRUE(AwardCollider()->enabled());

  // Failed three times.
  Menu()->OnClickPolicy();
  h->RunSeconds(0.4);
  // The gate from the first opening is used again here. Each round reads the answers anew and
  // alters the first digit, wrapping 9 to 0, until the tries are used up.
  for (int attempt = 0; attempt < gate->tryMaxCount; ++attempt) {
    std::vector<int> wrong = gate->answers;
    wrong[0] = (wrong[0] + 1) % 10;
    for (int d : wrong) gate->OnInput(d);
    h->RunSeconds(1.5);
  }
  // The one address is from the passed gate; a failed gate adds none.
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(AwardCollider()->enabled());

  // Closed.
  Menu()->OnClickPolicy();
  h->RunSeconds(0.4);
  EXPECT_FALSE(AwardCollider()->enabled());
  gate->Close();
  h->RunSeconds(1.0);
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(AwardCollider()->enabled());
}

TEST_F(MainSceneTest, TheSettingsPopupOpensOnlyWhenThePluginsGateIsPassed) {
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  std::vector<std::string> opened;
  // Refers to a local of this test. TearDown replaces the hooks, so the static object does not
  // keep the lambda.
  MainSceneManager::account.createSettingsPopup = [&] { opened.push_back("settings"); };

  TapObject(Obj("Canvas/Panel/Info Button"));  // no plug-in: its gate refuses
  EXPECT_TRUE(opened.empty());

  bool answer = false;
  // Answers at once with whatever the local holds at that moment, so the same hook can refuse one
  // tap and pass the next.
  MainSceneManager::account.showKidsLock = [&](std::function<void(bool)> done) { done(answer); };
  TapObject(Obj("Canvas/Panel/Info Button"));
  EXPECT_TRUE(opened.empty()) << "a refused gate opens nothing";
  answer = true;
  TapObject(Obj("Canvas/Panel/Info Button"));
  EXPECT_EQ(opened, std::vector<std::string>{"settings"});
}

TEST_F(MainSceneTest, TheSoundSwitchSilencesEverythingAndIsKept) {
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  // The mixer belongs to the engine and not to the scene, so the reference stays good when the
  // menu is opened again.
  auto& mixer = E().GetSystem<engine::AudioSystem>()->mixer();
  ASSERT_FALSE(mixer.masterMute());
  TapObject(Obj("Canvas/Panel/Sound Button"));
  EXPECT_TRUE(mixer.masterMute());
  EXPECT_EQ(engine::Prefs::GetInt(QmSoundManager::kMuteKey), 1);
  EXPECT_TRUE(MusicOn()) << "the music keeps its time, silently";

  // The next visit begins silent (a new start applies the stored choice at load).
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  EXPECT_TRUE(mixer.masterMute());
  TapObject(Obj("Canvas/Panel/Sound Button"));
  EXPECT_FALSE(mixer.masterMute());
  EXPECT_EQ(engine::Prefs::GetInt(QmSoundManager::kMuteKey), 0);
}

TEST_F(MainSceneTest, HelpOpensAndClosesAndTheStartAndAwardControlsLeadOn) {
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  TapObject(Obj("Canvas/Panel/Help Button"));
  EXPECT_TRUE(Active("Canvas/TutorialPopup"));
  TapObject(Obj("Canvas/TutorialPopup/Card/CloseButton"));
  EXPECT_FALSE(Active("Canvas/TutorialPopup"));

  // Arriving used up skipVideo, so the true value checked next was set by this tap.
  TapObject(Obj("Canvas/Panel/Award Button"));
  EXPECT_TRUE(MainSceneManager::skipVideo) << "the board's way back skips the video";
  EXPECT_TRUE(
      h->RunUntil([] { return engine::Scenes::GetActiveScene()->name() == "AwardScene"; }, 10));
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheBannerNamesTheGameInThePlayersLanguage) {
  // The language is chosen before the scene opens, so the banner has it on arrival.
  ASSERT_TRUE(platform::Platform::Get().localization().SetCurrentLanguage("ko"));
  MainSceneManager::skipVideo = true;
  Open("MainScene");
  auto* title = Obj("Canvas/Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Label>()->text, "꼬마 탐정");
}

}  // namespace
