// Frame cost of the whole patch step (probe, version file, update check, content list) and a
// content download against the maker-server stand-in answering every request 500 ms late.
// Prints the longest frame per scenario; exits 1 when one reaches 20 ms.
//
//   bench_patch_frames [--server PATH-TO-maker-server] [--delay MS]
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/SlowServer.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/dlc/QmContentsDownloader.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudMainThread.h"

namespace fs = std::filesystem;
using namespace bench;

namespace {

struct Run {
  std::unique_ptr<engine::Engine> engine;
  engine::Component* host = nullptr;
  Run(const fs::path& dataDir, const std::string& serverBase, const std::string& probe) {
    QmPatchDataContainer::Clear();
    QmPatcherModule::strVersionFileText.clear();
    QmLogSender::ResetForNewRun();
    engine::EngineConfig config;
    config.headless = true;
    config.quietLog = true;
    config.dataDir = dataDir.string();
    platform::DeviceProfile phone;
    phone.country = "KR";
    phone.language = "ko";
    phone.extra["serverBase"] = serverBase;
    phone.extra["reachabilityHost"] = probe;
    config.device = phone;
    engine = std::make_unique<engine::Engine>(config);
    engine::AddDefaultSystems(*engine);
    platform::Platform::Install(*engine, std::move(phone));
    cloud::CloudMainThread::Install();
    host = engine::GameObject::Create("BenchHost")->AddComponent<engine::Component>();
    QmApplication::Instance();
    engine->Frame();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto start = Begin(argc, argv, 500, "patch");
  if (!start) return 2;
  const int delayMs = start->delayMs;
  const fs::path& dir = start->dir;
  Server server;
  if (!StartServer(*start, server, "all=delay:" + std::to_string(delayMs))) return 2;
  const std::string base = server.base();
  const std::string probe = server.probe();
  std::printf("maker-server on port %d, every answer %d ms late\n", server.port, delayMs);

  bool ok = true;
  {
    // First start: no copies yet; every file comes from the slow server.
    Run run(dir / "data", base, probe);
    auto patch = run.host->StartRoutine(QmPatcherModule::QmPatchInit(), "patch");
    auto send = run.host->StartRoutine(
        QmLogSender::SendEventLog("start_app", nlohmann::ordered_json::object()), "log");
    auto f = RunFrames(
        *run.engine, [&] { return !patch.IsRunning() && !send.IsRunning(); }, 60);
    ok &= Report("patch step, first start", f, !patch.IsRunning());

    auto* d = QmContentsDownloader::Instance();
    auto download =
        run.host->StartRoutine(d->RunDownloadContetnsAsync(engine::SystemLanguage::Korean), "dlc");
    f = RunFrames(
        *run.engine, [&] { return !download.IsRunning(); }, 60);
    ok &= Report("content download", f, !download.IsRunning());
  }
  {
    // A later start: copies exist, the server is still slow.
    Run run(dir / "data", base, probe);
    auto patch = run.host->StartRoutine(QmPatcherModule::QmPatchInit(), "patch");
    auto f = RunFrames(
        *run.engine, [&] { return !patch.IsRunning(); }, 60);
    ok &= Report("patch step, with copies", f, !patch.IsRunning());
  }
  {
    // Offline: nobody answers on the port; the probes fail and the copies are used.
    Run run(dir / "data", "http://127.0.0.1:1", "127.0.0.1:1");
    auto patch = run.host->StartRoutine(QmPatcherModule::QmPatchInit(), "patch");
    auto f = RunFrames(
        *run.engine, [&] { return !patch.IsRunning(); }, 60);
    ok &= Report("patch step, offline with copies", f, !patch.IsRunning());
  }
  {
    // A first start with nobody answering ends at the fatal dialog, which stays: 2 s of frames.
    Run run(dir / "fresh", "http://127.0.0.1:1", "127.0.0.1:1");
    auto patch = run.host->StartRoutine(QmPatcherModule::QmPatchInit(), "patch");
    auto f = RunFrames(
        *run.engine, [] { return false; }, 2);
    ok &= Report("first start offline (fatal dialog)", f, patch.IsRunning());
  }
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
