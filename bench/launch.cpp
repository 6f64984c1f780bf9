// Launch cost: from starting the process to its first frame in a window, for the game (its
// intro) and for a bare SDL2 program that opens a window and draws one frame, side by side in
// one run. Without a display the window is SDL's off-screen one.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBareFlag = "--bare-sdl-frame";

int BareFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                   720, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (r) {
    SDL_SetRenderDrawColor(r, 142, 211, 245, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return r ? 0 : 1;
}

fs::path Self() {
  return fs::read_symlink("/proc/self/exe");
}

// The milliseconds a command takes from spawn to exit; negative when it fails.
double RunMs(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  const fs::path game = Self().parent_path().parent_path() / "app" / "police-detective";
  const fs::path data = fs::temp_directory_path() / ("pd-bench-launch-" + std::to_string(getpid()));
  const std::vector<std::string> gameArgs = {
      game.string(), "--frames", "1", "--start-scene", "IntroScene", "--data-dir", data.string()};
  const std::vector<std::string> bareArgs = {Self().string(), kBareFlag};
  // One start first, so both run with warm caches and the data folder exists.
  RunMs(gameArgs);
  std::vector<double> bare, intro;
  for (auto _ : state) {
    const double b = RunMs(bareArgs);
    const double g = RunMs(gameArgs);
    if (b < 0 || g < 0) {
      state.SkipWithError("a launch failed");
      break;
    }
    bare.push_back(b);
    intro.push_back(g);
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  state.counters["bare_ms"] = Median(bare);
  state.counters["intro_ms"] = Median(intro);
  state.counters["ratio"] = Median(bare) > 0 ? Median(intro) / Median(bare) : 0;
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (argc > 1 && std::string(argv[1]) == kBareFlag) return BareFrame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
