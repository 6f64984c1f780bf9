/*
 * Drives the sound manager frame by frame with an output that records voices instead of playing
 * them. An effect takes a source from an idle queue, or a new one if the queue is empty, and the
 * source goes back when the sound ends; music is kept in a list of its own until it is stopped.
 * The tests read these containers, the mixer's voice count and the recorded gains. The sounds are
 * generated files of known length and 60 frames make one second, so the frame counts in the tests
 * stand for exact moments within a sound.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "framework/native/QmResourceLoader.h"
#include "framework/sound/QmSoundManager.h"
#include "tests/support/TempPath.h"
#include "tests/support/engine/AvFixture.h"

using engine::AudioSource;

namespace {

// A caller that waits for a sound, as a scene's routine does.
class SoundWaiter : public engine::Component {
 public:
  bool done = false;
  void Wait(const std::string& path) { StartRoutine(Run(path)); }

 private:
  // The path is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference would point at the caller's string, which may be gone by the time the routine
  // resumes.
  engine::Routine Run(std::string path) {
    co_await QmSoundManager::Instance()->PlaySoundASync(path);
    done = true;
  }
};

class SoundManagerTest : public AvTest {
 protected:
  void SetUp() override {
    AvTest::SetUp();
    UseRecordingOutput();
    WriteWav("Sound/Common/mover.wav", 0.5);
    WriteWav("Sound/Music/menu.wav", 2.0);
    WriteWav("Sound/Music/game.wav", 2.0);
    sm = QmSoundManager::Instance();
  }
  // The audio system owns the new output, and the raw pointer is kept only for reading. It is
  // valid no longer than that system, so a test that builds a new harness must call this again.
  void UseRecordingOutput() {
    auto out = std::make_unique<RecordingOutput>();
    output = out.get();
    E().GetSystem<engine::AudioSystem>()->SetOutput(std::move(out));
  }
  // Counts effect and music sources alike, idle ones included, since they all sit on the one sound
  // object.
  std::vector<AudioSource*> Sources() const {
    return QmSoundManager::soundObj->GetComponents<AudioSource>();
  }
  // The gain the output was last given for each voice, oldest voice first.
  std::vector<float> Gains() const {
    std::vector<float> g;
    for (auto& [id, v] : output->voices)
      if (!v.stopped) g.push_back(v.gain);
    return g;
  }
  engine::media::AudioMixer& Mixer() { return E().GetSystem<engine::AudioSystem>()->mixer(); }

  QmSoundManager* sm = nullptr;
  RecordingOutput* output = nullptr;
};

TEST_F(SoundManagerTest, EffectsShareAPoolOfSourcesThatReturnWhenTheyEnd) {
  sm->PlaySound("Sound/Common/mover", 0.8f);
  sm->PlaySound("Sound/Common/mover");
  EXPECT_EQ(Sources().size(), 2u) << "two effects of one frame need two sources";
  EXPECT_EQ(Mixer().VoiceCount(), 2u);
  EXPECT_TRUE(sm->audiosPool.empty()) << "a sounding effect is in no queue";
  // Both plays share one loaded clip, remembered by its path.
  EXPECT_EQ(sm->memorizedClip.size(), 1u);

  // The effect lasts 0.5 seconds, which is 30 frames: after 29 both still sound, after 31 both are
  // back in the queue.
  Frames(29);
  EXPECT_EQ(sm->playingCount(), 2u);
  Frames(2);
  ASSERT_EQ(sm->audiosPool.size(), 2u);
  for (const auto& s : sm->audiosPool) {
    // A returned source is switched off and lets go of its clip, so it holds nothing while it
    // waits.
    EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(s->clip.Get());
  }

  sm->PlaySound("Sound/Common/mover");
  sm->PlaySound("Sound/Common/mover");
  EXPECT_EQ(Sources().size(), 2u) << "idle sources are reused, none made";
  EXPECT_EQ(Mixer().VoiceCount(), 2u);
  sm->PlaySound("Sound/Common/mover");
  EXPECT_EQ(Sources().size(), 3u);
}

TEST_F(SoundManagerTest, AMissingPathIsLookedUpOnceLoggedAndSilent) {
  const std::string line = QmResourceLoader::MissingLine("Sound/none");
  sm->PlaySound("Sound/none");
  sm->PlaySound("Sound/none");
  // A failed load is remembered like a good one, so the second play does not search or log again.
  EXPECT_EQ(engine::Log::Count(line), 1);
  EXPECT_EQ(Mixer().VoiceCount(), 0u);
  // Nothing to play ends at once: the second effect already finds the first's source idle.
  EXPECT_EQ(sm->audiosPool.size(), 1u);
  EXPECT_EQ(Sources().size(), 1u);

  sm->UnLoadSound("Sound/none");
  sm->PlaySound("Sound/none");
  EXPECT_EQ(engine::Log::Count(line), 2) << "forgotten paths are loaded again";
}

TEST_F(SoundManagerTest, PlaySoundASyncEndsWhenTheSoundHasEnded) {
  auto* waiter = Make("Waiter")->AddComponent<SoundWaiter>();
  waiter->Wait("Sound/Common/mover");
  Frames(29);
  EXPECT_FALSE(waiter->done);
  // 29 + 3 = 32 frames, two more than the sound lasts, which leaves room for the end to be noticed
  // and the waiting routine to be resumed.
  Frames(3);
  EXPECT_TRUE(waiter->done);
}

TEST_F(SoundManagerTest, MusicLoopsStacksAndStops) {
  EXPECT_EQ(sm->GetNameBGM(), "");
  sm->PlayBGM("Sound/Music/menu");
  sm->PlayBGM("Sound/Music/game");
  ASSERT_EQ(sm->audioBGMPool.size(), 2u);
  // The name is that of the oldest music, even though "game" was started later.
  EXPECT_EQ(sm->GetNameBGM(), "menu");
  // 300 frames are 5 seconds, two and a half times the length of the 2-second files, so both must
  // have started over.
  Frames(300);
  EXPECT_TRUE(sm->audioBGMPool[0]->isPlaying()) << "music loops";
  EXPECT_TRUE(sm->audioBGMPool[1]->isPlaying());

  sm->PauseBGM();
  EXPECT_TRUE(sm->audioBGMPool[0]->isPaused());
  EXPECT_TRUE(sm->audioBGMPool[1]->isPlaying()) << "only the oldest music pauses";
  sm->ResumeBGM();
  EXPECT_TRUE(sm->audioBGMPool[0]->isPlaying());

  sm->StopBGM();
  EXPECT_TRUE(sm->audioBGMPool.empty());
  EXPECT_EQ(Mixer().VoiceCount(), 0u);
  EXPECT_EQ(sm->GetNameBGM(), "");
  // The voices stop at once, but a frame is allowed before the source components must be gone as
  // well.
  Frames(1);
  EXPECT_TRUE(Sources().empty());
}

TEST_F(SoundManagerTest, PlayMusicKeepsOneMusicPlaying) {
  sm->PlayMusic("Sound/Music/menu");
  Frames(10);
  sm->PlayMusic("Sound/Music/menu");
  ASSERT_EQ(sm->audioBGMPool.size(), 1u);
  // Ten frames are about 0.17 seconds. A restart would have put the position back to zero, so more
  // than 0.1 shows that the first play goes on.
  EXPECT_GT(sm->audioBGMPool[0]->time(), 0.1) << "the same music goes on, not restarted";
  sm->PlayMusic("Sound/Music/game");
  ASSERT_EQ(sm->audioBGMPool.size(), 1u);
  EXPECT_EQ(sm->GetNameBGM(), "game");
  EXPECT_EQ(Mixer().VoiceCount(), 1u);
  sm->StopMusic();
  EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

TEST_F(SoundManagerTest, AnEffectFadedInFadesTheMusicOutOverOneSecond) {
  sm->PlayBGM("Sound/Music/menu");
  // A Ref turns false when its source is destroyed, so the music can still be asked about after
  // the manager has let go of it. A raw pointer would dangle.
  engine::Ref<AudioSource> music(sm->audioBGMPool.front().get());
  // The music leaves its list at once though it is still heard fading. The new sound is found in
  // the effects queue while it plays, unlike a plain effect, which is in no queue until it ends.
  sm->PlayFadeIO("Sound/Music/game", false);
  EXPECT_TRUE(sm->audioBGMPool.empty());
  ASSERT_EQ(sm->audiosPool.size(), 1u);
  engine::Ref<AudioSource> next(sm->audiosPool.front().get());
  EXPECT_FALSE(next->loop());

  Frames(30);
  // 30 frames are half of the one-second fade, so both volumes are near 0.5. One frame moves a
  // volume by 1/60, about 0.017, which the tolerance covers.
  EXPECT_NEAR(music->volume(), 0.5, 0.02);
  EXPECT_NEAR(next->volume(), 0.5, 0.02);
  Frames(31);
  EXPECT_FALSE(music) << "the faded-out music is gone after one second";
  EXPECT_GT(next->volume(), 0.98f);
  EXPECT_LE(next->volume(), 1.0f);
  EXPECT_TRUE(next->isPlaying());
}

TEST_F(SoundManagerTest, MuteAllSoundMutesQueuedSourcesButNotNewOnes) {
  sm->PlaySound("Sound/Common/mover");
  // The effect has to end first, because muting reaches only sources that are in the queue.
  Frames(32);
  ASSERT_EQ(sm->audiosPool.size(), 1u);
  sm->MuteAllSound(true);
  // Emptying the record leaves just the two voices that follow to be compared.
  output->voices.clear();
  sm->PlaySound("Sound/Common/mover");  // the idle, muted source
  sm->PlaySound("Sound/Common/mover");  // a new one
  EXPECT_EQ(Gains(), (std::vector<float>{0.f, 1.f}));
}

TEST_F(SoundManagerTest, TheSoundSwitchSilencesEverySoundAndIsKeptForTheNextStart) {
  const auto data = test_support::UniqueTempPath("pd-sound-data-");
  auto StartWith = [&] {
    // The old game must be gone before the new one is built. Assigning to h alone would build the
    // new harness while the old one is still alive and using the same data directory.
    h.reset();
    auto config = engine::testing::Harness::DefaultConfig();
    config.resourceDir = resources.string();
    config.dataDir = data.string();
    h = std::make_unique<engine::testing::Harness>(config);
    // The output and the manager belonged to the old game, so both pointers have to be taken anew
    // after each start.
    UseRecordingOutput();
    sm = QmSoundManager::Instance();
  };
  StartWith();
  EXPECT_FALSE(sm->IsMute());
  sm->PlayBGM("Sound/Music/menu");
  sm->PlaySound("Sound/Common/mover");
  sm->Mute(true);
  E().GetSystem<engine::AudioSystem>()->PlayOneShot("Sound/Common/mover", 1, 1);
  sm->PlaySound("Sound/Common/mover");
  // The four voices are the music, the effect before the switch, the one-shot that bypasses the
  // manager, and the effect after the switch.
  EXPECT_EQ(Gains(), (std::vector<float>(4, 0.f))) << "music, effects and UI sounds";

  StartWith();
  EXPECT_TRUE(sm->IsMute());
  sm->PlaySound("Sound/Common/mover");
  EXPECT_EQ(Gains(), (std::vector<float>{0.f}));
  sm->Mute(false);
  // Unmuting reaches the voice that is already sounding, without a new play.
  EXPECT_EQ(Gains(), (std::vector<float>{1.f}));
  EXPECT_EQ(engine::Prefs::GetInt(QmSoundManager::kMuteKey, -1), 0);
  h.reset();
  std::filesystem::remove_all(data);
}

TEST_F(SoundManagerTest, PauseHoldsMusicAndEffectsUntilResume) {
  sm->PlayMusic("Sound/Music/menu");
  sm->PlaySound("Sound/Common/mover");
  // Six of the effect's 30 frames are used up here. The 120 paused frames must not count, so 23
  // more make 29 and it still plays, and another 3 make 32 and it has ended.
  Frames(6);
  sm->Pause();
  Frames(120);
  EXPECT_EQ(sm->playingCount(), 1u) << "a paused effect is not given back";
  EXPECT_TRUE(sm->audiosPool.empty());
  sm->Resume();
  Frames(23);
  EXPECT_EQ(sm->playingCount(), 1u);
  Frames(3);
  EXPECT_EQ(sm->playingCount(), 0u);
  EXPECT_TRUE(sm->audioBGMPool.front()->isPlaying());
}

TEST_F(SoundManagerTest, StopAllSoundLeavesSoundingEffectsToTheirEnd) {
  sm->PlaySound("Sound/Common/mover");
  Frames(32);
  sm->PlayBGM("Sound/Music/menu");
  sm->PlaySound("Sound/Common/mover");  // reuses the idle source
  sm->PlaySound("Sound/Common/mover");
  Frames(2);
  sm->StopAllSound();
  // Only the music is cut off. The two effects are out of the queue while they sound, so they play
  // on and return to it after their 30 frames.
  EXPECT_EQ(Mixer().VoiceCount(), 2u);
  Frames(30);
  EXPECT_EQ(sm->audiosPool.size(), 2u);
  EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

}  // namespace
