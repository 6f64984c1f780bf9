#include "app/GameLoop.h"

#include <algorithm>
#include <thread>

#include "engine/Input.h"
#include "engine/PendingWork.h"
#include "engine/render/RenderSystem.h"

namespace {

using ScriptEvent = engine::InputScript::Event;
using Record = engine::PointerEventRecord;

ScriptEvent::Type ScriptType(Record::Type t) {
  return t == Record::Type::Down ? ScriptEvent::Type::Down
         : t == Record::Type::Up ? ScriptEvent::Type::Up
                                 : ScriptEvent::Type::Move;
}

}  // namespace

GameLoop::GameLoop(const Options& options, engine::Engine& engine,
                   std::optional<engine::InputScript> script, engine::InputRecorder& recorder)
    : o_(options),
      engine_(engine),
      render_(engine.GetSystem<engine::RenderSystem>()),
      script_(std::move(script)),
      recorder_(recorder),
      fixedStep_(options.headless || script_ || recorder.isOpen()),
      fixedTime_(engine.config().fixedFrameTime),
      last_(Clock::now()) {}

bool GameLoop::Finished() const {
  if (engine_.quitRequested()) return true;
  if (o_.frames && frame_ >= *o_.frames) return true;
  if (o_.seconds) {
    const double ran = fixedStep_ ? frame_ * fixedTime_ : engine_.time().unscaledTime;
    if (ran >= *o_.seconds - 1e-9) return true;
  }
  if (!o_.frames && !o_.seconds && o_.headless) {
    if (!o_.screenshots.empty() && !render_->screenshots().pending()) return true;
    if (o_.screenshots.empty() && frame_ > 0 && engine_.scenes().empty()) return true;
  }
  return false;
}

void GameLoop::PollWindow(engine::GameWindow& window) {
  events_.clear();
  window.Poll(events_);
  for (auto& ev : events_) {
    using T = engine::WindowEvent::Type;
    ScriptEvent rec;
    rec.position = ev.position;
    rec.pointer = ev.pointerId;
    bool record = true;
    switch (ev.type) {
      case T::PointerDown:
      case T::PointerUp:
      case T::PointerMove: {
        const auto type = ev.type == T::PointerDown ? Record::Type::Down
                          : ev.type == T::PointerUp ? Record::Type::Up
                                                    : Record::Type::Move;
        rec.type = ScriptType(type);
        if (script_) break;  // the script drives the pointer
        if (ev.pointerId >= 0)
          engine::Input::QueueTouch(ev.pointerId, type, ev.position);
        else if (type == Record::Type::Move)
          engine::Input::QueuePointerMove(ev.position);
        else
          engine::Input::QueuePointer(ev.position, 0, type == Record::Type::Down);
        break;
      }
      case T::Back:
        rec.type = ScriptEvent::Type::Back;
        if (script_) break;
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        break;
      case T::Quit:
        engine_.RequestQuit();
        record = false;
        break;
      case T::FocusGained:
      case T::FocusLost:
        engine_.SendFocus(ev.type == T::FocusGained);
        record = false;
        break;
      case T::Resized:
        record = false;
        break;
      // Typed text is never recorded: it may be a password.
      case T::Text:
        engine::Input::QueueText(ev.text);
        record = false;
        break;
      case T::Key:
        engine::Input::QueueKey(ev.key, true);
        engine::Input::QueueKey(ev.key, false);
        record = false;
        break;
    }
    if (record && !script_ && recorder_.isOpen()) recorder_.Note(rec);
  }
}

void GameLoop::QueueScriptedInput(double dt) {
  const auto& t = engine_.time();
  // Events due in the coming frame: its number and the game time it will reach.
  const double upcoming =
      t.time + std::min<double>(dt, engine::TimeState::maximumDeltaTime) * t.timeScale;
  const size_t before = engine_.input().queuedPointer.size();
  const size_t keysBefore = engine_.input().queuedKeys.size();
  script_->QueueDue(t.frameCount + 1, upcoming);
  if (!recorder_.isOpen()) return;
  // Re-recording a replay writes the script's own events.
  const auto& q = engine_.input().queuedPointer;
  for (size_t i = before; i < q.size(); ++i) {
    ScriptEvent rec;
    rec.type = ScriptType(q[i].type);
    rec.position = q[i].position;
    rec.pointer = q[i].pointerId;
    recorder_.Note(rec);
  }
  const auto& k = engine_.input().queuedKeys;
  for (size_t i = keysBefore; i < k.size(); ++i)
    if (k[i].first == engine::KeyCode::Escape && k[i].second) {
      ScriptEvent rec;
      rec.type = ScriptEvent::Type::Back;
      recorder_.Note(rec);
    }
}

void GameLoop::Pace() {
  engine::GameWindow* w = render_->window();
  if (!w) return;
  if (fixedStep_) {
    // Keep a fixed-step window near real time.
    const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(fixedTime_));
    std::this_thread::sleep_until(due);
    last_ = due < Clock::now() - std::chrono::milliseconds(250) ? Clock::now() : due;
    return;
  }
  // Pace to the target frame rate where vsync does not (60 when none is set).
  const int fps = engine_.targetFrameRate > 0 ? engine_.targetFrameRate : 60;
  auto after = [&](double seconds) {
    return last_ +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  if (!render_->presentedLastFrame()) {
    // Nothing on screen changed: sleep in the event wait until input comes or the next timed
    // wait, invocation or media frame is due. Waits on a condition are looked at again after
    // kIdleWait at the latest.
    constexpr double kIdleWait = 0.1;
    const auto until = after(std::max(1.0 / fps, std::min(kIdleWait, engine_.SecondsUntilDue())));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() > 0) w->WaitForEvent(static_cast<int>(left.count()));
    return;
  }
  if (w->vsync() && engine_.vSyncCount > 0) return;
  std::this_thread::sleep_until(after(1.0 / fps));
}

void GameLoop::Run() {
  while (!Finished()) {
    if (engine::GameWindow* w = render_->window()) {
      PollWindow(*w);
      if (engine_.quitRequested()) break;
    }
    double dt = fixedTime_;
    if (!fixedStep_) {
      const auto now = Clock::now();
      dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, 0.25);
      last_ = now;
    }
    // Headless, game time holds until what the game waits on outside the main thread has
    // answered or timed out, so its result lands in the same frame every run.
    if (o_.headless) engine::PendingWork::Settle();
    if (script_) QueueScriptedInput(dt);
    engine_.Frame(dt);
    recorder_.FrameDone(engine_.time().frameCount, engine_.time().time);
    ++frame_;
    Pace();
  }
}
