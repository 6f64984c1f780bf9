/*
 * Makes and measures media for tests. Tone produces samples that WriteWav stores, and Frequency
 * and Rms measure samples numerically, so a decoder's output can be compared with what went in.
 * MakeVideo encodes each frame's number as its brightness, and FrameNumberOf turns a decoded
 * picture back into that number. ScratchDir holds the files, and LogCapture collects the log lines
 * of a stretch of a test.
 */
#include "tests/support/engine/MediaTestFiles.h"

#include "engine/Log.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

namespace media_test {

// The process id separates test runs going on at once, and the counter separates folders within
// one process.
ScratchDir::ScratchDir() {
  static int counter = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("pd_media_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Process ids get reused, so a folder left by an earlier run is emptied first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

LogCapture::LogCapture() : start_(engine::Log::Entries().size()) {}

LogCapture::~LogCapture() {
  Lines();
}

// The first call copies what was logged since construction and ends the capture; later calls
// return the same lines, without anything logged in between.
std::vector<std::string> LogCapture::Lines() {
  if (capturing_) {
    capturing_ = false;
    auto entries = engine::Log::Entries();
    for (size_t i = start_; i < entries.size(); ++i) lines_.push_back(entries[i].text);
  }
  return lines_;
}

namespace {
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

void WriteWav(const std::filesystem::path& path, int channels, int rate, int bits,
              std::span<const std::int16_t> samples) {
  const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(bits / 8);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate * channels) * bytesPerSample, 4);
  Put(out, static_cast<std::uint32_t>(channels) * bytesPerSample, 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  // WAV keeps 8-bit samples unsigned around 128, so -32768 becomes 0, 0 becomes 128 and 32767
  // becomes 255. Wider samples stay signed.
  for (const std::int16_t sample : samples) {
    if (bits == 8)
      Put(out, static_cast<std::uint32_t>((sample >> 8) + 128), 1);
    else
      Put(out, static_cast<std::uint16_t>(sample), 2);
  }
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Garbage(std::size_t size) {
  // The fixed seed yields the same bytes in every run, so a failure can be repeated.
  std::mt19937 generator(1234);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::vector<std::int16_t> Tone(double frequency, double seconds, int rate, int channels,
                               double amplitude) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate)));
    // Channels are interleaved and carry the same value.
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

bool HaveFfmpeg() {
  return std::system("ffmpeg -version > /dev/null 2>&1") == 0;
}

bool Ffmpeg(const std::string& arguments) {
  return std::system(("ffmpeg -nostdin -hide_banner -v error -y " + arguments).c_str()) == 0;
}

bool MakeVideo(const std::filesystem::path& path, int width, int height, double seconds, int fps,
               bool sound, bool fastStart) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // Frame N gets luma 16 + 3 * N, so frame 10 is 46. Limited-range white is 235, which leaves
  // frames 0 to 73 distinguishable.
  std::string arguments = "-f lavfi -i \"color=c=black:s=" + size + ":r=" + std::to_string(fps) +
                          ":d=" + std::to_string(seconds) +
                          ",format=yuv420p,geq=lum='16+3*N':cb=128:cr=128\" ";
  if (sound)
    arguments +=
        "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds) +
        "\" -c:a aac -b:a 96k ";
  // With -qp 0 x264 encodes losslessly, which keeps the brightness steps exact.
  arguments += "-c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv420p ";
  // This moves the index to the front of the file, ahead of the media data.
  if (fastStart) arguments += "-movflags +faststart ";
  arguments += "\"" + path.string() + "\"";
  return Ffmpeg(arguments);
}

// Reads the green byte of the centre pixel, as the picture is grey. Frame 10 has luma 46 and
// decodes to about 35; 35 * 219 / 255 is 30.06, and a third of that rounds to 10. Rounding absorbs
// small conversion errors.
int FrameNumberOf(std::span<const std::uint8_t> rgba, int width, int height) {
  const std::size_t centre = (static_cast<std::size_t>(height / 2) * width + width / 2) * 4;
  // Limited-range luma back from full-range RGB: grey = (luma - 16) * 255 / 219.
  const double luma = rgba[centre + 1] * 219.0 / 255.0 + 16.0;
  return static_cast<int>(std::lround((luma - 16.0) / 3.0));
}

// Counts rises from below zero in one channel and divides by the duration. A start at zero is no
// rise, so one second of a 440 Hz tone at amplitude 8000 gives 439; comparisons need some
// tolerance.
double Frequency(std::span<const std::int16_t> stereo, int channel, int rate) {
  int crossings = 0;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 1; i < frames; ++i)
    if (stereo[(i - 1) * 2 + channel] < 0 && stereo[i * 2 + channel] >= 0) ++crossings;
  return frames ? crossings * static_cast<double>(rate) / frames : 0.0;
}

double Rms(std::span<const std::int16_t> samples) {
  double sum = 0;
  for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

}  // namespace media_test
