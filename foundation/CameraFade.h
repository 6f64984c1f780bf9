#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/ScreenOverlay.h"

// A full-screen colour over everything else, fading towards a target colour. At most one lives;
// the class-wide calls make one when there is none and it goes away when a fade ends.
class CameraFade : public engine::Component, public engine::ScreenOverlay {
 public:
  engine::Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
  engine::Color m_TargetScreenOverlayColor{0, 0, 0, 0};
  engine::Color m_DeltaColor{0, 0, 0, 0};
  int m_FadeGUIDepth = -1000;  // in front of all other screen drawing
  float m_FadeDelay = 0;       // game time before which the fade stands still
  std::function<void()> m_OnFadeFinish;

  // The live instance: one found in the loaded scenes, or a new one.
  static CameraFade* Instance();
  // True while an instance lives (without making one).
  static bool Exists();

  static void SetScreenOverlayColor(engine::Color newScreenOverlayColor);
  static void StartAlphaFade(engine::Color newScreenOverlayColor, bool isFadeIn, float fadeDuration,
                             float fadeDelay);
  static void StartAlphaFade(engine::Color newScreenOverlayColor, bool isFadeIn, float fadeDuration,
                             float fadeDelay, std::function<void()> OnFadeFinish);

  // The fade moves on every frame, drawn or not (headless runs draw only some frames).
  void Update() override;
  void OnDestroy() override;

  void DrawOverlay(engine::Renderer& r) override;
  int OverlayDepth() const override { return m_FadeGUIDepth; }

 private:
  static void Start(engine::Color c, bool isFadeIn, float d, float delay,
                    std::function<void()> onFinish, bool keepCallback);
  static inline engine::Ref<CameraFade> instance;
};
