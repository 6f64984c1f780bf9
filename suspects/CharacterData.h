/*
 * Holds the sprites for drawing a figure, grouped by body part, with CharacterData as the root of
 * the lists. Each record hands its members to a visitor under fixed string keys, and nested
 * records are passed on as members in turn. The keys link the members to the authored document, so
 * renaming one cuts its member off from the stored data.
 */
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"

// The figure catalogue: sprites by 1-based catalogue number, filled by authoring ("Data").
// Plain records, read from the document through their Fields.

using SpriteAsset = engine::Asset<engine::Sprite>;

struct CharacterData_Skin {
  SpriteAsset face, neck, ear;
  template <class V>
  void Fields(V& v) {
    v("face", face);
    v("neck", neck);
    v("ear", ear);
  }
};

struct CharacterData_Hair {
  SpriteAsset hair;
  // Stays opaque white unless the visitor writes another colour.
  engine::Color eyeBrowColor{1, 1, 1, 1};
  template <class V>
  void Fields(V& v) {
    v("hair", hair);
    v("eyeBrowColor", eyeBrowColor);
  }
};

struct CharacterData_Top {
  SpriteAsset armL, armR, body;
  template <class V>
  void Fields(V& v) {
    v("armL", armL);
    v("armR", armR);
    v("body", body);
  }
};

struct CharacterData_Leg {
  SpriteAsset legLong, legMid, legShort;
  template <class V>
  void Fields(V& v) {
    v("legLong", legLong);
    v("legMid", legMid);
    v("legShort", legShort);
  }
};

struct CharacterData_Bottom {
  SpriteAsset hip;
  CharacterData_Leg legs;
  template <class V>
  void Fields(V& v) {
    v("hip", hip);
    v("legs", legs);
  }
};

struct CharacterData_Accessory {
  std::vector<SpriteAsset> muss, bags, hats, eyeWears, ties;
  template <class V>
  void Fields(V& v) {
    v("muss", muss);
    v("bags", bags);
    v("hats", hats);
    v("eyeWears", eyeWears);
    v("ties", ties);
  }
};

struct CharacterData {
  // The line-up draws skins 1 to 4, hairs 1 to 12, tops 1 to 20 and bottoms 1 to 3, so each list
  // needs at least that many entries.
  std::vector<CharacterData_Skin> skins;
  std::vector<CharacterData_Hair> hairs;
  std::vector<CharacterData_Top> tops;
  std::vector<CharacterData_Bottom> bottoms;
  CharacterData_Accessory accessory;
  template <class V>
  void Fields(V& v) {
    v("skins", skins);
    v("hairs", hairs);
    v("tops", tops);
    v("bottoms", bottoms);
    v("accessory", accessory);
  }
};
