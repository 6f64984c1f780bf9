#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/Trace.h"

// A scene's manager: its behaviour split into states, one routine per member of the scene's
// GameState. The main loop runs the current state's routine and, when it ends, the routine of
// whatever state is current then. A state change is only a request: the running routine sees
// isNewState at its next check and ends.
template <class T>
class SceneManager : public engine::Component {
 public:
  T CurrentState() const { return currentState; }
  void SetCurrentState(T value) { SetGameState(value); }

  void OnEnable() override { StartRoutine(GameStateMain(), "GameStateMain"); }

 protected:
  void SetGameState(T newState) {
    currentState = newState;
    isNewState = true;
  }

  // The routine named like `state`; an empty routine where the manager has none.
  virtual engine::Routine StateRoutine(T state) = 0;

  engine::Routine GameStateMain() {
    for (;;) {
      isNewState = false;
      T state = currentState;
      std::string name(engine::EnumName(state));
      if (name.empty()) name = std::to_string(static_cast<int>(state));
      engine::Trace::Emit("state", {{"manager", std::string(TypeName())}, {"state", name}});
      engine::Routine r = StateRoutine(state);
      if (!r) {
        engine::Log::Error("[Error] " + std::string(TypeName()) + " has no state routine '" + name +
                           "'");
        for (;;) co_await engine::NextFrame();
      }
      co_await StartRoutine(std::move(r), name);
    }
  }

  bool isNewState = false;

 private:
  T currentState{};
};
