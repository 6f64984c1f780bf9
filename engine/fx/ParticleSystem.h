#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Renderer;
class Sprite;

// A simple emitter: sprites thrown out from the object at a rate and in bursts, flying,
// falling, growing or shrinking and changing colour over their life. Simulated on scaled time,
// so a paused game freezes it; drawn with the world's sprites by its sorting layer and order.
class ParticleSystem : public Component, public WorldDrawable {
 public:
  Asset<Sprite> sprite;
  float duration = 2;  // seconds of one emission cycle
  bool loop = true;    // start another cycle when one ends
  bool playOnAwake = true;
  float rate = 10;         // particles a second
  int burst = 0;           // particles at the start of each cycle
  float lifetime = 1;      // seconds
  float speed = 2;         // world units a second
  float direction = 90;    // degrees, 90 = up
  float spread = 360;      // degrees around the direction
  float gravity = 0;       // world units a second squared, downwards
  float startSize = 0.2f;  // world units across
  float endSize = 0.2f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int maxParticles = 200;
  uint32_t seed = 1;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("rate", rate);
    v("burst", burst);
    v("lifetime", lifetime);
    v("speed", speed);
    v("direction", direction);
    v("spread", spread);
    v("gravity", gravity);
    v("startSize", startSize);
    v("endSize", endSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("maxParticles", maxParticles);
    v("seed", seed);
    v("sortingOrder", sortingOrder);
    v("sortingLayer", sortingLayer);
  }

  struct Particle {
    Vec2 position;  // world
    Vec2 velocity;
    float age = 0;
    float life = 1;
  };

  // Starts emitting (again from the start of a cycle); particles still alive stay.
  void Play();
  // Stops emitting; what has been emitted lives out its life.
  void Stop();
  // Removes every particle.
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  bool isEmitting() const { return playing_; }
  // Emitting, or particles still in flight.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the effect on by `dt` seconds (Update does this with the frame's scaled time).
  void Simulate(float dt);
  // Draws every particle; `worldToScreen` maps world units to output pixels.
  void DrawWorld(Renderer& r, const Affine2D& worldToScreen) const override;
  int drawSortingLayer() const override;
  int drawSortingOrder() const override { return sortingOrder; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int n);

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  bool playing_ = false;
  double cycleTime_ = 0;
};

}  // namespace engine
