/*
 * Checks a buffer of stereo PCM in which writer and reader both address frames by absolute
 * position. Read fills positions that hold nothing with zeros, and DiscardBefore moves the lower
 * edge, which makes room and also turns away later writes behind it. WaitForRoom blocks until
 * there is room or its time runs out.
 */
#include "engine/media/AudioStream.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace engine::media {
namespace {

std::vector<std::int16_t> Frames(std::initializer_list<std::int16_t> left) {
  std::vector<std::int16_t> stereo;
  for (const std::int16_t value : left) {
    stereo.push_back(value);
    stereo.push_back(value);
  }
  return stereo;
}

std::vector<std::int16_t> LeftOf(const AudioStream& stream, std::int64_t from, std::size_t frames) {
  std::vector<std::int16_t> stereo(frames * 2);
  stream.Read(from, stereo);
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < frames; ++i) left.push_back(stereo[i * 2]);
  return left;
}

TEST(AudioStreamTest, PlacesWritesByPositionFillingGapsAndDroppingOverlaps) {
  AudioStream stream;
  stream.Write(-2, Frames({1, 2, 3, 4}));  // a soundtrack may start before the picture
  stream.Write(4, Frames({5, 6}));         // two frames missing
  stream.Write(5, Frames({9, 7}));         // its first frame was already there
  // The last write puts 7 on frame 6, and the end is one past it. Frame -1 was written as 2 but
  // reads as 0, because nothing before frame 0 is kept.
  EXPECT_EQ(stream.EndFrame(), 7);
  EXPECT_EQ(LeftOf(stream, -1, 9), (std::vector<std::int16_t>{0, 3, 4, 0, 0, 5, 6, 7, 0}));
}

TEST(AudioStreamTest, DiscardingDropsWhatLiesBehindAndLaterWritesThere) {
  AudioStream stream;
  stream.Write(0, Frames({1, 2, 3, 4}));
  stream.DiscardBefore(2);
  EXPECT_EQ(stream.BufferedFrames(), 2);
  EXPECT_EQ(LeftOf(stream, 0, 4), (std::vector<std::int16_t>{0, 0, 3, 4}));
  stream.DiscardBefore(10);  // the clock ran ahead of the decoder
  stream.Write(8, Frames({8, 9, 10, 11}));
  // Frames 8 and 9 fall behind the edge at 10 and are dropped, while 10 and 11 stay.
  EXPECT_EQ(LeftOf(stream, 9, 3), (std::vector<std::int16_t>{0, 10, 11}));
}

TEST(AudioStreamTest, WaitForRoomWakesWhenTheReaderDiscards) {
  AudioStream stream;
  stream.Write(0, std::vector<std::int16_t>(2000, 1));  // 1000 frames
  EXPECT_FALSE(stream.WaitForRoom(500, std::chrono::milliseconds(10)));
  auto waiter = std::async(std::launch::async,
                           [&] { return stream.WaitForRoom(500, std::chrono::seconds(30)); });
  // Gives the waiter time to block, so that the discard has to wake it. It leaves 200 frames,
  // under the 500 passed in.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stream.DiscardBefore(800);
  ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(waiter.get());
}

}  // namespace
}  // namespace engine::media
