/*
 * Plays a ParticleSystem for whole frames of 1/60 s and checks its particle count, motion, playing
 * state and drawn colour. Effect() supplies the starting values, which tests then change before
 * calling Play. Except for the drawing test, which reads a pixel from a captured picture, the
 * checks read the component directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/AnimFixture.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public AnimTest {
 protected:
  // Starts with a burst of 5 and then adds 10 a second, each particle living one second. Nothing
  // is emitted until the test calls Play.
  ParticleSystem* Effect() {
    engine::GameObject* g = Make("Sparks");
    g->SetActive(false);  // so playOnAwake can be switched off before it wakes
    auto* p = g->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->rate = 10;
    p->burst = 5;
    p->lifetime = 1;
    p->duration = 10;
    g->SetActive(true);
    return p;
  }
};

TEST_F(ParticleSystemTest, BurstThenRateThenTheyDieOfAge) {
  ParticleSystem* p = Effect();
  EXPECT_TRUE(p->isStopped()) << "not playing before Play";
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 5) << "the burst comes at once";
  Frames(30);
  EXPECT_EQ(p->particleCount(), 10) << "then ten a second";
  // 66 frames in all: the burst died at 60. A rate of 10 with a life of one second keeps 10 alive,
  // or 11 when a birth and a death fall close together.
  Frames(36);  // 1.1 s: the burst has died, the rate keeps about ten alive
  EXPECT_GE(p->particleCount(), 10);
  EXPECT_LE(p->particleCount(), 11);

  p->Stop();
  EXPECT_TRUE(p->isStopped());
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->IsAlive()) << "what was emitted flies on";
  // One frame more than the one-second life, so even a particle emitted just before Stop is gone.
  Frames(61);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedDirectionAndGravity) {
  ParticleSystem* p = Effect();
  p->rate = 0;
  p->burst = 1;
  // With one particle and no spread, the path follows from speed and gravity alone.
  p->spread = 0;
  p->direction = 0;  // to the right
  p->speed = 2;
  p->gravity = 4;
  p->gameObject()->transform().SetPosition({1, 1, 0});
  p->Play();
  Frames(30);
  ASSERT_EQ(p->particleCount(), 1);
  const auto& q = p->particles()[0];
  EXPECT_NEAR(q.position.x, 1 + 2 * 0.5f, 1e-3);
  EXPECT_NEAR(q.velocity.y, -4 * 0.5f, 1e-3);
  // Exact motion would give 1 - 4 * 0.5² / 2 = 0.5; the bound of 0.6 leaves room for stepwise
  // integration.
  EXPECT_LT(q.position.y, 1 - 0.4f) << "falling";
}

TEST_F(ParticleSystemTest, FrozenAtTimeScaleZeroAndDoneAfterOneCycleWithoutLoop) {
  ParticleSystem* p = Effect();
  p->loop = false;
  p->duration = 0.5f;
  p->Play();
  Frames(12);
  const int n = p->particleCount();
  const float x = p->particles().back().position.x;
  const float y = p->particles().back().position.y;
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(p->particleCount(), n);
  EXPECT_EQ(p->particles().back().position.x, x);
  EXPECT_EQ(p->particles().back().position.y, y);
  EXPECT_TRUE(p->isPlaying());
  engine::Time::SetTimeScale(1);
  // 12 + 19 = 31 frames, one past the cycle's 30. The 5 of the burst and 10 * 0.5 = 5 from the
  // rate are all younger than a second, so 10 remain.
  Frames(19);  // past the half-second cycle
  EXPECT_TRUE(p->isStopped()) << "a cycle without loop ends by itself";
  EXPECT_EQ(p->particleCount(), 10);
  p->Play();
  EXPECT_TRUE(p->isPlaying()) << "and can be played again";
  // Playing again keeps the living particles and adds a new burst: 10 + 5.
  EXPECT_EQ(p->particleCount(), 15);
}

// One still particle over a sprite: drawn in front of it by sorting order, its colour moving
// from the start colour to the end colour over its life.
TEST_F(ParticleSystemTest, DrawnWithTheSpritesInItsColourOfLife) {
  std::ofstream(resources / "square.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" )"
      << R"(viewBox="-50 -50 100 100"><rect x="-50" y="-50" width="100" height="100" )"
      << R"(fill="#FFFFFF"/></svg>)";
  Make("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 1, 1};
  auto* below = Make("Below")->AddComponent<engine::SpriteRenderer>();
  below->sprite = engine::Asset<engine::Sprite>("square");
  below->color = {0, 0, 0, 1};
  below->sortingOrder = 1;
  // Larger than the particle, so the black sprite lies behind it and covers the blue background at
  // the centre.
  below->transform().SetLocalScale({3, 3, 1});
  ParticleSystem* p = Effect();
  p->sprite = engine::Asset<engine::Sprite>("square");
  p->rate = 0;
  p->burst = 1;
  p->speed = 0;
  p->lifetime = 1;
  p->startSize = p->endSize = 1;
  p->startColor = {1, 0, 0, 1};
  p->endColor = {0, 1, 0, 1};
  p->sortingOrder = 2;
  p->Play();
  auto* render = E().GetSystem<engine::RenderSystem>();
  // Draws the scene anew and reads its middle pixel. The pitch is in bytes, so a quarter of it is
  // the row length in 32-bit pixels.
  auto centre = [&] {
    auto shot = render->Capture();
    const auto px =
        static_cast<const uint32_t*>(shot->pixels)[(shot->h / 2) * (shot->pitch / 4) + shot->w / 2];
    uint8_t r, g, b, a;
    SDL_GetRGBA(px, shot->format, &r, &g, &b, &a);
    return std::array<int, 3>{r, g, b};
  };
  auto c = centre();
  EXPECT_GT(c[0], 240);
  EXPECT_LT(c[1], 15);
  EXPECT_LT(c[2], 15);
  // Half of the one-second life: red and green both stand at 0.5, about 128 of 255.
  Frames(30);
  c = centre();
  EXPECT_NEAR(c[0], 128, 12) << "half way from red";
  EXPECT_NEAR(c[1], 128, 12) << "to green";
  EXPECT_LT(c[2], 15);
  // No frame passes here, so the next capture alone has to pick up the new order.
  p->sortingOrder = 0;  // now behind the black square
  c = centre();
  EXPECT_LT(c[0] + c[1] + c[2], 30);
}

}  // namespace
