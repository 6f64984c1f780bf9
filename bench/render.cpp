// Drawing 1,000 alpha-blended sprites at 1280x720 off-screen: through the engine's renderer
// (scene walk, sorting, raster cache, placement) against a bare SDL2 loop that copies the
// same textures to the same places. The engine's frame should cost at most 1.3 times the
// bare loop's; both figures and their ratio are printed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSize = 64;

std::shared_ptr<engine::Sprite> MakeSprite(int i) {
  static const char* fills[] = {"#E63946", "#2A9D8F", "#F4A261", "#457B9D"};
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-32 -32 64 64\">"
      "<circle r=\"30\" fill=\"" +
      std::string(fills[i % 4]) +
      "\" fill-opacity=\"0.7\"/>"
      "<rect x=\"-18\" y=\"-18\" width=\"36\" height=\"36\" rx=\"8\" fill=\"#FFFFFF\" "
      "fill-opacity=\"0.5\"/></svg>";
  std::string error;
  return engine::Sprite::FromSvg("bench" + std::to_string(i), svg, error);
}

// Top-left pixel of sprite i: a fixed spread over the screen.
SDL_Point Place(int i) {
  const unsigned h = static_cast<unsigned>(i) * 2654435761u;
  return {static_cast<int>(h % (kWidth - kSize)), static_cast<int>((h >> 12) % (kHeight - kSize))};
}

void BM_EngineRenderer(benchmark::State& state) {
  engine::EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.device.screenWidth = kWidth;
  config.device.screenHeight = kHeight;
  config.dataDir = "/tmp/pd-bench-render";
  engine::Engine e(config);
  engine::AddDefaultSystems(e);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 4; ++i) sprites.push_back(MakeSprite(i));
  engine::GameObject* cam = e.CreateObject("Camera", nullptr);
  cam->AddComponent<engine::Camera>()->orthographicSize = kHeight / 200.0f;  // 100 px a unit
  for (int i = 0; i < kSprites; ++i) {
    engine::GameObject* g = e.CreateObject("Sprite", nullptr);
    const SDL_Point p = Place(i);
    // The sprite's pivot is its centre.
    g->transform().SetPosition(
        {(p.x + kSize / 2 - kWidth / 2) / 100.0f, (kHeight / 2 - p.y - kSize / 2) / 100.0f, 0});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Asset<engine::Sprite>(sprites[i % 4]);
    sr->sortingOrder = i;
  }
  e.Frame();
  auto* render = e.GetSystem<engine::RenderSystem>();
  render->DrawNow();  // rasters made here, outside the timing
  SDL_Renderer* sdl = render->renderer()->sdl();
  for (auto _ : state) {
    render->DrawNow();
    SDL_RenderFlush(sdl);
  }
  state.counters["draw_calls"] = render->renderer()->stats().drawCalls;
  state.counters["rasterised"] = static_cast<double>(render->renderer()->stats().rasterised);
}

void BM_BareSdl(benchmark::State& state) {
  engine::SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
  engine::SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
  SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
  std::vector<engine::TexturePtr> textures;
  for (int i = 0; i < 4; ++i) {
    auto raster = MakeSprite(i)->Rasterise(kSize, kSize, nullptr);
    textures.emplace_back(SDL_CreateTextureFromSurface(sdl.get(), raster.get()));
    SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl.get(), 48, 77, 120, 255);
    SDL_RenderClear(sdl.get());
    for (int i = 0; i < kSprites; ++i) {
      const SDL_Point p = Place(i);
      const SDL_Rect dst{p.x, p.y, kSize, kSize};
      SDL_RenderCopy(sdl.get(), textures[i % 4].get(), nullptr, &dst);
    }
    SDL_RenderFlush(sdl.get());
  }
}

BENCHMARK(BM_BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond)->MinTime(2);

// Prints the ratio of the two after the usual table: the median over every repetition of
// each, so --benchmark_repetitions=N gives a steadier figure instead of the last one's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> perFrame;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        perFrame[r.run_name.function_name].push_back(r.real_accumulated_time / r.iterations);
  }
  double Median(const std::string& name) const {
    auto it = perFrame.find(name);
    if (it == perFrame.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = reporter.Median("BM_BareSdl"), ours = reporter.Median("BM_EngineRenderer");
  benchmark::Shutdown();
  if (bare <= 0 || ours <= 0) return 0;
  const double ratio = ours / bare;
  std::printf(
      "bare SDL2 loop: %.3f ms/frame, engine renderer: %.3f ms/frame, ratio %.3f (%s 1.3), "
      "medians of %zu repetitions\n",
      bare * 1e3, ours * 1e3, ratio, ratio <= 1.3 ? "within" : "OVER",
      reporter.perFrame["BM_BareSdl"].size());
  return ratio <= 1.3 ? 0 : 1;
}
