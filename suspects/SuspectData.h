#pragma once
#include "foundation/Singleton.h"
#include "suspects/CharacterData.h"

// The sprite catalogue the figures draw from. The game uses the one of the stored template
// "Data" as it is; a placed one keeps itself across scene loads.
class SuspectData : public Singleton<SuspectData> {
 public:
  CharacterData character;

  void Awake() override;

  // Entry `index` (0-based); null, with a log line, for a number the catalogue lacks.
  const CharacterData_Skin* GetSkinData(int index) const;
  const CharacterData_Hair* GetHairData(int index) const;
  const CharacterData_Top* GetTopData(int index) const;
  const CharacterData_Bottom* GetBottomData(int index) const;
  const CharacterData_Accessory& GetAccessoryData() const { return character.accessory; }

  template <class V>
  void Fields(V& v) {
    v("character", character);
  }
};
