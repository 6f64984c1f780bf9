#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/EnumTraits.h"
#include "minigames/game03/IThirdPoliceAnimListener.h"
#include "suspects/CharacterData.h"
#include "suspects/PackageEnums.h"

enum class ThirdGamePoliceAnimationState { Cam = 0, In = 1, Out = 2 };

template <>
struct engine::EnumMembers<ThirdGamePoliceAnimationState> {
  using E = ThirdGamePoliceAnimationState;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{
      {{E::Cam, "Cam"}, {E::In, "In"}, {E::Out, "Out"}}};
};

// Game three's officer: walks in with a camera, takes a flash photograph of the line-up and
// leaves the picture behind - only the criminal's accessory in it, in a frame picked at random.
class ThirdGamePolice : public engine::Component, public IThirdPoliceAnimListener {
 public:
  using AnimationState = ThirdGamePoliceAnimationState;

  static constexpr float kFlashSeconds = 2;

  engine::Ref<engine::GameObject> pictureObject;
  engine::Asset<engine::AudioClip> takeAPictureAudioClip;
  std::vector<engine::Asset<engine::Sprite>> hintFrameSprites;
  engine::Ref<engine::Image> hintFrameSlot;
  engine::Ref<engine::Image> hintSlot;
  CharacterData_Accessory hintAccessories;

  void Awake() override;

  // The white flash and the camera's click.
  void ShowTakeAPicture();
  // Fills the photograph with the criminal's accessory and shows it.
  void ShowPicture();

  // The pictures of one accessory part; none for a part outside the five.
  const std::vector<engine::Asset<engine::Sprite>>* AccessoryPictures(ACCESSORY_PARTS part) const;

  void OnAnimation_Cam() override;
  void OnAnimation_In() override;
  void OnAnimation_Out() override;

  template <class V>
  void Fields(V& v) {
    v("pictureObject", pictureObject);
    v("takeAPictureAudioClip", takeAPictureAudioClip);
    v("hintFrameSprites", hintFrameSprites);
    v("hintFrameSlot", hintFrameSlot);
    v("hintSlot", hintSlot);
    v("hintAccessories", hintAccessories);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnAnimation_Cam", &ThirdGamePolice::OnAnimation_Cam);
    m("OnAnimation_In", &ThirdGamePolice::OnAnimation_In);
    m("OnAnimation_Out", &ThirdGamePolice::OnAnimation_Out);
  }

 private:
  void Trigger(AnimationState state);

  engine::Ref<engine::Animator> animator;
};
