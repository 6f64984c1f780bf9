/*
 * Starts the program: it parses the options, answers the short requests (help, version, line-up)
 * without building an engine, and otherwise configures and runs the game. Device settings,
 * screenshot requests and the input script are checked before the engine exists, so bad input ends
 * with code 2 and no engine to shut down. After that come the systems, load hooks, optional window
 * and first scene, in that order, and GameLoop drives the run. Failures to generate a line-up,
 * open the recording or open a window return 1.
 */
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "account/zid/QmZIDWrapper.h"
#include "app/AutoPlayer.h"
#include "app/GameLoop.h"
#include "app/LineupDump.h"
#include "app/Options.h"
#include "app/ProductIdentity.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenshotSchedule.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/InputScript.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/sound/QmSoundManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "platform/DeviceFlags.h"
#include "platform/DeviceProfile.h"
#include "platform/Platform.h"
#include "scenes/main/MenuSoundToggle.h"
#include "suspects/CharacterManager.h"
#include "suspects/PackageDataPreset.h"

namespace {

// Prints JSON to standard output and errors to standard error, so the output can be piped.
// DumpLineup takes no arguments: it reads the line-up that CreateCharacter has just made current.
int RunLineup(const Options& o) {
  // Seeding has to come before CreateCharacter, or the same seed would not repeat the same
  // line-up.
  if (o.seed) engine::Random::InitState(*o.seed);
  // Stays empty for "none", so generation gets no preset records.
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

// Started straight at a later mini-game: the games before it count as won, so the stamp row
// shows them as a child arriving there by playing would see it.
void EarnStampsBefore(const std::string& scene) {
  const std::string prefix = "GameScene_0";
  // Accepts exactly one character after the prefix, so longer names such as "GameScene_04b" leave
  // the stamps alone.
  if (scene.size() != prefix.size() + 1 || scene.compare(0, prefix.size(), prefix) != 0) return;
  const int number = scene.back() - '0';
  if (number < 2 || number > 5) return;
  BaseGameManager::array.clear();
  // The recorded wins count from 0: "GameScene_04" gives number 4 and stores 0, 1 and 2.
  for (int i = 0; i < number - 1; ++i) BaseGameManager::array.push_back(i);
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
  if (o.version) {
    std::cout << "police-detective " << ProductIdentity::version << '\n';
    return 0;
  }
  if (o.lineup) return RunLineup(o);

  engine::EngineConfig config;
  ProductIdentity::ApplyTo(config);
  config.headless = o.headless;
  config.seed = o.seed;
  config.dataDir = o.dataDir;
  config.logFile = o.logFile;
  config.traceFile = o.traceFile;
  // Device settings are layered: the host's values, then the profile file, then single flags in
  // the order given, then the window size. Later layers override earlier ones, so moving a step
  // changes which setting wins.
  platform::DeviceProfile device = platform::DeviceProfile::FromHost();
  if (!o.devicePath.empty()) {
    if (!platform::DeviceProfile::FromFile(o.devicePath, device, error)) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
  }
  for (auto& [flag, value] : o.deviceFlags) {
    if (!platform::ApplyDeviceFlag(flag, value, device, error)) {
      std::cerr << "police-detective: " << error << '\n';
      return 2;
    }
  }
  // Parse sets width and height together, so testing the width covers both.
  if (o.windowWidth) {
    device.screenWidth = *o.windowWidth;
    device.screenHeight = *o.windowHeight;
  }
  // The config gets its own copy because device is moved into the platform further down; the
  // window code then reads its size from config.device.
  config.device = device;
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

  // The variable shares its name with the namespace, but a name before "::" is looked up without
  // regard to variables, so engine::AddDefaultSystems still resolves.
  engine::Engine engine(config);
  engine::AddDefaultSystems(engine);
  platform::Platform::Install(engine, std::move(device));
  // What the app runs by itself when it loads, before the first scene's first frame.
  engine.AddLoadHook(&QmApplication::InitApplication);
  engine.AddLoadHook(&QmAnalyticsManager::InitRuntime);
  engine.AddLoadHook(&QmZIDWrapper::InstallAtLoad);
  // A start past the intro still gets the account service the intro would set up.
  if (o.startScene != "IntroScene") engine.AddLoadHook(&QmZIDWrapper::SetUpPastTheIntro);
  engine.AddLoadHook(&QmSoundManager::InitOnLoad);
  // The flag is true only for a headless run with no frame or time limit, the case where autoplay
  // itself has to end the run.
  if (o.autoplay)
    engine.AddSystem(std::make_shared<AutoPlayer>(engine, o.headless && !o.frames && !o.seconds));
  // Needs the default systems added above, since the pointer is used without a test.
  auto* render = engine.GetSystem<engine::RenderSystem>();
  for (auto& shot : shots) render->screenshots().Add(shot);
  engine::InputRecorder recorder;
  if (!o.recordInput.empty() && !recorder.Open(o.recordInput)) return 1;
  if (!o.headless) {
    engine::RendererChoice choice = engine::RendererChoice::Auto;
    // Parse has already limited the name to the three known choices, so the result is not checked
    // here.
    engine::ParseRendererChoice(o.renderer, choice);
    auto window =
        engine::GameWindow::Open("Police Detective", config.device.screenWidth,
                                 config.device.screenHeight, engine.vSyncCount > 0, choice);
    if (!window) {
      std::cerr << "police-detective: cannot open a window (use --headless without a display)\n";
      return 1;
    }
    render->AttachWindow(std::move(window));
  }
  // Set before the scene loads, so the wins are in place when its objects first look.
  EarnStampsBefore(o.startScene);
  engine.LoadScene(o.startScene, engine::LoadSceneMode::Single);

  // The script is moved in, while the recorder stays owned here and is closed once the loop
  // returns.
  GameLoop(o, engine, std::move(script), recorder).Run();
  recorder.Close();
  engine.Shutdown();
  return 0;
}
