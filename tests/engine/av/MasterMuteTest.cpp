/*
 * Checks the audio system's master mute against the gains that reach a RecordingOutput. No frame
 * is run in between, so each change of gain has to arrive within the call that causes it. The clip
 * of two seconds is written first, and voices are started on both sides of the switch.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/engine/AvFixture.h"

namespace {

class MasterMuteTest : public AvTest {};

// The player's sound-off switch silences every voice, sounding or started later, keeps each
// voice's own volume and mute for when it is switched back on, and outlasts a new output.
TEST_F(MasterMuteTest, SilencesEveryVoiceAndGivesEachItsOwnGainBack) {
  WriteWav("Sound/tone.wav", 2.0);
  auto* audio = E().GetSystem<engine::AudioSystem>();
  auto out = std::make_unique<RecordingOutput>();
  RecordingOutput* output = out.get();
  audio->SetOutput(std::move(out));

  auto* loud = Make("Loud")->AddComponent<engine::AudioSource>();
  loud->playOnAwake = false;
  loud->clip = engine::Asset<engine::AudioClip>("Sound/tone");
  loud->SetVolume(0.7f);
  loud->Play();
  // One voice is already sounding at this point; the muted source and the one-shot start only
  // afterwards, so both orders are covered.
  audio->SetMasterMute(true);
  auto* quiet = Make("Quiet")->AddComponent<engine::AudioSource>();
  quiet->playOnAwake = false;
  quiet->clip = engine::Asset<engine::AudioClip>("Sound/tone");
  quiet->SetMute(true);
  quiet->Play();
  audio->PlayOneShot("Sound/tone", 0.5f, 1);
  ASSERT_EQ(output->voices.size(), 3u);
  for (auto& [id, v] : output->voices) EXPECT_EQ(v.gain, 0.f);
  loud->SetVolume(0.9f);
  EXPECT_EQ(output->voices.begin()->second.gain, 0.f) << "a volume change stays silent";

  audio->SetMasterMute(false);
  std::vector<float> gains;
  for (auto& [id, v] : output->voices) gains.push_back(v.gain);
  // In order of start: the volume set during the silence, the source still muted by its own flag,
  // and the one-shot's 0.5.
  EXPECT_EQ(gains, (std::vector<float>{0.9f, 0.f, 0.5f}));

  audio->SetMasterMute(true);
  auto fresh = std::make_unique<RecordingOutput>();
  RecordingOutput* second = fresh.get();
  // The system now owns the new output, so the test reads through second from here on and no
  // longer through output.
  audio->SetOutput(std::move(fresh));
  EXPECT_TRUE(audio->masterMute());
  // The mute is system state, so a voice started on the new output must begin at gain 0 although
  // its source has volume 0.9.
  loud->Play();
  ASSERT_EQ(second->voices.size(), 1u);
  EXPECT_EQ(second->voices.begin()->second.gain, 0.f);
}

}  // namespace
