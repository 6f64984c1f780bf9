#pragma once
// Game four played as a child would: pull the magnifier out of the officer's hand onto the
// spot, brush the print in short strokes with pauses, try the wrong suspect once, then arrest
// the one whose print matches and press Next.
#include <cmath>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "minigames/game04/BrushDragDropItem.h"
#include "minigames/game04/FingerPrintEvidence.h"
#include "minigames/game04/FourthGameManager.h"
#include "minigames/game04/MagnifyingGlass.h"

inline void AutoPlayer::PlanGameFour() {
  constexpr int kStrokeFrames = 30;  // half a second of brushing a stroke
  auto* manager = engine_.FindObjectOfType<FourthGameManager>();
  if (!manager) return;
  using State = FourthGameState;
  switch (manager->CurrentState()) {
    case State::IntroPhase:
    case State::ScanPhase:
      return;
    case State::SearchPhase: {
      auto* officer = manager->police.get();
      auto* spot = engine_.FindObjectOfType<FingerPrintEvidence>();
      UIDragDropDerivedItem* mag = officer ? officer->magnifier() : nullptr;
      if (!officer || !spot || !mag || !mag->cloneTemplate || tappedOfficer_) return;
      tappedOfficer_ = true;
      // The copy starts where the template lies and moves with the finger: aim its lens at
      // the spot.
      auto* chest = officer->transform().Find("Upper/Body");
      const engine::Vec2 from = ScreenPoint(chest ? chest->gameObject() : officer->gameObject());
      engine::GameObject* lens = mag->cloneTemplate.get();
      const engine::Vec2 lensAt = ScreenPoint(lens);
      const engine::Vec2 target = ScreenPoint(spot->gameObject());
      const engine::Vec2 to{from.x + target.x - lensAt.x, from.y + target.y - lensAt.y};
      std::vector<engine::Vec2> path;
      const int n = 40;
      for (int i = 1; i <= n; ++i) {
        const float k = static_cast<float>(i) / n;
        // A slight arc, as a hand moves.
        const float lift = std::sin(k * 3.14159f) * 60.0f;
        path.push_back({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k - lift});
      }
      for (int i = 0; i < 12; ++i) path.push_back(to);  // holds it there a moment
      engine::Trace::Emit("autoplay", {{"drag", "magnifier"}});
      Think(0.8);
      Stroke(from, path, 6);
      Think(1.0);
      return;
    }
    case State::BrushPhase: {
      auto* brush = engine_.FindObjectOfType<BrushDragDropItem>();
      auto* glass = engine_.FindObjectOfType<MagnifyingGlass>();
      if (!brush || !glass || brush->isDragging()) return;
      auto* art = brush->transform().Find("Art");
      const engine::Vec2 from = ScreenPoint(art ? art->gameObject() : brush->gameObject());
      const engine::Vec2 centre = ScreenPoint(glass->gameObject());
      std::vector<engine::Vec2> path;
      const int reach = 16;
      for (int i = 1; i <= reach; ++i) {
        const float k = static_cast<float>(i) / reach;
        path.push_back({from.x + (centre.x - from.x) * k, from.y + (centre.y - from.y) * k});
      }
      // Back and forth over the print.
      const float r = 60.0f + 15.0f * static_cast<float>(moves_ % 3);
      for (int i = 0; i < kStrokeFrames; ++i) {
        const float a = static_cast<float>(i) * 0.45f;
        path.push_back({centre.x + r * std::sin(a), centre.y + r * 0.4f * std::cos(a * 0.5f)});
      }
      ++moves_;
      Stroke(from, path, 3);
      Think(moves_ % 3 == 0 ? 1.2 : 0.5);  // a rest now and then: the dust settles
      return;
    }
    case State::SelectPhase: {
      for (auto* a : engine_.FindObjectsOfType<ArrestManager>()) {
        const Suspect* s = a->suspectFigure();
        if (!s) continue;
        const bool wrongFirst = wrongPicks_ < 1;
        if (s->IsCriminal() == wrongFirst) continue;
        if (wrongFirst) ++wrongPicks_;
        auto* chest = a->transform().Find("Upper/Body");
        Tap(chest ? chest->gameObject() : a->gameObject(), wrongFirst ? "wrong guess" : "arrest",
            wrongFirst ? 1.6 : 1.0);
        return;
      }
      return;
    }
    case State::Reward: {
      auto* frame = BaseGameManager::Find();
      if (frame && frame->nextButton && frame->nextButton->activeInHierarchy()) {
        auto* art = frame->nextButton->transform().Find("Art");
        Tap(art ? art->gameObject() : frame->nextButton.get(), "next", 2.0);
      }
      return;
    }
  }
}
