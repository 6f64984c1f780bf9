#pragma once
// Shared by the benchmarks of frames against a slow server: the maker-server stand-in as a child
// process, and frames run at 60 per second of the wall clock with the work of each one timed.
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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

extern char** environ;

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 20.0;
constexpr double kFramePeriodMs = 1000.0 / 60.0;

struct Server {
  pid_t pid = -1;
  int port = 0;
  int probePort = 0;  // the reachability probe's port, the one after the server's
  // `fault`: a --fault option of the server ("all=delay:500"), or empty.
  bool Start(const std::string& exe, const std::string& fault, const fs::path& portFile) {
    std::vector<std::string> args = {exe, "--port", "0", "--port-file", portFile.string()};
    if (!fault.empty()) {
      args.push_back("--fault");
      args.push_back(fault);
    }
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
      if (in >> filePid >> port && port > 0) {
        in >> probePort;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
  std::string probe() const { return "127.0.0.1:" + std::to_string(probePort); }
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The maker-server built next to the benchmark, or the one named by --server.
inline std::string ServerExecutable(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--server") return argv[i + 1];
  fs::path self = fs::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "tools" / "server" / "maker-server").string();
}

// What every server benchmark starts from: the server executable, the answers' delay (--delay
// MS), a fresh temporary folder, a quiet log. Null, with a message, when there is no server.
struct Start {
  std::string exe;
  int delayMs = 0;
  fs::path dir;
};
inline std::optional<Start> Begin(int argc, char** argv, int defaultDelayMs, const char* name) {
  Start s{ServerExecutable(argc, argv), defaultDelayMs, {}};
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--delay") s.delayMs = std::atoi(argv[i + 1]);
  if (!fs::exists(s.exe)) {
    std::fprintf(stderr, "maker-server not found at %s (build it, or pass --server)\n",
                 s.exe.c_str());
    return std::nullopt;
  }
  engine::Log::SetQuiet(true);
  s.dir = fs::temp_directory_path() /
          ("pd-bench-" + std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(s.dir);
  fs::create_directories(s.dir);
  return s;
}

// Starts the server of `start` with `fault`; false, with a message, when it does not come up.
inline bool StartServer(const Start& start, Server& server, const std::string& fault) {
  if (server.Start(start.exe, fault, start.dir / "port")) return true;
  std::fprintf(stderr, "maker-server did not start\n");
  return false;
}

struct Figures {
  int frames = 0;
  int longestAt = 0;  // the frame, counting from 0
  double longestMs = 0, totalWorkMs = 0, wallMs = 0;
  std::vector<double> all;
  double Percentile(double p) {
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end());
    return all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))];
  }
};

// Runs frames at 60 per second of the wall clock until `done`, timing the work of each frame.
inline Figures RunFrames(engine::Engine& e, const std::function<bool()>& done, double maxSeconds,
                         const std::function<void()>& beforeFrame = {}) {
  Figures f;
  auto start = Clock::now();
  double dt = kFramePeriodMs / 1000;
  while (!done()) {
    if (beforeFrame) beforeFrame();
    auto t0 = Clock::now();
    e.Frame(dt);
    auto t1 = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    f.all.push_back(ms);
    if (ms > f.longestMs) {
      f.longestMs = ms;
      f.longestAt = f.frames;
    }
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

inline bool Report(const char* name, Figures f, bool ended) {
  const bool ok = ended && f.longestMs < kFrameBudgetMs;
  std::printf(
      "%-34s %s  frames %5d  wall %7.0f ms  longest %6.2f ms (frame %d)  p99 %5.2f ms  mean %5.3f "
      "ms\n",
      name, ok ? "ok  " : "FAIL", f.frames, f.wallMs, f.longestMs, f.longestAt, f.Percentile(0.99),
      f.frames ? f.totalWorkMs / f.frames : 0.0);
  if (!ended) std::printf("  (did not end in time)\n");
  return ok;
}

}  // namespace bench
