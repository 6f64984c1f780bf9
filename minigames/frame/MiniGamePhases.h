#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Routine.h"

// The two phases every mini-game ends with, one routine each for the managers' state routines.
class MiniGamePhases {
 public:
  // Arrests open; each frame, once `total` right picks are counted, `won` runs (it requests the
  // reward state) and arrests close. Ends at the first frame a new state was requested.
  static engine::Routine Select(int total, const bool& isNewState, std::function<void()> won);
  // One second, badge `number`; three seconds, its stamp; one second, Next to `nextScene`.
  // Then it waits, checking about once a second, until the scene is left.
  static engine::Routine Reward(int number, std::string nextScene, const bool& isNewState);
};

// Logs, once per missing field, that `owner`'s scene document left a field the game reads empty.
// True when every field was given.
bool CheckSceneFields(const engine::Component& owner,
                      std::initializer_list<std::pair<const char*, bool>> given);
