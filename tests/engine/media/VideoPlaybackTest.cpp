/*
 * Plays whole clips, picture and sound together, by calling Advance in fixed steps of a sixtieth
 * of a second, and checks when they end, pause, stop or fail. The clock is the sum of those steps,
 * so results are counted in steps: two seconds are 120 of them, however fast the loop runs. The
 * end and the errors come back through onEnded and onError, which the fixture records, and the
 * sound is watched through its voice in the mixer. Errors met in Play are held back and raised by
 * a later Advance.
 */
#include "engine/media/VideoPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/support/engine/MediaTestFiles.h"

namespace engine::media {
namespace {

constexpr double kStep = 1.0 / 60;

// With exactFrames set, Advance waits for the picture that is due, so a test can demand an exact
// picture in each step. Without it the picture may lag behind the clock or not be there yet.
VideoPlayback::Options Exact() {
  VideoPlayback::Options options;
  options.exactFrames = true;
  return options;
}

// Supplies a two-second clip and a playback wired to counters, so that a test can check how often
// the end or an error was raised as well as whether it was.
class VideoPlaybackTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!media_test::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg command line not installed";
    clip_ = dir_ / "Intro_16_9_en.mp4";
    ASSERT_TRUE(media_test::MakeVideo(clip_, 320, 240, 2.0, 30, true, true));
    playback_.onEnded = [this] { ++ended_; };
    playback_.onError = [this](const std::string& reason) { errors_.push_back(reason); };
  }

  // Steps until the clip has ended; the step it ended in, or -1.
  int RunToEnd(int limit = 600) {
    // The default limit is ten seconds of clock, five times the clip. ended_ is not reset here, so
    // a call made after an end was counted would return 1 at once.
    for (int step = 1; step <= limit; ++step) {
      playback_.Advance(kStep);
      if (ended_ > 0) return step;
    }
    return -1;
  }

  media_test::ScratchDir dir_;
  std::filesystem::path clip_;
  // Declared ahead of playback_, which keeps its address: members are built in this order and
  // destroyed in reverse, so the mixer outlives its user.
  AudioMixer mixer_;
  VideoPlayback playback_{&mixer_};
  int ended_ = 0;
  std::vector<std::string> errors_;
};

// Nothing here waits for the decoder: the loop runs far faster than real time, and the end
// must still come in the step the clock reaches the two seconds.
TEST_F(VideoPlaybackTest, EndsInTheStepTheClockReachesTheDuration) {
  ASSERT_TRUE(playback_.Play(clip_));
  ASSERT_NEAR(playback_.Duration(), 2.0, 1e-3);
  ASSERT_NE(playback_.voice(), kNoVoice);
  std::uint64_t lastIndex = 0;
  for (int step = 1; step < 120; ++step) {
    playback_.Advance(kStep);
    ASSERT_TRUE(playback_.IsPlaying()) << "step " << step;
    ASSERT_EQ(ended_, 0);
    // There may be no picture yet, but one that is there must not lie ahead of the clock or go
    // back to an earlier one.
    if (const VideoFrame* frame = playback_.Frame()) {
      ASSERT_LE(frame->pts, playback_.Time() + 1e-6);
      ASSERT_GE(frame->index, lastIndex);
      lastIndex = frame->index;
    }
  }
  // Step 119 stood at about 1.983 seconds. This one reaches two, and rounding in the sum of
  // sixtieths must not push the end into the next step.
  playback_.Advance(kStep);
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(playback_.state(), VideoPlayback::State::Ended);
  EXPECT_FALSE(playback_.IsPlaying());
  EXPECT_EQ(mixer_.VoiceCount(), 0u) << "its sound ends with it";
  for (int i = 0; i < 30; ++i) playback_.Advance(kStep);
  EXPECT_EQ(ended_, 1) << "the end is raised once";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlaybackTest, ExactFramesShowTheDuePictureWithItsSoundInStep) {
  ASSERT_TRUE(playback_.Play(clip_, Exact()));
  int shown = -1;
  int distinct = 0;
  for (int step = 1; ended_ == 0 && step <= 200; ++step) {
    playback_.Advance(kStep);
    // The step that raises the end has no picture left to compare, so it leaves before the checks.
    if (ended_) break;
    const VideoFrame* frame = playback_.Frame();
    ASSERT_NE(frame, nullptr);
    const int number = media_test::FrameNumberOf(frame->rgba, frame->width, frame->height);
    ASSERT_EQ(number, static_cast<int>(std::floor(playback_.Time() * 30 + 1e-6))) << step;
    // Picture and sound may differ by no more than one audio frame.
    ASSERT_NEAR(mixer_.Time(playback_.voice()), playback_.Time(), 1.0 / 44100);
    if (number != shown) ++distinct;
    shown = number;
  }
  EXPECT_EQ(ended_, 1);
  // Two seconds at 30 a second: pictures 0 to 59 were each shown, none skipped.
  EXPECT_EQ(distinct, 60);
}

TEST_F(VideoPlaybackTest, PauseHoldsPictureSoundAndEnd) {
  ASSERT_TRUE(playback_.Play(clip_));
  for (int i = 0; i < 30; ++i) playback_.Advance(kStep);
  playback_.Pause();
  EXPECT_TRUE(mixer_.IsPaused(playback_.voice()));
  // Ten seconds of steps, far more than the clip has left, so a clock that ran on during the pause
  // would raise the end.
  for (int i = 0; i < 600; ++i) playback_.Advance(kStep);
  EXPECT_NEAR(playback_.Time(), 0.5, 1e-9);
  EXPECT_EQ(playback_.state(), VideoPlayback::State::Paused);
  EXPECT_EQ(ended_, 0);
  playback_.Resume();
  EXPECT_TRUE(mixer_.IsPlaying(playback_.voice()));
  // 30 of the 120 steps were used before the pause, which leaves 90.
  EXPECT_EQ(RunToEnd(), 90);
}

TEST_F(VideoPlaybackTest, StopEndsEverythingWithoutRaisingTheEnd) {
  ASSERT_TRUE(playback_.Play(clip_));
  for (int i = 0; i < 10; ++i) playback_.Advance(kStep);
  playback_.Stop();
  EXPECT_EQ(playback_.state(), VideoPlayback::State::Idle);
  EXPECT_EQ(playback_.Frame(), nullptr);
  EXPECT_EQ(mixer_.VoiceCount(), 0u);
  // More steps than a whole clip takes, so an end still pending after Stop would show up here.
  for (int i = 0; i < 200; ++i) playback_.Advance(kStep);
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(errors_.empty());
  ASSERT_TRUE(playback_.Play(clip_)) << "and it plays again";
  // The full 120 steps, not 110: playing again starts from the beginning.
  EXPECT_EQ(RunToEnd(), 120);
}

TEST_F(VideoPlaybackTest, ClipCutShortStillEndsOnTime) {
  std::ifstream in(clip_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto cut = dir_ / "cut.mp4";
  // This clip has its index ahead of the media, so the first half still states the full two
  // seconds while the later pictures are gone.
  media_test::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));

  ASSERT_TRUE(playback_.Play(cut, Exact()));
  // The end follows the stated duration, not the last picture that could be decoded, and that
  // picture stays available afterwards.
  EXPECT_EQ(RunToEnd(), 120);
  EXPECT_TRUE(errors_.empty());
  ASSERT_NE(playback_.Frame(), nullptr);
  EXPECT_LT(media_test::FrameNumberOf(playback_.Frame()->rgba, 320, 240), 50)
      << "the picture stops where the file does";
}

TEST_F(VideoPlaybackTest, PicturesThatNeverDecodeFailDuringPlay) {
  std::ifstream in(clip_, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::size_t data = bytes.find("mdat");  // the index stays whole, the media is noise
  ASSERT_NE(data, std::string::npos);
  // Skips the four letters of the tag and puts back as many bytes as it takes out, so the file
  // keeps its size and the positions in the index still point inside it.
  bytes.replace(data + 4, std::string::npos, media_test::Garbage(bytes.size() - data - 4));
  const auto broken = dir_ / "broken.mp4";
  media_test::WriteBytes(broken, bytes);

  // Play succeeds because the index can be read; the damage comes to light when the first picture
  // is decoded.
  ASSERT_TRUE(playback_.Play(broken, Exact()));
  // Starts after Play, so the single line expected below belongs to the failure in Advance.
  media_test::LogCapture log;
  playback_.Advance(kStep);  // waiting for its first picture settles it at once
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(playback_.state(), VideoPlayback::State::Failed);
  EXPECT_EQ(mixer_.VoiceCount(), 0u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken.mp4"), std::string::npos) << lines[0];
  // A failed playback must stay quiet: no second error, and no end once the clock passes two
  // seconds.
  for (int i = 0; i < 200; ++i) playback_.Advance(kStep);
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(ended_, 0);
}

// When missing is true no file is written and bytes goes unused.
struct Unplayable {
  const char* name;
  std::string bytes;
  bool missing;
};

class VideoPlaybackErrorTest : public VideoPlaybackTest,
                               public testing::WithParamInterface<Unplayable> {};

// Start-up waits for the end or the error: an unplayable clip must raise its error, once.
TEST_P(VideoPlaybackErrorTest, RaisesOneErrorFromTheNextAdvance) {
  const Unplayable& bad = GetParam();
  const auto path = dir_ / bad.name;
  if (!bad.missing) media_test::WriteBytes(path, bad.bytes);
  media_test::LogCapture log;
  EXPECT_FALSE(playback_.Play(path));
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(playback_.state(), VideoPlayback::State::Failed);
  EXPECT_FALSE(playback_.IsPlaying());
  EXPECT_TRUE(errors_.empty()) << "not from inside Play";
  ASSERT_EQ(lines.size(), 1u) << "logged once, at Play";
  EXPECT_NE(lines[0].find(bad.name), std::string::npos) << lines[0];

  // One step is enough to deliver the error left pending by Play; the others show that it is not
  // repeated.
  for (int i = 0; i < 10; ++i) playback_.Advance(kStep);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], playback_.Error());
  EXPECT_EQ(ended_, 0);
  EXPECT_EQ(mixer_.VoiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, VideoPlaybackErrorTest,
                         testing::Values(Unplayable{"missing.mp4", "", true},
                                         Unplayable{"noise.mp4", media_test::Garbage(8192), false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace engine::media
