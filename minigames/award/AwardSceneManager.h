#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/AwardSceneLink.h"
#include "foundation/EnumTraits.h"
#include "foundation/SceneManager.h"

enum class AwardSceneState { Idle = 0 };

template <>
struct engine::EnumMembers<AwardSceneState> {
  using E = AwardSceneState;
  static constexpr std::array<std::pair<E, std::string_view>, 1> members{{{E::Idle, "Idle"}}};
};

// The award board's manager. The popup for a locked trophy follows the class-wide request
// isShownPopup (from AwardSceneLink, which the back key clears), so it stays asked for even
// when the board is left with it open.
class AwardSceneManager : public SceneManager<AwardSceneState>, public AwardSceneLink {
 public:
  using GameState = AwardSceneState;

  engine::Ref<engine::GameObject> popupObject;

  void OnShowAwardPopup();
  void OnDismissAwardPopup();

  template <class V>
  void Fields(V& v) {
    v("popupObject", popupObject);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnDismissAwardPopup", &AwardSceneManager::OnDismissAwardPopup);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine Idle();
};
