#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "app/AutoPlayEnding.h"
#include "app/AutoPlayFront.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

// --autoplay: plays the way a child would, through the real input path (pointer events queued
// at the objects' places on the screen). It waits while the intro does its work, presses a
// native dialog's OK, presses on through screens that only offer the way on, starts from the
// menu, and in game one taps the officer, tries a wrong suspect or two, scrolls the line-up to
// find the five in the criminal's top, arrests them and presses Next. At the ending it opens the
// gift, then looks at the new trophy on the award board once and is done. Where it has nothing
// to do it waits, and a headless run ends once it has been idle for a while.
class AutoPlayer : public engine::EngineSystem {
 public:
  AutoPlayer(engine::Engine& engine, bool quitWhenIdle);

  // Decides after every frame and queues the pointer for the next one.
  void EndFrame() override;

 private:
  struct Step {
    enum class Kind { Down, Move, Up, Wait } kind;
    engine::Vec2 at{};
    int frames = 1;  // frames to wait after this step
  };

  void Plan();
  void PlanGameOne();
  void PlanGameTwo();
  void PlanGameThree();
  void PlanArrests(int wrongFirst);
  bool PressNextWhenShown();
  void DragTo(engine::Vec2 from, engine::Vec2 to, const std::string& why);
  void PlanGameFour();  // app/AutoPlayGame04.h
  void PlanGameFive();  // app/AutoPlayGame05.h
  // Down at `from`, through `path` a frame a point, up where the path ends.
  void Stroke(engine::Vec2 from, const std::vector<engine::Vec2>& path, int holdFrames);
  void Tap(engine::GameObject* obj, const std::string& why, double thinkSeconds);
  void Drag(engine::Vec2 from, float dx);
  void Think(double seconds);
  engine::Vec2 ScreenPoint(engine::GameObject* obj) const;

  engine::Engine& engine_;
  bool quitWhenIdle_;
  std::deque<Step> steps_;
  int wait_ = 0;
  std::string scene_;
  double sceneSince_ = 0;
  double idleSince_ = -1;
  std::string wallScene_;  // the scene the wall clock below counts for
  std::chrono::steady_clock::time_point wallSince_;
  bool tappedOfficer_ = false;
  int wrongPicks_ = 0;
  engine::Ref<engine::GameObject> target_;     // the suspect being gone for
  int drags_ = 0;                              // scrolls made to reach it
  engine::Ref<engine::GameObject> lastGuess_;  // a wrong guess is not made twice on one suspect
  bool missedDrop_ = false;                    // game two: one mug shot dropped beside the wall
  AutoPlayEnding ending_{engine_};             // the ending and the award board
  AutoPlayFront front_;                        // the permission notice and the terms
  int moves_ = 0;                              // strokes or taps made in the current game
};
