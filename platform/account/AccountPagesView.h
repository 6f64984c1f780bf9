#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderPass.h"
#include "platform/OverlayText.h"

namespace platform {

struct AccountPage;
class ZibboIDPlugin;

// Draws the account plug-in's page over the game in the plug-in's own look: the game dimmed,
// a white card with the plug-in's violet header and wordmark, labelled fields with a caret in
// the one that takes typing, a violet main button and text links under it.
class AccountPagesView : public engine::RenderPass {
 public:
  explicit AccountPagesView(ZibboIDPlugin& plugin) : plugin_(&plugin) {}
  void Detach() { plugin_ = nullptr; }
  void Render(engine::Renderer& r) override;
  // Draws `page` into a recording that is thrown away: its shapes and texts are then made
  // when it shows.
  void DrawAhead(engine::Renderer& r, const AccountPage& page);

  // Each text `page` draws on a screen of that size, with the style it is drawn in, and the
  // letters a field is typed with: what opening the faces ahead takes (the layout of a text
  // does not change which glyphs it renders, so the texts are kept on one line).
  static std::vector<std::pair<std::string, engine::TextStyle>> TextsOf(const AccountPage& page,
                                                                        int width, int height,
                                                                        const std::string& family);

 private:
  void Draw(engine::Renderer& r, const AccountPage& page, bool busy);
  // A text laid out once and kept while its words, size and width stay.
  const OverlayText& TextFor(engine::Renderer& r, int slot, const std::string& text, float px,
                             bool bold, float wrap, int align);

  struct Cached {
    std::string key;
    OverlayText text;
  };
  ZibboIDPlugin* plugin_;
  std::map<int, Cached> texts_;
  std::string family_;
};

}  // namespace platform
