// Animation and physics of a busy scene, and what a playing video adds to a drawn frame.
//
// BM_AnimationAndPhysics: 50 suspect figures, each under a five-layer controller, and 50 box
// colliders (25 moving triggers on rigid bodies, 25 still) — the cost of one animation pass and
// one physics step, headless. The goal is under 0.5 ms a frame.
//
// BM_DrawnFrame/{video}: the same figures drawn every frame for 300 frames, with and without a
// 1280x720 clip with sound playing behind them; reports the worst and mean frame. "exact" runs
// wait for each picture as headless runs do; "paced" runs at 60 frames a second without
// waiting, as a window does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/video/VideoPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFigures = 50;
constexpr int kColliders = 50;

// Counts contacts, so trigger delivery is part of the cost.
struct Toucher : engine::Component, engine::ITriggerHandler2D {
  int touches = 0;
  void OnTriggerEnter2D(engine::BoxCollider2D&) override { ++touches; }
  void OnTriggerStay2D(engine::BoxCollider2D&) override { ++touches; }
  void OnTriggerExit2D(engine::BoxCollider2D&) override { ++touches; }
};

// Bounces its body inside the view so contacts begin and end all the time.
struct Bouncer : engine::Component {
  engine::Rigidbody2D* body = nullptr;
  void FixedUpdate() override {
    const engine::Vec2 p = body->position();
    if (p.x < -8 || p.x > 8)
      body->velocity.x = p.x < 0 ? std::abs(body->velocity.x) : -std::abs(body->velocity.x);
    if (p.y < -4 || p.y > 4)
      body->velocity.y = p.y < 0 ? std::abs(body->velocity.y) : -std::abs(body->velocity.y);
  }
};

engine::EngineConfig Config(bool headless) {
  engine::EngineConfig cfg;
  cfg.headless = headless;
  cfg.quietLog = true;
  cfg.seed = 1;
  cfg.dataDir = (std::filesystem::temp_directory_path() / "pd-bench-anim").string();
  return cfg;
}

// Figures in a grid under a camera, colliders scattered over them.
void BuildScene(engine::Engine& e) {
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
  auto prefab = engine::Resources::Load<engine::GameObject>("Suspect/Suspect");
  for (int i = 0; i < kFigures; ++i) {
    engine::GameObject* spot = engine::GameObject::Create("Spot" + std::to_string(i));
    spot->transform().SetPosition({-8.f + (i % 10) * 1.8f, -3.f + (i / 10) * 1.6f, 0});
    spot->transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::GameObject* fig = prefab ? e.Instantiate(*prefab, &spot->transform())
                                     : engine::GameObject::Create("Figure", &spot->transform());
    auto* anim = fig->GetComponent<engine::Animator>();
    if (!anim) anim = fig->AddComponent<engine::Animator>();
    anim->SetController(engine::Asset<engine::AnimatorController>("AnimationLab/Figure"));
    anim->SetLayerWeight(1 + i % 4, 1);
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-8, 8), y(-4, 4), v(-2, 2);
  for (int i = 0; i < kColliders; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Box" + std::to_string(i));
    g->transform().SetPosition({x(random), y(random), 0});
    auto* c = g->AddComponent<engine::BoxCollider2D>();
    c->size = {0.8f, 0.8f};
    g->AddComponent<Toucher>();
    if (i % 2 == 0) {
      c->isTrigger = true;
      auto* b = g->AddComponent<engine::Rigidbody2D>();
      b->bodyType = engine::RigidbodyType2D::Kinematic;
      b->velocity = {v(random), v(random)};
      g->AddComponent<Bouncer>()->body = b;
    }
  }
}

void BM_AnimationAndPhysics(benchmark::State& state) {
  engine::Engine e(Config(true));
  engine::AddDefaultSystems(e);
  BuildScene(e);
  e.RunFrames(3);  // starts, first poses
  auto* anim = e.GetSystem<engine::AnimationSystem>();
  auto* physics = e.GetSystem<engine::PhysicsSystem>();
  auto bodies = e.FindObjectsOfType<engine::Rigidbody2D>();
  long steps = 0, contacts = 0;
  for (auto _ : state) {
    anim->Animate();
    physics->PhysicsStep();
    contacts += physics->contactCount();
    // Without the frame's FixedUpdate nothing bounces: turn the bodies round now and then so
    // they stay over the others.
    if (++steps % 100 == 0)
      for (auto* b : bodies) b->velocity = b->velocity * -1;
  }
  state.counters["animators"] = anim->count();
  state.counters["colliders"] = physics->colliderCount();
  state.counters["contacts"] = static_cast<double>(contacts) / std::max(1L, steps);
  state.SetLabel("one animation pass + one physics step; goal < 500 us");
}
BENCHMARK(BM_AnimationAndPhysics)->Unit(benchmark::kMicrosecond);

// Whole headless frames of the same scene, for comparison (no drawing).
void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine e(Config(true));
  engine::AddDefaultSystems(e);
  BuildScene(e);
  e.RunFrames(3);
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// A 1280x720 clip with sound, made once per run below the resource folder of the bench.
std::filesystem::path MakeClip(const std::filesystem::path& resources) {
  const auto file = resources / "Bench" / "clip720.mp4";
  if (std::filesystem::exists(file)) return file;
  std::filesystem::create_directories(file.parent_path());
  const std::string command =
      "ffmpeg -nostdin -hide_banner -v error -y -f lavfi -i testsrc2=size=1280x720:rate=30:"
      "duration=12 -f lavfi -i sine=frequency=440:duration=12 -c:v libx264 -preset veryfast "
      "-pix_fmt yuv420p -c:a aac \"" +
      file.string() + "\"";
  return std::system(command.c_str()) == 0 ? file : std::filesystem::path();
}

// state.range(0): 1 with the video; state.range(1): 1 paced like a window, 0 exact (headless).
void BM_DrawnFrame(benchmark::State& state) {
  const bool video = state.range(0) != 0;
  const bool paced = state.range(1) != 0;
  // The bench's own resource folder: the game's, plus the clip.
  const auto resources = std::filesystem::temp_directory_path() / "pd-bench-anim-res";
  std::filesystem::create_directories(resources);
  for (const char* dir : {"Suspect", "AnimationLab", "UI"}) {
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(PD_RESOURCE_DIR) / dir,
                                              resources / dir, ec);
  }
  if (video && MakeClip(resources).empty()) {
    state.SkipWithError("no ffmpeg to make the clip");
    return;
  }
  auto cfg = Config(!paced);
  cfg.resourceDir = resources.string();
  engine::Engine e(cfg);
  engine::AddDefaultSystems(e);
  BuildScene(e);
  engine::VideoPlayer* player = nullptr;
  if (video) {
    player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
    player->renderMode = engine::VideoRenderMode::CameraFarPlane;
    player->isLooping = true;
    player->clip = engine::Asset<engine::VideoClip>("Bench/clip720");
    player->Play();
  }
  auto* render = e.GetSystem<engine::RenderSystem>();
  const auto step = std::chrono::microseconds(16667);
  double worst = 0, total = 0;
  int frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      const auto start = Clock::now();
      render->RequestDraw();
      e.Frame();
      const auto cost = Clock::now() - start;
      const double us = std::chrono::duration<double, std::micro>(cost).count();
      // The first frames open the clip and fill caches; a running game has long passed them.
      if (i >= 10) {
        worst = std::max(worst, us);
        total += us;
        ++frames;
      }
      if (paced && cost < step) std::this_thread::sleep_for(step - cost);
    }
  }
  state.counters["worst_ms"] = worst / 1000;
  state.counters["mean_ms"] = frames ? total / frames / 1000 : 0;
  if (player) state.counters["video_s"] = player->time();
  state.SetLabel(std::string(video ? "with video" : "no video") + (paced ? ", paced" : ", exact"));
}
BENCHMARK(BM_DrawnFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
