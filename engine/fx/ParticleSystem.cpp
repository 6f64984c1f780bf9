/*
 * Simulates particles in world space and draws them as sprites. Update calls Simulate, which ages
 * and moves the living particles, removes the expired ones and then emits, so a new particle first
 * moves in the next step. Play and each new cycle emit a burst, while Stop ends emission only. The
 * random generator is seeded in Awake, so the same settings and time steps repeat the same effect.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace engine {

PD_COMPONENT(ParticleSystem);

namespace {
// More than this in one step (a long hitch) is not worth emitting one by one.
constexpr int kMaxEmitPerStep = 1000;

Color LerpColor(Color a, Color b, float t) {
  return a + (b - a) * t;
}
}  // namespace

void ParticleSystem::Awake() {
  random_.seed(seed);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Emit(int n) {
  n = std::min(n, kMaxEmitPerStep);
  const Vec3 origin = transform().position();
  std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
    // The spread is centred on the direction: 90 with a spread of 40 gives 70 to 110 degrees.
    const float deg = direction + unit(random_) * std::clamp(spread, 0.f, 360.f);
    const float rad = deg * std::numbers::pi_v<float> / 180;
    Particle p;
    p.position = {origin.x, origin.y};
    p.velocity = {std::cos(rad) * speed, std::sin(rad) * speed};
    // Kept above zero because DrawWorld divides the age by it.
    p.life = std::max(1e-3f, lifetime);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;

  // The rate counts from the start of the cycle, so summed frame times lose no particle.
  auto due = [&](double t) {
    return static_cast<long>(std::floor(std::max(0.f, rate) * t + 1e-6));
  };
  double left = dt;
  // The minimum keeps the loop below advancing; with a cycle of 0 a looping effect would take
  // steps of 0 and never finish.
  const double cycle = std::max(1e-3f, duration);
  while (left > 0 && playing_) {
    // A step ends at the cycle's end. With duration 2, cycleTime_ 1.9 and dt 0.3 it emits for 0.1
    // s, starts a new cycle with its burst, then emits for the remaining 0.2 s.
    const double step = std::min(left, cycle - cycleTime_);
    // Emits the difference of two running totals: at rate 10, going from 0.09 to 0.11 s takes the
    // total from 0 to 1 and emits one, though 10 * 0.02 alone would round down to none.
    Emit(static_cast<int>(due(cycleTime_ + step) - due(cycleTime_)));
    cycleTime_ += step;
    left -= step;
    if (cycleTime_ >= cycle - 1e-9) {
      if (!loop) {
        playing_ = false;
        break;
      }
      cycleTime_ = 0;
      Emit(burst);
    }
  }
}

int ParticleSystem::drawSortingLayer() const {
  return SortingLayers::IndexOf(sortingLayer);
}

void ParticleSystem::DrawWorld(Renderer& r, const Affine2D& worldToScreen) const {
  auto s = sprite.Get();
  if (!s || !s->valid() || particles_.empty()) return;
  // The size is the width, and the height follows the sprite's shape: a sprite of 50 by 100 at
  // size 0.2 is drawn 0.2 by 0.4, centred on the particle.
  const float aspect = s->height() / std::max(1.f, s->width());
  for (const auto& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    const float size = startSize + (endSize - startSize) * t;
    if (size <= 0) continue;
    const float w = size, h = size * aspect;
    const Affine2D at{1, 0, 0, 1, p.position.x, p.position.y};
    r.DrawSprite(*s, worldToScreen * at, {-w / 2, -h / 2, w, h},
                 LerpColor(startColor, endColor, t));
  }
}

}  // namespace engine
