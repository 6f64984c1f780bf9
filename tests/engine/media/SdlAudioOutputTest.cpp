/*
 * Exercises the device side of the sound code: an output on SDL's dummy driver, the fallback when
 * no driver opens, and the hand-over to an output that becomes ready late. The first test plays
 * through a mixer and shows that a voice ends by the game clock, not by the frames the device has
 * drawn. The other two call Poll until a LateAudioOutput has settled, because the opening runs on
 * another thread. SDL reads its driver name from the environment, so it has to be set before the
 * output is opened.
 */
#include "engine/media/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/media/AudioMixer.h"
#include "engine/media/LateAudioOutput.h"
#include "engine/media/PcmFormat.h"
#include "tests/support/engine/MediaTestFiles.h"

namespace engine::media {
namespace {

// This machine has no sound card; SDL's dummy driver still runs a real audio thread.
TEST(SdlAudioOutputTest, DummyDeviceDrawsSoundWhileTheGameKeepsTheTiming) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlAudioOutput::Open(error);
  ASSERT_NE(device, nullptr) << error;
  // Ownership moves to the mixer below; this reference keeps RenderedFrames within reach and is
  // good for as long as the mixer holds the device.
  const SdlAudioOutput& output = *device;
  EXPECT_EQ(output.Name(), "dummy");

  AudioMixer mixer(std::move(device));
  // 22050 frames last half a second at 44100 a second, which is 30 steps of a sixtieth: the voice
  // must outlive step 29 and be gone after step 30.
  const VoiceId voice = mixer.Play(
      std::make_shared<const AudioClip>("half", std::vector<std::int16_t>(22050 * kChannels, 500)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The audio thread asks for sound in its own time, so the test waits for the first frames, with
  // a deadline in case none are drawn.
  while (output.RenderedFrames() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(output.RenderedFrames(), 0) << "the device never asked for sound";

  // However far the device has played, the voice ends in the step the game clock says.
  for (int step = 1; step < 30; ++step) {
    mixer.Advance(1.0 / 60);
    ASSERT_TRUE(mixer.IsPlaying(voice)) << step;
  }
  mixer.Advance(1.0 / 60);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SdlAudioOutputTest, NoDeviceFallsBackToSilenceWithALogLine) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // Set up before the output is made, so that the line logged when the opening fails is caught.
  media_test::LogCapture log;
  const auto output = MakeAudioOutput(true);
  ASSERT_NE(output, nullptr);
  // The device is tried on a thread of its own; the frame loop polls for the answer.
  auto* late = dynamic_cast<LateAudioOutput*>(output.get());
  ASSERT_NE(late, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!late->settled() && std::chrono::steady_clock::now() < deadline) {
    output->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Taken after the loop, when the failed attempt has been settled and its line written.
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(output->Name(), "silent");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[Error] No audio device", 0), 0u) << lines[0];
}

// What an output was told, in order.
class ToldOutput final : public AudioOutput {
 public:
  // Calls kept as text let one comparison check the kind, the arguments and the order together.
  // std::to_string prints a float with six decimals, hence 0.250000 for a gain of a quarter.
  std::vector<std::string> told;
  void Start(VoiceId id, VoiceSource, std::int64_t frame, float gain, bool loop) override {
    told.push_back("start " + std::to_string(id) + " at " + std::to_string(frame) + " gain " +
                   std::to_string(gain) + (loop ? " loop" : ""));
  }
  void Stop(VoiceId id) override { told.push_back("stop " + std::to_string(id)); }
  void SetPaused(VoiceId id, bool p) override {
    told.push_back((p ? "pause " : "resume ") + std::to_string(id));
  }
  void SetGain(VoiceId id, float g) override {
    told.push_back("gain " + std::to_string(id) + " " + std::to_string(g));
  }
  void SetLoop(VoiceId id, bool) override { told.push_back("loop " + std::to_string(id)); }
  void Sync(VoiceId id, std::int64_t f) override {
    told.push_back("sync " + std::to_string(id) + " " + std::to_string(f));
  }
  std::string Name() const override { return "told"; }
};

// A device that comes late picks up the voices still playing where the game clock has them,
// paused ones paused; what stopped meanwhile never reaches it.
TEST(LateAudioOutputTest, ADeviceThatComesLateTakesOverThePlayingVoices) {
  // Holds the opener back, so that the calls made before the release come while there is no
  // device. It is atomic because the opener runs on another thread.
  std::atomic<bool> release{false};
  // Looks at the object without owning it. The opener's thread sets it, and the test reads it
  // after the output has settled.
  ToldOutput* device = nullptr;
  LateAudioOutput out([&](std::string&) -> std::unique_ptr<AudioOutput> {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto d = std::make_unique<ToldOutput>();
    device = d.get();
    return d;
  });
  auto clip = std::make_shared<const AudioClip>("c", std::vector<std::int16_t>(100, 0));
  out.Start(1, clip, 0, 0.5f, true);
  out.Start(2, clip, 0, 1.0f, false);
  out.Start(3, clip, 0, 1.0f, false);
  out.Sync(1, 4410);
  out.SetGain(1, 0.25f);
  out.Stop(2);
  out.SetPaused(3, true);
  out.Poll();
  EXPECT_FALSE(out.settled()) << "the device is still opening";
  release = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!out.settled() && std::chrono::steady_clock::now() < deadline) {
    out.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(out.settled());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(out.Name(), "told");
  out.Sync(1, 8820);
  // Voice 1 arrives with its latest position and gain folded into one start; 4410 is passed on as
  // given, although the clip has just 50 frames. Voice 2 was stopped and is absent, voice 3 is
  // started and then paused, and the sync made after settling goes straight through.
  EXPECT_EQ(device->told,
            (std::vector<std::string>{"start 1 at 4410 gain 0.250000 loop",
                                      "start 3 at 0 gain 1.000000", "pause 3", "sync 1 8820"}));
}

}  // namespace
}  // namespace engine::media
