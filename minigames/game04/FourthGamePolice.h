#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/EnumTraits.h"
#include "minigames/game04/IFourthPoliceAnimListener.h"
#include "minigames/game04/UIDragDropDerivedItem.h"

// The officer's animation states; the trigger of each is its name.
enum class FourthGamePoliceAnimationState { Idle = 0, Idle_With_Mag = 1, Q = 2 };

template <>
struct engine::EnumMembers<FourthGamePoliceAnimationState> {
  using E = FourthGamePoliceAnimationState;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{
      {{E::Idle, "Idle"}, {E::Idle_With_Mag, "Idle_With_Mag"}, {E::Q, "Q"}}};
};

// Game four's officer with the magnifier in his hand. While he offers it the child can drag
// it out of his hand; once he has been pressed (or the magnifier taken) he lowers his hands
// and can no longer be picked up.
class FourthGamePolice : public engine::Component, public IFourthPoliceAnimListener {
 public:
  using AnimationState = FourthGamePoliceAnimationState;

  void Awake() override;

  void OnAnimation_Idle() override;
  void OnAnimation_Idle_With_Mag() override;
  void OnAnimation_Q() override;
  // The toolkit's press notification, on press and on release alike.
  void OnPress(const std::string& pressed);

  UIDragDropDerivedItem* magnifier() const { return dragDropItem.get(); }

  template <class V>
  void Fields(V&) {}
  template <class M>
  static void Messages(M& m) {
    m("OnPress", &FourthGamePolice::OnPress);
  }

 private:
  void Trigger(AnimationState state);

  engine::Ref<engine::Animator> animator;
  engine::Ref<UIDragDropDerivedItem> dragDropItem;
  engine::Ref<engine::BoxCollider2D> boxCollider;
};
