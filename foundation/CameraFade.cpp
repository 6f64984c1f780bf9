/*
 * Paints one colour across the output and moves it in a straight line from a start colour to a
 * target. The static calls set up the shared instance; Update waits out the delay, applies
 * m_DeltaColor as a change per second and, on the last step, lands on the target, runs the
 * callback and destroys the object. DrawOverlay shows whatever colour is current.
 */
#include "foundation/CameraFade.h"

#include <cmath>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"

PD_COMPONENT(CameraFade);

// Looks for an instance in the scenes before creating one, so that a fade placed there is reused
// rather than doubled.
CameraFade* CameraFade::Instance() {
  if (!instance) instance = engine::Engine::Current().FindObjectOfType<CameraFade>();
  if (!instance) instance = engine::GameObject::Create("CameraFade")->AddComponent<CameraFade>();
  return instance.get();
}

bool CameraFade::Exists() {
  return static_cast<bool>(instance);
}

void CameraFade::SetScreenOverlayColor(engine::Color c) {
  Instance()->m_CurrentScreenOverlayColor = c;
}

void CameraFade::StartAlphaFade(engine::Color c, bool isFadeIn, float d, float delay) {
  Start(c, isFadeIn, d, delay, nullptr, false);
}

void CameraFade::StartAlphaFade(engine::Color c, bool isFadeIn, float d, float delay,
                                std::function<void()> OnFadeFinish) {
  Start(c, isFadeIn, d, delay, std::move(OnFadeFinish), true);
}

void CameraFade::Start(engine::Color c, bool isFadeIn, float d, float delay,
                       std::function<void()> onFinish, bool keepCallback) {
  // A zero or negative duration shows the colour at once and returns before the division by d.
  if (d <= 0) {
    SetScreenOverlayColor(c);
    return;
  }
  CameraFade* f = Instance();
  // The overload without a callback leaves one set by an earlier call in place.
  if (keepCallback) f->m_OnFadeFinish = std::move(onFinish);
  f->m_FadeDelay = static_cast<float>(engine::Time::time()) + delay;
  engine::Color clear = c;
  clear.a = 0;
  const engine::Color start = isFadeIn ? c : clear;
  f->m_TargetScreenOverlayColor = isFadeIn ? clear : c;
  f->m_CurrentScreenOverlayColor = start;
  // Fading to opaque black over 2 seconds takes alpha from 0 to 1, a rate of 0.5 per second, so a
  // frame of 0.1 seconds adds 0.05.
  f->m_DeltaColor = (f->m_TargetScreenOverlayColor - start) / d;
}

void CameraFade::Update() {
  if (engine::Time::time() <= m_FadeDelay) return;
  if (m_CurrentScreenOverlayColor == m_TargetScreenOverlayColor) return;
  const float dt = engine::Time::deltaTime();
  const float alphaGap = std::fabs(m_CurrentScreenOverlayColor.a - m_TargetScreenOverlayColor.a);
  // Less than one step is left, so the colour jumps to the target: with 0.03 to go and a step of
  // 0.05, adding the step would overshoot.
  if (alphaGap < std::fabs(m_DeltaColor.a) * dt) {
    m_CurrentScreenOverlayColor = m_TargetScreenOverlayColor;
    m_DeltaColor = {0, 0, 0, 0};
    // The function runs from a local, so a callback that assigns m_OnFadeFinish does not destroy
    // itself while running.
    auto finish = std::move(m_OnFadeFinish);
    m_OnFadeFinish = nullptr;
    if (finish) finish();
    if (instance.get() == this) instance.reset();
    engine::Object::Destroy(gameObject());
    return;
  }
  m_CurrentScreenOverlayColor = m_CurrentScreenOverlayColor + m_DeltaColor * dt;
}

void CameraFade::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void CameraFade::DrawOverlay(engine::Renderer& r) {
  if (m_CurrentScreenOverlayColor.a <= 0) return;
  // Local space with y up onto output pixels with y down.
  engine::Affine2D toScreen;
  // Maps y to height minus y: at height 720, local 0 lands on 720 and local 720 on 0.
  toScreen.d = -1;
  toScreen.ty = static_cast<float>(r.height());
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  r.FillRect(toScreen, {-10, -10, w + 10, h + 10}, m_CurrentScreenOverlayColor);
}
