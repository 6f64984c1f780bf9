/*
 * Steps an AudioMixer by hand and checks when voices play, pause, loop and end, and what is heard
 * of them. The mixer keeps time for clip voices from the durations passed to Advance, so its
 * timing can be tested without any output. The later tests connect it to a real AudioRenderer
 * through RendererOutput and read the rendered samples. Rendering and advancing are separate:
 * asking for a level does not move the mixer's own time.
 */
#include "engine/media/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/media/AudioRenderer.h"
#include "engine/media/PcmFormat.h"

namespace engine::media {
namespace {

// Builds a clip of one repeated sample value, so the level heard is the same wherever playback
// stands. The length is given in frames, each holding kChannels samples.
std::shared_ptr<const AudioClip> Constant(std::int64_t frames, std::int16_t value = 1000) {
  return std::make_shared<const AudioClip>(
      "clip", std::vector<std::int16_t>(static_cast<std::size_t>(frames) * kChannels, value));
}

// Counts Advance steps until the voice stops playing.
int StepsUntilEnd(AudioMixer& mixer, VoiceId voice, double step, int limit = 10000) {
  // The count includes the step in which the voice ends. The limit keeps a voice that never ends
  // from hanging the test; -1 then fails the comparison.
  for (int steps = 1; steps <= limit; ++steps) {
    mixer.Advance(step);
    if (!mixer.IsPlaying(voice)) return steps;
  }
  return -1;
}

struct OneShot {
  std::int64_t frames;
  double step;
  bool muted;
  int steps;  // the step in which it stops playing
};

class AudioMixerOneShotTest : public testing::TestWithParam<OneShot> {};

TEST_P(AudioMixerOneShotTest, EndsInTheStepItsLengthIsReached) {
  const OneShot c = GetParam();
  AudioMixer mixer;
  const VoiceId voice = mixer.Play(Constant(c.frames), 1.0f, false, c.muted);
  ASSERT_TRUE(mixer.IsPlaying(voice));
  for (int step = 1; step < c.steps; ++step) {
    mixer.Advance(c.step);
    ASSERT_TRUE(mixer.IsPlaying(voice)) << "stopped early, at step " << step;
    // The time may be off by at most one sample frame, however many steps were added up.
    ASSERT_NEAR(mixer.Time(voice), step * c.step, 1.0 / kSampleRate);
  }
  mixer.Advance(c.step);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  // An ended voice is dropped by the same Advance, and its id then reads as time 0 rather than as
  // the clip's length.
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_EQ(mixer.Time(voice), 0.0);
}

// A step of 1/60 s is 735 frames, so 22050 frames take exactly 30 steps and one frame more takes
// 31. At 1/144 s a step is 306.25 frames and 72 of them make 22050, so the quarter frames must be
// carried over, not dropped. The float step shows that a small rounding error does not move the
// end.
INSTANTIATE_TEST_SUITE_P(
    Lengths, AudioMixerOneShotTest,
    testing::Values(OneShot{22050, 1.0 / 60, false, 30},   // half a second at 60 fps
                    OneShot{22050, 1.0 / 60, true, 30},    // muted keeps its timing
                    OneShot{22050, 1.0f / 60, false, 30},  // a float frame time
                    OneShot{22051, 1.0 / 60, false, 31}, OneShot{1, 1.0 / 60, false, 1},
                    OneShot{22050, 1.0 / 30, false, 15}, OneShot{22050, 1.0 / 50, false, 25},
                    OneShot{30870, 1.0 / 60, false, 42},
                    OneShot{22050, 1.0 / 144, false, 72}),  // 306.25 frames a step
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AudioMixerTest, PauseHoldsTheVoiceAndResumeGoesOnFromThere) {
  AudioMixer mixer;
  const VoiceId voice = mixer.Play(Constant(22050));
  for (int i = 0; i < 10; ++i) mixer.Advance(1.0 / 60);
  mixer.Pause(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_TRUE(mixer.IsPaused(voice));
  // 500 steps are over eight seconds, far more than the half-second clip, so time leaking through
  // the pause would end the voice.
  for (int i = 0; i < 500; ++i) mixer.Advance(1.0 / 60);
  EXPECT_NEAR(mixer.Time(voice), 10.0 / 60, 1e-9);
  mixer.Resume(voice);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_FALSE(mixer.IsPaused(voice));
  // 30 steps in all, less the 10 played before the pause.
  EXPECT_EQ(StepsUntilEnd(mixer, voice, 1.0 / 60), 20);
}

TEST(AudioMixerTest, LoopWrapsUntilLoopingIsTurnedOff) {
  AudioMixer mixer;
  const VoiceId voice = mixer.Play(Constant(4410), 1.0f, true);  // 0.1 s: six steps a lap
  for (int i = 0; i < 1000; ++i) mixer.Advance(1.0 / 60);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 1000 steps are 735000 frames, or 166 laps of 4410 and 2940 over. That leaves 1470 frames, the
  // two steps expected once looping is off.
  EXPECT_NEAR(mixer.Time(voice), (1000 * 735 % 4410) / 44100.0, 1e-9);  // 1000 steps: 4/6 lap
  mixer.SetLoop(voice, false);
  EXPECT_EQ(StepsUntilEnd(mixer, voice, 1.0 / 60), 2);
}

TEST(AudioMixerTest, StopAndMissingClipsNeverPlay) {
  AudioMixer mixer;
  // A null clip and one with no frames are both turned away with kNoVoice, an id that can be asked
  // about and is never playing.
  EXPECT_EQ(mixer.Play(nullptr), kNoVoice);
  EXPECT_EQ(mixer.Play(Constant(0)), kNoVoice);
  EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
  const VoiceId first = mixer.Play(Constant(44100));
  const VoiceId second = mixer.Play(Constant(44100));
  EXPECT_NE(first, second);
  mixer.Stop(first);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  mixer.Advance(1.0 / 60);
  EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(AudioMixerTest, StreamVoiceFollowsTheTimeItIsGivenAndEndsWithItsStream) {
  AudioMixer mixer;
  auto stream = std::make_shared<AudioStream>();
  stream->Write(0, std::vector<std::int16_t>(2 * 44100, 1));  // one second
  const VoiceId voice = mixer.PlayStream(stream);
  // Two seconds of steps, twice the length of the stream, yet its time stays at 0.
  for (int i = 0; i < 120; ++i) mixer.Advance(1.0 / 60);
  EXPECT_EQ(mixer.Time(voice), 0.0) << "the frame time must not move a stream";
  // 1.5 s lies beyond the one second written, so nothing is left in the buffer. The voice still
  // counts as playing because the stream has not been marked as ended.
  mixer.SetStreamTime(voice, 1.5);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "its sound may still be on its way";
  EXPECT_EQ(stream->BufferedFrames(), 0) << "sound behind the voice's time is dropped";
  stream->MarkEnded();
  // Ended and empty together finish the voice, and the answer changes without another Advance.
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

// The mixer drives a real renderer: what is heard follows what the game keeps.
class RendererOutput final : public AudioOutput {
 public:
  explicit RendererOutput(AudioRenderer& renderer) : renderer_(renderer) {}
  void Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain, bool loop) override {
    renderer_.Start(id, std::move(source), frame, gain, loop);
  }
  void Stop(VoiceId id) override { renderer_.Stop(id); }
  void SetPaused(VoiceId id, bool paused) override { renderer_.SetPaused(id, paused); }
  void SetGain(VoiceId id, float gain) override { renderer_.SetGain(id, gain); }
  void SetLoop(VoiceId id, bool loop) override { renderer_.SetLoop(id, loop); }
  void Sync(VoiceId id, std::int64_t frame) override { renderer_.Sync(id, frame); }
  std::string Name() const override { return "renderer"; }

 private:
  // Not owned. The renderer must outlive the mixer that holds this output, so the tests declare
  // the renderer first.
  AudioRenderer& renderer_;
};

// What is heard at the start of the next output buffer.
std::int16_t FirstSample(AudioRenderer& renderer) {
  // 735 stereo frames, one sixtieth of a second. Each call uses up that much of the sound in the
  // renderer.
  std::vector<std::int16_t> out(2 * 735);
  renderer.Render(out);
  return out[0];
}

TEST(AudioMixerTest, OutputHearsVolumeMutePauseAndEnd) {
  AudioRenderer renderer;
  AudioMixer mixer(std::make_unique<RendererOutput>(renderer));
  auto level = [&] { return FirstSample(renderer); };

  // Looping keeps the voice from running out while levels are taken. A sample of 8000 at volume
  // 0.5 is heard as 4000.
  const VoiceId voice = mixer.Play(Constant(22050, 8000), 0.5f, true);
  EXPECT_EQ(level(), 4000);
  mixer.SetMute(voice, true);
  EXPECT_EQ(level(), 0);
  mixer.SetMute(voice, false);
  mixer.SetVolume(voice, 1.0f);
  EXPECT_EQ(level(), 8000);
  mixer.Pause(voice);
  EXPECT_EQ(level(), 0);
  mixer.Resume(voice);
  mixer.SetLoop(voice, false);
  // The mixer has not been advanced until now, so the whole clip is still ahead: 30 steps of 735
  // frames reach its 22050. The renderer must then have been told to drop the voice too.
  for (int i = 0; i < 30; ++i) mixer.Advance(1.0 / 60);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(renderer.VoiceCount(), 0u);
  EXPECT_EQ(level(), 0);
}

TEST(AudioMixerTest, MasterMuteSilencesEveryVoiceButKeepsItsTime) {
  AudioRenderer renderer;
  AudioMixer mixer(std::make_unique<RendererOutput>(renderer));
  auto level = [&] { return FirstSample(renderer); };

  // Shorter than one step of 735 frames, so it ends in the first Advance even though it is muted.
  const VoiceId before = mixer.Play(Constant(600, 8000), 1.0f);
  mixer.SetMasterMute(true);
  EXPECT_EQ(level(), 0) << "a voice already sounding goes quiet";
  const VoiceId after = mixer.Play(Constant(22050, 6000), 1.0f, true);
  EXPECT_EQ(level(), 0) << "a voice started while muted starts quiet";
  EXPECT_EQ(StepsUntilEnd(mixer, before, 1.0 / 60), 1) << "muting does not hold a sound back";
  EXPECT_TRUE(mixer.IsPlaying(after));
  mixer.SetMasterMute(false);
  // Exactly 6000 shows that the looping voice is back at full level and that nothing of the ended
  // one is mixed in.
  EXPECT_EQ(level(), 6000);
  // The voice's own mute is set before the master mute goes on and off, so a master switch that
  // simply restored the volume would make it heard again.
  mixer.SetMute(after, true);
  mixer.SetMasterMute(true);
  mixer.SetMasterMute(false);
  EXPECT_EQ(level(), 0) << "unmuting all keeps a voice's own mute";
}

}  // namespace
}  // namespace engine::media
