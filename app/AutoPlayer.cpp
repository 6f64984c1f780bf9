#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/AutoPlayMainMenu.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "minigames/game01/FirstGameManager.h"
#include "platform/DialogLayout.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"

namespace {
constexpr double kIdleToQuit = 3.0;  // seconds with nothing left to do before a headless run ends
// The intro plays its part on the network, which runs on the wall clock while a headless run
// races through game time: it is waited for this long before the player counts as idle.
constexpr double kIntroPatienceSeconds = 30.0;
}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, bool quitWhenIdle)
    : engine_(engine), quitWhenIdle_(quitWhenIdle) {}

engine::Vec2 AutoPlayer::ScreenPoint(engine::GameObject* obj) const {
  const engine::Vec2 world = obj->transform().TransformPoint({0, 0});
  if (obj->GetComponentInParent<engine::Canvas>())
    return {world.x, static_cast<float>(engine::Screen::height()) - world.y};
  if (auto* cam = engine::Camera::main()) return cam->WorldToScreenPoint(world);
  return world;
}

void AutoPlayer::Think(double seconds) {
  steps_.push_back({Step::Kind::Wait, {}, std::max(1, static_cast<int>(seconds * 60))});
}

void AutoPlayer::Tap(engine::GameObject* obj, const std::string& why, double thinkSeconds) {
  const engine::Vec2 p = ScreenPoint(obj);
  engine::Trace::Emit("autoplay", {{"tap", obj->Path()}, {"why", why}, {"x", p.x}, {"y", p.y}});
  steps_.push_back({Step::Kind::Down, p, 4});  // a finger rests a little before lifting
  steps_.push_back({Step::Kind::Up, p, 1});
  Think(thinkSeconds);
}

void AutoPlayer::Drag(engine::Vec2 from, float dx) {
  engine::Trace::Emit("autoplay", {{"drag", dx}, {"x", from.x}, {"y", from.y}});
  steps_.push_back({Step::Kind::Down, from, 2});
  const int n = 14;
  for (int i = 1; i <= n; ++i)
    steps_.push_back({Step::Kind::Move, {from.x + dx * static_cast<float>(i) / n, from.y}, 1});
  // Hold still before lifting, so the line-up stops where the finger left it.
  steps_.push_back({Step::Kind::Move, {from.x + dx, from.y}, 8});
  steps_.push_back({Step::Kind::Up, {from.x + dx, from.y}, 1});
  Think(0.8);  // let the line-up settle
}

void AutoPlayer::Stroke(engine::Vec2 from, const std::vector<engine::Vec2>& path, int holdFrames) {
  engine::Trace::Emit("autoplay",
                      {{"stroke", static_cast<int>(path.size())}, {"x", from.x}, {"y", from.y}});
  steps_.push_back({Step::Kind::Down, from, holdFrames});
  for (const engine::Vec2& p : path) steps_.push_back({Step::Kind::Move, p, 1});
  steps_.push_back({Step::Kind::Up, path.empty() ? from : path.back(), 1});
}

void AutoPlayer::EndFrame() {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (steps_.empty()) Plan();
  if (steps_.empty()) return;
  const Step s = steps_.front();
  steps_.pop_front();
  switch (s.kind) {
    case Step::Kind::Down:
      engine::Input::QueuePointer(s.at, 0, true);
      break;
    case Step::Kind::Up:
      engine::Input::QueuePointer(s.at, 0, false);
      break;
    case Step::Kind::Move:
      engine::Input::QueuePointerMove(s.at);
      break;
    case Step::Kind::Wait:
      break;
  }
  wait_ = s.frames - 1;
}

void AutoPlayer::Plan() {
  engine::Scene* active = engine::Scenes::GetActiveScene();
  const std::string scene = active ? active->name() : std::string();
  const double now = engine::Time::unscaledTime();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    tappedOfficer_ = false;
    wrongPicks_ = 0;
    missedDrop_ = false;
    ending_.OnScene(scene);
    front_.OnScene(scene);
    moves_ = 0;
  }
  if (scene != wallScene_) {
    wallScene_ = scene;
    wallSince_ = std::chrono::steady_clock::now();
  }
  // A native dialog sits above everything: read it, then press its first button (OK).
  if (auto* dialogs = platform::Platform::Get().dialogOverlay()) {
    if (const platform::DialogLayout* layout = dialogs->layout();
        layout && !layout->buttons.empty()) {
      const engine::Rect at = layout->buttons.front().at;
      const engine::Vec2 p{at.x + at.width / 2, at.y + at.height / 2};
      engine::Trace::Emit("autoplay", {{"tap", "dialog"}, {"why", "ok"}, {"x", p.x}, {"y", p.y}});
      Think(1.5);
      steps_.push_back({Step::Kind::Down, p, 4});
      steps_.push_back({Step::Kind::Up, p, 1});
      Think(1.0);
      idleSince_ = -1;
      return;
    }
  }
  // Nothing to do while a scene change is under way or a new scene is settling in.
  const bool loading = engine::Scenes::GetSceneByName("LoadingScene") != nullptr;
  if (loading || now - sceneSince_ < 1.2) return;

  if (scene == "IntroScene" &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallSince_).count() <
          kIntroPatienceSeconds) {
    idleSince_ = -1;
    return;
  }

  // Scenes it knows it plays (or waits in, while they play their part); elsewhere it is idle.
  if (scene == "GameScene_01" || scene == "GameScene_02" || scene == "GameScene_03") {
    if (scene == "GameScene_01") PlanGameOne();
    if (scene == "GameScene_02") PlanGameTwo();
    if (scene == "GameScene_03") PlanGameThree();
    idleSince_ = -1;
    return;
  }
  if (scene == "GameScene_04" || scene == "GameScene_05") {
    if (scene == "GameScene_04")
      PlanGameFour();
    else
      PlanGameFive();
    idleSince_ = -1;
    return;
  }
  if (front_.Plan(scene, {[this](engine::GameObject* o, const std::string& why, double t) {
                            Tap(o, why, t);
                          },
                          [this](double t) { Think(t); }}) == AutoPlayFront::Move::Acting) {
    idleSince_ = -1;
    return;
  }
  const AutoPlayEnding::Move move = ending_.Plan(
      scene, {[this](engine::GameObject* o, const std::string& why, double t) { Tap(o, why, t); },
              [this](double t) { Think(t); }});
  if (move == AutoPlayEnding::Move::Acting) {
    idleSince_ = -1;
    return;
  }
  if (move == AutoPlayEnding::Move::NotMine && scene == "MainScene") {
    if (auto* skip = autoplay::OpeningSkipButton()) {
      if (now - sceneSince_ >= autoplay::kWatchOpeningSeconds) Tap(skip, "skip the video", 0.5);
      idleSince_ = -1;
      return;
    }
    if (auto* start = engine::GameObject::Find("StartButton")) {
      Tap(start, "start", 1.0);
      idleSince_ = -1;
      return;
    }
  }
  // Screens that only offer the way on (the terms, games still to come): on to the next one.
  if (auto* next = engine::GameObject::Find("Canvas/NextButton/Art");
      next && next->activeInHierarchy()) {
    Tap(next, "next", 1.0);
    idleSince_ = -1;
    return;
  }
  if (idleSince_ < 0) idleSince_ = now;
  if (quitWhenIdle_ && now - idleSince_ > kIdleToQuit) {
    engine::Trace::Emit("autoplay", {{"done", scene}});
    engine_.RequestQuit();
  }
}

void AutoPlayer::PlanGameOne() {
  auto* manager = engine_.FindObjectOfType<FirstGameManager>();
  if (!manager) return;
  const auto state = manager->CurrentState();
  if (state == FirstGameState::Tutorial) return;

  if (state == FirstGameState::Reward) {
    auto* frame = BaseGameManager::Find();
    if (frame && frame->nextButton && frame->nextButton->activeInHierarchy()) {
      auto* art = frame->nextButton->transform().Find("Art");
      Tap(art ? art->gameObject() : frame->nextButton.get(), "next", 2.0);
    }
    return;
  }
  if (!tappedOfficer_) {
    tappedOfficer_ = true;
    if (auto* officer = engine_.FindObjectOfType<FirstGamePolice>()) {
      auto* body = officer->transform().Find("Upper/Body");
      Tap(body ? body->gameObject() : officer->gameObject(), "look at the card", 1.5);
      return;
    }
  }
  // The one to go for: a wrong guess or two first, then the five in the top on the card, the
  // way a child scans a line-up - from the left, one after another.
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const bool guessWrong = wrongPicks_ < 2;
  auto* current = target_ ? target_->GetComponent<ArrestManager>() : nullptr;
  const bool stillWanted = current && !current->IsFinished() && current->suspectFigure() &&
                           current->suspectFigure()->IsCriminal() != guessWrong;
  if (!stillWanted) {
    current = nullptr;
    float leftmost = 1e9f;
    for (auto* a : engine_.FindObjectsOfType<ArrestManager>()) {
      const Suspect* s = a->suspectFigure();
      if (!s || s->IsCriminal() == guessWrong || a->IsFinished()) continue;
      if (guessWrong && lastGuess_ == a->gameObject()) continue;
      const float x = a->transform().parent()->localPosition().x;  // its place in the line-up
      if (x < leftmost) {
        leftmost = x;
        current = a;
      }
    }
    target_ = current ? current->gameObject() : nullptr;
    drags_ = 0;
  }
  if (!current) return;
  ArrestManager* target = current;
  auto* chest = target->transform().Find("Upper/Body");
  engine::GameObject* spot = chest ? chest->gameObject() : target->gameObject();
  const engine::Vec2 p = ScreenPoint(spot);
  // The officer stands at the left; a figure behind him or past the edge is scrolled to.
  const bool onScreen = p.x > w * 0.03f && p.x < w * 0.97f;
  if ((p.x < w * 0.27f || p.x > w * 0.94f) && (drags_ < 3 || !onScreen)) {
    if (drags_++ >= 6) {
      target_ = nullptr;  // out of reach: try another one
      return;
    }
    const float dx = std::clamp(w * 0.6f - p.x, -w * 0.55f, w * 0.55f);
    Drag({w * 0.62f - dx * 0.5f, h * 0.84f}, dx);
    return;
  }
  if (guessWrong) {
    ++wrongPicks_;
    lastGuess_ = target->gameObject();
    target_ = nullptr;
  }
  Tap(spot, guessWrong ? "wrong guess" : "arrest", guessWrong ? 1.3 : 0.9);
}

// Each game's plan lives in a file of its own; the executable's source list stays as it is.
#include "app/AutoPlayGame04.h"
#include "app/AutoPlayGame05.h"
