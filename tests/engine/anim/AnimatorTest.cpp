/*
 * Drives Animator with controllers written as JSON into the test's resources, then steps whole
 * frames and reads back states, animated properties, received events and log entries. The expected
 * numbers rest on a fixed step of 1/60 s and on a new state showing its clip at time zero in the
 * frame that enters it, so a clip of N frames ends N frames after that one. A property is held
 * only while a clip drives it and then returns to its rest value, which several tests check by
 * giving the object a value the clip never produces. AnimatorTest starts from a ready figure in
 * Idle, while the plain AnimTest cases build their own objects and controllers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/engine/AnimFixture.h"

using engine::Animator;
using engine::GameObject;

namespace {

// A figure: idles, reacts to "O" from any state and to "X" from Idle only, walks while "Walk".
const char* kFigure = R"({
  "parameters": [
    {"name": "O", "type": "trigger"}, {"name": "X", "type": "trigger"},
    {"name": "Walk", "type": "bool"}
  ],
  "clips": {
    "Idle": {"loop": true, "length": 1, "tracks": [
      {"path": "Body", "property": "rotation",
       "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}, {"time": 1, "value": 0}]}]},
    "Right": {"length": 0.5, "tracks": [
      {"path": "Body", "property": "position.x",
       "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
      "events": [{"time": 0.5, "function": "OnAnimation_End"}]},
    "Wrong": {"length": 0.25, "tracks": [
      {"path": "Body/Cross", "property": "active", "keys": [{"time": 0, "value": true}]}]}
  },
  "layers": [{
    "name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "X", "trigger": "X"}, {"to": "Walk", "bools": {"Walk": true}}]},
      {"name": "O", "clip": "Right", "transitions": [{"to": "Idle"}]},
      {"name": "X", "clip": "Wrong", "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Walk", "clip": "Idle", "transitions": [{"to": "Idle", "bools": {"Walk": false}}]}
    ],
    "anyState": [{"to": "O", "trigger": "O"}]
  }]
})";

// Shares one figure whose child names match the track paths in kFigure: Body, and Cross below it.
// Tests start with Idle already entered at clip time zero, because SetUp runs one frame.
class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // The document has to exist before the frame below, in which the animator needs its
    // controller.
    Write("Anim/Figure", kFigure);
    root = Make("Figure");
    body = Make("Body", root);
    cross = Make("Cross", body);
    // Hidden is the rest state of the cross, so a test can tell the "active" track of clip Wrong
    // showing it from the animator giving it back afterwards.
    cross->SetActive(false);
    // The rest x of 2 lies outside the 0 to 1 that clip Right writes, so a value that was given
    // back cannot be mistaken for one the clip left behind.
    body->transform().SetLocalPosition({2, 0, 0});
    // Sits on the same object as the Animator, which is where the tests expect the clip events to
    // arrive.
    probe = root->AddComponent<EventProbe>();
    anim = root->AddComponent<Animator>();
    anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Figure"));
    Frames(1);
  }
  float BodyX() { return body->transform().localPosition().x; }

  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* cross = nullptr;
  EventProbe* probe = nullptr;
  Animator* anim = nullptr;
};

// Counts frames through the half-second clip: one frame enters O at time zero, 15 + 14 = 29 more
// reach 0.483 s, and the 30th reaches 0.5 s. In that last frame the end event fires and the
// transition back to Idle is taken, as it has neither a trigger nor a bool and waits for the clip
// to finish.
TEST_F(AnimatorTest, TriggerEntersStateAndClipEndReturnsOnTheExactFrame) {
  ASSERT_EQ(anim->GetCurrentStateName(), "Idle");
  anim->SetTrigger("O");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("O"));
  EXPECT_FALSE(anim->IsTriggerSet("O")) << "the transition consumes its trigger";
  Frames(15);  // a quarter second into a half-second clip
  // The track's value replaces the rest position and is not added to it: halfway from 0 to 1 gives
  // 0.5, where an offset from the rest x would give 2.5.
  EXPECT_NEAR(BodyX(), 0.5f, 1e-4);
  Frames(14);
  EXPECT_TRUE(anim->IsInState("O")) << "29 frames are not yet half a second";
  EXPECT_TRUE(probe->received.empty());
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(probe->received, std::vector<std::string>{"OnAnimation_End"});
  EXPECT_FLOAT_EQ(BodyX(), 2.f) << "the position the clip took over is given back";
}

// A trigger stays pending across states until some transition uses it. X is set while O plays, and
// O has no transition on X, so it waits out the remaining frames of the clip.
TEST_F(AnimatorTest, TriggerNoTransitionTakesStaysSetUntilOneDoes) {
  anim->SetTrigger("O");
  Frames(1);
  anim->SetTrigger("X");  // only Idle leaves on X
  Frames(10);
  EXPECT_TRUE(anim->IsInState("O"));
  EXPECT_TRUE(anim->IsTriggerSet("X"));
  // 10 + 20 frames complete the 30 of clip Right. One evaluation then takes two transitions, O to
  // Idle and Idle to X, so Idle is never seen between frames.
  Frames(20);  // O ends, Idle takes X at once
  EXPECT_TRUE(anim->IsInState("X"));
  EXPECT_FALSE(anim->IsTriggerSet("X"));
  EXPECT_TRUE(cross->activeSelf()) << "the cross is shown while X plays";
  // Clip Wrong lasts 0.25 s, which is 15 frames, and an exitTime of 1 stands for the whole clip
  // length.
  Frames(15);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(cross->activeSelf()) << "and hidden again after";
  anim->SetTrigger("X");
  // Both calls come before the next frame, so no evaluation sees the trigger set.
  anim->ResetTrigger("X");
  Frames(2);
  EXPECT_TRUE(anim->IsInState("Idle")) << "a reset trigger fires nothing";
}

// Unlike a trigger, a bool is not consumed by the transition it allows: it still reads true inside
// Walk, and the state is left only once the value is false.
TEST_F(AnimatorTest, BoolConditionsAndPlayByName) {
  anim->SetBool("Walk", true);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Walk"));
  EXPECT_TRUE(anim->GetBool("Walk"));
  Frames(30);
  EXPECT_TRUE(anim->IsInState("Walk")) << "a bool holds the state as long as it is set";
  anim->SetBool("Walk", false);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));

  // Idle has no transition to X without the trigger, so arriving there shows that Play needs
  // neither a transition nor a parameter.
  anim->Play("X");
  EXPECT_TRUE(anim->IsInState("Idle")) << "Play takes effect at the next evaluation";
  Frames(1);
  EXPECT_TRUE(anim->IsInState("X"));
  EXPECT_TRUE(cross->activeSelf());
}

// SetUp left Idle at time zero, so 30 frames put it on the middle key at 0.5 s, where the rotation
// is 10. With the time scale at 0 the animator still evaluates conditions, but its clips get no
// time.
TEST_F(AnimatorTest, IdleLoopsOnScaledTimeAndFreezesAtTimeScaleZero) {
  Frames(30);  // half a second into the one-second idle: rotation at its peak
  EXPECT_NEAR(body->transform().localRotation(), 10.f, 0.05f);
  engine::Time::SetTimeScale(0);
  anim->SetTrigger("O");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("O")) << "transitions on triggers need no time";
  // Taken after O was entered, so it is the clip's value at time zero and not the rest x of 2.
  const float x = BodyX();
  Frames(120);
  EXPECT_TRUE(anim->IsInState("O")) << "the clip does not move, so it never ends";
  EXPECT_FLOAT_EQ(BodyX(), x);
  EXPECT_TRUE(probe->received.empty());
  engine::Time::SetTimeScale(1);
  // The 120 frozen frames count for nothing: the clip still needs its full 30 frames, and its end
  // event arrives once.
  Frames(30);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(probe->received.size(), 1u);
}

// The opposite of the frozen case: with unscaledTime set, the clip runs on real frame time at
// scale 0. One frame enters O and 30 play it, hence 31.
TEST_F(AnimatorTest, UnscaledAnimatorRunsWhilePaused) {
  anim->unscaledTime = true;
  engine::Time::SetTimeScale(0);
  anim->SetTrigger("O");
  Frames(31);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(probe->received, std::vector<std::string>{"OnAnimation_End"});
  // Puts the global time scale back, as it does not belong to this animator.
  engine::Time::SetTimeScale(1);
}

// A stamp set to its end state before its first frame shows it in that first frame.
TEST_F(AnimTest, TriggerSetBeforeTheFirstFrameActsInIt) {
  Write("Anim/Figure", kFigure);
  GameObject* root = Make("Stamp");
  // This figure has no Cross, so the only track of clip Wrong finds no target. The state is
  // entered all the same.
  Make("Body", root);
  auto* anim = root->AddComponent<Animator>();
  anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Figure"));
  anim->SetTrigger("X");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("X"));
}

// While disabled the animator evaluates nothing, so the trigger set meanwhile is neither used nor
// lost. The first frame after enabling takes it.
TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndKeepsItsTriggers) {
  anim->SetEnabled(false);
  anim->SetTrigger("O");
  Frames(10);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("O"));
}

// Motion layers as the suspect figure uses them: one of layers 1-4 weighted 1, the rest 0.
const char* kMotion = R"({
  "clips": {
    "M1": {"loop": true, "length": 1, "tracks": [{"path": "Body", "property": "position.y", "keys": [{"time": 0, "value": 1}]}]},
    "M2": {"loop": true, "length": 1, "tracks": [{"path": "Body", "property": "position.y", "keys": [{"time": 0, "value": 2}]}]},
    "M3": {"loop": true, "length": 1, "tracks": [{"path": "Body", "property": "position.y", "keys": [{"time": 0, "value": 3}]}]},
    "M4": {"loop": true, "length": 1, "tracks": [{"path": "Body", "property": "position.y", "keys": [{"time": 0, "value": 4}]}]}
  },
  "layers": [
    {"name": "Base", "states": [{"name": "Idle"}]},
    {"name": "Motion1", "weight": 1, "states": [{"name": "Idle1", "clip": "M1"}]},
    {"name": "Motion2", "weight": 0, "states": [{"name": "Idle2", "clip": "M2"}]},
    {"name": "Motion3", "weight": 0, "states": [{"name": "Idle3", "clip": "M3"}]},
    {"name": "Motion4", "weight": 0, "states": [{"name": "Idle4", "clip": "M4"}]}
  ]
})";

// Weights act as overrides from the lowest layer to the highest: each layer moves the value so far
// towards its own by its weight. At weight 1 nothing from below remains, so layers 3 and 4 both at
// 1 give 4 and not 7 or 3.5.
TEST_F(AnimTest, LayerWeightsPickAndBlendTheMotion) {
  Write("Anim/Motion", kMotion);
  GameObject* root = Make("Figure");
  GameObject* body = Make("Body", root);
  // The rest value differs from all four clip values, so the case with no weight shows a real
  // return to it.
  body->transform().SetLocalPosition({0, 0.5f, 0});
  auto* anim = root->AddComponent<Animator>();
  anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Motion"));
  // Base counts as layer 0 and has no clip, so the four motions are layers 1 to 4. No layer names
  // a default, and each starts in its first state.
  ASSERT_EQ(anim->layerCount(), 5);
  EXPECT_EQ(anim->GetLayerIndex("Motion3"), 3);

  struct Case {
    std::array<float, 4> weights;
    float y;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, 1},        {{0, 1, 0, 0}, 2}, {{0, 0, 1, 0}, 3},
      {{0, 0, 0, 1}, 4},        {{0, 0, 1, 1}, 4},  // the higher layer lies on top
      {{0, 0.5f, 0, 0}, 1.25f},                     // halfway from the rest value 0.5 to 2
      {{0, 0, 0, 0}, 0.5f},                         // nothing weighted: the rest value again
  };
  for (const Case& c : cases) {
    // All four weights are written for each case, so nothing carries over from the case before.
    // The cases array counts from 0 and the motion layers from 1.
    for (int i = 0; i < 4; ++i) anim->SetLayerWeight(i + 1, c.weights[i]);
    Frames(1);
    EXPECT_NEAR(body->transform().localPosition().y, c.y, 1e-5)
        << "weights " << c.weights[0] << " " << c.weights[1] << " " << c.weights[2] << " "
        << c.weights[3];
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(anim->GetLayerWeight(i + 1), c.weights[i]);
  }
  // While no layer holds the position the game may move it; the next motion starts from there.
  body->transform().SetLocalPosition({0, -1, 0});
  // With all weights at 0 the animator writes nothing, so it does not pull the body back to the
  // old rest value.
  Frames(1);
  EXPECT_FLOAT_EQ(body->transform().localPosition().y, -1);
  // The new rest value is -1, and halfway from there to 2 is -1 + 0.5 * 3 = 0.5. Blending from the
  // old rest value of 0.5 would give 1.25.
  anim->SetLayerWeight(2, 0.5f);
  Frames(1);
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-5);
}

const char* kEvents = R"({
  "clips": {
    "Walk": {"length": 1, "events": [
      {"time": 0, "function": "PrintEvent", "argument": "Move_Start"},
      {"time": 1, "function": "PrintEvent", "argument": "Move_End"}]},
    "Beat": {"loop": true, "length": 0.5, "events": [{"time": 0.25, "function": "Beat"}]},
    "Lost": {"length": 0.1, "events": [{"time": 0.05, "function": "NobodyHearsThis"}]}
  },
  "layers": [
    {"name": "Base", "states": [{"name": "Rest"}, {"name": "Walk", "clip": "Walk"},
                                {"name": "Lost", "clip": "Lost"}]},
    {"name": "Drum", "weight": 0, "states": [{"name": "Beat", "clip": "Beat"}]}
  ]
})";

// Events fire when the clip time reaches them, both ends included: the one at 0 in the frame that
// enters Walk and the one at 1 exactly 60 frames later. The probe records an event with an
// argument as "function:argument".
TEST_F(AnimTest, EventsReachTheNamedMessageAtTheirTime) {
  Write("Anim/Events", kEvents);
  GameObject* root = Make("Officer");
  auto* probe = root->AddComponent<EventProbe>();
  auto* anim = root->AddComponent<Animator>();
  anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Events"));
  Frames(1);
  anim->Play("Walk");
  Frames(1);
  ASSERT_EQ(probe->received, std::vector<std::string>{"PrintEvent:Move_Start"});
  Frames(59);
  EXPECT_EQ(probe->received.size(), 1u);
  Frames(1);
  ASSERT_EQ(probe->received,
            (std::vector<std::string>{"PrintEvent:Move_Start", "PrintEvent:Move_End"}));
  EXPECT_NEAR(probe->at[1] - probe->at[0], 1.0, 1e-4);
  // Walk neither loops nor has a transition, so the state stays on a clip that has ended.
  Frames(60);
  EXPECT_EQ(probe->received.size(), 2u) << "a finished clip fires nothing more";

  // The drum layer loops, but says nothing while its weight is 0.
  probe->received.clear();
  Frames(60);
  EXPECT_TRUE(probe->received.empty());
  anim->SetLayerWeight(1, 1);
  // Any stretch of two seconds holds four beats of a half-second loop, so the count does not
  // depend on where in its lap the layer stood when its weight was raised.
  Frames(120);  // two seconds: four laps of half a second
  EXPECT_EQ(probe->received, std::vector<std::string>(4, "Beat"));

  engine::Log::ClearEntries();
  anim->Play("Lost", 0);
  // Ten frames are about 0.167 s, well past the event at 0.05 s.
  Frames(10);
  anim->Play("Lost", 0);
  Frames(10);
  EXPECT_EQ(engine::Log::Count("NobodyHearsThis"), 1) << "an event without receiver is told once";
}

// Of the three transitions out of A, the first names an unknown state and the second an unknown
// parameter. Loading reports both names together with the path, and keeps the third.
TEST_F(AnimTest, ControllerNamingMissingStateOrParameterIsReportedWithItsDocument) {
  Write("Anim/Broken", R"({
    "parameters": [{"name": "Go"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "transitions": [{"to": "Nowhere", "trigger": "Go"},
                                    {"to": "B", "trigger": "Gone"},
                                    {"to": "B", "trigger": "Go"}]},
      {"name": "B"}]}]
  })");
  engine::Log::ClearEntries();
  GameObject* obj = Make("Thing");
  auto* anim = obj->AddComponent<Animator>();
  anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Broken"));
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("Animator controller 'Anim/Broken'"));
  EXPECT_TRUE(engine::Log::Contains("'Nowhere'"));
  EXPECT_TRUE(engine::Log::Contains("'Gone'"));
  // What names nothing is dropped; the rest still works.
  anim->SetTrigger("Go");
  // The dropped transition to Nowhere also asked for Go and came first in the list. Reaching B
  // shows that it neither uses up the trigger nor blocks the ones after it.
  Frames(1);
  EXPECT_TRUE(anim->IsInState("B"));

  engine::Log::ClearEntries();
  // Unknown names are reported by the calls themselves, without a frame in between.
  anim->SetTrigger("Jump");
  anim->Play("Fly");
  EXPECT_TRUE(engine::Log::Contains("'Anim/Broken' has no parameter 'Jump'"));
  EXPECT_TRUE(engine::Log::Contains("'Anim/Broken' has no state 'Fly'"));
}

// An animator without a usable controller has no layers and an empty state name, takes calls
// without effect and leaves its object where it was.
TEST_F(AnimTest, MissingOrUnreadableControllerIsToldOnceAndDoesNothing) {
  Write("Anim/Garbled", "{ this is not json");
  struct Case {
    const char* path;
    const char* logged;
  };
  for (const Case c :
       {Case{"Anim/Missing", "Anim/Missing"}, Case{"Anim/Garbled", "Anim/Garbled"}}) {
    engine::Log::ClearEntries();
    std::vector<Animator*> anims;
    // Three animators ask for the same path, so the single log entry expected below holds per
    // document and not per animator.
    for (int i = 0; i < 3; ++i) {
      GameObject* obj = Make("Thing");
      obj->transform().SetLocalPosition({1, 2, 3});
      auto* a = obj->AddComponent<Animator>();
      a->SetController(engine::Asset<engine::AnimatorController>(c.path));
      anims.push_back(a);
    }
    Frames(3);
    for (auto* a : anims) {
      a->SetTrigger("O");
      a->Play("Idle");
      // Layer 1 does not exist here, as layerCount is 0; the call has to be harmless.
      a->SetLayerWeight(1, 1);
      EXPECT_EQ(a->GetCurrentStateName(), "");
      EXPECT_EQ(a->layerCount(), 0);
      EXPECT_EQ(a->gameObject()->transform().localPosition(), (engine::Vec3{1, 2, 3}));
    }
    Frames(1);
    EXPECT_EQ(engine::Log::Count(c.logged), 1) << c.path;
  }
}

const char* kBlink = R"({
  "parameters": [{"name": "Blink"}],
  "clips": {"Blink": {"length": 0.2, "tracks": [
    {"path": "Face", "property": "sprite",
     "keys": [{"time": 0, "value": "Anim/closed"}, {"time": 0.1, "value": "Anim/open"}]},
    {"path": "Face", "property": "alpha",
     "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]}]}},
  "layers": [{"name": "Base", "states": [
    {"name": "Idle"},
    {"name": "Blink", "clip": "Blink", "transitions": [{"to": "Idle"}]}],
    "anyState": [{"to": "Blink", "trigger": "Blink"}]}]
})";

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="-10 -10 20 20"><circle r="8" fill="#FFD23F"/></svg>)";

// Sprite and colour tracks reach a world sprite renderer and a UI image alike.
TEST_F(AnimTest, SpriteAndColourTracksDriveTheRendererAndGiveItBack) {
  Write("Anim/Blink", kBlink);
  // All four files hold the same drawing, because the test compares names and paths, not pixels.
  for (const char* name : {"Anim/closed", "Anim/open", "Anim/angry", "Anim/authored"}) {
    std::ofstream(resources / (std::string(name) + ".svg")) << kSvg;
  }
  // Points at the sprite and colour fields of either component, so one set of checks serves both.
  // The pointers hold only as long as the component does.
  struct Slot {
    engine::Asset<engine::Sprite>* sprite;
    engine::Color* color;
  };
  auto spriteName = [](const Slot& s) {
    auto sp = s.sprite->Get();
    return sp ? sp->name() : std::string("none");
  };
  for (bool ui : {false, true}) {
    GameObject* root = Make(ui ? "Badge" : "Figure");
    GameObject* face = Make("Face", root);
    Slot slot;
    if (ui) {
      auto* img = face->AddComponent<engine::Image>();
      slot = {&img->sprite, &img->color};
    } else {
      auto* sr = face->AddComponent<engine::SpriteRenderer>();
      slot = {&sr->sprite, &sr->color};
    }
    *slot.sprite = engine::Asset<engine::Sprite>("Anim/authored");
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(engine::Asset<engine::AnimatorController>("Anim/Blink"));
    Frames(2);
    const std::string authored = spriteName(slot);
    ASSERT_NE(authored, "none");

    anim->SetTrigger("Blink");
    // Enters Blink at time zero. The clip lasts 0.2 s, so the two steps of 6 frames below reach
    // its middle and its end.
    Frames(1);
    EXPECT_NE(spriteName(slot), authored) << ui;
    EXPECT_EQ(slot.sprite->path, "Anim/closed") << ui;
    EXPECT_FLOAT_EQ(slot.color->a, 1) << ui;
    Frames(6);  // 0.1 s: the eye opens, half faded
    // Sprite keys switch at their time, while alpha is interpolated: at 0.1 s of 0.2 s it has gone
    // from 1 to 0.5.
    EXPECT_EQ(slot.sprite->path, "Anim/open") << ui;
    EXPECT_NEAR(slot.color->a, 0.5f, 1e-4) << ui;
    EXPECT_FLOAT_EQ(slot.color->r, 1) << "an alpha track leaves the colour alone";
    Frames(6);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(slot.sprite->path, "Anim/authored") << ui << ": the sprite is given back";
    EXPECT_FLOAT_EQ(slot.color->a, 1) << ui;

    // The game changes the sprite between blinks; the next blink gives back the new one.
    *slot.sprite = engine::Asset<engine::Sprite>("Anim/angry");
    anim->SetTrigger("Blink");
    // One frame to enter and 12 to play, with some to spare. The rest sprite is taken afresh when
    // the clip starts, so the first blink's sprite does not come back.
    Frames(20);
    EXPECT_EQ(slot.sprite->path, "Anim/angry") << ui;
    root->SetActive(false);
  }
}

}  // namespace

// Calls the parser directly, without an engine. A missing type means trigger; an unknown one also
// becomes a trigger but adds an error, and the controller is still returned. Names are
// case-sensitive, so "Bool" is unknown.
TEST(AnimatorControllerTest, ParameterTypesAreReadByNameAndAnUnknownOneIsNamed) {
  using Type = engine::AnimatorParameter::Type;
  struct Case {
    const char* parameter;
    Type type;
    const char* error;  // "" for none
  } cases[] = {
      {R"({"name": "P", "type": "trigger"})", Type::Trigger, ""},
      {R"({"name": "P", "type": "bool"})", Type::Bool, ""},
      {R"({"name": "P"})", Type::Trigger, ""},
      {R"({"name": "P", "type": "Bool"})", Type::Trigger,
       "parameter 'P': unknown type 'Bool' (trigger or bool)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    // The smallest document used here, one layer with one state, so that an error can only come
    // from the parameter.
    auto doc =
        nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})");
    doc["parameters"] = nlohmann::json::array({nlohmann::json::parse(c.parameter)});
    std::vector<std::string> errors;
    auto controller = engine::AnimatorController::FromJson(doc, "Anim/Types", errors);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->parameters.size(), 1u);
    EXPECT_EQ(controller->parameters[0].type, c.type);
    if (*c.error) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }
}
