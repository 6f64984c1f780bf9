/*
 * Queues work that fills caches and runs it one piece per call, with helpers that do such work for
 * text and for canvas layouts. pieces_ keeps the order and waiting_ the keys of the same entries,
 * so the two must change together.
 */
#include "platform/PrepareAhead.h"

#include <exception>

#include "engine/DocumentLoader.h"
#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasPass.h"

namespace platform {

void PrepareAhead::Add(const std::string& key, std::function<void()> piece) {
  // The empty piece is ruled out first, so it does not occupy its key.
  if (!piece || !waiting_.insert(key).second) return;
  pieces_.emplace_back(key, std::move(piece));
}

bool PrepareAhead::RunOne() {
  if (pieces_.empty()) return false;
  auto piece = std::move(pieces_.front().second);
  std::string key = std::move(pieces_.front().first);
  pieces_.pop_front();
  // The entry is gone before the piece runs, so a piece may queue its own key again.
  waiting_.erase(key);
  try {
    piece();
  } catch (const std::exception& e) {
    // A failed piece is dropped, not retried, and still counts as run.
    engine::Log::Warning("[Debug] Preparing " + key + " ahead failed: " + e.what());
  }
  return true;
}

void PrepareAhead::Text(engine::FontLibrary& fonts, const std::string& text,
                        const engine::TextStyle& style) {
  if (text.empty()) return;
  engine::TextLayout::Build(fonts, text, style).Render(fonts, style);
}

void PrepareAhead::Drawing(engine::RenderSystem& render, const engine::GameObject& layout) {
  engine::Renderer* r = render.renderer();
  auto* pass = render.GetPass<engine::CanvasPass>();
  if (!r || !pass) return;
  std::shared_ptr<engine::GameObject> copy = engine::DocumentLoader::CloneTree(layout);
  if (!copy) return;
  engine::DrawList scratch;
  r->DrawAhead(scratch, [&] { pass->RenderDetached(*r, copy.get()); });
}

}  // namespace platform
