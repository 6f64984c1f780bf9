/*
 * Builds one matrix from world to pixels and uses it or its inverse for each conversion, so both
 * directions agree; it also picks the main camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

namespace engine {

PD_COMPONENT(Camera);

Affine2D Camera::WorldToScreen(int w, int h) const {
  // Pixels per world unit: h 600 and orthographicSize 5 give 60. The lower limit prevents a
  // division by zero.
  const float k = h / (2 * std::max(1e-4f, orthographicSize));
  Affine2D view = transform().WorldMatrix();
  // The camera's own scale takes no part: only where it is and how it is turned.
  const float sx = std::hypot(view.a, view.b), sy = std::hypot(view.c, view.d);
  if (sx > 1e-6f && sy > 1e-6f) {
    view.a /= sx;
    view.b /= sx;
    view.c /= sy;
    view.d /= sy;
  }
  // Negative k turns y downwards; the offsets put the camera's position at mid-output.
  const Affine2D toPixels{k, 0, 0, -k, w * 0.5f, h * 0.5f};
  return toPixels * view.Inverse();
}

Vec2 Camera::ScreenToWorld(Vec2 pixel, int w, int h) const {
  return WorldToScreen(w, h).Inverse().Apply(pixel);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 pixel) const {
  return ScreenToWorld(pixel, Screen::width(), Screen::height());
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  return WorldToScreen(Screen::width(), Screen::height()).Apply(world);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  // At equal depth the first camera found stays.
  for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

}  // namespace engine
