/*
 * Declares a component that keeps wanted values in public fields and the last applied ones in
 * private fields. Another component writes the public numbers, and Update sees the difference and
 * applies it, so no setter has to be called.
 */
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// One photo frame: its tilt, height, background and tape. Values changed from outside are
// applied on the next frame, whichever component starts first.
class PolaroidSpriteManager : public engine::Component {
 public:
  // backgroundSpriteIndex and tapeSpriteIndex are 0-based positions in these two lists.
  std::vector<engine::Asset<engine::Sprite>> polaroidBackgroundSprites;
  std::vector<engine::Asset<engine::Sprite>> tapeSprites;
  engine::Ref<engine::SpriteRenderer> polaroidSlot;
  engine::Ref<engine::SpriteRenderer> polaroidBackgroundSlot;
  engine::Ref<engine::SpriteRenderer> tapeSlot;
  // Whole degrees, shared by the photo and its background.
  int rotateValue = 0;
  // Local y of this component's own object, in whole units.
  int locationValue = 0;
  int backgroundSpriteIndex = 0;
  int tapeSpriteIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The last applied values and the two cached objects stay out of this list, since Awake and the
  // Apply methods fill them at run time.
  template <class V>
  void Fields(V& v) {
    v("polaroidBackgroundSprites", polaroidBackgroundSprites);
    v("tapeSprites", tapeSprites);
    v("polaroidSlot", polaroidSlot);
    v("polaroidBackgroundSlot", polaroidBackgroundSlot);
    v("tapeSlot", tapeSlot);
    v("rotateValue", rotateValue);
    v("locationValue", locationValue);
    v("backgroundSpriteIndex", backgroundSpriteIndex);
    v("tapeSpriteIndex", tapeSpriteIndex);
  }

 private:
  void ApplyRotation();
  void ApplyLocation();
  void ApplyBackground();
  void ApplyTape();

  engine::Ref<engine::GameObject> polaroidTransform;
  engine::Ref<engine::GameObject> polaroidBackgroundTransform;
  int currentRotateVaule = 0;
  int currentLocationValue = 0;
  int currentBackgroundSpriteIndex = 0;
  int currentTapeSpriteIndex = 0;
};
