// Frame cost of the whole patch step (probe, version file, update check, content list) and a
// content download against the maker-server stand-in answering every request 500 ms late.
// Prints the longest frame per scenario; exits 1 when one reaches 20 ms.
//
//   bench_patch_frames [--server PATH-TO-maker-server] [--delay MS]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

extern char** environ;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameBudgetMs = 20.0;
constexpr double kFramePeriodMs = 1000.0 / 60.0;

struct Server {
  pid_t pid = -1;
  int port = 0;
  int probePort = 0;
  bool Start(const std::string& exe, int delayMs, const fs::path& portFile) {
    std::string fault = "all=delay:" + std::to_string(delayMs);
    std::vector<std::string> args = {exe,       "--port", "0", "--port-file", portFile.string(),
                                     "--fault", fault};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(portFile);
      int filePid = 0;
      if (in >> filePid >> port >> probePort && port > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

struct Figures {
  int frames = 0;
  double longestMs = 0, totalWorkMs = 0, wallMs = 0;
  std::vector<double> all;
  double Percentile(double p) {
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end());
    return all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))];
  }
};

// Runs frames at 60 per second of the wall clock until `done`, timing the work of each frame.
Figures RunFrames(engine::Engine& e, const std::function<bool()>& done, double maxSeconds) {
  Figures f;
  auto start = Clock::now();
  double dt = kFramePeriodMs / 1000;
  while (!done()) {
    auto t0 = Clock::now();
    e.Frame(dt);
    auto t1 = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    f.all.push_back(ms);
    f.longestMs = std::max(f.longestMs, ms);
    f.totalWorkMs += ms;
    ++f.frames;
    if (ms < kFramePeriodMs)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFramePeriodMs - ms));
    dt = std::chrono::duration<double>(Clock::now() - t0).count();
    if (std::chrono::duration<double>(Clock::now() - start).count() > maxSeconds) break;
  }
  f.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return f;
}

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

bool Report(const char* name, Figures f, bool ended) {
  const bool ok = ended && f.longestMs < kFrameBudgetMs;
  std::printf(
      "%-34s %s  frames %5d  wall %7.0f ms  longest %6.2f ms  p99 %5.2f ms  mean %5.3f ms\n", name,
      ok ? "ok  " : "FAIL", f.frames, f.wallMs, f.longestMs, f.Percentile(0.99),
      f.frames ? f.totalWorkMs / f.frames : 0.0);
  if (!ended) std::printf("  (did not end in time)\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string exe;
  int delayMs = 500;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--server" && i + 1 < argc)
      exe = argv[++i];
    else if (a == "--delay" && i + 1 < argc)
      delayMs = std::atoi(argv[++i]);
  }
  if (exe.empty()) {
    fs::path self = fs::read_symlink("/proc/self/exe");
    exe = (self.parent_path().parent_path() / "tools" / "server" / "maker-server").string();
  }
  if (!fs::exists(exe)) {
    std::fprintf(stderr, "maker-server not found at %s (build it, or pass --server)\n",
                 exe.c_str());
    return 2;
  }
  engine::Log::SetQuiet(true);
  const fs::path dir = fs::temp_directory_path() / ("pd-bench-patch-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Server server;
  if (!server.Start(exe, delayMs, dir / "port")) {
    std::fprintf(stderr, "maker-server did not start\n");
    return 2;
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
  const std::string probe = "127.0.0.1:" + std::to_string(server.probePort);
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
