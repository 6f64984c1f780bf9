#pragma once
#include <string>

#include "suspects/PackageEnums.h"

// The four clues the player follows; all zero until a line-up is generated.
struct PackageData_Criminal {
  int topNumber = 0;
  CHARACTER_LEG_TYPE legType = CHARACTER_LEG_TYPE::LONG;
  ACCESSORY_PARTS accessoryParts = ACCESSORY_PARTS::MUS;
  int accessoryNumber = 0;
  int fingerPrintNumber = 0;

  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("topNumber", topNumber);
    v("legType", legType);
    v("accessoryParts", accessoryParts);
    v("accessoryNumber", accessoryNumber);
    v("fingerPrintNumber", fingerPrintNumber);
  }
};
