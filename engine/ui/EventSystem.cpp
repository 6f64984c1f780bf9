/*
 * Runs a small state machine per pointer, turning raw down, move and up records into handler calls
 * on scene objects. DispatchInput feeds each record to Down, Move or Up, which hit-test, update
 * the hover chain and call the handlers. State holds the references that steer the pointer, and
 * PointerEventData is the view of them that handlers see: Sync copies state into it before calls,
 * and ReadBack takes over changes a handler made. Redirect and BeginDrag change the state directly
 * from outside this flow.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"

namespace engine {

EventSystem* EventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

int EventSystem::dragThreshold() const {
  // A negative setting counts as 0, which lets the first move event after a press start the drag;
  // a disabled module leaves the default in force.
  if (auto* m = Engine::Current().FindObjectOfType<InputModule>(); m && m->enabled())
    return std::max(0, m->pixelDragThreshold);
  return kDefaultDragThreshold;
}

GameObject* EventSystem::Raycast(Vec2 screen, int pointerId) const {
  return Raycaster::Raycast(screen, pointerId);
}

PointerEventData* EventSystem::Pointer(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

GameObject* EventSystem::Hovered(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // The chain is stored from the hit object upwards, so its front is the hovered object itself.
  return it == pointers_.end() || it->second.hover.empty() ? nullptr
                                                           : it->second.hover.front().get();
}

bool EventSystem::SendMessageUpwards(GameObject* obj, const std::string& message,
                                     const std::string& arg) {
  for (GameObject* g = obj; g; g = g->transform().parentObject())
    if (g->SendMessage(message, &arg)) return true;
  return false;
}

void EventSystem::Sync(State& s) {
  s.data.pointerPress = s.press.get();
  s.data.pointerDrag = s.drag.get();
  s.data.pointerEnter = s.raw.get();
}

// Relies on a Sync before the handler ran; otherwise an outdated pointer in the data would look
// like a handover.
void EventSystem::ReadBack(State& s) {
  // A handler may hand the press or the drag to another object.
  if (s.data.pointerDrag != s.drag.get()) s.drag = Ref<GameObject>(s.data.pointerDrag);
  if (s.data.pointerPress != s.press.get()) s.press = Ref<GameObject>(s.data.pointerPress);
}

// The press moves along with the drag, so the release notification also reaches `target` and no
// longer the object first pressed.
void EventSystem::Redirect(int pointerId, GameObject* target) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  State& s = it->second;
  s.press = s.drag = s.raw = Ref<GameObject>(target);
  s.click = nullptr;
  s.eligibleForClick = false;
  s.data.dragging = true;
  Sync(s);
}

// Unlike Redirect, this leaves the press where it was: the pressed object still gets its release,
// while drag calls go to `target`. A pointer that is not down is ignored.
void EventSystem::BeginDrag(int pointerId, GameObject* target) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return;
  State& s = it->second;
  s.drag = Ref<GameObject>(target);
  s.eligibleForClick = false;
  s.data.dragging = true;
  Sync(s);
}

GameObject* EventSystem::HitFor(State& s, Vec2 p) const {
  // While something is dragged, look through it at what lies below.
  const GameObject* ignore = s.data.dragging ? s.drag.get() : nullptr;
  return Raycaster::Raycast(p, s.data.pointerId, ignore);
}

// Compares the old and new ancestor chains and notifies just the difference, leaving innermost
// first and entering outermost first. Going from A/B to A/C, B gets the exit and C the enter,
// while A hears nothing.
void EventSystem::Hover(State& s, GameObject* raw) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = raw; g; g = g->transform().parentObject())
    chain.push_back(Ref<GameObject>(g));
  auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
    return std::any_of(v.begin(), v.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
  };
  GameObject* oldRaw = s.hover.empty() ? nullptr : s.hover.front().get();
  // The length is compared too, so an object that moved to another depth in the hierarchy still
  // gets its chain rebuilt.
  if (oldRaw == raw && s.hover.size() == chain.size()) return;
  auto old = std::move(s.hover);
  // The new chain is in place before any handler runs, so a handler asking for Hovered gets the
  // new object.
  s.hover = chain;
  s.raw = Ref<GameObject>(raw);
  Sync(s);
  for (auto& r : old)
    if (GameObject* g = r.get(); g && !contains(chain, g))
      Execute<IPointerExitHandler>(g, s.data, &IPointerExitHandler::OnPointerExit);
  if (oldRaw && oldRaw != raw) SendMessageUpwards(oldRaw, "OnHover", "false");
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (GameObject* g = it->get(); g && !contains(old, g))
      Execute<IPointerEnterHandler>(g, s.data, &IPointerEnterHandler::OnPointerEnter);
  if (raw && raw != oldRaw) SendMessageUpwards(raw, "OnHover", "true");
}

void EventSystem::Down(State& s, Vec2 p) {
  if (s.down) Up(s, s.data.position);  // a lost release: finish the old press first
  s.data.delta = {p.x - s.data.position.x, p.y - s.data.position.y};
  s.data.position = p;
  s.data.pressPosition = p;
  // Cleared before the hit test, since HitFor skips the dragged object while this is set.
  s.data.dragging = false;
  s.data.used = false;
  GameObject* raw = HitFor(s, p);
  s.raw = Ref<GameObject>(raw);
  Hover(s, raw);
  s.down = true;
  GameObject* press = FindHandler<IPointerDownHandler>(raw);
  GameObject* click = FindHandler<IPointerClickHandler>(raw);
  // An object that handles only clicks still becomes the press target, so it is the start of the
  // "OnPress" release message; OnPointerDown goes to `press` alone.
  s.press = Ref<GameObject>(press ? press : click);
  s.click = Ref<GameObject>(click);
  GameObject* drag = FindHandler<IDragHandler>(raw);
  if (!drag) drag = FindHandler<IBeginDragHandler>(raw);
  s.drag = Ref<GameObject>(drag);
  s.eligibleForClick = true;
  Sync(s);
  Execute<IPointerDownHandler>(press, s.data, &IPointerDownHandler::OnPointerDown);
  ReadBack(s);
  if (raw) SendMessageUpwards(raw, "OnPress", "true");
}

void EventSystem::Move(State& s, Vec2 p) {
  s.data.delta = {p.x - s.data.position.x, p.y - s.data.position.y};
  s.data.position = p;
  const bool touch = s.data.pointerId >= 0;
  GameObject* raw = HitFor(s, p);
  s.raw = Ref<GameObject>(raw);
  // A touch has no hover between presses, whereas the mouse hovers with no button down.
  if (!touch || s.down) Hover(s, raw);
  if (!s.down) return;
  Sync(s);
  if (!s.data.dragging && s.drag) {
    const float dx = p.x - s.data.pressPosition.x, dy = p.y - s.data.pressPosition.y;
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10 and
    // starts the drag, with a first step of (6, 8).
    if (std::hypot(dx, dy) >= static_cast<float>(dragThreshold())) {
      s.data.dragging = true;
      const bool couldClick = s.eligibleForClick;
      s.eligibleForClick = false;
      // The drag starts from where the press was: its first step carries the whole way
      // from there, so no movement below the threshold is lost.
      const Vec2 delta = s.data.delta;
      s.data.delta = {dx, dy};
      Execute<IBeginDragHandler>(s.drag.get(), s.data, &IBeginDragHandler::OnBeginDrag);
      ReadBack(s);
      // With no drag target left, later moves of this press do not ask again, and the release can
      // still be a click.
      if (!s.drag) {
        s.data.dragging = false;  // the handler declined the drag
        s.eligibleForClick = couldClick;
        s.data.delta = delta;
        return;
      }
      // A handler may have handed the drag on (a copy, a scroll view); that one moves now.
      Sync(s);
      Execute<IDragHandler>(s.drag.get(), s.data, &IDragHandler::OnDrag);
      ReadBack(s);
      s.data.delta = delta;
      return;
    }
  }
  if (s.data.dragging && s.drag) {
    Execute<IDragHandler>(s.drag.get(), s.data, &IDragHandler::OnDrag);
    ReadBack(s);
  }
}

// The order is release, click, drop, end of drag, then clearing the state and updating the hover.
// Handlers of the first four therefore still find the drag target in the data.
void EventSystem::Up(State& s, Vec2 p) {
  s.data.delta = {p.x - s.data.position.x, p.y - s.data.position.y};
  s.data.position = p;
  GameObject* raw = HitFor(s, p);
  s.raw = Ref<GameObject>(raw);
  Sync(s);
  GameObject* press = s.press.get();
  s.down = false;
  Execute<IPointerUpHandler>(press, s.data, &IPointerUpHandler::OnPointerUp);
  if (press) SendMessageUpwards(press, "OnPress", "false");
  // A click needs the release to resolve to the same click handler as the press; sliding between
  // two children of one button still counts.
  if (s.eligibleForClick && s.click && FindHandler<IPointerClickHandler>(raw) == s.click.get()) {
    GameObject* click = s.click.get();
    Trace::Emit("click", {{"object", click->Path()}});
    Execute<IPointerClickHandler>(click, s.data, &IPointerClickHandler::OnPointerClick);
  }
  if (s.data.dragging) {
    // The release or click handlers may have changed the state, so the data is refreshed before
    // the drop.
    Sync(s);
    Execute<IDropHandler>(FindHandler<IDropHandler>(raw), s.data, &IDropHandler::OnDrop);
    Execute<IEndDragHandler>(s.drag.get(), s.data, &IEndDragHandler::OnEndDrag);
  }
  s.data.dragging = false;
  s.press = s.click = s.drag = nullptr;
  s.eligibleForClick = false;
  Sync(s);
  // A finger that lifts leaves; the mouse stays where it is.
  if (s.data.pointerId >= 0)
    Hover(s, nullptr);
  else
    Hover(s, raw);
}

void EventSystem::DispatchInput() {
  Engine& e = Engine::Current();
  const auto& events = e.input().framePointer;
  if (events.empty()) return;
  Canvas::UpdateLayouts();  // hits need this frame's rectangles
  for (const auto& ev : events) {
    auto [it, fresh] = pointers_.try_emplace(ev.pointerId);
    State& s = it->second;
    if (fresh) {
      s.data.pointerId = ev.pointerId;
      // A pointer seen for the first time starts at the event's position, so its first delta is
      // zero.
      s.data.position = ev.position;
    }
    switch (ev.type) {
      case PointerEventRecord::Type::Down:
        Down(s, ev.position);
        break;
      case PointerEventRecord::Type::Move:
        Move(s, ev.position);
        break;
      case PointerEventRecord::Type::Up:
        // A release without a known press is dropped, for example one already finished by Down.
        if (s.down) Up(s, ev.position);
        break;
    }
  }
}

}  // namespace engine
