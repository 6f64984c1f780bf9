#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace media_test {

// A fresh folder for one test's files, removed with it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the media code logs while it lives (media code logs through engine/media/MediaLog.h).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Ends the capture; the lines logged since it began.
  std::vector<std::string> Lines();

 private:
  size_t start_ = 0;
  bool capturing_ = true;
  std::vector<std::string> lines_;
};

// A PCM WAV file. `samples` are interleaved, written as 8-bit unsigned when bits is 8.
void WriteWav(const std::filesystem::path& path, int channels, int rate, int bits,
              std::span<const std::int16_t> samples);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Bytes no container format claims, the same every run.
std::string Garbage(std::size_t size);

// `amplitude * sin` at `frequency`, the same value on every channel.
std::vector<std::int16_t> Tone(double frequency, double seconds, int rate, int channels,
                               double amplitude = 12000);

bool HaveFfmpeg();
// Runs the ffmpeg command line with `arguments`; true when it succeeded.
bool Ffmpeg(const std::string& arguments);
// A clip whose frame k is a flat grey of luma 16 + 3k, so a picture tells which frame it is;
// with a 440 Hz tone when `sound`. `fastStart` puts the index first (a cut file still opens).
bool MakeVideo(const std::filesystem::path& path, int width, int height, double seconds, int fps,
               bool sound, bool fastStart = false);
// The frame number a picture of MakeVideo shows, read from its centre pixel.
int FrameNumberOf(std::span<const std::uint8_t> rgba, int width, int height);

// Frequency of one channel of interleaved stereo, counted from rising zero crossings.
double Frequency(std::span<const std::int16_t> stereo, int channel, int rate);
double Rms(std::span<const std::int16_t> samples);

}  // namespace media_test
