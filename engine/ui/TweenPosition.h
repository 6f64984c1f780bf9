#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/CallList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };

// Moves its object between two local positions. It runs while enabled (disable it in the
// scene to start it from code with PlayForward); a run of style Once disables it at the end
// and then calls `onFinished`: its scene calls, then the code listeners.
class TweenPosition : public Component {
 public:
  Vec3 from{};
  Vec3 to{};
  float duration = 1;
  float delay = 0;
  Ease method = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  bool worldSpace = false;
  bool ignoreTimeScale = false;
  CallList onFinished;

  float tweenFactor() const { return factor_; }
  bool isPlaying() const { return isActiveAndEnabled(); }
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void ResetToBeginning();
  // Puts the object where the tween is at `factor` (0 at `from`, 1 at `to`).
  void Sample(float factor);
  // A listener called when a run ends; one-shot listeners are dropped after their call.
  void AddOnFinished(std::function<void()> fn, bool oneShot = false);
  void ClearOnFinished();

  // Starts a tween on `obj` from where it is to `pos` (added when it has none).
  static TweenPosition* Begin(GameObject* obj, float duration, Vec3 pos);

  void Update() override;

  template <class M>
  static void Messages(M& m) {
    m("PlayForward", &TweenPosition::PlayForward);
    m("PlayReverse", &TweenPosition::PlayReverse);
    m("ResetToBeginning", &TweenPosition::ResetToBeginning);
  }
  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("to", to);
    v("duration", duration);
    v("delay", delay);
    v("method", method);
    v("style", style);
    v("worldSpace", worldSpace);
    v("ignoreTimeScale", ignoreTimeScale);
    v("onFinished", onFinished);
  }

 private:
  void Finished();
  float factor_ = 0;
  float direction_ = 1;
  float waited_ = 0;
  struct Listener {
    std::function<void()> fn;
    bool oneShot;
  };
  std::vector<Listener> listeners_;
};

template <>
struct EnumMembers<TweenStyle> {
  static constexpr std::array<std::pair<TweenStyle, std::string_view>, 3> members{{
      {TweenStyle::Once, "Once"},
      {TweenStyle::Loop, "Loop"},
      {TweenStyle::PingPong, "PingPong"},
  }};
};

}  // namespace engine
