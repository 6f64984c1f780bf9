#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"

namespace platform {

// Work that would otherwise land in the frame a popup or a page first shows, done piece by
// piece in the frames before: one piece at the start of each frame, so no frame carries more
// than one. A piece only fills caches (a font opened at a size, glyphs rendered, pictures
// rasterised at the size they are drawn), so what is drawn, logged and traced is the same
// whether it ran or not.
class PrepareAhead {
 public:
  // Queues `piece` under `key` unless a piece of that key is waiting already. A key that has
  // run can be queued again: caches forget what goes unused long enough.
  void Add(const std::string& key, std::function<void()> piece);
  // Runs the oldest piece; false when there was none.
  bool RunOne();
  size_t pending() const { return pieces_.size(); }

  // Opens the faces `text` is drawn with at that style and renders its glyphs once.
  static void Text(engine::FontLibrary& fonts, const std::string& text,
                   const engine::TextStyle& style);
  // Draws a copy of a canvas layout (a popup's prefab) into a recording that is thrown away,
  // so its pictures are rasterised on the renderer's worker at the sizes they are drawn. The
  // copy is never woken: none of its components runs.
  static void Drawing(engine::RenderSystem& render, const engine::GameObject& layout);

 private:
  std::deque<std::pair<std::string, std::function<void()>>> pieces_;
  std::set<std::string> waiting_;
};

}  // namespace platform
