/*
 * Looks up skins, hairs, tops and bottoms by index for the figures. The four getters share Entry,
 * which checks the range, and return a pointer into the catalogue's own vectors, so callers test
 * for null and do not own the result.
 */
#include "suspects/SuspectData.h"

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

PD_COMPONENT(SuspectData);

namespace {

template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    // The log counts from 1 as the records do: index -1 is reported as number 0.
    engine::Log::Error("[Error] SuspectData: no " + std::string(what) + " number " +
                       std::to_string(index + 1) + " (the catalogue has " +
                       std::to_string(list.size()) + ")");
    return nullptr;
  }
  // The pointer is good only until the vector is resized or destroyed.
  return &list[static_cast<size_t>(index)];
}

}  // namespace

void SuspectData::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}

const CharacterData_Skin* SuspectData::GetSkinData(int index) const {
  return Entry(character.skins, index, "skin");
}
const CharacterData_Hair* SuspectData::GetHairData(int index) const {
  return Entry(character.hairs, index, "hair");
}
const CharacterData_Top* SuspectData::GetTopData(int index) const {
  return Entry(character.tops, index, "top");
}
const CharacterData_Bottom* SuspectData::GetBottomData(int index) const {
  return Entry(character.bottoms, index, "bottom");
}
