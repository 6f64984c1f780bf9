/*
 * Draws a suspect from its record and plays its reactions. Awake takes the catalogue from
 * CharacterManager; Start, and later Update when data differs by value from currentData, pass the
 * record to SetSuspect. That sets the motion, then looks up body parts and accessories in the
 * catalogue and ends in SetSprite, which fills or hides a slot. currentData is written after the
 * drawing, and SuspectStand reads it to place the figure.
 */
#include "suspects/Suspect.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "suspects/CharacterManager.h"
#include "suspects/RefEquals.h"
#include "suspects/SuspectData.h"

PD_COMPONENT(Suspect);

void Suspect::Awake() {
  animator = GetComponent<engine::Animator>();
  currentData = data;
  // Without a manager the link stays empty, and SetSuspect then sets only the motion.
  if (auto* manager = CharacterManager::Instance()) suspectData = manager->suspectData;
}

void Suspect::Start() {
  // An authored record is drawn even though currentData already holds it.
  if (data) {
    SetSuspect(*data);
    currentData = data;
  }
}

void Suspect::Update() {
  // Comparing by value skips a redraw for an equal record. Once drawn, both pointers hold the same
  // object, so editing that object's fields in place is not noticed; assign a different record
  // instead.
  if (data && RefNotEquals(data, currentData)) {
    SetSuspect(*data);
    currentData = data;
  }
}

// Both figures share one record afterwards; nothing is cloned.
void Suspect::Copy(const Suspect& from, Suspect& to) {
  to.data = from.data;
  to.isCriminal = from.isCriminal;
}

void Suspect::SetOrder(int order) {
  if (sortingGroup) sortingGroup->sortingOrder = order;
}

void Suspect::SetMotion(int number) {
  if (auto* a = animator.get()) {
    // Number 3 gives layers 1 to 4 the weights 0, 0, 1, 0; a number outside 1 to 4 turns all four
    // off. Layer 0 is not touched.
    for (int layer = 1; layer <= 4; ++layer) a->SetLayerWeight(layer, layer == number ? 1.f : 0.f);
  }
  motionNumber = number;
}

void Suspect::SetSprite(engine::SpriteRenderer* slot, const SpriteAsset& sprite) {
  if (!slot) return;
  // A hidden slot keeps its former sprite, so GetSprite can still return one that is not on
  // screen.
  if (sprite.path.empty() || !sprite) {
    slot->SetEnabled(false);
    return;
  }
  slot->SetEnabled(true);
  slot->sprite = sprite;
}

SpriteAsset Suspect::GetSprite(const engine::SpriteRenderer* slot) {
  return slot ? slot->sprite : SpriteAsset{};
}

void Suspect::SetArms(const SpriteAsset& left, const SpriteAsset& right) {
  SetSprite(crArmL.get(), left);
  SetSprite(crArmR.get(), right);
}

void Suspect::SetPants(const SpriteAsset& hip, const SpriteAsset& leg, float height) {
  SetSprite(crHip.get(), hip);
  SetSprite(crLeg.get(), leg);
  if (auto* l = crLeg.get()) {
    auto& t = l->transform();
    auto p = t.localPosition();
    t.SetLocalPosition({p.x, height, p.z});
  }
}

void Suspect::SetEyeBrow(engine::Color color) {
  if (auto* face = crFace.get()) {
    for (auto* r : face->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      // The eyebrows have no slot of their own and are found by these object names; renaming the
      // objects stops the tint.
      const std::string& n = r->gameObject()->name();
      if (n == "cr_eyebrowL" || n == "cr_eyebrowR") r->color = color;
    }
  }
  eyeBrowColor = color;
}

void Suspect::SetSuspect(const PackageData& record) {
  if (record.item_character) SetMotion(record.item_character->motionNumber);
  if (!suspectData) {
    engine::Log::Error("[Error] Suspect " + gameObject()->Path() +
                       ": no catalogue, the figure keeps its sprites");
    return;
  }
  // Without a unit part the body keeps what it showed, unlike the accessories, which are cleared.
  if (record.item_unit) {
    SetSkin(*record.item_unit);
    SetHair(*record.item_unit);
    SetTop(*record.item_unit);
    SetBottom(*record.item_unit);
  }
  // A record without an accessory part wears nothing.
  const PackageData_Accessory none;
  const PackageData_Accessory& acc = record.item_accessory ? *record.item_accessory : none;
  SetMus(acc);
  SetBag(acc);
  SetHat(acc);
  SetEyeWear(acc);
  SetTie(acc);
}

void Suspect::SetSkin(const PackageData_Unit& unit) {
  // Record numbers count from 1 and the catalogue from 0, so skin 1 is entry 0. A failed look-up
  // leaves the present sprites in place.
  if (const auto* skin = suspectData->GetSkinData(unit.skinNumber - 1)) {
    SetFace(skin->face);
    SetNeck(skin->neck);
    SetEar(skin->ear);
  }
}

void Suspect::SetHair(const PackageData_Unit& unit) {
  if (const auto* hair = suspectData->GetHairData(unit.hairNumber - 1)) {
    SetHair(hair->hair);
    SetEyeBrow(hair->eyeBrowColor);
  }
}

void Suspect::SetTop(const PackageData_Unit& unit) {
  if (const auto* top = suspectData->GetTopData(unit.topNumber - 1)) {
    SetBody(top->body);
    SetArms(top->armL, top->armR);
  }
}

void Suspect::SetBottom(const PackageData_Unit& unit) {
  const auto* bottom = suspectData->GetBottomData(unit.bottomNumber - 1);
  if (!bottom) return;
  // SuspectStand lifts the figure by the same kLeg constants, so a different height given here
  // would part the feet from its floor.
  switch (unit.legType) {
    case CHARACTER_LEG_TYPE::LONG:
      SetPants(bottom->hip, bottom->legs.legLong, kLegLong);
      break;
    case CHARACTER_LEG_TYPE::SHORT:
      SetPants(bottom->hip, bottom->legs.legShort, kLegShort);
      break;
    default:
      SetPants(bottom->hip, bottom->legs.legMid, kLegMid);
      break;
  }
}

SpriteAsset Suspect::Pick(const std::vector<SpriteAsset>& sprites, int number, const char* what) {
  if (number <= 0) return {};
  // With 3 sprites, number 3 returns index 2, while number 4 is logged and hides the slot.
  if (number > static_cast<int>(sprites.size())) {
    engine::Log::Error("[Error] SuspectData: no " + std::string(what) + " number " +
                       std::to_string(number) + " (the catalogue has " +
                       std::to_string(sprites.size()) + "), slot hidden");
    return {};
  }
  return sprites[static_cast<size_t>(number - 1)];
}

void Suspect::SetMus(const PackageData_Accessory& acc) {
  SetMus(Pick(suspectData->GetAccessoryData().muss, acc.musNumber, "moustache"));
}
void Suspect::SetBag(const PackageData_Accessory& acc) {
  SetBag(Pick(suspectData->GetAccessoryData().bags, acc.bagNumber, "bag"));
}
void Suspect::SetHat(const PackageData_Accessory& acc) {
  SetHat(Pick(suspectData->GetAccessoryData().hats, acc.hatNumber, "hat"));
}
void Suspect::SetEyeWear(const PackageData_Accessory& acc) {
  SetEyeWear(Pick(suspectData->GetAccessoryData().eyeWears, acc.eyeWearNumber, "eyewear"));
}
void Suspect::SetTie(const PackageData_Accessory& acc) {
  SetTie(Pick(suspectData->GetAccessoryData().ties, acc.neckNumber, "neck item"));
}

void Suspect::Trigger(const char* name) {
  if (auto* a = animator.get()) a->SetTrigger(name);
}

void Suspect::OnAnimation_O() {
  Trigger("O");
}
void Suspect::OnAnimation_X() {
  Trigger("X");
}
void Suspect::OnAnimation_Arrest() {
  Trigger("Arrest");
}
void Suspect::OnAnimation_Ending() {
  Trigger("Ending");
}
