/*
 * Each LateUpdate sets the holder's height to the floor plus the scaled leg length of the record
 * the figure has drawn.
 */
#include "suspects/SuspectStand.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

PD_COMPONENT(SuspectStand);

float SuspectStand::LegLength(CHARACTER_LEG_TYPE leg) {
  switch (leg) {
    case CHARACTER_LEG_TYPE::LONG:
      return -Suspect::kLegLong;
    case CHARACTER_LEG_TYPE::SHORT:
      return -Suspect::kLegShort;
    default:
      return -Suspect::kLegMid;
  }
}

void SuspectStand::LateUpdate() {
  const Suspect* s = suspect.get();
  if (!s || !s->currentData || !s->currentData->item_unit) return;
  auto& t = transform();
  // With floor 0 and a y scale of 0.5, long legs give 0 + 4.4 * 0.5 = 2.2.
  const float y = floor + LegLength(s->currentData->item_unit->legType) * t.localScale().y;
  auto p = t.localPosition();
  if (p.y != y) t.SetLocalPosition({p.x, y, p.z});
}
