// The main menu while its opening video plays behind the canvas, and with its panel up: one
// frame's update (headless), and drawing against a bare SDL2 loop that draws the same video
// picture and the same textures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FrameBench.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "platform/Platform.h"
#include "scenes/main/MainSceneManager.h"

namespace {

using namespace bench;

// Builds a menu engine in one of its two states: panel true skips the video and false lets it
// play. The 30 frames at the end run before the caller starts measuring.
std::unique_ptr<engine::Engine> Menu(bool panel) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  // Each state has its own data folder, so files written by one run are not picked up by the
  // other.
  cfg.dataDir = std::string("/tmp/pd-bench-menu-") + (panel ? "panel" : "video");
  cfg.device.screenWidth = 1280;
  cfg.device.screenHeight = 720;
  auto e = std::make_unique<engine::Engine>(cfg);
  engine::AddDefaultSystems(*e);
  platform::Platform::Install(*e);
  // This flag is static and outlives the engine, so it is assigned on every call; otherwise a
  // panel run would carry over into a later video run in the same process. It has to be set before
  // the scene loads.
  MainSceneManager::skipVideo = panel;
  e->LoadScene("MainScene", engine::LoadSceneMode::Single);
  e->RunFrames(30);
  return e;
}

// The picture the video player shows now, as a bare program would draw it: fitted, centred.
void AddVideoPicture(engine::Engine& e, BareScene& bare) {
  auto* menu = e.FindObjectOfType<MainSceneManager>();
  // The frame is null when there is no menu, no player or no picture yet; the bare scene is then
  // left as it was.
  const engine::media::VideoFrame* f =
      menu && menu->videoPlayer ? menu->videoPlayer->frame() : nullptr;
  if (!f || f->width <= 0) return;
  BareItem item;
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine.
  item.texture = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   f->width, f->height);
  SDL_UpdateTexture(item.texture, nullptr, f->rgba.data(), f->pitch());
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The smaller ratio keeps the whole picture on screen. A 640 x 480 frame on 1280 x 720 gives
  // min(2, 1.5) = 1.5, so it is drawn 960 x 720 at x = 160, y = 0, with bars at the sides.
  const float k = std::min(w / static_cast<float>(f->width), h / static_cast<float>(f->height));
  item.dst = {(w - f->width * k) / 2, (h - f->height * k) / 2, f->width * k, f->height * k};
  // It goes in front of the list so that the canvas textures come after it and cover it, as they
  // do in the menu.
  bare.items.insert(bare.items.begin(), item);
}

void BM_MainMenuVideoUpdate(benchmark::State& state) {
  auto e = Menu(false);
  MeasureUpdate(state, *e, "MainScene in VideoPlay: the opening clip decoding behind the canvas");
}
BENCHMARK(BM_MainMenuVideoUpdate)->Unit(benchmark::kMicrosecond)->Iterations(900);

void BM_MainMenuPanelUpdate(benchmark::State& state) {
  auto e = Menu(true);
  MeasureUpdate(state, *e, "MainScene in ShowMain: the panel, the pulsing start, the music");
}
BENCHMARK(BM_MainMenuPanelUpdate)->Unit(benchmark::kMicrosecond)->Iterations(900);

// Menu must run before the screen size is read, since its configuration sets the 1280 x 720. The
// callback adds the video picture to the bare scene; in the panel run that happens only if the
// player still holds a frame.
void DrawMenuVsBare(benchmark::State& state, bool panel, const char* label) {
  auto e = Menu(panel);
  DrawVsBare(state, *e, engine::Screen::width(), engine::Screen::height(),
             SDL_Color{43, 33, 64, 255}, label,
             [&](BareScene& bare) { AddVideoPicture(*e, bare); });
}

void BM_MainMenuVideoDrawVsBareSdl(benchmark::State& state) {
  DrawMenuVsBare(state, false, "software renderer 1280x720: the video picture and the skip button");
}
BENCHMARK(BM_MainMenuVideoDrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MainMenuPanelDrawVsBareSdl(benchmark::State& state) {
  DrawMenuVsBare(state, true, "software renderer 1280x720: the panel and its buttons");
}
BENCHMARK(BM_MainMenuPanelDrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
