/*
 * Decodes short clips made with the ffmpeg command line and checks the pictures, the sound, the
 * shutdown and the failures. Each picture carries its own number, which FrameNumberOf reads back,
 * so a test can tell exactly which one was delivered. Decoding runs in the background:
 * WaitForFrameAt waits until the picture due is there, FrameAt then takes it, and sound goes into
 * a shared AudioStream. DiscardBefore makes room in that stream, so one that nobody reads holds
 * the decoder up in time; the tests for stopping and for giving up rely on this.
 */
#include "engine/media/VideoDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <future>
#include <thread>

#include "engine/media/PcmFormat.h"
#include "tests/support/engine/MediaTestFiles.h"

namespace engine::media {
namespace {

using namespace std::chrono_literals;

// Gives each test its own clip of two seconds at 30 pictures a second, numbered 0 to 59. Skipping
// in SetUp keeps the test body from running where ffmpeg is missing.
class VideoDecoderTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!media_test::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg command line not installed";
    clip_ = dir_ / "clip.mp4";
    ASSERT_TRUE(media_test::MakeVideo(clip_, 320, 240, 2.0, 30, true));
  }
  media_test::ScratchDir dir_;
  std::filesystem::path clip_;
};

TEST_F(VideoDecoderTest, PicturesArriveInOrderEachAtItsTime) {
  VideoDecoder decoder(clip_, {});
  ASSERT_FALSE(decoder.Failed()) << decoder.Error();
  EXPECT_EQ(decoder.width(), 320);
  EXPECT_EQ(decoder.height(), 240);
  EXPECT_NEAR(decoder.duration(), 2.0, 0.05);
  EXPECT_NEAR(decoder.frameRate(), 30.0, 1e-6);
  EXPECT_FALSE(decoder.hasAudio()) << "no stream was given for the sound";

  std::uint64_t lastIndex = 0;
  double time = 0;
  // Runs past the two seconds, so that the last picture has to stay up and the decoder has to
  // report its end.
  for (int step = 0; time < 2.2; ++step) {
    ASSERT_TRUE(decoder.WaitForFrameAt(time, 10s)) << "step " << step;
    const VideoFrame* frame = decoder.FrameAt(time);
    ASSERT_NE(frame, nullptr) << "step " << step;
    ASSERT_LE(frame->pts, time + 1e-6);
    ASSERT_EQ(frame->rgba.size(), 320u * 240 * 4);
    // After two steps time * 30 is 1, so picture 1 is due. The small addition keeps a sum of
    // sixtieths that lands just under a whole number from picking the picture before, and the
    // minimum holds picture 59 once the clip is over.
    const int due = std::min(59, static_cast<int>(std::floor(time * 30 + 1e-6)));
    ASSERT_EQ(media_test::FrameNumberOf(frame->rgba, frame->width, frame->height), due)
        << "step " << step;
    ASSERT_NEAR(frame->pts, due / 30.0, 1e-3);
    // Equal is allowed because 60 steps a second show each of the 30 pictures twice.
    ASSERT_GE(frame->index, lastIndex);
    lastIndex = frame->index;
    // Every frame at 60 steps a second, and once a hitch of half a second, taken when the
    // decoder has filled its queue: all of it is overdue and must go at once.
    if (step == 40) std::this_thread::sleep_for(200ms);
    // Step 40 stands at picture 20, and half a second more makes 35 due, so the 14 pictures
    // between them are passed over in one call.
    time += step == 40 ? 0.5 : 1.0 / 60;
  }
  EXPECT_TRUE(decoder.Eof());
  EXPECT_EQ(decoder.state(), VideoDecoder::State::Finished);
}

// The size put into the options, where 0 leaves a side open, and the size the pictures must then
// have.
struct Size {
  int askWidth, askHeight, width, height;
};

class VideoDecoderSizeTest : public VideoDecoderTest, public testing::WithParamInterface<Size> {};

TEST_P(VideoDecoderSizeTest, ScalesToTheSizeAskedFor) {
  const Size s = GetParam();
  VideoDecoder::Options options;
  options.width = s.askWidth;
  options.height = s.askHeight;
  VideoDecoder decoder(clip_, options);
  ASSERT_TRUE(decoder.WaitForFrameAt(0.5, 10s));
  const VideoFrame* frame = decoder.FrameAt(0.5);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, s.width);
  EXPECT_EQ(frame->height, s.height);
  EXPECT_EQ(frame->rgba.size(), static_cast<std::size_t>(s.width) * s.height * 4);
  // Half a second is picture 15. Its number has to stay readable after scaling, even at 80x60 or
  // squeezed to 100x300.
  EXPECT_EQ(media_test::FrameNumberOf(frame->rgba, frame->width, frame->height), 15);
}

// A side left open follows the clip's 4:3 shape: 640 wide gives 480 high, and 60 high gives 80
// wide. With both open the clip keeps its own size, and with both given they are used as they
// stand, even where that distorts the picture.
INSTANTIATE_TEST_SUITE_P(Sizes, VideoDecoderSizeTest,
                         testing::Values(Size{0, 0, 320, 240}, Size{160, 120, 160, 120},
                                         Size{640, 0, 640, 480}, Size{0, 60, 80, 60},
                                         Size{100, 300, 100, 300}),
                         [](const auto& info) {
                           const auto& s = info.param;
                           return "Ask" + std::to_string(s.askWidth) + "x" +
                                  std::to_string(s.askHeight);
                         });

TEST_F(VideoDecoderTest, SoundtrackArrivesAsEnginePcm) {
  auto stream = std::make_shared<AudioStream>();
  VideoDecoder::Options options;
  options.audio = stream;
  VideoDecoder decoder(clip_, options);
  ASSERT_TRUE(decoder.hasAudio());

  // Play the reader: take what arrives and let the decoder go on.
  std::vector<std::int16_t> heard;
  std::int64_t cursor = 0;
  std::vector<std::int16_t> chunk(2 * 4096);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Ended alone is not enough to stop on, since frames already written may still be unread.
  while (!(stream->Ended() && cursor >= stream->EndFrame())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the soundtrack stalled";
    // A time far past the end makes the queued pictures overdue, so a full picture queue does not
    // hold up the sound.
    decoder.FrameAt(100.0);
    const std::int64_t available = std::min<std::int64_t>(4096, stream->EndFrame() - cursor);
    if (available <= 0) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    std::span<std::int16_t> part(chunk.data(), static_cast<std::size_t>(available) * 2);
    EXPECT_EQ(stream->Read(cursor, part), available);
    heard.insert(heard.end(), part.begin(), part.end());
    cursor += available;
    // Without this the stream would fill up and the decoder would wait for room that does not
    // come.
    stream->DiscardBefore(cursor);
  }
  EXPECT_NEAR(FramesToSeconds(cursor), 2.0, 0.05);
  // The middle, clear of the encoder's fade in and out.
  const std::span<const std::int16_t> middle(heard.data() + 2 * 4410, 2 * 70000);
  // The span covers frames 4410 to 74409 of about 88200, so it starts a tenth of a second in and
  // stops about 0.3 seconds before the end.
  EXPECT_NEAR(media_test::Frequency(middle, 0, kSampleRate), 440, 5);
  EXPECT_NEAR(media_test::Frequency(middle, 1, kSampleRate), 440, 5);
  // Sound that is far too quiet could still have the right frequency, so the level is checked as
  // well.
  EXPECT_GT(media_test::Rms(middle), 2000);
}

TEST_F(VideoDecoderTest, StopReturnsWhileTheDecoderWaitsForRoom) {
  auto stream = std::make_shared<AudioStream>();  // nobody reads it
  VideoDecoder::Options options;
  // A queue this short fills at once when pictures are not taken, which gets the decoder blocked
  // within the sleep below.
  options.queueFrames = 2;
  options.audio = stream;
  VideoDecoder decoder(clip_, options);
  ASSERT_TRUE(decoder.WaitForFrameAt(0.0, 10s));
  std::this_thread::sleep_for(100ms);  // long enough to fill the queue and block
  // Runs on a thread of its own so that the time Stop takes can be measured against a limit.
  auto stopped = std::async(std::launch::async, [&] { decoder.Stop(); });
  ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready) << "Stop hung";
  EXPECT_NE(decoder.FrameAt(0.0), nullptr) << "the frame taken stays readable";
}

// Sound decoded ahead waits for the clock to use it up. A wait for pictures that only the clock
// could unblock must give up at once instead of sitting out its timeout every frame.
TEST_F(VideoDecoderTest, WaitGivesUpWhenOnlyTheClockCanMakeRoomForSound) {
  const auto longer = dir_ / "longer.mp4";
  // Four seconds, twice the fixture's clip, so that there is more sound than the stream takes in
  // unread.
  ASSERT_TRUE(media_test::MakeVideo(longer, 160, 120, 4.0, 30, true));
  auto stream = std::make_shared<AudioStream>();  // never discarded: a clock standing still
  VideoDecoder::Options options;
  options.audio = stream;
  VideoDecoder decoder(longer, options);
  // Returns the time of the first wait that was refused, or -1 if none was, which the lower bound
  // below then catches. One wait may last 60 seconds but the whole run gets 20, so a wait that
  // sits out its timeout fails the test.
  auto gaveUpAt = std::async(std::launch::async, [&] {
    for (double time = 0; time < 4.0; time += 1.0 / 30)
      if (!decoder.WaitForFrameAt(time, 60s)) return time;
    return -1.0;
  });
  ASSERT_EQ(gaveUpAt.wait_for(20s), std::future_status::ready) << "sat out the timeout";
  const double time = gaveUpAt.get();
  EXPECT_GT(time, 1.0) << "two seconds of sound fit before the decoder has to wait";
  EXPECT_LT(time, 3.0);
}

struct BadVideo {
  // The part before the dot becomes the test's name, so it must be unique and made of letters,
  // digits or underscores. The full name has to turn up in the logged line.
  const char* name;
  int kind;  // 0 missing, 1 bytes, 2 first part of a clip indexed at its end
  std::string bytes;
};

class VideoDecoderBadFileTest : public VideoDecoderTest,
                                public testing::WithParamInterface<BadVideo> {};

TEST_P(VideoDecoderBadFileTest, FailsWithAReasonAndNoPicture) {
  const BadVideo& bad = GetParam();
  const auto path = dir_ / bad.name;
  if (bad.kind == 1) media_test::WriteBytes(path, bad.bytes);
  if (bad.kind == 2) {
    std::ifstream in(clip_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Cutting at two fifths loses the index at the end, and without it the pictures in the
    // remaining bytes cannot be located.
    media_test::WriteBytes(path, bytes.substr(0, bytes.size() * 2 / 5));
  }

  media_test::LogCapture log;
  auto stream = std::make_shared<AudioStream>();
  VideoDecoder::Options options;
  options.audio = stream;
  VideoDecoder decoder(path, options);
  // Taken straight after construction, before any waiting, so the reason has to be logged by the
  // time the constructor returns.
  const std::vector<std::string> lines = log.Lines();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!decoder.Failed() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(decoder.Failed());
  EXPECT_FALSE(decoder.Error().empty());
  EXPECT_EQ(decoder.FrameAt(10.0), nullptr);
  EXPECT_TRUE(decoder.WaitForFrameAt(10.0, 10s)) << "a failed decoder has nothing to wait for";
  EXPECT_EQ(decoder.Current(), nullptr);
  EXPECT_TRUE(stream->Ended()) << "a sound voice waiting on it must end too";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[Error] ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(bad.name), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Files, VideoDecoderBadFileTest,
                         testing::Values(BadVideo{"missing.mp4", 0, ""},
                                         BadVideo{"empty.mp4", 1, ""},
                                         BadVideo{"text.mp4", 1, "just some words, not a video"},
                                         BadVideo{"noise.mp4", 1, media_test::Garbage(64 * 1024)},
                                         BadVideo{"cut.mp4", 2, ""}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace engine::media
