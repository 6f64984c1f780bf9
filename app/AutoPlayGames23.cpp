// Autoplay of games two and three.
//
// Game two: each mug shot is carried (press, moves, release) onto a free slot of the height
// wall - the first one is dropped beside the wall first, so it flies back - then one wrong
// suspect is tapped and the three of the criminal's height are arrested. Game three: it waits
// for the photograph, taps one wrong suspect, arrests the two. Both press Next when it shows.
#include <algorithm>

#include "app/AutoPlayer.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/ui/DragDropContainer.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "minigames/game02/MugShotDragDropItem.h"
#include "minigames/game02/SecondGameManager.h"
#include "minigames/game03/ThirdGameManager.h"

void AutoPlayer::DragTo(engine::Vec2 from, engine::Vec2 to, const std::string& why) {
  engine::Trace::Emit("autoplay",
                      {{"drag", why}, {"x", from.x}, {"y", from.y}, {"toX", to.x}, {"toY", to.y}});
  steps_.push_back({Step::Kind::Down, from, 3});
  const int n = 24;
  for (int i = 1; i <= n; ++i) {
    const float f = static_cast<float>(i) / n;
    steps_.push_back(
        {Step::Kind::Move, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, 1});
  }
  steps_.push_back({Step::Kind::Move, to, 6});  // a moment's aim before letting go
  steps_.push_back({Step::Kind::Up, to, 1});
  Think(0.7);
}

bool AutoPlayer::PressNextWhenShown() {
  auto* frame = BaseGameManager::Find();
  if (!frame || !frame->nextButton || !frame->nextButton->activeInHierarchy()) return false;
  auto* art = frame->nextButton->transform().Find("Art");
  Tap(art ? art->gameObject() : frame->nextButton.get(), "next", 2.0);
  return true;
}

void AutoPlayer::PlanArrests(int wrongFirst) {
  const bool guessWrong = wrongPicks_ < wrongFirst;
  ArrestManager* pick = nullptr;
  for (auto* a : engine_.FindObjectsOfType<ArrestManager>()) {
    const Suspect* s = a->suspectFigure();
    if (!s || a->IsFinished() || s->IsCriminal() == guessWrong) continue;
    // From the left, as a child scans a line.
    if (!pick || a->transform().position().x < pick->transform().position().x) pick = a;
  }
  if (!pick) return;
  if (guessWrong) ++wrongPicks_;
  auto* chest = pick->transform().Find("Upper/Body");
  Tap(chest ? chest->gameObject() : pick->gameObject(), guessWrong ? "wrong guess" : "arrest",
      guessWrong ? 1.3 : 0.9);
}

void AutoPlayer::PlanGameTwo() {
  auto* manager = engine_.FindObjectOfType<SecondGameManager>();
  if (!manager) return;
  switch (manager->CurrentState()) {
    case SecondGameState::DragAndDrop: {
      auto cards = engine_.FindObjectsOfType<MugShotDragDropItem>();
      std::erase_if(cards, [](MugShotDragDropItem* c) { return c->isDragging(); });
      if (cards.empty()) return;
      auto* card = *std::min_element(cards.begin(), cards.end(), [](auto* a, auto* b) {
        return a->transform().position().x < b->transform().position().x;
      });
      const engine::Vec2 from = ScreenPoint(card->gameObject());
      if (!missedDrop_) {
        missedDrop_ = true;
        // Beside the wall, on the bare room: nothing there takes it.
        const engine::Vec2 beside{static_cast<float>(engine::Screen::width()) * 0.05f,
                                  static_cast<float>(engine::Screen::height()) * 0.45f};
        DragTo(from, beside, "beside the wall");
        return;
      }
      for (auto* slot : engine_.FindObjectsOfType<engine::DragDropContainer>()) {
        if (!slot->enabled()) continue;
        DragTo(from, ScreenPoint(slot->gameObject()), "onto " + slot->gameObject()->name());
        return;
      }
      return;
    }
    case SecondGameState::SelectPhase:
      PlanArrests(1);
      return;
    case SecondGameState::Reward:
      PressNextWhenShown();
      return;
    default:
      return;  // the officer and the line do their part
  }
}

void AutoPlayer::PlanGameThree() {
  auto* manager = engine_.FindObjectOfType<ThirdGameManager>();
  if (!manager) return;
  if (manager->CurrentState() == ThirdGameState::SelectPhase) PlanArrests(1);
  if (manager->CurrentState() == ThirdGameState::Reward) PressNextWhenShown();
}
