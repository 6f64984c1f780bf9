// Game one with its frame: the cost of one frame's update (headless), of drawing it with the
// software renderer against a bare SDL2 loop drawing the same textures at the same places, and
// of loading the scene through the loading overlay.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/LoadingSceneManager.h"
#include "platform/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A headless engine at 1280 x 720 with game one under way (tutorial over, line-up gliding).
std::unique_ptr<engine::Engine> GameOne() {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  cfg.dataDir = "/tmp/pd-bench-game01";
  cfg.device.screenWidth = 1280;
  cfg.device.screenHeight = 720;
  auto e = std::make_unique<engine::Engine>(cfg);
  engine::AddDefaultSystems(*e);
  platform::Platform::Install(*e);
  e->LoadScene("GameScene_01", engine::LoadSceneMode::Single);
  e->RunFrames(150);
  return e;
}

void BM_Game01Update(benchmark::State& state) {
  auto e = GameOne();
  std::vector<double> times;
  float x = 200;
  for (auto _ : state) {
    // The pointer moves every frame, so input dispatch does its hit tests.
    x = x > 1200 ? 200 : x + 7;
    engine::Input::QueuePointerMove({x, 420});
    const auto t0 = Clock::now();
    e->Frame();
    times.push_back(Micros(Clock::now() - t0));
  }
  state.counters["median_us"] = Median(times);
  state.counters["worst_us"] = *std::max_element(times.begin(), times.end());
  state.SetLabel("GameScene_01 + BaseGameScene: routines, animation, physics, input");
}
BENCHMARK(BM_Game01Update)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// What a bare SDL2 program would draw for the same frame: each visible sprite's texture, at
// the engine's size, place and angle.
struct BareItem {
  SDL_Texture* texture = nullptr;  // none: a plain colour rectangle
  SDL_FRect dst{};
  double angle = 0;
  SDL_Color color{255, 255, 255, 255};
};

struct BareScene {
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

void Collect(engine::GameObject* obj, int h, engine::FontLibrary& fonts, BareScene& out) {
  if (!obj->activeSelf()) return;
  engine::Affine2D flip;
  flip.d = -1;
  flip.ty = static_cast<float>(h);
  const engine::Affine2D m = flip * obj->transform().WorldMatrix();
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
    const bool visible = item.dst.x < 1280 && item.dst.y < h && item.dst.x + item.dst.w > 0 &&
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
  for (auto& ch : obj->transform().children()) Collect(ch.get(), h, fonts, out);
}

void DrawBare(BareScene& s) {
  SDL_SetRenderDrawColor(s.renderer, 143, 180, 232, 255);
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

void BM_Game01DrawVsBareSdl(benchmark::State& state) {
  auto e = GameOne();
  auto* render = e->GetSystem<engine::RenderSystem>();
  render->RequestDraw();
  render->Draw();  // every texture the frame needs is made once, before timing

  BareScene bare;
  bare.surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  bare.renderer = SDL_CreateSoftwareRenderer(bare.surface);
  for (engine::Scene* s : e->LoadedScenes())
    for (auto* root : s->GetRootGameObjects()) Collect(root, 720, render->fonts(), bare);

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
  state.SetLabel("software renderer 1280x720, one frame of game one with its frame");
}
BENCHMARK(BM_Game01DrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

// From the stand-in menu to game one's first frame, through "LoadingScene": the frames' work
// added up (the bar's easing only spreads it over frames).
void BM_Game01LoadThroughLoadingScene(benchmark::State& state) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  cfg.dataDir = "/tmp/pd-bench-game01-load";
  engine::Engine e(cfg);
  engine::AddDefaultSystems(e);
  platform::Platform::Install(e);
  std::vector<double> totals, worst;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.LoadScene("MainScene", engine::LoadSceneMode::Single);
    e.RunFrames(3);
    state.ResumeTiming();
    double total = 0, big = 0;
    int n = 0;
    LoadingSceneManager::LoadScene("GameScene_01", engine::LoadSceneMode::Additive);
    bool arrived = false;
    while (n < 600) {
      const auto t0 = Clock::now();
      e.Frame();
      const double us = Micros(Clock::now() - t0);
      total += us;
      big = std::max(big, us);
      ++n;
      if (arrived) break;  // the scene's first frame is in
      auto* s = engine::Scenes::GetActiveScene();
      arrived = s && s->name() == "GameScene_01";
    }
    totals.push_back(total);
    worst.push_back(big);
    frames = n;
  }
  state.counters["work_ms"] = Median(totals) / 1000.0;
  state.counters["worst_frame_ms"] = Median(worst) / 1000.0;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_Game01LoadThroughLoadingScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
