#include <cstdio>
#include <iostream>

#include "app/LineupDump.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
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
  engine::Engine engine(config);
  if (!o.headless)
    engine::Log::Warning("[Debug] No window yet: running without one, paced like a headless run");
  engine.LoadScene(o.startScene, engine::LoadSceneMode::Single);

  const double frameTime = config.fixedFrameTime;
  long frame = 0;
  while (!engine.quitRequested()) {
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds && frame * frameTime >= *o.seconds - 1e-9) break;
    if (!o.frames && !o.seconds && o.headless && frame > 0 && engine.scenes().empty()) break;
    engine.Frame();
    ++frame;
  }
  engine.Shutdown();
  return 0;
}
