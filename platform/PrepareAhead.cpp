#include "platform/PrepareAhead.h"

#include <exception>

#include "engine/Log.h"

namespace platform {

void PrepareAhead::Add(const std::string& key, std::function<void()> piece) {
  if (!piece || !seen_.insert(key).second) return;
  pieces_.emplace_back(key, std::move(piece));
}

bool PrepareAhead::RunOne() {
  if (pieces_.empty()) return false;
  auto piece = std::move(pieces_.front().second);
  std::string key = std::move(pieces_.front().first);
  pieces_.pop_front();
  try {
    piece();
  } catch (const std::exception& e) {
    engine::Log::Warning("[Debug] Preparing " + key + " ahead failed: " + e.what());
  }
  return true;
}

void PrepareAhead::Text(engine::FontLibrary& fonts, const std::string& text,
                        const engine::TextStyle& style) {
  if (text.empty()) return;
  engine::TextLayout::Build(fonts, text, style).Render(fonts, style);
}

}  // namespace platform
