#pragma once
// The autoplayer's moves on the start-up screens: it confirms the permission notice, then
// plays with the terms' boxes the way a child does (two ticks, one taken back, all three)
// and agrees.
#include <array>
#include <string>

#include "app/AutoPlayEnding.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/policy/PolicyPopup.h"

class AutoPlayFront {
 public:
  enum class Move { NotMine, Acting };

  void OnScene(const std::string&) { step_ = 0; }

  Move Plan(const std::string& scene, const AutoPlayEnding::Hands& hands) {
    if (scene != "PolicyScene") return Move::NotMine;
    if (auto* ok = engine::GameObject::Find("PermissionCanvas(Clone)/Panel/Confirm");
        ok && ok->activeInHierarchy()) {
      hands.tap(ok, "confirm the permission notice", 1.5);
      return Move::Acting;
    }
    PolicyPopup* popup = PolicyPopup::Instacne.get();
    engine::GameObject* root = popup ? popup->rootPopup.get() : nullptr;
    if (!root) return Move::Acting;  // the notice or the way on is under way
    if (step_ < static_cast<int>(kTicks.size())) {
      const Tick& t = kTicks[static_cast<size_t>(step_++)];
      if (auto* box = root->transform().Find(std::string("checklist/") + t.item + "/check_btn"))
        hands.tap(box->gameObject(), t.why, 0.9);
      return Move::Acting;
    }
    if (auto* b = popup->confirmButton.get(); b && b->interactable) {
      hands.tap(b->gameObject(), "agree to the terms", 1.5);
      return Move::Acting;
    }
    return Move::Acting;
  }

 private:
  struct Tick {
    const char* item;
    const char* why;
  };
  static constexpr std::array<Tick, 5> kTicks{{{"privacy", "tick the privacy box"},
                                               {"terms", "tick the terms box"},
                                               {"terms", "take the terms tick back"},
                                               {"terms", "tick the terms box again"},
                                               {"terms_app", "tick the app terms box"}}};
  int step_ = 0;
};
