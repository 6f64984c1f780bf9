/*
 * Runs sound and video tests on a headless engine with its own resource folder and run trace, both
 * under one temporary base folder. The writers put raw bytes, a generated WAV tone or an ffmpeg
 * clip below the resource folder, and TraceLines reads back what the engine traced.
 */
#include "tests/support/engine/AvFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/GameObject.h"
#include "tests/support/TempPath.h"

void AvTest::SetUp() {
  const auto base = test_support::UniqueTempPath("pd-av-");
  resources = base / "resources";
  trace = base / "trace.jsonl";
  std::filesystem::create_directories(resources);
  auto config = engine::testing::Harness::DefaultConfig();
  config.resourceDir = resources.string();
  config.traceFile = trace.string();
  h = std::make_unique<engine::testing::Harness>(config);
}

void AvTest::TearDown() {
  h.reset();
  std::error_code ec;
  // The parent is the base folder, so the trace file goes together with the resources.
  std::filesystem::remove_all(resources.parent_path(), ec);
}

engine::GameObject* AvTest::Make(const std::string& name) {
  return E().CreateObject(name, nullptr);
}

std::filesystem::path AvTest::Resource(const std::string& relative) {
  auto p = resources / relative;
  std::filesystem::create_directories(p.parent_path());
  return p;
}

void AvTest::WriteBytes(const std::string& relative, const std::string& bytes) {
  std::ofstream(Resource(relative), std::ios::binary) << bytes;
}

void AvTest::WriteWav(const std::string& relative, double seconds) {
  const int rate = 44100;
  const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::ofstream out(Resource(relative), std::ios::binary);
  // Writes the low bytes of v, lowest first, as RIFF requires whatever the byte order of the host.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // Two channels of two bytes make 4 bytes a frame: one second is 44100 frames and 176400 data
  // bytes, and the RIFF size field then holds 176436.
  const uint32_t data = frames * 4;
  out.write("RIFF", 4);
  put(36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(rate, 4);
  put(rate * 4, 4);
  put(4, 2);
  put(16, 2);
  out.write("data", 4);
  put(data, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    put(static_cast<uint16_t>(s), 2);
    put(static_cast<uint16_t>(s), 2);
  }
}

bool AvTest::HaveFfmpeg() {
  return std::system("ffmpeg -version > /dev/null 2>&1") == 0;
}

bool AvTest::MakeVideo(const std::string& relative, double seconds, int width, int height,
                       const std::string& picture) {
  std::ostringstream cmd;
  // The first filter option follows "=" and later ones ":", so "testsrc" becomes
  // "testsrc=size=64x36" while "color=c=red" becomes "color=c=red:size=64x36".
  const char* sep = picture.find('=') == std::string::npos ? "=" : ":";
  cmd << "ffmpeg -nostdin -hide_banner -v error -y -f lavfi -i " << picture << sep
      << "size=" << width << "x" << height << ":rate=30:duration=" << seconds
      << " -f lavfi -i sine=frequency=440:duration=" << seconds
      << " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" << Resource(relative).string()
      << "'";
  return std::system(cmd.str().c_str()) == 0;
}

std::vector<std::string> AvTest::TraceLines(const std::string& ev) {
  std::vector<std::string> out;
  std::ifstream in(trace);
  // The match is on plain text, so it relies on the trace having no space after the colon.
  for (std::string line; std::getline(in, line);)
    if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(line);
  return out;
}
