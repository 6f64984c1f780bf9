/*
 * Runs the intro scene frame by frame and checks the chain it keeps: the clip, the patch check,
 * the fade, then the terms scene. Tests on NetworkTest load the real scene and follow it through
 * the manager's state, the optionals in QmPatchDataContainer and CameraFade::Exists. IntroBuilt
 * puts a manager and a player together by hand, for clips and clip lists the real scene does not
 * have. Choices made at start-up, such as the device language or a stored count, have to be in
 * place before the scene is loaded or built.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/ApplicationExtension.h"
#include "foundation/CameraFade.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/ToastOverlay.h"
#include "scenes/intro/IntroSceneManager.h"
#include "tests/support/framework/NetworkFixture.h"

namespace {

// Looks the manager up afresh on each call, so no pointer is kept over a scene change; null when
// no manager is found.
IntroSceneManager* Manager() {
  return engine::Engine::Current().FindObjectOfType<IntroSceneManager>();
}

// Gives an empty string while no scene is active, so the polling lambdas can compare names in the
// middle of a scene change.
std::string ActiveScene() {
  auto* s = engine::Scenes::GetActiveScene();
  return s ? s->name() : "";
}

}  // namespace

// Codes are matched exactly: "ko" has its own clip, while "KO", "de" and the empty code all end at
// the English one.
TEST(IntroClip, FollowsTheLocalisationLanguageWithEnglishForTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "Intro_16_9_ko"}, {"ja", "Intro_16_9_ja"}, {"zh", "Intro_16_9_zh"},
      {"en", "Intro_16_9_en"}, {"de", "Intro_16_9_en"}, {"KO", "Intro_16_9_en"},
      {"", "Intro_16_9_en"},
  };
  for (const auto& [code, clip] : cases)
    EXPECT_EQ(IntroSceneManager::VideoFileFor(code), clip) << code;
}

// The clip plays in full, and only then do the start-up services and the patch check run; the
// fade waits for the patch check's last step, and the terms scene follows the fade.
TEST_F(NetworkTest, IntroPlaysItsClipThenThePatchStepThenFadesToTheTerms) {
  // The 300 ms delay on the list reply opens a gap in which joAppInfo is set and lstDLCInfo is not
  // yet; the check that the fade has not begun is made inside that gap.
  server.ApplyScenario({{"faults", {{"list", {{"delay_ms", 300}}}}}});
  h->LoadScene("IntroScene");
  IntroSceneManager* intro = Manager();
  ASSERT_NE(intro, nullptr);
  engine::VideoPlayer* player = intro->videoPlayer.get();
  ASSERT_NE(player, nullptr);
  h->RunFrames(3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(intro->CurrentState(), IntroSceneState::VideoPlay);
  EXPECT_FALSE(QmPatchDataContainer::joAppInfo.has_value()) << "no patch check during the clip";
  ASSERT_NE(intro->backdrop.get(), nullptr);
  EXPECT_FALSE(intro->backdrop->activeSelf()) << "the clip covers the town";

  // The state turns to LoadMain when the clip has run out, and the backdrop hidden during the clip
  // must then be back. From here on the test waits with RunUntilReal, because progress depends on
  // the server's replies and not just on frames.
  ASSERT_TRUE(h->RunUntil([&] { return intro->CurrentState() == IntroSceneState::LoadMain; }, 30));
  EXPECT_TRUE(intro->isIntroVideoFinish);
  EXPECT_TRUE(intro->backdrop->activeSelf()) << "the town behind the patch check";
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::joAppInfo.has_value(); }));
  EXPECT_FALSE(CameraFade::Exists()) << "the fade waits for the content list";
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::lstDLCInfo.has_value(); }));
  // Two frames give the scene time to notice the finished list and start the fade.
  h->RunFrames(2);
  EXPECT_TRUE(CameraFade::Exists());
  EXPECT_EQ(ActiveScene(), "IntroScene");
  // 1.5 s lies inside the two-second fade, so the scene must still be the intro; the remaining
  // half second and the scene change fit into the limit of 2 below.
  h->RunSeconds(1.5);
  EXPECT_EQ(ActiveScene(), "IntroScene") << "the fade takes two seconds";
  ASSERT_TRUE(h->RunUntil([] { return ActiveScene() == "PolicyScene"; }, 2));
}

TEST_F(NetworkTest, IntroPicksTheClipOfThePlayersLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "Intro_16_9_ja"},
      {"ko", "Intro_16_9_ko"},
      {"zh", "Intro_16_9_zh"},
      {"es", "Intro_16_9_en"},  // in the table, but without a clip of its own
  };
  for (const auto& [lang, clip] : cases) {
    SCOPED_TRACE(lang);
    // The device language is part of the engine's configuration, so each case needs a new run. The
    // manager is looked up again after the load, as the one from the previous case belongs to the
    // run before.
    StartRun([lang = std::string(lang)](engine::EngineConfig& c) { c.device.language = lang; });
    h->LoadScene("IntroScene");
    IntroSceneManager* intro = Manager();
    ASSERT_NE(intro, nullptr);
    // currentVideoFile is the bare clip name, while the player's clip holds the whole path: for
    // "ja" they are Intro_16_9_ja and Intro/Videos/Intro_16_9_ja.
    EXPECT_EQ(intro->currentVideoFile, clip);
    EXPECT_EQ(intro->videoPlayer->clip.path, std::string("Intro/Videos/") + clip);
  }
}

// A scene of its own: the manager and a player on one object, built inactive so its fields are
// set before it starts.
class IntroBuilt : public NetworkTest {
 protected:
  // sceneClip is the clip the player holds from the start, and clips is the list the manager picks
  // a language from. With playOnAwake off, playback is left to the manager's start. Activating the
  // object has to stay the last step, after both components are wired.
  IntroSceneManager* Build(const std::string& sceneClip, std::vector<std::string> clips) {
    engine::GameObject* obj = engine::GameObject::Create("Intro");
    obj->SetActive(false);
    auto* player = obj->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    player->clip = engine::Asset<engine::VideoClip>(sceneClip);
    auto* intro = obj->AddComponent<IntroSceneManager>();
    intro->videoPlayer = player;
    for (auto& c : clips) intro->introVideoClips.emplace_back(c);
    obj->SetActive(true);
    return intro;
  }
};

TEST_F(IntroBuilt, AClipThatCannotPlayMovesOnAtTheNextFrame) {
  // The list is empty, so nothing replaces the unplayable clip and the error path is taken.
  IntroSceneManager* intro = Build("Intro/Videos/Intro_16_9_none", {});
  int frames = 0;
  // The cap of 10 makes a manager that stays in its state fail the check below instead of looping
  // for ever.
  while (intro->CurrentState() != IntroSceneState::LoadMain && frames < 10) {
    h->RunFrames(1);
    ++frames;
  }
  EXPECT_LE(frames, 2) << "the error comes at the first frame, the next state at the one after";
  EXPECT_TRUE(engine::Log::Contains("The intro cannot be played"));
  // A clip that fails must not cut the chain short: the patch check, the fade and the terms scene
  // still follow in the same order.
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::lstDLCInfo.has_value(); }));
  h->RunFrames(2);
  EXPECT_TRUE(CameraFade::Exists());
  ASSERT_TRUE(h->RunUntil([] { return ActiveScene() == "PolicyScene"; }, 3));
}

TEST_F(IntroBuilt, ALanguageMissingFromTheListKeepsTheScenesOwnClip) {
  // The new run has to come before Build, since the object is made inside the current run.
  StartRun([](engine::EngineConfig& c) { c.device.language = "ja"; });
  IntroSceneManager* intro = Build("Intro/Videos/Intro_16_9_en", {"Intro/Videos/Intro_16_9_ko"});
  // The wanted name and the clip in use part ways here: the name says ja, the list has just ko,
  // and the player stays on en.
  EXPECT_EQ(intro->currentVideoFile, "Intro_16_9_ja");
  EXPECT_EQ(intro->videoPlayer->clip.path, "Intro/Videos/Intro_16_9_en");
  h->RunFrames(2);
  EXPECT_TRUE(intro->videoPlayer->isPlaying());
}

// Back on the intro asks for a second press, then quits; it never skips the start-up on the
// way to the menu.
TEST_F(NetworkTest, BackOnTheIntroAsksToQuitAndSkipsNothing) {
  h->LoadScene("IntroScene");
  h->RunFrames(2);
  h->PressBack();
  h->RunFrames(2);
  EXPECT_EQ(ActiveScene(), "IntroScene");
  // A jump to the menu would show itself through LoadingScene, so its absence is checked as well
  // as the active scene.
  EXPECT_EQ(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  auto& toast = platform::Platform::Get().toastOverlay()->current();
  ASSERT_TRUE(toast.has_value());
  EXPECT_EQ(toast->text, platform::Platform::Get().localization().Text("exit"));
  // The clip's state is unchanged, so the first press did nothing but show the toast.
  EXPECT_EQ(Manager()->CurrentState(), IntroSceneState::VideoPlay);
}

// The start-up scene carries the launch-wide object: the last run's completed play-throughs
// are reported as the intro opens.
TEST_F(NetworkTest, IntroSceneReportsTheLastRunsCompletedPlayThroughs) {
  // Puts a count of 3 in the store as if an earlier run had left it. The event file is removed
  // before the load, so a line written earlier cannot pass for this report.
  engine::Prefs::SetInt("game_complete_count", 3);
  engine::Prefs::Save();
  std::filesystem::remove(cloud::CloudAnalytics::EventFile());
  h->LoadScene("IntroScene");
  ASSERT_NE(engine::Engine::Current().FindObjectOfType<ApplicationExtension>(), nullptr);
  // The default of -1 tells a count that was reset to 0 from a key that is missing.
  EXPECT_EQ(engine::Prefs::GetInt("game_complete_count", -1), 0);
  bool reported = false;
  std::ifstream in(cloud::CloudAnalytics::EventFile());
  // The file holds one JSON object per line. A line without these keys does no harm: operator[] on
  // a non-const object adds a null, which compares unequal to 3.
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    reported |= j["name"] == "game_complete_count" && j["params"]["complete"] == 3;
  }
  EXPECT_TRUE(reported);
}
