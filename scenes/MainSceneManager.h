#pragma once
#include "foundation/MainMenuLink.h"

// The main menu's manager. For now only what the rest of the game already talks to: the
// class-wide skip request (MainSceneManager::skipVideo, from MainMenuLink) and the states; the
// menu itself (video, panel, controls) comes with the main menu scene.
class MainSceneManager : public MainMenuLink {
 public:
  enum class GameState { VideoPlay = 0, ShowMain = 1 };
};
