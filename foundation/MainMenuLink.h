#pragma once

// What scene changes and the back key need of the main menu, which lives in a layer above:
// its class-wide skip request and whether it shows its panel. The main menu's manager derives
// from this, so MainSceneManager::skipVideo is this very flag.
class MainMenuLink {
 public:
  virtual ~MainMenuLink() = default;

  // Ends or skips the opening video; set by every way back into the menu but start-up.
  static inline bool skipVideo = false;

  // The menu is in its ShowMain state (the panel is up).
  virtual bool IsShowMain() const = 0;
};
