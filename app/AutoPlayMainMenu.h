#pragma once
// The autoplayer at the main menu's opening video: it watches for a few seconds, as a child
// would, then presses skip.
#include "engine/GameObject.h"

namespace autoplay {

constexpr double kWatchOpeningSeconds = 4.0;

// The skip button while the opening video plays; none once the panel shows.
inline engine::GameObject* OpeningSkipButton() {
  auto* skip = engine::GameObject::Find("Canvas/SkipButton");
  return skip && skip->activeInHierarchy() ? skip : nullptr;
}

}  // namespace autoplay
