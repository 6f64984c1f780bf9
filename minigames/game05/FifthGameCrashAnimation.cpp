/*
 * Answers the end of the crash animation by showing the stamp and playing a randomly drawn sound.
 */
#include "minigames/game05/FifthGameCrashAnimation.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "minigames/frame/FrameSound.h"

PD_COMPONENT(FifthGameCrashAnimation);

void FifthGameCrashAnimation::OnAnimation_End() {
  if (auto* stamp = stampObject.get(); stamp && !stamp->activeSelf()) stamp->SetActive(true);
  const int i = engine::Random::RangeInclusive(0, 2);
  // The draw is 0 to 2 whatever the list's length, so with two clips a draw of 2 stays silent.
  if (i < static_cast<int>(rightAudioClip.size()))
    FrameSound::Play(rightAudioClip[static_cast<size_t>(i)]);
}
