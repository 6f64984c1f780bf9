// Video decoding against the frame loop: how long the main thread spends taking its picture
// each frame (it must never wait for the decoder), whether the pictures keep up, and what
// opening a clip costs the frame that starts it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/media/AudioMixer.h"
#include "engine/media/PcmFormat.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoPlayback.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::media::AudioStream;
using engine::media::VideoDecoder;

constexpr double kStep = 1.0 / 60;
constexpr double kClipSeconds = 10.0;
constexpr int kClipFps = 30;

// A 1280x720 clip with sound, made once per run. Empty when ffmpeg is missing.
const std::filesystem::path& Clip() {
  static const std::filesystem::path path = [] {
    const auto dir = std::filesystem::temp_directory_path() / "pd_bench_video";
    std::filesystem::create_directories(dir);
    const auto file = dir / "clip720.mp4";
    const std::string command =
        "ffmpeg -nostdin -hide_banner -v error -y -f lavfi -i "
        "testsrc2=size=1280x720:rate=" +
        std::to_string(kClipFps) + ":duration=" + std::to_string(kClipSeconds) +
        " -f lavfi -i sine=frequency=440:duration=" + std::to_string(kClipSeconds) +
        " -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac \"" + file.string() + "\"";
    return std::system(command.c_str()) == 0 ? file : std::filesystem::path();
  }();
  return path;
}

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct FrameCosts {
  double worst = 0;
  double total = 0;
  int frames = 0;
  int late = 0;  // frames that showed an older picture than the one due
  void Add(Clock::duration cost) {
    worst = std::max(worst, Micros(cost));
    total += Micros(cost);
    ++frames;
  }
  void Report(benchmark::State& state) const {
    state.counters["worst_us"] = worst;
    state.counters["mean_us"] = frames ? total / frames : 0;
    state.counters["late_frames"] = late;
    state.counters["frames"] = frames;
  }
};

// Plays the clip through with the frame loop's steps, sound streamed and discarded by the clock
// as the mixer does. `paced` sleeps to each 60 Hz tick as a windowed game does; unpaced runs the
// steps back to back, far faster than the decoder can go.
FrameCosts PlayThrough(bool paced) {
  auto stream = std::make_shared<AudioStream>();
  VideoDecoder::Options options;
  options.audio = stream;
  VideoDecoder decoder(Clip(), options);
  FrameCosts costs;
  const auto start = Clock::now();
  double time = 0;
  for (int step = 0; time < decoder.duration(); ++step, time += kStep) {
    if (paced) std::this_thread::sleep_until(start + std::chrono::microseconds(step * 16667));
    stream->DiscardBefore(engine::media::SecondsToFrames(time) - engine::media::kSampleRate / 4);
    const auto before = Clock::now();
    const engine::media::VideoFrame* frame = decoder.FrameAt(time);
    costs.Add(Clock::now() - before);
    const double due = std::floor(time * kClipFps + 1e-6) / kClipFps;
    if (!frame || frame->pts < due - 1e-3) ++costs.late;
    benchmark::DoNotOptimize(frame);
  }
  return costs;
}

void BM_FrameAtRealTime(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  FrameCosts costs;
  for (auto _ : state) costs = PlayThrough(true);
  costs.Report(state);
}
BENCHMARK(BM_FrameAtRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameAtUnpaced(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  FrameCosts costs;
  for (auto _ : state) costs = PlayThrough(false);
  costs.Report(state);
}
BENCHMARK(BM_FrameAtUnpaced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole per-frame video cost as the player component pays it: clock, sound sync, picture.
void BM_PlaybackAdvanceRealTime(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  FrameCosts costs;
  for (auto _ : state) {
    engine::media::AudioMixer mixer;
    engine::media::VideoPlayback playback(&mixer);
    playback.Play(Clip());
    costs = {};
    const auto start = Clock::now();
    for (int step = 1; playback.IsPlaying(); ++step) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(step * 16667));
      const auto before = Clock::now();
      mixer.Advance(kStep);
      playback.Advance(kStep);
      costs.Add(Clock::now() - before);
      const double due = std::floor(playback.Time() * kClipFps + 1e-6) / kClipFps;
      if (playback.IsPlaying() && (!playback.Frame() || playback.Frame()->pts < due - 1e-3))
        ++costs.late;
    }
  }
  costs.Report(state);
}
BENCHMARK(BM_PlaybackAdvanceRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding speed when every picture is waited for (headless screenshot runs).
void BM_DecodeEveryFrame(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  int frames = 0;
  for (auto _ : state) {
    VideoDecoder decoder(Clip(), {});
    for (double time = 0; time < decoder.duration(); time += 1.0 / kClipFps) {
      decoder.WaitForFrameAt(time, std::chrono::seconds(5));
      benchmark::DoNotOptimize(decoder.FrameAt(time));
      ++frames;
    }
  }
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeEveryFrame)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening happens on the main thread, in the frame that starts the clip.
void BM_Open(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  for (auto _ : state) {
    VideoDecoder decoder(Clip(), {});
    benchmark::DoNotOptimize(decoder.duration());
    state.PauseTiming();  // closing (joining the thread) is not part of the opening frame
    decoder.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
