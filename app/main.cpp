#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LineupDump.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenshotSchedule.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/InputScript.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "framework/bootstrap/QmApplication.h"
#include "platform/DeviceFlags.h"
#include "platform/Platform.h"
#include "suspects/CharacterManager.h"
#include "suspects/PackageDataPreset.h"

namespace {

int RunLineup(const Options& o) {
  if (o.seed) engine::Random::InitState(*o.seed);
  CharacterManager::Records presets;
  if (o.presets == "builtin") {
    PackageDataPreset holder;
    for (int i = 1; i <= 5; ++i) holder.AddPreset(i);
    presets = holder.presets;
  }
  try {
    CharacterManager::CreateCharacter(true, presets);
  } catch (const std::exception& e) {
    std::cerr << "line-up generation failed: " << e.what() << '\n';
    return 1;
  }
  std::cout << DumpLineup().dump(2) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!o.Parse(argc, argv, error)) {
    std::cerr << "police-detective: " << error << '\n';
    return 2;
  }
  if (o.help) {
    std::cout << Options::Usage();
    return 0;
  }
  if (o.lineup) return RunLineup(o);

  engine::EngineConfig config;
  config.headless = o.headless;
  config.seed = o.seed;
  config.dataDir = o.dataDir;
  config.logFile = o.logFile;
  config.traceFile = o.traceFile;
  if (!o.devicePath.empty()) {
    if (!engine::DeviceProfile::FromFile(o.devicePath, config.device, error)) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
  }
  for (auto& [flag, value] : o.deviceFlags) {
    if (!platform::ApplyDeviceFlag(flag, value, config.device, error)) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
  }
  if (o.windowWidth) {
    config.device.screenWidth = *o.windowWidth;
    config.device.screenHeight = *o.windowHeight;
  }
  std::vector<engine::ScreenshotSchedule::Shot> shots;
  for (auto& spec : o.screenshots) {
    auto shot = engine::ScreenshotSchedule::Parse(spec, error);
    if (!shot) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
    shots.push_back(*shot);
  }
  std::optional<engine::InputScript> script;
  if (!o.inputScript.empty()) {
    script = engine::InputScript::Load(o.inputScript, error);
    if (!script) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
  }

  engine::Engine engine(config);
  platform::Platform::Install(engine);
  // What the app runs by itself when it loads, before the first scene's first frame.
  engine.AddLoadHook(&QmApplication::InitApplication);
  engine.AddLoadHook(&QmAnalyticsManager::InitRuntime);
  if (o.autoplay)
    engine.AddSystem(std::make_shared<AutoPlayer>(engine, o.headless && !o.frames && !o.seconds));
  auto* render = engine.GetSystem<engine::RenderSystem>();
  for (auto& shot : shots) render->screenshots().Add(shot);
  engine::InputRecorder recorder;
  if (!o.recordInput.empty() && !recorder.Open(o.recordInput)) return 1;
  if (!o.headless) {
    auto window = engine::GameWindow::Open("Police Detective", config.device.screenWidth,
                                           config.device.screenHeight, engine.vSyncCount > 0);
    if (!window) {
      std::cerr << "police-detective: cannot open a window (use --headless without a display)\n";
      return 1;
    }
    render->AttachWindow(std::move(window));
  }
  engine.LoadScene(o.startScene, engine::LoadSceneMode::Single);

  // Scripted and recorded runs keep the fixed frame time even in a window (paced by the
  // clock), so what a person did replays to the same frames.
  const bool fixedStep = o.headless || script || recorder.isOpen();
  const double fixedTime = config.fixedFrameTime;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frame = 0;
  std::vector<engine::WindowEvent> events;
  while (!engine.quitRequested()) {
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds) {
      const double ran = fixedStep ? frame * fixedTime : engine.time().unscaledTime;
      if (ran >= *o.seconds - 1e-9) break;
    }
    if (!o.frames && !o.seconds && o.headless) {
      if (!shots.empty() && !render->screenshots().pending()) break;
      if (shots.empty() && frame > 0 && engine.scenes().empty()) break;
    }
    auto& t = engine.time();
    if (engine::GameWindow* w = render->window()) {
      events.clear();
      w->Poll(events);
      for (auto& ev : events) {
        using T = engine::WindowEvent::Type;
        engine::InputScript::Event rec;
        rec.position = ev.position;
        rec.pointer = ev.pointerId;
        bool record = true;
        switch (ev.type) {
          case T::PointerDown:
          case T::PointerUp:
          case T::PointerMove: {
            const auto type = ev.type == T::PointerDown ? engine::PointerEventRecord::Type::Down
                              : ev.type == T::PointerUp ? engine::PointerEventRecord::Type::Up
                                                        : engine::PointerEventRecord::Type::Move;
            rec.type = ev.type == T::PointerDown ? engine::InputScript::Event::Type::Down
                       : ev.type == T::PointerUp ? engine::InputScript::Event::Type::Up
                                                 : engine::InputScript::Event::Type::Move;
            if (script) break;  // the script drives the pointer
            if (ev.pointerId >= 0)
              engine::Input::QueueTouch(ev.pointerId, type, ev.position);
            else if (type == engine::PointerEventRecord::Type::Move)
              engine::Input::QueuePointerMove(ev.position);
            else
              engine::Input::QueuePointer(ev.position, 0,
                                          type == engine::PointerEventRecord::Type::Down);
            break;
          }
          case T::Back:
            rec.type = engine::InputScript::Event::Type::Back;
            if (script) break;
            engine::Input::QueueKey(engine::KeyCode::Escape, true);
            engine::Input::QueueKey(engine::KeyCode::Escape, false);
            break;
          case T::Quit:
            engine.RequestQuit();
            record = false;
            break;
          case T::FocusGained:
          case T::FocusLost:
            engine.SendFocus(ev.type == T::FocusGained);
            record = false;
            break;
          case T::Resized:
            record = false;
            break;
        }
        if (record && !script && recorder.isOpen()) recorder.Note(rec);
      }
      if (engine.quitRequested()) break;
    }
    double dt = fixedTime;
    if (!fixedStep) {
      const auto now = Clock::now();
      dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.25);
      last = now;
    }
    if (script) {
      // Events due in the coming frame: its number and the game time it will reach.
      const double upcoming =
          t.time + std::min<double>(dt, engine::TimeState::maximumDeltaTime) * t.timeScale;
      const size_t before = engine.input().queuedPointer.size();
      const size_t keysBefore = engine.input().queuedKeys.size();
      script->QueueDue(t.frameCount + 1, upcoming);
      if (recorder.isOpen()) {
        // Re-recording a replay writes the script's own events.
        const auto& q = engine.input().queuedPointer;
        for (size_t i = before; i < q.size(); ++i) {
          engine::InputScript::Event rec;
          rec.type = q[i].type == engine::PointerEventRecord::Type::Down
                         ? engine::InputScript::Event::Type::Down
                     : q[i].type == engine::PointerEventRecord::Type::Up
                         ? engine::InputScript::Event::Type::Up
                         : engine::InputScript::Event::Type::Move;
          rec.position = q[i].position;
          rec.pointer = q[i].pointerId;
          recorder.Note(rec);
        }
        const auto& k = engine.input().queuedKeys;
        for (size_t i = keysBefore; i < k.size(); ++i)
          if (k[i].first == engine::KeyCode::Escape && k[i].second) {
            engine::InputScript::Event rec;
            rec.type = engine::InputScript::Event::Type::Back;
            recorder.Note(rec);
          }
      }
    }
    engine.Frame(dt);
    recorder.FrameDone(t.frameCount, t.time);
    ++frame;
    if (render->window() && fixedStep) {
      // Keep a fixed-step window near real time.
      const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(fixedTime));
      std::this_thread::sleep_until(due);
      last = due < Clock::now() - std::chrono::milliseconds(250) ? Clock::now() : due;
    } else if (render->window()) {
      // Pace to the target frame rate where vsync does not (60 when none is set).
      const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
      const bool vsynced = render->window()->vsync() && engine.vSyncCount > 0;
      if (!vsynced) {
        const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
      }
    }
  }
  recorder.Close();
  engine.Shutdown();
  return 0;
}
