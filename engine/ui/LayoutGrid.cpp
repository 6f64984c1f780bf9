/*
 * Places the children on start and whenever repositionNow is set; Update clears the flag first, so
 * one request gives one pass.
 */
#include "engine/ui/LayoutGrid.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_COMPONENT(LayoutGrid);

void LayoutGrid::Update() {
  if (!repositionNow) return;
  repositionNow = false;
  Reposition();
}

void LayoutGrid::Reposition() {
  Vec2 origin{};
  if (auto r = RectTransform::RectOf(gameObject())) origin = {r->x, r->y + r->height};
  int i = 0;
  for (auto& ch : transform().children()) {
    // Skipped children do not advance the index, so they leave no gap.
    if (!ch->activeSelf() || ch->IsDestroyed()) continue;
    const int line = maxPerLine > 0 ? i / maxPerLine : 0;
    const int cell = maxPerLine > 0 ? i % maxPerLine : i;
    const int col = arrangement == GridArrangement::Horizontal ? cell : line;
    const int row = arrangement == GridArrangement::Horizontal ? line : cell;
    const float x = origin.x + (col + 0.5f) * cellSize.x;
    const float y = origin.y - (row + 0.5f) * cellSize.y;
    Transform& t = ch->transform();
    const Vec3 p = t.localPosition();
    t.SetLocalPosition({x, y, p.z});
    ++i;
  }
}

}  // namespace engine
