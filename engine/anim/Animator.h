#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

// Plays a controller's state machine on its object: triggers and bools move it between states,
// each layer samples its state's clip, and the layers are laid over each other by weight. It is
// evaluated after LateUpdate on scaled time (time scale 0 freezes it) unless `unscaledTime`.
// Clip events send their message to the components of this object.
class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);

  template <class V>
  void Fields(V& v) {
    v("controller", controller_);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
  }

  float speed = 1;
  bool unscaledTime = false;

  // Replaces the controller; the state machine starts again from the default states.
  void SetController(Asset<AnimatorController> controller);
  // nullptr when the animator has none (or it could not be loaded).
  const AnimatorController* controller();

  // Enters the named state at once (at `normalizedTime` of its clip). `layer` -1 searches every
  // layer, lowest first.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // A trigger stays set until a transition consumes it (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);

  int layerCount();
  int GetLayerIndex(std::string_view layerName);
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer);

  // "" when the layer does not exist or nothing plays.
  std::string GetCurrentStateName(int layer = 0);
  bool IsInState(std::string_view stateName, int layer = 0);
  // Time in the current state over its clip's length (past 1 once a clip has ended or looped).
  double GetNormalizedTime(int layer = 0);

  // Looks up the animated objects again (after objects below were added or renamed).
  void Rebind();

  // One step of `deltaTime` seconds: transitions, clip time, events, then the pose.
  // Called by the animation system; tests may call it directly.
  void Evaluate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct LayerRun {
    int state = -1;
    double time = 0;
    float weight = 1;
    int pendingState = -1;  // Play() waiting for the next evaluation
    double pendingTime = 0;
  };

  bool EnsureReady();
  void Reset();
  void EnterState(size_t layer, int state, double time, bool fireStartEvents);
  int ReadyTransition(size_t layer, double step, bool afterAdvance, double& carry);
  void FireEvents(size_t layer, double from, double to, bool includeFrom);
  void SendEvent(const AnimationEvent& e);
  void ApplyPose();
  void ReportOnce(const std::string& what, const std::string& message);
  int Parameter(std::string_view name, AnimatorParameter::Type type);

  Asset<AnimatorController> controller_;
  std::shared_ptr<AnimatorController> bound_;  // the controller the run state belongs to
  bool ready_ = false;
  std::vector<LayerRun> layers_;
  std::vector<char> triggers_;
  std::vector<char> bools_;
  std::vector<int> consumed_;  // triggers used this evaluation, cleared once every layer ran
  std::vector<int> usedHere_;  // triggers the current layer has used
  int generation_ = 0;         // moves on whenever the run state is rebuilt
  AnimationBinding binding_;
  std::set<std::string> reported_;
};

}  // namespace engine
