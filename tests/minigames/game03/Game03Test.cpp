/*
 * Plays the third mini-game in a loaded GameScene_03 and checks the line-up, the timed run from
 * the officer's entrance to the photograph, the arrests and the stamps. The main fixture starts a
 * test one frame into a fresh scene; the test then runs frames and taps figures, and reads the
 * manager's phase, scene objects and static data. The criminal's record and the list of finished
 * games are static, so a test that changes them does so before the step that reads them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/CameraFade.h"
#include "minigames/game03/ThirdGameManager.h"
#include "minigames/game03/ThirdGamePolice.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

using State = ThirdGameState;

class Game03Test : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Open();
  }
  // Also called in the middle of a test to enter the scene again, so it looks the manager up anew:
  // the old pointer belonged to the scene before. A fatal failure here during SetUp makes
  // GoogleTest skip the test body.
  void Open() {
    h->LoadScene("GameScene_03");
    h->RunFrames(1);
    manager = Find<ThirdGameManager>();
    ASSERT_NE(manager, nullptr);
  }
  bool WaitFor(ThirdGameState s, double seconds = 10) {
    return h->RunUntil([&] { return manager->CurrentState() == s; }, seconds);
  }
  // Splits the line-up by each figure's own IsCriminal, so tests need no fixed seat for the
  // culprits; the scene's three figures give two entries for true and one for false.
  std::vector<ArrestManager*> Arrests(bool criminal) {
    std::vector<ArrestManager*> out;
    for (auto* a : E().FindObjectsOfType<ArrestManager>())
      if (a->suspectFigure()->IsCriminal() == criminal) out.push_back(a);
    return out;
  }
  void TapFigure(ArrestManager* a) { TapObject(a->transform().Find("Upper/Body")->gameObject()); }
  ThirdGamePolice* Police() { return E().FindObjectOfType<ThirdGamePolice>(true); }

  ThirdGameManager* manager = nullptr;
};

TEST_F(Game03Test, ThreeOfTheCriminalsTopAndHeightStandInLineAndTwoWearHisAccessory) {
  auto figures = E().FindObjectsOfType<Suspect>();
  ASSERT_EQ(figures.size(), 3u);
  const auto& c = CharacterManager::criminalData;
  int flagged = 0;
  for (auto* s : figures) {
    ASSERT_NE(s->data, nullptr);
    EXPECT_EQ(s->data->item_unit->topNumber, c.topNumber);
    EXPECT_EQ(s->data->item_unit->legType, c.legType);
    flagged += s->IsCriminal();
  }
  EXPECT_EQ(flagged, 2);
  EXPECT_NE(manager->police, nullptr);
}

TEST_F(Game03Test, TheOfficerComesFlashesAndThePhotographShowsAboutSixPointSixSecondsIn) {
  // Open has already run one frame, so that frame is taken off to measure from the scene's start.
  const double t0 = Now() - FrameTime();  // the scene's first frame
  // Taps before the photograph count nothing.
  auto right = Arrests(true);
  TapFigure(right[0]);
  EXPECT_EQ(ArrestManager::arrestCount, 0);

  ASSERT_TRUE(WaitFor(State::ShowPolice));
  EXPECT_NEAR(Now() - t0, 1.0 + FrameTime(), 3 * FrameTime());
  EXPECT_FALSE(Active("Canvas/PoliceSpot/Police"));
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/PoliceSpot/Police"); }, 3));
  EXPECT_NEAR(Now() - t0, 2.0 + FrameTime(), 3 * FrameTime());

  ASSERT_TRUE(WaitFor(State::TakeAPicture));
  EXPECT_NEAR(Now() - t0, 4.0 + 2 * FrameTime(), 3 * FrameTime());
  // The flash: opaque white at once, clearing over two seconds.
  ASSERT_TRUE(CameraFade::Exists());
  auto* fade = CameraFade::Instance();
  EXPECT_NEAR(fade->m_CurrentScreenOverlayColor.a, 1.0, 0.05);
  EXPECT_FLOAT_EQ(fade->m_CurrentScreenOverlayColor.r, 1);
  h->RunSeconds(1);
  // Halfway through the two seconds a steady fade from 1 has reached 0.5.
  EXPECT_NEAR(CameraFade::Instance()->m_CurrentScreenOverlayColor.a, 0.5, 0.05);
  // State followed by a parenthesis is the inherited function that gives an object's state name;
  // followed by :: it is the alias for ThirdGameState, because a lookup before :: skips functions.
  EXPECT_EQ(State(Obj("Canvas/PoliceSpot/Police")), "Out");

  ASSERT_TRUE(WaitFor(State::ShowPicture));
  EXPECT_TRUE(Active("Canvas/Photograph"));
  EXPECT_NEAR(Now() - t0, 6.6, 6 * FrameTime());
  ASSERT_TRUE(WaitFor(State::SelectPhase, 1));
  EXPECT_FALSE(CameraFade::Exists());
}

TEST_F(Game03Test, TwoRightArrestsWinWrongAndRepeatedTapsCountNothing) {
  ASSERT_TRUE(WaitFor(State::SelectPhase));
  auto wrong = Arrests(false);
  auto right = Arrests(true);
  ASSERT_EQ(wrong.size(), 1u);
  ASSERT_EQ(right.size(), 2u);
  for (int i = 0; i < 3; ++i) TapFigure(wrong[0]);
  TapFigure(right[0]);
  TapFigure(right[0]);
  EXPECT_EQ(ArrestManager::arrestCount, 1);
  // The wait shows that three wrong taps and a repeated right one do not end the phase later
  // either.
  h->RunSeconds(2);
  EXPECT_EQ(manager->CurrentState(), State::SelectPhase);
  TapFigure(right[1]);
  h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), State::Reward);
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/NextButton"); }, 7));
  EXPECT_EQ(BaseGameManager::Find()->badgeSlot->sprite.path, "UI/Frame/badge_03");
  // Finished games are stored counted from zero, so the third game leaves 2.
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{2});
  EXPECT_EQ(BaseGameManager::Find()->nextSceneName, "GameScene_04");
}

// Every part's every number: the photograph shows that picture, in one of the frames.
TEST_F(Game03Test, ThePhotographShowsTheCriminalsAccessoryForEveryPartAndNumber) {
  auto* police = Police();
  ASSERT_NE(police, nullptr);
  // Indexed by the numeric value of ACCESSORY_PARTS, so the order must follow that enum: part 1
  // with number 1 has to give Suspect/Icon/bag_01.
  const char* folders[] = {"mus", "bag", "hat", "eyewear", "neck"};
  std::set<std::string> frames;
  for (int part = 0; part < 5; ++part) {
    const auto p = static_cast<ACCESSORY_PARTS>(part);
    const auto* pictures = police->AccessoryPictures(p);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(static_cast<int>(pictures->size()), AccessorySlotSize(p)) << ToString(p);
    for (int n = 1; n <= AccessorySlotSize(p); ++n) {
      CharacterManager::criminalData.accessoryParts = p;
      CharacterManager::criminalData.accessoryNumber = n;
      police->ShowPicture();
      char want[48];
      std::snprintf(want, sizeof want, "Suspect/Icon/%s_%02d", folders[part], n);
      EXPECT_EQ(police->hintSlot->sprite.path, want);
      EXPECT_NE(police->hintSlot->sprite.Get(), nullptr) << want;
      frames.insert(police->hintFrameSlot->sprite.path);
    }
  }
  EXPECT_TRUE(Active("Canvas/Photograph"));
  // 32 draws over the frames: each of them came up.
  EXPECT_GE(police->hintFrameSprites.size(), 4u);
  EXPECT_EQ(frames.size(), police->hintFrameSprites.size());
}

TEST_F(Game03Test, ABagNumberOneShowsTheFirstBag) {
  CharacterManager::criminalData.accessoryParts = ACCESSORY_PARTS::BAG;
  // Set after the scene has loaded but before the photograph is shown, so the picture must follow
  // the data as it stands by then.
  CharacterManager::criminalData.accessoryNumber = 1;
  ASSERT_TRUE(WaitFor(State::SelectPhase));
  EXPECT_EQ(Police()->hintSlot->sprite.path, "Suspect/Icon/bag_01");
}

TEST_F(Game03Test, EnteringAfterGamesOneAndTwoShowsTheirStamps) {
  // The list counts from zero and the stamps from one: 0 and 1 belong to Stamp_1 and Stamp_2. The
  // scene is opened again so that it starts with them.
  BaseGameManager::array = {0, 1};
  Open();
  h->RunFrames(2);
  EXPECT_EQ(State(Obj("Canvas/Stamps/Stamp_1")), "Stop");
  EXPECT_EQ(State(Obj("Canvas/Stamps/Stamp_2")), "Stop");
  EXPECT_EQ(State(Obj("Canvas/Stamps/Stamp_3")), "Idle");
}

// Kept apart from Game03Test so that GameScene_03 is not loaded first.
class Game03DocumentTest : public scenetest::SceneTest {};

TEST_F(Game03DocumentTest, AManagerWithoutItsOfficerSaysSoAndThePhasesStillRun) {
  engine::Log::ClearEntries();
  h->LoadScene("GameScene_01");
  auto* g = engine::GameObject::Create("Bare");
  auto* m = g->AddComponent<ThirdGameManager>();
  ASSERT_TRUE(h->RunUntil([&] { return m->CurrentState() == State::ShowPicture; }, 10));
  bool named = false;
  for (const auto& e : engine::Log::Entries())
    named |=
        e.text.find("ThirdGameManager in \"scenes/GameScene_01\": the field \"policeObject\"") !=
        std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
