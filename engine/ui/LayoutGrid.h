#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };

// Places its active children in cells, row by row (or column by column), rightwards and
// downwards from the top-left corner of its rectangle (from its pivot when it has none), each
// child centred in its cell. Items dropped into it or returned to it line up again.
class LayoutGrid : public Component {
 public:
  GridArrangement arrangement = GridArrangement::Horizontal;
  Vec2 cellSize{100, 100};
  int maxPerLine = 0;  // 0: one line
  bool repositionNow = false;

  void Reposition();
  void Start() override { Reposition(); }
  void Update() override;

  template <class V>
  void Fields(V& v) {
    v("arrangement", arrangement);
    v("cellSize", cellSize);
    v("maxPerLine", maxPerLine);
  }
};

template <>
struct EnumMembers<GridArrangement> {
  static constexpr std::array<std::pair<GridArrangement, std::string_view>, 2> members{{
      {GridArrangement::Horizontal, "Horizontal"},
      {GridArrangement::Vertical, "Vertical"},
  }};
};

}  // namespace engine
