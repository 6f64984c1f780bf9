/*
 * Fits root canvases to the screen and lays out the rectangles below them. UpdateLayouts walks the
 * scenes' trees from the top: a root canvas gets its size and scale from Drive, other rectangles
 * from their own Layout. Whether a canvas is a root depends on its enabled ancestors at that
 * moment, so it can change when a canvas is moved or switched.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_COMPONENT(Canvas);

// Only enabled canvases above count; under a disabled one this canvas is still a root.
bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->transform().parentObject(); p;
       p = p->transform().parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Keeps the last match while climbing, so the outermost enabled canvas wins, or this one if there
// is none above.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject()->transform().parentObject(); p;
       p = p->transform().parentObject())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

bool Canvas::AcceptsPointer(int pointerId) const {
  if (!receivesInput) return false;
  Camera* cam = worldCamera.get();
  return !cam || cam->AcceptsPointer(pointerId);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  // Placed right away, so its rectangle has a size before the first UpdateLayouts.
  if (isRootCanvas()) Drive(Screen::width(), Screen::height());
}

void Canvas::Drive(int w, int h) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  auto* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1;
  // Keeps the divisions below away from zero.
  if (scale_ <= 0) scale_ = 1;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  // On a 1920 x 1080 screen at scale 1.5 the rectangle is 1280 x 720 units, centred at pixel (960,
  // 540).
  rt->sizeDelta = {w / scale_, h / scale_};
  Transform& t = transform();
  t.SetRotation(0);
  t.SetPosition({w * 0.5f, h * 0.5f, t.position().z});
  Vec3 ps{1, 1, 1};
  if (GameObject* p = t.parentObject()) ps = p->transform().lossyScale();
  // Dividing by the parent's scale cancels it: scale 1.5 under a parent scaled by 2 becomes 0.75
  // locally. A parent scale near zero is left out of the division to avoid infinities.
  auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
  t.SetLocalScale({div(scale_, ps.x), div(scale_, ps.y), 1});
}

namespace {
void LayoutTree(GameObject* obj, int w, int h) {
  if (!obj->activeSelf() || obj->IsDestroyed()) return;
  Canvas* root = nullptr;
  RectTransform* rt = nullptr;
  for (auto& c : obj->components()) {
    if (c->IsDestroyed()) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c.get());
        canvas && canvas->enabled() && canvas->isRootCanvas())
      root = canvas;
    else if (auto* r = dynamic_cast<RectTransform*>(c.get()))
      rt = r;
  }
  // A root canvas takes its rectangle from the screen, so its own Layout is skipped; a nested or
  // disabled canvas is laid out like any other rectangle.
  if (root)
    root->Drive(w, h);
  else if (rt)
    rt->Layout();
  // Children come last because their rectangles build on the one just set here.
  for (auto& ch : obj->transform().children()) LayoutTree(ch.get(), w, h);
}
}  // namespace

void Canvas::UpdateLayouts() {
  if (!Engine::HasCurrent()) return;
  UpdateLayouts(Engine::Current().LoadedScenes());
}

void Canvas::UpdateLayout(GameObject* root) {
  if (root) LayoutTree(root, Screen::width(), Screen::height());
}

void Canvas::UpdateLayouts(const std::vector<Scene*>& scenes) {
  const int w = Screen::width(), h = Screen::height();
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects()) LayoutTree(root, w, h);
}

}  // namespace engine
