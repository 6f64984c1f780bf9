/*
 * Checks how a Suspect turns its record into sprites, leg height, animation layers and reactions,
 * and how the photo frames around it move. Most tests build a record with Record, hand it to
 * Place, and look at the figure's slots after one frame. A later change to the record shows only
 * after another RunFrames call, because drawing happens in the frame and not on assignment. The
 * photo frame tests at the end build their objects by hand and use no prefab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "suspects/CharacterManager.h"
#include "suspects/PolaroidRandomManager.h"
#include "suspects/PolaroidSpriteManager.h"
#include "suspects/Suspect.h"
#include "suspects/SuspectData.h"

namespace {

// Skin, hair, top and bottom get four different numbers, so a slot that read the wrong field would
// show the wrong sprite. Top 7, for example, must give body_07.
std::shared_ptr<PackageData> Record(CHARACTER_LEG_TYPE leg = CHARACTER_LEG_TYPE::MID, int hat = 0,
                                    int motion = 1) {
  auto r = std::make_shared<PackageData>();
  r->item_unit->skinNumber = 2;
  r->item_unit->hairNumber = 4;
  r->item_unit->topNumber = 7;
  r->item_unit->bottomNumber = 3;
  r->item_unit->legType = leg;
  r->item_accessory->hatNumber = hat;
  r->item_character->motionNumber = motion;
  return r;
}

class FigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both flags are static and keep their value from earlier tests in the same process, so they
    // are reset before the harness starts.
    CharacterManager::isCreated = false;
    Singleton<CharacterManager>::appIsClosing = false;
    h = std::make_unique<engine::testing::Harness>();
  }
  // A figure from the prefab, drawn once it has had its first frame.
  Suspect* Place(std::shared_ptr<PackageData> record) {
    auto prefab = engine::Resources::Load<engine::GameObject>("Suspect/Suspect");
    EXPECT_NE(prefab, nullptr);
    auto* obj = h->engine().Instantiate(*prefab, nullptr);
    auto* s = obj->GetComponent<Suspect>();
    // The record is set before the frame runs, so that first frame already draws it. A null record
    // is allowed and leaves the figure for the test to fill.
    s->data = std::move(record);
    h->RunFrames(1);
    return s;
  }
  static float LegY(const Suspect* s) { return s->crLeg->transform().localPosition().y; }

  std::unique_ptr<engine::testing::Harness> h;
};

TEST_F(FigureTest, TheCatalogueComesFromDataWithEveryNumberGenerationUses) {
  auto* data = CharacterManager::Instance()->suspectData.get();
  ASSERT_NE(data, nullptr);
  const auto& c = data->character;
  EXPECT_GE(c.skins.size(), 4u);
  EXPECT_GE(c.hairs.size(), 12u);
  EXPECT_GE(c.tops.size(), 20u);
  EXPECT_GE(c.bottoms.size(), 3u);
  EXPECT_GE(c.accessory.muss.size(), 3u);
  EXPECT_GE(c.accessory.bags.size(), 2u);
  EXPECT_GE(c.accessory.hats.size(), 11u);
  EXPECT_GE(c.accessory.eyeWears.size(), 10u);
  EXPECT_GE(c.accessory.ties.size(), 6u);
  // The catalogue is indexed from 0 while sprite names count from 1, so index 19 is body_20 and
  // index 20 is the first one past the end.
  EXPECT_EQ(data->GetTopData(19)->body.path, "Suspect/Top/body_20");
  EXPECT_EQ(data->GetTopData(20), nullptr);  // past the end: none, and a log line
}

TEST_F(FigureTest, ARecordPicksItsSpritesByNumber) {
  auto* s = Place(Record());
  EXPECT_EQ(s->crFace->sprite.path, "Suspect/Skin/face_02");
  EXPECT_EQ(s->crNeck->sprite.path, "Suspect/Skin/neck_02");
  EXPECT_EQ(s->crHair->sprite.path, "Suspect/Hair/hair_04");
  EXPECT_EQ(s->crBody->sprite.path, "Suspect/Top/body_07");
  EXPECT_EQ(s->crArmL->sprite.path, "Suspect/Top/arm_l_07");
  EXPECT_EQ(s->crArmR->sprite.path, "Suspect/Top/arm_r_07");
  EXPECT_EQ(s->crHip->sprite.path, "Suspect/Bottom/hip_03");
  EXPECT_EQ(s->currentData, s->data);
}

struct LegCase {
  CHARACTER_LEG_TYPE leg;
  float y;
  const char* sprite;
};
// Joins the fixture with a parameter, so each leg length runs as a test of its own with a fresh
// harness.
class LegTest : public FigureTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(LegTest, TheLegSlotHangsByLegLengthAndKeepsItsXAndZ) {
  auto* s = Place(Record(GetParam().leg));
  auto before = s->crLeg->transform().localPosition();
  EXPECT_FLOAT_EQ(LegY(s), GetParam().y);
  EXPECT_EQ(s->crLeg->sprite.path, GetParam().sprite);
  auto after = s->crLeg->transform().localPosition();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.z, before.z);
}

// The last case is a value outside the enum. It must fall back to the middle length: 7 hangs at
// -3.3 and shows leg_mid_03.
INSTANTIATE_TEST_SUITE_P(
    Legs, LegTest,
    ::testing::Values(LegCase{CHARACTER_LEG_TYPE::LONG, -4.4f, "Suspect/Bottom/leg_long_03"},
                      LegCase{CHARACTER_LEG_TYPE::MID, -3.3f, "Suspect/Bottom/leg_mid_03"},
                      LegCase{CHARACTER_LEG_TYPE::SHORT, -1.75f, "Suspect/Bottom/leg_short_03"},
                      LegCase{static_cast<CHARACTER_LEG_TYPE>(7), -3.3f,
                              "Suspect/Bottom/leg_mid_03"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the name is built from the
      // number: 0 gives Long and 7 gives Unknown7.
      const auto leg = static_cast<int>(info.param.leg);
      return leg <= 2 ? std::string(leg == 0   ? "Long"
                                    : leg == 1 ? "Mid"
                                               : "Short")
                      : "Unknown" + std::to_string(leg);
    });

// Hat numbers count from 1 and 0 means no hat. The last step relies on a catalogue of exactly
// eleven hats, so adding a twelfth to the data means changing the number 12 here.
TEST_F(FigureTest, HatZeroHidesTheSlotAndElevenShowsTheLastHat) {
  auto* s = Place(Record(CHARACTER_LEG_TYPE::MID, 11));
  EXPECT_TRUE(s->accHat->enabled());
  EXPECT_EQ(s->accHat->sprite.path, "Suspect/Accessory/hat_11");
  s->data = Record(CHARACTER_LEG_TYPE::MID, 0);
  h->RunFrames(1);
  EXPECT_FALSE(s->accHat->enabled());
  // A number past the catalogue hides the slot too, with a log line.
  s->data = Record(CHARACTER_LEG_TYPE::MID, 12);
  h->RunFrames(1);
  EXPECT_FALSE(s->accHat->enabled());
}

TEST_F(FigureTest, MotionThreeWeighsOnlyLayerThree) {
  auto* s = Place(Record(CHARACTER_LEG_TYPE::MID, 0, 3));
  auto* a = s->GetAnimationController();
  ASSERT_NE(a, nullptr);
  // Five layers is the least that makes the indices 1 to 4 below valid.
  ASSERT_GE(a->layerCount(), 5);
  EXPECT_EQ(s->GetMotion(), 3);
  // Each motion has its own layer, and the other three must be at zero or their poses would blend
  // in.
  for (int layer = 1; layer <= 4; ++layer)
    EXPECT_EQ(a->GetLayerWeight(layer), layer == 3 ? 1.f : 0.f) << "layer " << layer;
}

TEST_F(FigureTest, AnEqualRecordIsNotRedrawnButADifferentOneIs) {
  auto* s = Place(Record());
  s->crBody->sprite = engine::Asset<engine::Sprite>("Suspect/Top/body_01");  // marks a redraw
  // A redraw would bring back body_07. If body_01 survives the frame, the figure compared the
  // records by value and not by address.
  s->data = Record();  // another object, equal by value
  h->RunFrames(1);
  EXPECT_EQ(s->crBody->sprite.path, "Suspect/Top/body_01");
  auto other = Record();
  other->item_unit->topNumber = 9;
  s->data = other;
  h->RunFrames(1);
  EXPECT_EQ(s->crBody->sprite.path, "Suspect/Top/body_09");
}

TEST_F(FigureTest, CopyCarriesTheFlagWithTheRecord) {
  auto* from = Place(Record());
  from->SetCriminal(true);
  // The target starts with no record, so whatever it shows later can only have come through the
  // copy.
  auto* to = Place(nullptr);
  Suspect::Copy(*from, *to);
  EXPECT_EQ(to->data, from->data);
  EXPECT_TRUE(to->IsCriminal());
  // Copy moves the data and the flag; the sprites follow in the next frame.
  h->RunFrames(1);
  EXPECT_EQ(to->crBody->sprite.path, "Suspect/Top/body_07");
}

TEST_F(FigureTest, OnlyTheNamedEyebrowsUnderTheFaceTakeTheHairColourEvenHidden) {
  // Without a record no hair colour is drawn from data, so the colour seen below comes from the
  // direct call.
  auto* s = Place(nullptr);
  auto* face = s->crFace->gameObject();
  auto* brow = face->transform().Find("cr_eyebrowL")->gameObject();
  // A hidden eyebrow must still be found and coloured, or it would have the old colour when it is
  // shown again.
  brow->SetActive(false);
  // Shares the start of its name with the real eyebrows, so a search by prefix would colour it too
  // and fail the white check below.
  auto* stray = engine::GameObject::Create("cr_eyebrowX", &face->transform());
  auto* strayRenderer = stray->AddComponent<engine::SpriteRenderer>();
  const engine::Color c{0.2f, 0.4f, 0.6f, 1};
  s->SetEyeBrow(c);
  EXPECT_EQ(brow->GetComponent<engine::SpriteRenderer>()->color, c);
  EXPECT_EQ(face->transform()
                .Find("cr_eyebrowR")
                ->gameObject()
                ->GetComponent<engine::SpriteRenderer>()
                ->color,
            c);
  EXPECT_EQ(strayRenderer->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(s->eyeBrowColor, c);
}

// Arrest has to stay last in the table. The check after the loop waits one second for its state to
// run on into Arrested, and a later reaction would replace it.
TEST_F(FigureTest, TheReactionsPlayOnTheirTriggers) {
  auto* s = Place(Record());
  struct {
    void (Suspect::*fn)();
    const char* state;
  } cases[] = {{&Suspect::OnAnimation_O, "O"},
               {&Suspect::OnAnimation_X, "X"},
               {&Suspect::OnAnimation_Ending, "Ending"},
               {&Suspect::OnAnimation_Arrest, "Arrest"}};
  for (auto& c : cases) {
    (s->*c.fn)();
    h->RunFrames(1);
    EXPECT_EQ(s->GetAnimationController()->GetCurrentStateName(5), c.state);
  }
  h->RunSeconds(1);
  EXPECT_EQ(s->GetAnimationController()->GetCurrentStateName(5), "Arrested");
}

TEST_F(FigureTest, APhotoFrameMovesOnlyWhenItsHeightChanges) {
  auto* frameObj = engine::GameObject::Create("Polaroid");
  frameObj->transform().SetLocalPosition({3, 1, 5});
  auto* photo = engine::GameObject::Create("Photo", &frameObj->transform());
  auto* back = engine::GameObject::Create("Back", &frameObj->transform());
  auto* tape = engine::GameObject::Create("Tape", &frameObj->transform());
  auto* f = frameObj->AddComponent<PolaroidSpriteManager>();
  // The slots and sprite lists are filled before Awake is called by hand, so the component starts
  // with everything it refers to.
  f->polaroidSlot = photo->AddComponent<engine::SpriteRenderer>();
  f->polaroidBackgroundSlot = back->AddComponent<engine::SpriteRenderer>();
  f->tapeSlot = tape->AddComponent<engine::SpriteRenderer>();
  f->polaroidBackgroundSprites = {{"a"}, {"b"}, {"c"}};
  f->tapeSprites = {{"t1"}, {"t2"}};
  f->Awake();
  h->RunFrames(2);
  // Two frames without a new height leave the authored position alone, including its y of 1 and z
  // of 5.
  EXPECT_EQ(frameObj->transform().localPosition(), (engine::Vec3{3, 1, 5}));
  f->locationValue = -2;
  f->rotateValue = 2;
  f->backgroundSpriteIndex = 2;
  h->RunFrames(1);
  // A new height writes y and also sets z to 0, while x keeps its 3. Index 2 picks the third and
  // last background, "c".
  EXPECT_EQ(frameObj->transform().localPosition(), (engine::Vec3{3, -2, 0}));
  EXPECT_FLOAT_EQ(photo->transform().rotation(), 2);
  EXPECT_FLOAT_EQ(back->transform().rotation(), 2);
  EXPECT_EQ(f->polaroidBackgroundSlot->sprite.path, "c");
}

TEST_F(FigureTest, TheRandomManagerDrawsEveryFrameWithinItsRanges) {
  auto* group = engine::GameObject::Create("Frames");
  auto* r = group->AddComponent<PolaroidRandomManager>();
  // Forty frames give a draw outside the limits many chances to show up in one run.
  for (int i = 0; i < 40; ++i)
    r->frames.push_back(engine::GameObject::Create("F", &group->transform())
                            ->AddComponent<PolaroidSpriteManager>());
  h->RunFrames(1);
  for (auto& f : r->frames) {
    EXPECT_GE(f->rotateValue, -2);
    EXPECT_LE(f->rotateValue, 2);
    EXPECT_GE(f->locationValue, -2);
    EXPECT_LE(f->locationValue, 2);
    // The index limits fit three backgrounds and two tapes, the same list sizes the test above
    // uses; both ends count as valid.
    EXPECT_GE(f->backgroundSpriteIndex, 0);
    EXPECT_LE(f->backgroundSpriteIndex, 2);
    EXPECT_GE(f->tapeSpriteIndex, 0);
    EXPECT_LE(f->tapeSpriteIndex, 1);
  }
}

}  // namespace
