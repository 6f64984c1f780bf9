/*
 * Checks the easing curves as plain functions, then runs tweens on widgets by stepping the harness
 * frame by frame and reading the transforms back. The tweens made through the static helpers come
 * back as handles that are configured, polled and killed, while the last test drives a component
 * that plays between two stored positions. Callbacks write to locals captured by reference, so a
 * tween must not run on after its test. The pause test also changes the global time scale and has
 * to put it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenPosition.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

// Each out curve mirrors its in curve, so their values at one half add up to 1: 0.25 and 0.75,
// 0.125 and 0.875, -0.0877 and 1.0877.
TEST(Easing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
  struct Case {
    Ease e;
    float atHalf;
  } cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f},
      {Ease::InOutSine, 0.5f},    {Ease::InBack, -0.0877f}, {Ease::OutBack, 1.0877f},
      {Ease::OutBounce, 0.7656f},
  };
  for (auto& c : cases) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.e, 0), 0) << EnumName(c.e);
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.e, 1), 1) << EnumName(c.e);
    EXPECT_NEAR(Easing::Evaluate(c.e, 0.5f), c.atHalf, 1e-3) << EnumName(c.e);
  }
  // Out-back overshoots past 1 before settling, in-back dips below 0 first.
  float peak = 0, dip = 0;
  for (int i = 1; i < 100; ++i) {
    peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.f));
    dip = std::min(dip, Easing::Evaluate(Ease::InBack, i / 100.f));
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(dip, -0.1f, 0.01f);
  // Out of range progress is clamped.
  EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 2), 1);
  EXPECT_EQ(Easing::Evaluate(Ease::InBack, -1), 0);
}

TEST_F(UiTest, TweensRunForTheirDurationOnScaledTime) {
  GameObject* images = Widget("Images", canvas, {0, 0}, {100, 100});
  images->transform().SetLocalScale({0, 0, 1});
  auto scale = Tweens::Scale(images->transform(), {1, 1, 1}, 0.2f);
  scale->SetEase(Ease::OutBack);
  int frames = 0;
  bool overshot = false;
  // The cap of 100 frames keeps a tween that never ends from hanging the test; the frame count
  // below would then fail.
  while (scale->IsActive() && frames < 100) {
    h.RunFrames(1);
    ++frames;
    // The flag has to stick, because the overshoot is gone again by the last frame; the 0.01
    // margin keeps rounding from counting as one.
    overshot = overshot || images->transform().localScale().x > 1.01f;
  }
  EXPECT_EQ(frames, 12);  // 0.2 s of 1/60 s frames
  EXPECT_TRUE(overshot);
  EXPECT_EQ(images->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(scale->IsComplete());

  // Paused game time holds a tween; real time does not.
  Time::SetTimeScale(0);
  // Starts from scale 1, so an x still at 1 after 0.5 s, five times the duration, shows that no
  // time reached it.
  auto held = Tweens::Scale(images->transform(), {0, 0, 1}, 0.1f);
  float real = 0;
  auto unscaled = Tweens::Float(Ref<Object>(images), 0, 1, 0.1f, [&](float v) { real = v; });
  unscaled->SetUnscaled(true).SetEase(Ease::Linear);
  h.RunSeconds(0.5);
  EXPECT_TRUE(held->IsActive());
  EXPECT_EQ(images->transform().localScale().x, 1);
  EXPECT_FALSE(unscaled->IsActive());
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
}

TEST_F(UiTest, ATweenStopsWithItsOwnerAndCanBeKilled) {
  GameObject* a = Widget("A", canvas, {0, 0}, {10, 10});
  int completions = 0;
  auto move = Tweens::LocalMove(a->transform(), {100, 0, 0}, 1);
  move->OnComplete([&] { ++completions; });
  h.RunFrames(5);
  // Destroyed after 5 of 60 frames. The checks wait two more frames, so the tween need not vanish
  // inside this very call.
  Object::Destroy(a);
  h.RunFrames(2);
  EXPECT_FALSE(move->IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenRunner::Current()->activeCount(), 0);

  GameObject* b = Widget("B", canvas, {0, 0}, {10, 10});
  auto k = Tweens::LocalMove(b->transform(), {50, 0, 0}, 1);
  k->OnComplete([&] { ++completions; });
  h.RunFrames(3);
  // Only 3 of 60 frames have run, so x is still far from 50. No frame follows before the checks:
  // the end value and the callback must both come from this call.
  k->Kill(true);  // jump to the end, with the callback
  EXPECT_EQ(b->transform().localPosition().x, 50);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(k->IsActive());
}

TEST_F(UiTest, APunchShakesAndSettlesWhereItStarted) {
  // Starting at x = 10 rather than 0 tells a return to the start from a reset to zero.
  GameObject* images = Widget("Images", canvas, {10, 0}, {100, 100});
  const Vec3 start = images->transform().localPosition();
  auto punch = Tweens::PunchLocalPosition(images->transform(), {40, 0, 0}, 0.3f);
  float maxAway = 0;
  bool left = false, right = false;
  while (punch->IsActive()) {
    h.RunFrames(1);
    const float dx = images->transform().localPosition().x - start.x;
    maxAway = std::max(maxAway, std::fabs(dx));
    left = left || dx < -1;
    right = right || dx > 1;
    EXPECT_EQ(images->transform().localPosition().y, start.y);
  }
  EXPECT_TRUE(left && right);
  EXPECT_LE(maxAway, 40.01f);
  EXPECT_GT(maxAway, 20);
  EXPECT_EQ(images->transform().localPosition(), start);
}

TEST_F(UiTest, TweenPositionPlaysForwardAndReportsTheEnd) {
  GameObject* line = Widget("Line", canvas, {0, 0}, {10, 10});
  auto* tw = line->AddComponent<TweenPosition>();
  // Switched off so that the frame run below doesn't play it before its target is set; PlayForward
  // alone must get it going.
  tw->SetEnabled(false);
  tw->from = {20, 100, 0};
  tw->duration = 0.5f;
  h.RunFrames(1);
  // As a mini-game does it: set the target, add a callback, play forward.
  int finished = 0;
  tw->to = {20, 402, 0};
  tw->AddOnFinished([&] { ++finished; });
  tw->PlayForward();
  h.RunSeconds(0.25);
  // Halfway from 100 to 402 is 251. At an even pace one frame moves about 10 units, so the
  // tolerance of 8 is less than a frame.
  EXPECT_NEAR(line->transform().localPosition().y, 251, 8);
  EXPECT_EQ(finished, 0);
  h.RunSeconds(0.3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(line->transform().localPosition(), (Vec3{20, 402, 0}));
  EXPECT_FALSE(tw->isPlaying());
  h.RunSeconds(1);
  EXPECT_EQ(finished, 1);  // once per run
  // Back again.
  tw->PlayReverse();
  EXPECT_TRUE(h.RunUntil([&] { return finished == 2; }, 2));
  EXPECT_EQ(line->transform().localPosition(), (Vec3{20, 100, 0}));
}
