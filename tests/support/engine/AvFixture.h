#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/media/AudioOutput.h"
#include "engine/testing/Harness.h"

// An output that hears nothing but remembers what the mixer told it, voice by voice.
class RecordingOutput : public engine::media::AudioOutput {
 public:
  struct Voice {
    float gain = 0;
    bool loop = false;
    bool paused = false;
    bool stopped = false;
  };
  std::map<engine::media::VoiceId, Voice> voices;
  int starts = 0;

  void Start(engine::media::VoiceId id, engine::media::VoiceSource, std::int64_t, float gain,
             bool loop) override {
    ++starts;
    voices[id] = {gain, loop, false, false};
  }
  void Stop(engine::media::VoiceId id) override { voices[id].stopped = true; }
  void SetPaused(engine::media::VoiceId id, bool p) override { voices[id].paused = p; }
  void SetGain(engine::media::VoiceId id, float g) override { voices[id].gain = g; }
  void SetLoop(engine::media::VoiceId id, bool l) override { voices[id].loop = l; }
  void Sync(engine::media::VoiceId, std::int64_t) override {}
  std::string Name() const override { return "recording"; }
};

// A headless engine over a resource folder of its own, with a run trace, for sound and video.
class AvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& E() { return h->engine(); }
  void Frames(int n) { h->RunFrames(n); }
  engine::GameObject* Make(const std::string& name);
  // A file below the resource folder.
  std::filesystem::path Resource(const std::string& relative);
  void WriteBytes(const std::string& relative, const std::string& bytes);
  // A mono-free stereo tone of `seconds` as a 16-bit WAV file.
  void WriteWav(const std::string& relative, double seconds);
  static bool HaveFfmpeg();
  // A clip of `seconds` at 30 frames a second, with a tone, made with the ffmpeg command.
  bool MakeVideo(const std::string& relative, double seconds, int width = 64, int height = 36,
                 const std::string& picture = "testsrc");
  // The trace lines of one event kind written so far.
  std::vector<std::string> TraceLines(const std::string& ev);

  std::filesystem::path resources;
  std::filesystem::path trace;
  std::unique_ptr<engine::testing::Harness> h;
};
