#pragma once
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

// The loading overlay: every change of scene inside the game adds "LoadingScene" on top of the
// scene being left; its manager loads the next scene in the background and lets it replace
// everything once the bar shows full.
class LoadingSceneManager : public engine::Component {
 public:
  static inline std::string nextScene;
  static inline std::string currentScene;

  // A filled sprite; without one the next scene activates as soon as it is ready.
  engine::Ref<engine::Image> progressBar;

  // The way game code changes scene. A request while a change is already under way is
  // dropped: a second load behind the first would never be let through.
  static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode);

  void Start() override;
  void OnDestroy() override;

  // The background load under way (none before it starts); for watching it.
  const engine::AsyncOperation* loadOperation() const { return operation.get(); }

  template <class V>
  void Fields(V& v) {
    v("progressBar", progressBar);
  }

 private:
  engine::Routine LoadRoutine();
  void GiveUp(const std::string& why);

  engine::RoutineHandle loadRoutine;
  std::shared_ptr<engine::AsyncOperation> operation;
};
