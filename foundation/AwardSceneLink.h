#pragma once

// The award scene's popup request, read and cleared by the back key. The award scene's manager
// derives from this, so AwardSceneManager::isShownPopup is this very flag.
class AwardSceneLink {
 public:
  virtual ~AwardSceneLink() = default;
  static inline bool isShownPopup = false;
};
