#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// The pictures of one fingerprint under the glass, from dusty (position 0) to clear (3).
struct MagnifyingGlassData {
  std::vector<engine::Asset<engine::Sprite>> sprites;

  template <class V>
  void Fields(V& v) {
    v("sprites", sprites);
  }
};

// The brushing close-up: while the brush is held over the glass the dust flies and the
// criminal's print clears in stages, one per `requirementTime` seconds of brushing. The
// brushing time adds up over separate strokes and is never reset.
class MagnifyingGlass : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static constexpr const char* kBrushName = "game04_brush_anim";
  static constexpr int foundTotal = 4;

  engine::Ref<engine::Animator> brushAnimation;  // on and enabled only while the brush is held
  engine::Ref<engine::GameObject> dustObject;
  engine::Ref<engine::SpriteRenderer> fingerPrintSlot;
  std::vector<MagnifyingGlassData> datas;  // by fingerprint number - 1
  float requirementTime = 1.0f;
  float timer = 0;
  int index = 0;
  bool isEnterBrush = false;

  // (stage reached, foundTotal), every frame spent brushing in a stage from 2 on.
  static inline engine::Event<int, int> OnFoundHandler;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
  void OnTriggerExit2D(engine::BoxCollider2D& other) override;

  // The stage (1 to 4) that `seconds` of brushing reach with `requirementTime`.
  int StageAt(float seconds) const;

  template <class V>
  void Fields(V& v) {
    v("brushAnimation", brushAnimation);
    v("dustObject", dustObject);
    v("fingerPrintSlot", fingerPrintSlot);
    v("datas", datas);
    v("requirementTime", requirementTime);
  }

 private:
  void Show(int stage);
  bool BrushHeld() const;
};
