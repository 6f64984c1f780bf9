#pragma once

// What the permission notice, a layer below the terms scene, tells it: the notice is out of
// the way. The terms scene derives from this, so PolicyScene::IsAgree is this very flag.
class PolicySceneLink {
 public:
  // Set once the notice is confirmed or not needed; nothing clears it during a run.
  static inline bool IsAgree = false;
};
