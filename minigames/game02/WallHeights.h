#pragma once
#include "engine/Math.h"
#include "suspects/PackageEnums.h"

// Heights on the wall, in the wall's own units. The figure heights put every leg length's soles
// on the wall's one floor; the line's stops cross the matching heads.
struct WallHeights {
  static constexpr float kFigureScale = 65;
  static constexpr float kLineX = 20;

  static constexpr float FigureY(CHARACTER_LEG_TYPE leg) {
    switch (leg) {
      case CHARACTER_LEG_TYPE::LONG:
        return 16;
      case CHARACTER_LEG_TYPE::SHORT:
        return -158;
      case CHARACTER_LEG_TYPE::MID:
        break;
    }
    return -58;
  }
  static constexpr float LineY(CHARACTER_LEG_TYPE leg) {
    switch (leg) {
      case CHARACTER_LEG_TYPE::LONG:
        return 402;
      case CHARACTER_LEG_TYPE::SHORT:
        return 220;
      case CHARACTER_LEG_TYPE::MID:
        break;
    }
    return 310;
  }
  static engine::Vec3 FigurePosition(CHARACTER_LEG_TYPE leg) { return {0, FigureY(leg), 0}; }
  static engine::Vec3 LineTarget(CHARACTER_LEG_TYPE leg) { return {kLineX, LineY(leg), 0}; }
};
