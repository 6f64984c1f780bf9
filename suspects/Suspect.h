#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "suspects/CharacterData.h"
#include "suspects/ISuspectAnimListener.h"
#include "suspects/PackageData.h"

class SuspectData;

// A suspect on screen: sprite slots drawn from the catalogue by the record in `data`, one idle
// motion out of four, and the one-shot reactions. Assigning a record that differs from the one
// shown makes the figure redraw on its next frame.
class Suspect : public engine::Component, public ISuspectAnimListener {
 public:
  using Slot = engine::Ref<engine::SpriteRenderer>;

  engine::Ref<engine::SortingGroup> sortingGroup;
  Slot crFace, crNeck, crEar, crHair, crArmR, crArmL, crBody, crHip, crLeg;
  engine::Color eyeBrowColor{1, 1, 1, 1};
  Slot accMus, accBag, accHat, accEyeWear, accNeck;
  int motionNumber = 1;
  bool isCriminal = false;
  std::shared_ptr<PackageData> currentData;
  std::shared_ptr<PackageData> data;

  static constexpr float kLegLong = -4.4f;
  static constexpr float kLegMid = -3.3f;
  static constexpr float kLegShort = -1.75f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The record and the flag; the target redraws on its next frame.
  static void Copy(const Suspect& from, Suspect& to);

  engine::Animator* GetAnimationController() const { return animator.get(); }
  int GetMotion() const { return motionNumber; }
  bool IsCriminal() const { return isCriminal; }
  void SetCriminal(bool criminal) { isCriminal = criminal; }
  void SetOrder(int order);
  // Idle motion layers 1 to 4: the chosen one at full weight, the others off.
  void SetMotion(int number);

  // No sprite hides the slot.
  static void SetSprite(engine::SpriteRenderer* slot, const SpriteAsset& sprite);
  static SpriteAsset GetSprite(const engine::SpriteRenderer* slot);

  void SetFace(const SpriteAsset& s) { SetSprite(crFace.get(), s); }
  void SetNeck(const SpriteAsset& s) { SetSprite(crNeck.get(), s); }
  void SetEar(const SpriteAsset& s) { SetSprite(crEar.get(), s); }
  void SetHair(const SpriteAsset& s) { SetSprite(crHair.get(), s); }
  void SetBody(const SpriteAsset& s) { SetSprite(crBody.get(), s); }
  void SetArms(const SpriteAsset& left, const SpriteAsset& right);
  void SetMus(const SpriteAsset& s) { SetSprite(accMus.get(), s); }
  void SetBag(const SpriteAsset& s) { SetSprite(accBag.get(), s); }
  void SetHat(const SpriteAsset& s) { SetSprite(accHat.get(), s); }
  void SetEyeWear(const SpriteAsset& s) { SetSprite(accEyeWear.get(), s); }
  void SetTie(const SpriteAsset& s) { SetSprite(accNeck.get(), s); }
  // The leg slot stands at `height` below the hip line; x and z stay.
  void SetPants(const SpriteAsset& hip, const SpriteAsset& leg, float height);
  // Tints the eyebrows under the face slot, hidden ones included.
  void SetEyeBrow(engine::Color color);

  void OnAnimation_O() override;
  void OnAnimation_X() override;
  void OnAnimation_Arrest() override;
  void OnAnimation_Ending() override;

  template <class V>
  void Fields(V& v) {
    v("sortingGroup", sortingGroup);
    v("crFace", crFace);
    v("crNeck", crNeck);
    v("crEar", crEar);
    v("crHair", crHair);
    v("crArmR", crArmR);
    v("crArmL", crArmL);
    v("crBody", crBody);
    v("crHip", crHip);
    v("crLeg", crLeg);
    v("eyeBrowColor", eyeBrowColor);
    v("accMus", accMus);
    v("accBag", accBag);
    v("accHat", accHat);
    v("accEyeWear", accEyeWear);
    v("accNeck", accNeck);
    v("motionNumber", motionNumber);
    v("isCriminal", isCriminal);
    v("data", data);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnAnimation_O", &Suspect::OnAnimation_O);
    m("OnAnimation_X", &Suspect::OnAnimation_X);
    m("OnAnimation_Arrest", &Suspect::OnAnimation_Arrest);
    m("OnAnimation_Ending", &Suspect::OnAnimation_Ending);
  }

 private:
  void SetSuspect(const PackageData& record);
  void SetSkin(const PackageData_Unit& unit);
  void SetHair(const PackageData_Unit& unit);
  void SetTop(const PackageData_Unit& unit);
  void SetBottom(const PackageData_Unit& unit);
  void SetMus(const PackageData_Accessory& acc);
  void SetBag(const PackageData_Accessory& acc);
  void SetHat(const PackageData_Accessory& acc);
  void SetEyeWear(const PackageData_Accessory& acc);
  void SetTie(const PackageData_Accessory& acc);
  // 0 hides the slot; m shows entry m - 1.
  static SpriteAsset Pick(const std::vector<SpriteAsset>& sprites, int number, const char* what);
  void Trigger(const char* name);

  engine::Ref<engine::Animator> animator;
  engine::Ref<SuspectData> suspectData;
};
