/*
 * Checks how voices are mixed into interleaved 16-bit stereo by calling Render directly, so no
 * device or audio thread is involved. Clips are either constant, which exposes gain and clipping,
 * or a ramp whose left sample equals its frame number, so a heard value tells which frame was
 * played. The later tests move a voice through looping, pausing and Sync, then read its position
 * back from the samples of the next chunk.
 */
#include "engine/media/AudioRenderer.h"

#include <gtest/gtest.h>

#include "engine/media/PcmFormat.h"

namespace engine::media {
namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<std::int16_t> stereo) {
  return std::make_shared<const AudioClip>("clip", std::move(stereo));
}

// Left counts up and right counts down, so swapped channels show as a wrong sign. A sample equals
// its frame number up to frame 32767, the top of the 16-bit range.
std::shared_ptr<const AudioClip> Ramp(int frames) {
  std::vector<std::int16_t> stereo;
  for (int i = 0; i < frames; ++i) {
    stereo.push_back(static_cast<std::int16_t>(i));
    stereo.push_back(static_cast<std::int16_t>(-i));
  }
  return Clip(std::move(stereo));
}

std::vector<std::int16_t> Render(AudioRenderer& renderer, std::size_t frames) {
  // Prefilled with a value that is not silence: a buffer of zeros would pass the silence checks
  // even if Render left it untouched.
  std::vector<std::int16_t> out(frames * kChannels, 777);
  renderer.Render(out);
  return out;
}

struct Mix {
  std::int16_t a;
  float gainA;
  std::int16_t b;
  float gainB;
  std::int16_t heard;
};

class AudioRendererMixTest : public testing::TestWithParam<Mix> {};

TEST_P(AudioRendererMixTest, SumsVoicesAtTheirGainAndClips) {
  const Mix m = GetParam();
  AudioRenderer renderer;
  // 200 samples are 100 stereo frames, twice the 50 rendered, so neither voice ends inside the
  // checked span.
  renderer.Start(1, Clip(std::vector<std::int16_t>(200, m.a)), 0, m.gainA, false);
  renderer.Start(2, Clip(std::vector<std::int16_t>(200, m.b)), 0, m.gainB, false);
  const auto out = Render(renderer, 50);
  for (const std::int16_t sample : out) ASSERT_EQ(sample, m.heard);
}

INSTANTIATE_TEST_SUITE_P(Gains, AudioRendererMixTest,
                         testing::Values(Mix{1000, 1.0f, 2000, 1.0f, 3000},
                                         Mix{1000, 0.5f, 2000, 0.0f, 500},
                                         Mix{30000, 1.0f, 30000, 1.0f, 32767},
                                         Mix{-30000, 1.0f, -30000, 1.0f, -32768},
                                         Mix{1000, 2.0f, 0, 1.0f, 1000}),  // gain caps at 1
                         [](const auto& info) { return "Mix" + std::to_string(info.index); });

TEST(AudioRendererTest, LoopingClipWrapsWithoutAGap) {
  AudioRenderer renderer;
  renderer.Start(1, Ramp(100), 0, 1.0f, true);
  std::vector<std::int16_t> heard;
  for (int i = 0; i < 4; ++i) {
    // Four chunks make 1332 frames, which cross the loop point 13 times, each time in the middle
    // of a chunk.
    const auto chunk = Render(renderer, 333);  // not a multiple of the clip
    heard.insert(heard.end(), chunk.begin(), chunk.end());
  }
  for (std::size_t frame = 0; frame < heard.size() / 2; ++frame) {
    ASSERT_EQ(heard[frame * 2], static_cast<std::int16_t>(frame % 100)) << frame;
    ASSERT_EQ(heard[frame * 2 + 1], -static_cast<std::int16_t>(frame % 100)) << frame;
  }
}

TEST(AudioRendererTest, OneShotFallsSilentAtItsEndAndPauseHoldsItsPlace) {
  AudioRenderer renderer;
  renderer.Start(1, Ramp(3000), 0, 1.0f, false);
  EXPECT_EQ(Render(renderer, 1000)[2 * 999], 999);
  renderer.SetPaused(1, true);
  EXPECT_EQ(Render(renderer, 1000), std::vector<std::int16_t>(2000, 0));
  renderer.SetPaused(1, false);
  const auto rest = Render(renderer, 2500);  // 2000 frames left, then silence
  EXPECT_EQ(rest[0], 1000);
  EXPECT_EQ(rest[2 * 1999], 2999);
  EXPECT_EQ(rest[2 * 2000], 0);
  EXPECT_EQ(rest[2 * 2499], 0);
}

TEST(AudioRendererTest, StreamPlaysFromItsPositionAndSnapsBackWhenItDrifts) {
  auto stream = std::make_shared<AudioStream>();
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 30000; ++i) {
    ramp.push_back(static_cast<std::int16_t>(i));
    ramp.push_back(0);
  }
  stream->Write(0, ramp);
  AudioRenderer renderer;
  renderer.Start(1, stream, 100, 1.0f, false);
  EXPECT_EQ(Render(renderer, 10)[0], 100);
  // The game's clock is a little off the device's: no jump, that would be a click.
  renderer.Sync(1, 110 + AudioRenderer::kResyncFrames);
  // The ten frames rendered moved the voice from 100 to 110, so this drift equals kResyncFrames
  // exactly and is still tolerated.
  EXPECT_EQ(Render(renderer, 10)[0], 110);
  // Far off: follow the game.
  renderer.Sync(1, 20000);
  EXPECT_EQ(Render(renderer, 10)[0], 20000);
  // Nothing written there yet: silence, not a stall.
  renderer.Sync(1, 40000);
  EXPECT_EQ(Render(renderer, 10)[0], 0);
}

TEST(AudioRendererTest, SyncOfALoopCountsTheShortWayRound) {
  AudioRenderer renderer;
  renderer.Start(1, Ramp(10000), 9990, 1.0f, true);
  renderer.Sync(1, 20);  // 30 frames ahead across the wrap: close enough
  // Counted without the wrap the drift would be 9970 frames; a snap to the target would be heard
  // as 20.
  EXPECT_EQ(Render(renderer, 1)[0], 9990);
}

}  // namespace
}  // namespace engine::media
