#pragma once
#include "engine/Scene.h"
#include "foundation/SceneManager.h"

// The manager of a scene that carries the mini-game frame: it adds "BaseGameScene" on creation.
template <class T>
class GameSceneManager : public SceneManager<T> {
 public:
  void Awake() override {
    engine::Scenes::LoadScene("BaseGameScene", engine::LoadSceneMode::Additive);
  }
};
