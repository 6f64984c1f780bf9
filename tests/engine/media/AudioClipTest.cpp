/*
 * Loads sound files through AudioClip::Load and checks the samples, length and pitch that come
 * out. Each test writes its own file into a scratch directory, loads it and compares the clip with
 * what went in. Whatever the source format, a clip holds interleaved stereo at kSampleRate, so
 * left samples have even indexes and right ones odd. Files that can't be decoded must give a null
 * clip and one log line.
 */
#include "engine/media/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/media/PcmFormat.h"
#include "tests/support/engine/MediaTestFiles.h"

namespace engine::media {
namespace {

using media_test::ScratchDir;

TEST(AudioClipTest, WavInTheEngineFormatDecodesSampleExact) {
  ScratchDir dir;
  std::vector<std::int16_t> samples;
  // The left side climbs from -15000 to 15863 and the right falls from 15000 to -7045. Both fit in
  // 16 bits, and as they differ, swapped or mixed channels would show.
  for (int i = 0; i < 4410; ++i) {
    samples.push_back(static_cast<std::int16_t>(i * 7 - 15000));
    samples.push_back(static_cast<std::int16_t>(15000 - i * 5));
  }
  media_test::WriteWav(dir / "step.wav", 2, kSampleRate, 16, samples);

  const auto clip = AudioClip::Load(dir / "step.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "step");
  EXPECT_EQ(clip->path(), dir / "step.wav");
  EXPECT_EQ(clip->frames(), 4410);
  // 4410 frames at 44100 a second.
  EXPECT_DOUBLE_EQ(clip->length(), 0.1);
  EXPECT_TRUE(
      std::equal(samples.begin(), samples.end(), clip->samples().begin(), clip->samples().end()));
}

TEST(AudioClipTest, MonoPlaysAtFullLevelOnBothSides) {
  ScratchDir dir;
  // The list includes both ends of the 16-bit range, where a change of level or a clipped value
  // would show.
  const std::vector<std::int16_t> mono = {0, 1000, -1000, 32767, -32768, 123};
  media_test::WriteWav(dir / "mono.wav", 1, kSampleRate, 16, mono);

  const auto clip = AudioClip::Load(dir / "mono.wav");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frames(), static_cast<std::int64_t>(mono.size()));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    EXPECT_EQ(clip->samples()[i * 2], mono[i]) << "left " << i;
    EXPECT_EQ(clip->samples()[i * 2 + 1], mono[i]) << "right " << i;
  }
}

// The format of the source file, not of the clip, which has the same rate and layout for each
// case.
struct Conversion {
  int channels;
  int rate;
  int bits;
  double seconds;
};

class AudioClipConversionTest : public testing::TestWithParam<Conversion> {};

// Other rates, depths and layouts arrive at 44.1 kHz stereo with their length and pitch kept.
TEST_P(AudioClipConversionTest, KeepsLengthAndPitch) {
  const Conversion c = GetParam();
  ScratchDir dir;
  media_test::WriteWav(dir / "tone.wav", c.channels, c.rate, c.bits,
                       media_test::Tone(440, c.seconds, c.rate, c.channels));

  const auto clip = AudioClip::Load(dir / "tone.wav");
  ASSERT_NE(clip, nullptr);
  // The tolerance of 2 ms is about 88 frames at 44.1 kHz, room for what resampling adds or drops
  // at the edges.
  EXPECT_NEAR(clip->length(), c.seconds, 0.002);
  // Taking the source rate for the engine's would miss by far: a 22050 Hz tone read at 44100 Hz
  // would sound at 880 Hz. Both sides are measured, since a mono source must reach the right one
  // too.
  EXPECT_NEAR(media_test::Frequency(clip->samples(), 0, kSampleRate), 440, 6);
  EXPECT_NEAR(media_test::Frequency(clip->samples(), 1, kSampleRate), 440, 6);
  // Guards against a clip that has the right length but is almost silent.
  EXPECT_GT(media_test::Rms(clip->samples()), 5000);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipConversionTest,
                         testing::Values(Conversion{1, 8000, 8, 0.5},
                                         Conversion{2, 22050, 16, 0.25},
                                         Conversion{1, 48000, 16, 0.3},
                                         Conversion{2, 96000, 16, 0.2}),
                         [](const auto& info) {
                           // Builds names such as "1ch_8000Hz_8bit", so a failing format can be
                           // told from the test list.
                           const auto& c = info.param;
                           return std::to_string(c.channels) + "ch_" + std::to_string(c.rate) +
                                  "Hz_" + std::to_string(c.bits) + "bit";
                         });

TEST(AudioClipTest, OggDecodes) {
  if (!media_test::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg command line not installed";
  ScratchDir dir;
  const auto path = dir / "mover.ogg";
  // The source is mono at 22050 Hz, so loading it takes decoding, resampling and widening to
  // stereo together.
  ASSERT_TRUE(media_test::Ffmpeg(
      "-f lavfi -i \"sine=frequency=440:sample_rate=22050:duration=0.5\" -ac 1 -c:a libvorbis \"" +
      path.string() + "\""));

  const auto clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "mover");
  EXPECT_NEAR(clip->length(), 0.5, 0.02);  // Vorbis may lose part of a block at the edges
  EXPECT_NEAR(media_test::Frequency(clip->samples(), 0, kSampleRate), 440, 6);
  const auto samples = clip->samples();
  // A mono source must give equal samples on both sides in each frame.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]);
}

struct BadFile {
  const char* name;
  std::string bytes;  // not written when empty and `missing`
  bool missing;
};

class AudioClipBadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(AudioClipBadFileTest, LogsOneLineAndReturnsNull) {
  const BadFile& bad = GetParam();
  ScratchDir dir;
  const auto path = dir / bad.name;
  if (!bad.missing) media_test::WriteBytes(path, bad.bytes);

  // Starts after the file is written and before the load, so the lines caught belong to the load.
  media_test::LogCapture log;
  const auto clip = AudioClip::Load(path);
  const std::vector<std::string> lines = log.Lines();

  EXPECT_EQ(clip, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  // A search with rfind from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(lines[0].rfind("[Error] ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(bad.name), std::string::npos) << lines[0];
}

// A well-formed header that promises a second of sound and holds none.
std::string WavHeaderOnly() {
  std::string bytes;
  // Writes the lowest byte first, as WAV requires: 88200 is 0x15888 and comes out in four bytes as
  // 88 58 01 00.
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the promised sound.
  put(36 + 88200, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(44100, 4);
  // Bytes per second: 44100 frames of 2 bytes. The data size below is the same number, which is
  // what makes it one second.
  put(88200, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(88200, 4);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipBadFileTest,
                         testing::Values(BadFile{"missing.wav", "", true},
                                         BadFile{"empty.ogg", "", false},
                                         BadFile{"text.wav", "this is not a sound", false},
                                         BadFile{"noise.ogg", media_test::Garbage(4096), false},
                                         BadFile{"header_only.wav", WavHeaderOnly(), false}),
                         [](const auto& info) {
                           // Cuts the name at the dot, which GoogleTest does not accept in a test
                           // name: "header_only.wav" becomes "header_only".
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace engine::media
