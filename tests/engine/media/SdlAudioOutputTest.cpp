#include "engine/media/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/media/AudioMixer.h"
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
  const SdlAudioOutput& output = *device;
  EXPECT_EQ(output.Name(), "dummy");

  AudioMixer mixer(std::move(device));
  const VoiceId voice = mixer.Play(
      std::make_shared<const AudioClip>("half", std::vector<std::int16_t>(22050 * kChannels, 500)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
  media_test::LogCapture log;
  const auto output = MakeAudioOutput(true);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->Name(), "silent");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[Error] No audio device", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace engine::media
