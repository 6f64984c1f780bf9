#pragma once
#include <memory>

#include "engine/Component.h"
#include "suspects/PackageData.h"

// A suspect on screen. For now only what the line-up hands out: the record to show and
// whether this is one to pick in the current mini-game.
class Suspect : public engine::Component {
 public:
  std::shared_ptr<PackageData> data;
  bool isCriminal = false;

  bool IsCriminal() const { return isCriminal; }
  void SetCriminal(bool criminal) { isCriminal = criminal; }

  template <class V>
  void Fields(V& v) {
    v("data", data);
    v("isCriminal", isCriminal);
  }
};
