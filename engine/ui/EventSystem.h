#pragma once
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/PointerEvents.h"

namespace engine {

// Turns the frame's pointer events into notifications for the object under the pointer:
// press, release, click, hover enter and exit, drag start, drag, drag end and drop. Each goes
// to the first object, from the hit upwards, with a component that handles it. The press and
// hover changes are also sent as the named messages "OnPress" and "OnHover" ("true"/"false")
// to the first object upwards that declares them.
class EventSystem : public EngineSystem {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  void DispatchInput() override;
  static EventSystem* Current();

  // Pixels a press must move to become a drag (an InputModule in the scene may set it).
  int dragThreshold() const;
  GameObject* Raycast(Vec2 screen, int pointerId) const;

  // The state of a pointer that has been seen, or null.
  PointerEventData* Pointer(int pointerId);
  bool IsPressed(int pointerId) const;
  GameObject* Hovered(int pointerId) const;
  // Hands a pressed pointer to another object: its moves, drop and release go there from now
  // on, as a drag already begun; no click follows (clone-on-drag).
  void Redirect(int pointerId, GameObject* target);
  // Makes a pressed pointer drag `target` without waiting for movement (press-and-hold).
  void BeginDrag(int pointerId, GameObject* target);

  // The first object from `obj` upwards with an enabled component of interface T.
  template <class T>
  static GameObject* FindHandler(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->transform().parentObject())
      for (auto& c : g->components())
        if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyed()) return g;
    return nullptr;
  }
  // Calls `fn` on every enabled component of `target` that implements T.
  template <class T>
  static bool Execute(GameObject* target, PointerEventData& e, void (T::*fn)(PointerEventData&)) {
    if (!target) return false;
    bool any = false;
    auto comps = target->components();
    for (auto& c : comps) {
      auto* h = dynamic_cast<T*>(c.get());
      if (!h || !c->isActiveAndEnabled() || c->IsDestroyed()) continue;
      any = true;
      Engine::Current().Guard([&] { (h->*fn)(e); });
    }
    return any;
  }
  // Sends a named message to the first object upwards that declares it.
  static bool SendMessageUpwards(GameObject* obj, const std::string& message,
                                 const std::string& arg);

 private:
  struct State {
    PointerEventData data;
    Ref<GameObject> press, click, drag, raw;
    std::vector<Ref<GameObject>> hover;  // the hovered object and its ancestors
    bool down = false;
    bool eligibleForClick = false;
  };
  void Sync(State& s);
  void ReadBack(State& s);
  void Down(State& s, Vec2 p);
  void Move(State& s, Vec2 p);
  void Up(State& s, Vec2 p);
  void Hover(State& s, GameObject* raw);
  GameObject* HitFor(State& s, Vec2 p) const;

  std::map<int, State> pointers_;
};

}  // namespace engine
