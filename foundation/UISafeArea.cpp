/*
 * Works out one horizontal offset when the component wakes and moves the tagged objects inward by
 * it. InitUI shifts from the current position, so a second call would move them again.
 */
#include "foundation/UISafeArea.h"

#include <string>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"

PD_COMPONENT(UISafeArea);

namespace {

// The soft navigation bar as the device reports it (0 without one).
int NaviHeight() {
  const auto& d = platform::Platform::Get().device();
  return d.hasNavigationBar ? d.navigationBarHeight : 0;
}

void Shift(const char* tag, float dx) {
  for (auto* obj : engine::GameObject::FindGameObjectsWithTag(tag)) {
    auto* rt = obj->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    // Both edges move by the same amount, which keeps the width.
    const engine::Vec2 lo = rt->offsetMin(), hi = rt->offsetMax();
    rt->SetOffsetMin({lo.x + dx, lo.y});
    rt->SetOffsetMax({hi.x + dx, hi.y});
  }
}

}  // namespace

void UISafeArea::Awake() {
  const int n = static_cast<int>(NaviHeight() * 0.5);
  engine::Log::Info("UIInit nSoftNaviHeight : " + std::to_string(n));
  // A quarter of the lost width competes with half the bar height: 2400 wide with 2200 safe gives
  // 50, a bar of 84 gives 42, so 50 is used.
  const float s =
      (static_cast<float>(engine::Screen::width()) - engine::Screen::safeArea().width) * 0.25f;
  fSafeAreaOffset = s >= static_cast<float>(n) ? s : static_cast<float>(n);
  engine::Log::Info("[Debug] safe : " + std::to_string(fSafeAreaOffset));
  InitUI();
}

void UISafeArea::InitUI() {
  const float offset = static_cast<float>(static_cast<int>(fSafeAreaOffset));
  Shift("UICutoutLU", offset);
  Shift("UICutoutRD", -offset);
}
