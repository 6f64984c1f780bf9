/*
 * Checks when sounds start, pause, loop and end by stepping frames of 1/60 s against a clip of
 * half a second, so that 30 frames are exactly one play. SetUp swaps in a RecordingOutput, which
 * takes down the voices and gains it is given, and the tests compare that record with what the
 * sources say of themselves. Position and end follow real time, not the game's time scale.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/PlaySound.h"
#include "tests/support/engine/AvFixture.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioSourceTest : public AvTest {
 protected:
  // The base SetUp comes first because the engine has to be running before its audio system can be
  // reached. The audio system takes ownership of the output; the raw pointer kept here is only for
  // reading and holds as long as that output is in place.
  void SetUp() override {
    AvTest::SetUp();
    auto out = std::make_unique<RecordingOutput>();
    output = out.get();
    E().GetSystem<engine::AudioSystem>()->SetOutput(std::move(out));
    WriteWav("Sound/half.wav", 0.5);
  }
  // Clip paths carry no extension: "Sound/half" finds the Sound/half.wav written in SetUp.
  // Play-on-awake is switched off and the tests call Play themselves.
  AudioSource* Source(const std::string& name, const std::string& clip = "Sound/half") {
    auto* s = Make(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = engine::Asset<AudioClip>(clip);
    return s;
  }
  RecordingOutput* output = nullptr;
};

TEST_F(AudioSourceTest, OneShotEndsOnTheFrameItsLengthIsReached) {
  AudioSource* s = Source("Stamp");
  ASSERT_NEAR(s->clip->length(), 0.5, 1e-6);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(15);
  EXPECT_NEAR(s->time(), 0.25, 1e-4);
  Frames(14);
  EXPECT_TRUE(s->isPlaying()) << "29 frames of 1/60 s are short of half a second";
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  // A source that ran out is back at the start, not left standing at 0.5.
  EXPECT_EQ(s->time(), 0);

  // The same with the time scale at 0: sound runs on real time.
  engine::Time::SetTimeScale(0);
  s->Play();
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
  engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResumes) {
  AudioSource* s = Source("Voice");
  s->Play();
  Frames(15);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Two seconds, four times the clip's length: a source that ran on while paused would long have
  // ended.
  Frames(120);
  EXPECT_NEAR(s->time(), 0.25, 1e-4);
  s->UnPause();
  // 15 frames before the pause and 14 after it make 29, one short of the end; the next frame
  // finishes the clip.
  Frames(14);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());

  // Play on a paused source carries on; on a stopped one it starts again.
  s->Play();
  Frames(6);
  s->Pause();
  s->Play();
  // The 6 frames before the pause are 0.1 s. A restart would read 0 here, as it does after Stop
  // below.
  EXPECT_NEAR(s->time(), 0.1, 1e-4);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  s->Play();
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutChangingTiming) {
  AudioSource* loud = Source("Loud");
  AudioSource* muted = Source("Muted");
  loud->SetVolume(0.8f);
  muted->SetVolume(0.8f);
  muted->SetMute(true);
  loud->Play();
  muted->Play();
  ASSERT_EQ(output->voices.size(), 2u);
  // The voices are kept by id and the loud source was started first, so begin() is its voice and
  // the next one belongs to the muted source.
  EXPECT_FLOAT_EQ(output->voices.begin()->second.gain, 0.8f);
  EXPECT_FLOAT_EQ(std::next(output->voices.begin())->second.gain, 0.f);
  Frames(29);
  EXPECT_TRUE(loud->isPlaying());
  EXPECT_TRUE(muted->isPlaying()) << "a muted sound still plays, silently";
  loud->SetMute(true);
  // No frame has run since SetMute, so the gain of a sounding voice has to change within the call.
  EXPECT_FLOAT_EQ(output->voices.begin()->second.gain, 0.f);
  loud->SetMute(false);
  EXPECT_FLOAT_EQ(output->voices.begin()->second.gain, 0.8f);
  Frames(1);
  EXPECT_FALSE(loud->isPlaying());
  EXPECT_FALSE(muted->isPlaying());
  EXPECT_TRUE(muted->mute()) << "the flag stays for the next play";
}

TEST_F(AudioSourceTest, LoopingPlaysOnUntilStopped) {
  AudioSource* bgm = Source("Bgm");
  bgm->SetLoop(true);
  bgm->Play();
  Frames(130);
  EXPECT_TRUE(bgm->isPlaying());
  // 130 frames are 2.167 s; four full laps take 2.0 s of that, which leaves 0.167 s.
  EXPECT_NEAR(bgm->time(), 130.0 / 60 - 4 * 0.5, 1e-3) << "within the fifth lap";
  bgm->SetLoop(false);
  // About 20 frames of the current lap remain, so 30 are enough to see it end and not begin again.
  Frames(30);
  EXPECT_FALSE(bgm->isPlaying()) << "the lap under way is the last";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
  engine::GameObject* g = Make("Music");
  // Hidden first, so the component does not wake when it is added and can get its clip before
  // play-on-awake takes effect.
  g->SetActive(false);
  auto* s = g->AddComponent<AudioSource>();
  s->clip = engine::Asset<AudioClip>("Sound/half");
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(5);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0) << "enabled again, it starts from the beginning";
}

TEST_F(AudioSourceTest, PausingEverySourceOfTheLoadedScenesAndPlayingThemAgain) {
  AudioSource* a = Source("A");
  AudioSource* b = Source("B");
  AudioSource* idle = Source("Idle");
  a->Play();
  Frames(6);
  b->Play();
  Frames(6);
  auto all = E().FindObjectsOfType<AudioSource>();
  ASSERT_EQ(all.size(), 3u);
  for (auto* s : all) s->Pause();
  // One second is longer than the clip, so a source that had missed its Pause would have ended by
  // now.
  Frames(60);
  EXPECT_NEAR(a->time(), 0.2, 1e-4);
  EXPECT_NEAR(b->time(), 0.1, 1e-4);
  for (auto* s : all) s->Play();
  EXPECT_NEAR(a->time(), 0.2, 1e-4) << "resumed, not restarted";
  EXPECT_TRUE(idle->isPlaying()) << "told to play, the idle one starts";
}

TEST_F(AudioSourceTest, EachPlayIsTracedWithItsClipAndTheUiPlaySoundIsHeard) {
  AudioSource* s = Source("Stamp");
  s->Play();
  Frames(1);
  s->Play();
  E().GetSystem<engine::AudioSystem>()->PlayOneShot(*s->clip.Get());
  engine::PlaySound::Play("Sound/half");
  // Starts are counted over the whole test: two from the source, one from PlayOneShot and one from
  // PlaySound. The source's second Play replaces its first voice, so only three are left on the
  // mixer.
  EXPECT_EQ(output->starts, 4);
  auto& mixer = E().GetSystem<engine::AudioSystem>()->mixer();
  EXPECT_EQ(mixer.VoiceCount(), 3u) << "the source's voice and the two one-shots";
  Frames(30);
  EXPECT_EQ(mixer.VoiceCount(), 0u) << "one-shots end by themselves";
  auto lines = TraceLines("sound");
  ASSERT_EQ(lines.size(), 4u);
  for (auto& l : lines) EXPECT_NE(l.find("\"clip\":\"half\""), std::string::npos) << l;
}

TEST_F(AudioSourceTest, MissingOrUnreadableClipIsToldOnceAndPlaysNothing) {
  // It opens with the letters of a WAVE header, so the file is found and fails only when its
  // contents are read.
  WriteBytes("Sound/broken.wav", "RIFF....this is not a wave file at all");
  struct Case {
    const char* path;
  };
  for (const Case c : {Case{"Sound/missing"}, Case{"Sound/broken"}}) {
    engine::Log::ClearEntries();
    AudioSource* x = Source("X", c.path);
    AudioSource* y = Source("Y", c.path);
    x->Play();
    y->Play();
    Frames(1);
    EXPECT_FALSE(x->isPlaying()) << c.path;
    EXPECT_FALSE(y->isPlaying()) << c.path;
    // Two sources ask for the same bad clip, yet the log names it once. Clearing the log at the
    // top of the loop keeps the two cases apart.
    EXPECT_EQ(engine::Log::Count(c.path), 1) << c.path;
  }
  EXPECT_TRUE(TraceLines("sound").empty()) << "nothing played, nothing traced";
}

}  // namespace
