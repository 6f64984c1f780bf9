#pragma once
// Shared by the frame benchmarks: timing helpers, and what a bare SDL2 program would draw for
// the same frame, to hold the engine's drawing against.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <string>

#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/LoadingSceneManager.h"
#include "platform/Platform.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// A headless engine at 1280 x 720 with the default systems and the platform, its data in
// /tmp/pd-bench-<name>.
inline std::unique_ptr<engine::Engine> Headless(const std::string& name) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  cfg.dataDir = "/tmp/pd-bench-" + name;
  cfg.device.screenWidth = 1280;
  cfg.device.screenHeight = 720;
  auto e = std::make_unique<engine::Engine>(cfg);
  engine::AddDefaultSystems(*e);
  platform::Platform::Install(*e);
  return e;
}

inline double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// What a bare SDL2 program would draw for the same frame: each visible sprite's texture, at
// the engine's size, place and angle.
struct BareItem {
  SDL_Texture* texture = nullptr;  // none: a plain colour rectangle
  SDL_FRect dst{};
  double angle = 0;
  SDL_Color color{255, 255, 255, 255};
};

struct BareScene {
  SDL_Color clear{143, 180, 232, 255};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<BareItem> items;
  ~BareScene() {
    for (auto& i : items)
      if (i.texture) SDL_DestroyTexture(i.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Below a canvas, world coordinates are window pixels (y up); elsewhere the main camera maps them.
inline engine::Affine2D ToScreen(engine::GameObject* obj, int w, int h) {
  engine::Affine2D flip;
  flip.d = -1;
  flip.ty = static_cast<float>(h);
  if (obj->GetComponentInParent<engine::Canvas>()) return flip;
  if (auto* cam = engine::Camera::main()) return cam->WorldToScreen(w, h);
  return flip;
}

inline void Collect(engine::GameObject* obj, int w, int h, engine::FontLibrary& fonts,
                    BareScene& out) {
  if (!obj->activeSelf()) return;
  const engine::Affine2D m = ToScreen(obj, w, h) * obj->transform().WorldMatrix();
  engine::Rect local{};
  std::shared_ptr<engine::Sprite> sprite;
  engine::Color color{1, 1, 1, 1};
  bool draws = false;
  if (auto* sr = obj->GetComponent<engine::SpriteRenderer>(); sr && sr->enabled()) {
    sprite = sr->sprite.Get();
    local = sr->localBounds();
    color = sr->color;
    draws = sprite != nullptr;
  } else if (auto* img = obj->GetComponent<engine::Image>(); img && img->enabled()) {
    sprite = img->sprite.Get();
    local = img->rect();
    color = img->color;
    draws = true;
  }
  if (draws && local.width > 0 && local.height > 0) {
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    const engine::Vec2 centre = m.Apply({local.x + local.width / 2, local.y + local.height / 2});
    BareItem item;
    item.dst = {centre.x - local.width * sx / 2, centre.y - local.height * sy / 2, local.width * sx,
                local.height * sy};
    item.angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
    // Off the screen: a bare program would not draw it either.
    const bool visible = item.dst.x < w && item.dst.y < h && item.dst.x + item.dst.w > 0 &&
                         item.dst.y + item.dst.h > 0;
    item.color = {static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
                  static_cast<Uint8>(color.b * 255), static_cast<Uint8>(color.a * 255)};
    if (visible && sprite && sprite->valid()) {
      auto raster = sprite->Rasterise(static_cast<int>(std::lround(item.dst.w)),
                                      static_cast<int>(std::lround(item.dst.h)), &fonts);
      if (raster) {
        item.texture = SDL_CreateTextureFromSurface(out.renderer, raster.get());
        SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
      }
    }
    // Fully transparent (input blockers, hidden panels): a bare program would skip it too.
    if (visible && item.color.a > 0 && (item.texture || !sprite)) out.items.push_back(item);
  }
  // A particle effect: one textured quad per live particle, as a bare loop would draw them.
  if (auto* ps = obj->GetComponent<engine::ParticleSystem>(); ps && ps->enabled()) {
    auto s = ps->sprite.Get();
    const engine::Affine2D toScreen = ToScreen(obj, w, h);
    const float k = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    for (const auto& p : ps->particles()) {
      const float size = ps->startSize * k;
      const engine::Vec2 c = toScreen.Apply(p.position);
      BareItem item;
      item.dst = {c.x - size / 2, c.y - size / 2, size, size};
      if (s && s->valid()) {
        auto raster = s->Rasterise(static_cast<int>(std::lround(size)),
                                   static_cast<int>(std::lround(size)), &fonts);
        if (raster) {
          item.texture = SDL_CreateTextureFromSurface(out.renderer, raster.get());
          SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
        }
      }
      if (item.texture) out.items.push_back(item);
    }
  }
  for (auto& ch : obj->transform().children()) Collect(ch.get(), w, h, fonts, out);
}

inline void DrawBare(BareScene& s) {
  SDL_SetRenderDrawColor(s.renderer, s.clear.r, s.clear.g, s.clear.b, 255);
  SDL_RenderClear(s.renderer);
  for (auto& i : s.items) {
    if (i.texture && std::fabs(i.angle) < 0.01) {
      SDL_RenderCopyF(s.renderer, i.texture, nullptr, &i.dst);
    } else if (i.texture) {
      SDL_RenderCopyExF(s.renderer, i.texture, nullptr, &i.dst, i.angle, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(s.renderer, i.color.r, i.color.g, i.color.b, i.color.a);
      SDL_RenderFillRectF(s.renderer, &i.dst);
    }
  }
}

// The bare scene of everything the engine's loaded scenes show now.
inline void MakeBare(engine::Engine& e, int w, int h, BareScene& bare) {
  bare.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bare.renderer = SDL_CreateSoftwareRenderer(bare.surface);
  auto* render = e.GetSystem<engine::RenderSystem>();
  for (engine::Scene* s : e.LoadedScenes())
    for (auto* root : s->GetRootGameObjects()) Collect(root, w, h, render->fonts(), bare);
}

struct LoadCost {
  double totalUs = 0;  // the frames' work added up
  double worstUs = 0;  // the dearest frame
  int frames = 0;
};

// From the scene now shown to `scene`'s first frame, through "LoadingScene".
inline LoadCost LoadThroughLoadingScene(engine::Engine& e, const std::string& scene) {
  LoadCost c;
  LoadingSceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
  bool arrived = false;
  while (c.frames < 600) {
    const auto t0 = Clock::now();
    e.Frame();
    const double us = Micros(Clock::now() - t0);
    c.totalUs += us;
    c.worstUs = std::max(c.worstUs, us);
    ++c.frames;
    if (arrived) break;  // the scene's first frame is in
    auto* s = engine::Scenes::GetActiveScene();
    arrived = s && s->name() == scene;
  }
  return c;
}

// Times one frame's update, `step(n)` queuing the input of frame n first.
template <class Step>
void UpdateBench(benchmark::State& state, engine::Engine& e, Step step, const char* label) {
  std::vector<double> times;
  int n = 0;
  for (auto _ : state) {
    step(n++);
    const auto t0 = Clock::now();
    e.Frame();
    times.push_back(Micros(Clock::now() - t0));
  }
  state.counters["median_us"] = Median(times);
  state.counters["worst_us"] = *std::max_element(times.begin(), times.end());
  state.SetLabel(label);
}

// Times the engine drawing what it shows now against the bare loop drawing the same;
// `extra` adds what the sprites alone do not tell (a video's picture).
inline void DrawVsBare(benchmark::State& state, engine::Engine& e, int w, int h, SDL_Color clear,
                       const char* label, const std::function<void(BareScene&)>& extra = {}) {
  auto* render = e.GetSystem<engine::RenderSystem>();
  render->RequestDraw();
  render->Draw();  // every texture the frame needs is made once, before timing
  BareScene bare;
  bare.clear = clear;
  MakeBare(e, w, h, bare);
  if (extra) extra(bare);
  std::vector<double> engineTimes, bareTimes;
  for (auto _ : state) {
    auto t0 = Clock::now();
    render->RequestDraw();
    render->Draw();
    engineTimes.push_back(Micros(Clock::now() - t0));
    t0 = Clock::now();
    DrawBare(bare);
    bareTimes.push_back(Micros(Clock::now() - t0));
  }
  const double me = Median(engineTimes), mb = Median(bareTimes);
  state.counters["engine_median_us"] = me;
  state.counters["bare_median_us"] = mb;
  state.counters["ratio"] = mb > 0 ? me / mb : 0;
  state.counters["draws"] = static_cast<double>(bare.items.size());
  state.SetLabel(label);
}

// Times, again and again, the change from the menu to `scene` through the loading overlay.
inline void LoadBench(benchmark::State& state, engine::Engine& e, const std::string& scene) {
  std::vector<double> totals, worst;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.LoadScene("MainScene", engine::LoadSceneMode::Single);
    e.RunFrames(3);
    state.ResumeTiming();
    const LoadCost c = LoadThroughLoadingScene(e, scene);
    totals.push_back(c.totalUs);
    worst.push_back(c.worstUs);
    frames = c.frames;
  }
  state.counters["work_ms"] = Median(totals) / 1000.0;
  // The first change, before the resource cache holds the scene's pictures and documents.
  state.counters["first_work_ms"] = totals.empty() ? 0 : totals.front() / 1000.0;
  state.counters["worst_frame_ms"] = Median(worst) / 1000.0;
  state.counters["frames"] = frames;
}

// One frame's update, headless, with the pointer moving so input does its hit tests.
inline void MeasureUpdate(benchmark::State& state, engine::Engine& e, const std::string& label) {
  float x = 200;
  UpdateBench(
      state, e,
      [&](int) {
        x = x > 1200 ? 200 : x + 7;
        engine::Input::QueuePointerMove({x, 420});
      },
      label.c_str());
}

// Drawing the frame with the software renderer against a bare SDL2 loop drawing the same
// textures at the same places, in the same run.
inline void MeasureDrawVsBare(benchmark::State& state, engine::Engine& e,
                              const std::string& label) {
  DrawVsBare(state, e, engine::Screen::width(), engine::Screen::height(),
             SDL_Color{143, 180, 232, 255}, label.c_str());
}

}  // namespace bench
