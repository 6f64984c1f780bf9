/*
 * Draws the plug-in's current page as a card over a dimmed screen, back to front: dimming, shadow,
 * card, header, fields, message and buttons. Rectangles come from AccountPageLayout; shaped texts
 * are cached per slot and remade when their content or style changes. DrawAhead runs the same
 * drawing into a throwaway list, and TextsOf lists the strings and styles a page needs at a given
 * size.
 */
#include "platform/account/AccountPagesView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "platform/OverlayPainter.h"
#include "platform/Platform.h"
#include "platform/account/AccountPage.h"
#include "platform/account/ZibboIDPlugin.h"

namespace platform {
namespace {

constexpr engine::Color kDim{0.05f, 0.02f, 0.15f, 0.62f};
constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.35f};
constexpr engine::Color kBrand{0.357f, 0.247f, 0.82f, 1};  // violet
constexpr engine::Color kBrandDark{0.27f, 0.18f, 0.66f, 1};
constexpr engine::Color kOnBrand{1, 1, 1, 1};
constexpr engine::Color kTitle{0.12f, 0.11f, 0.2f, 1};
constexpr engine::Color kBody{0.38f, 0.37f, 0.45f, 1};
constexpr engine::Color kFieldBack{0.96f, 0.95f, 0.99f, 1};
constexpr engine::Color kFieldEdge{0.8f, 0.78f, 0.9f, 1};
constexpr engine::Color kError{0.8f, 0.16f, 0.2f, 1};

// Texture owners, clear of the dialogs' and the toasts'.
// Text sizes in dp: the header, the body, a field's entry.
constexpr float kHeadDp = 22, kBodyDp = 15, kEntryDp = 17;

constexpr uint64_t kOwner = OverlayPainter::kOwnerBase + 0x4000;
// Offsets within one page kind's range. Fields start at 20 and take 4 each, so ten fit before the
// button texts at 60; twenty buttons fit before 80. Going past either limit would make two parts
// share a slot.
enum Slot {
  kShadowSlot = 0,
  kCardSlot,
  kHeaderSlot,
  kHeaderFill,
  kMainButtonSlot,
  kWordmark,
  kCloseText,
  kTitleText,
  kSubtitleText,
  kMessageText,
  kFieldSlots = 20,   // 4 per field: edge, back, label, text
  kButtonTexts = 60,  // one per button
  kCaret = 80,
  kSlotsPerKind = 0x100,
};

engine::Rect Inset(engine::Rect r, float by) {
  return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// One dot per decoded character, so a two-byte letter shows as one dot.
std::string Dots(const std::string& text) {
  std::string out;
  for (size_t i = 0, n = engine::TextLayout::Decode(text).size(); i < n; ++i) out += "\u2022";
  return out;
}

}  // namespace

const OverlayText& AccountPagesView::TextFor(engine::Renderer& r, int slot, const std::string& text,
                                             float px, bool bold, float wrap, int align) {
  // The key holds everything the shaped text depends on, family included. A change to any part
  // remakes the text; otherwise the slot's text is reused from frame to frame.
  const std::string key = text + "|" + std::to_string(std::lround(px)) + (bold ? "b" : "r") +
                          std::to_string(std::lround(wrap)) + std::to_string(align) + family_;
  Cached& c = texts_[slot];
  if (c.key != key) {
    c.key = key;
    c.text = OverlayText::Make(r.fonts(), text, family_, px, bold, wrap, align);
  }
  return c.text;
}

// Sizes and weights here must match those used in Draw, or the styles listed are not the ones
// drawn. The scale comes from the same layout computation.
std::vector<std::pair<std::string, engine::TextStyle>> AccountPagesView::TextsOf(
    const AccountPage& page, int width, int height, const std::string& family) {
  const float dp = AccountPageLayout::Compute(page, width, height).dp;
  std::vector<std::pair<std::string, engine::TextStyle>> out;
  auto add = [&](const std::string& text, float px, bool bold) {
    if (text.empty()) return;
    engine::TextStyle style;
    style.family = family;
    style.bold = bold;
    // Rounded to whole pixels and at least 1, so a very small scale does not give a zero size.
    style.px = std::max(1, static_cast<int>(std::lround(px)));
    out.emplace_back(text, style);
  };
  add("ZibboID", kHeadDp * dp, true);
  add("\u2715", kHeadDp * dp, true);
  add(page.title, kHeadDp * dp, true);
  add(page.subtitle, kBodyDp * dp, false);
  for (const auto& f : page.fields) {
    add(f.label, kBodyDp * dp, true);
    // What will be typed is not known yet, so sample characters stand for it: the dot for secret
    // fields, digits for numeric ones, and common letters, digits and signs for the rest.
    add(f.secret    ? Dots("12345678")
        : f.numeric ? std::string("0123456789")
                    : std::string("abcdefghijklmnopqrstuvwxyz0123456789@.-_"),
        kEntryDp * dp, false);
  }
  add(page.message, kBodyDp * dp, page.messageIsError);
  for (size_t i = 0; i < page.buttons.size(); ++i)
    add(page.buttons[i].label, (i == 0 ? kEntryDp : kBodyDp) * dp, true);
  return out;
}

void AccountPagesView::Render(engine::Renderer& r) {
  if (plugin_ && plugin_->page()) Draw(r, *plugin_->page(), plugin_->busy());
}

void AccountPagesView::DrawAhead(engine::Renderer& r, const AccountPage& page) {
  engine::DrawList scratch;
  r.Record(&scratch);
  Draw(r, page, false);
  // Recording must end before scratch goes out of scope, as the renderer was given its address.
  r.Record(nullptr);
}

void AccountPagesView::Draw(engine::Renderer& r, const AccountPage& page, bool busy) {
  // Each kind of page keeps its own textures, so one drawn ahead is still there when shown.
  const int kindSlots = static_cast<int>(page.kind) * kSlotsPerKind;
  const uint64_t owner = kOwner + static_cast<uint64_t>(kindSlots);
  const auto l = AccountPageLayout::Compute(page, r.width(), r.height());
  const auto& device = Platform::Get().device();
  // Must be set before the first TextFor call, which uses it both in the key and to shape the
  // text.
  family_ = OverlayText::FamilyFor(device.language, device.country);
  const float dp = l.dp;
  r.SetClip(nullptr);
  OverlayPainter p(r);
  const engine::Rect screen{0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())};
  // The hole is smaller than the card by the corner radius, so the dimming still reaches behind
  // the rounded corners and the card covers the rest.
  p.FillAround(screen, Inset(l.card, l.cornerRadius), kDim);
  engine::Rect shadow = l.card;
  shadow.y += std::round(5 * dp);
  p.Shadow(owner + kShadowSlot, shadow, l.cornerRadius, 16 * dp, kShadow,
           Inset(l.card, l.cornerRadius));
  p.RoundedRect(owner + kCardSlot, l.card, l.cornerRadius, kCard);
  // The header: rounded on top, square where it meets the card's body.
  p.RoundedRect(owner + kHeaderSlot, l.header, l.cornerRadius, kBrand);
  // Fills the lowest strip of the header, one corner radius high, over its rounded bottom corners.
  p.Fill(
      {l.header.x, l.header.y + l.header.height - l.cornerRadius, l.header.width, l.cornerRadius},
      kBrand);

  // Works on a copy, because the cached text is reused and must keep its own position. Align 1
  // centres, 2 sets to the right, anything else to the left.
  auto place = [](const OverlayText& t, engine::Rect box, int align) {
    OverlayText out = t;
    const float x = align == 1   ? box.x + std::round((box.width - t.at.width) / 2)
                    : align == 2 ? box.x + box.width - t.at.width
                                 : box.x;
    out.at.x = std::round(x);
    out.at.y = std::round(box.y + (box.height - t.at.height) / 2);
    return out;
  };
  auto text = [&](int slot, const std::string& s, engine::Rect box, float px, bool bold, int align,
                  engine::Color c) {
    // The cache index needs kindSlots added, while owner already includes it.
    const OverlayText& t = TextFor(r, kindSlots + slot, s, px, bold, box.width, align);
    OverlayText at = place(t, box, align);
    at.KeepLinesWithin(box.height + px);
    p.Text(owner + static_cast<uint64_t>(slot), at, c);
  };

  const engine::Rect wordmark{l.header.x + std::round(20 * dp), l.header.y, l.header.width / 2,
                              l.header.height};
  text(kWordmark, "ZibboID", wordmark, kHeadDp * dp, true, 0, kOnBrand);
  text(kCloseText, "\u2715", l.close, kHeadDp * dp, true, 1, kOnBrand);
  text(kTitleText, page.title, l.title, kHeadDp * dp, true, 0, kTitle);
  text(kSubtitleText, page.subtitle, l.subtitle, kBodyDp * dp, false, 0, kBody);

  for (size_t i = 0; i < page.fields.size(); ++i) {
    const auto& f = page.fields[i];
    const int base = kFieldSlots + static_cast<int>(i) * 4;
    const bool focused = static_cast<int>(i) == page.focus;
    const float radius = std::round(8 * dp);
    // The border is a full rounded rectangle with a smaller one laid over it; only the rim stays
    // visible. The inner radius shrinks by the rim's width so that both curves run parallel.
    p.RoundedRect(owner + static_cast<uint64_t>(base), l.fields[i], radius,
                  focused ? kBrand : kFieldEdge);
    // At least one pixel, so the border does not vanish at small scales.
    const float edge = std::max(1.f, std::round((focused ? 2 : 1) * dp));
    p.RoundedRect(owner + static_cast<uint64_t>(base + 1), Inset(l.fields[i], edge),
                  std::max(0.f, radius - edge), kFieldBack);
    text(base + 2, f.label, l.fieldLabels[i], kBodyDp * dp, true, 0, focused ? kBrand : kBody);
    const std::string shown = f.secret ? Dots(f.text) : f.text;
    // Only the left and right padding is kept; the full height is restored below so that the entry
    // is centred in the whole box.
    engine::Rect inner = Inset(l.fields[i], std::round(12 * dp));
    inner.y = l.fields[i].y;
    inner.height = l.fields[i].height;
    float caretX = inner.x;
    if (!shown.empty()) {
      // The very large wrap width keeps the entry on one line.
      const OverlayText& t =
          TextFor(r, kindSlots + base + 3, shown, kEntryDp * dp, false, 100000, 0);
      // With 300 pixels of room and a 340 pixel text, x moves 40 to the left and the clip hides
      // the start.
      OverlayText at = place(t, inner, 0);
      // A long entry shows its end, as a phone's field scrolls.
      if (at.at.width > inner.width) at.at.x = inner.x + inner.width - at.at.width;
      const SDL_Rect clip{static_cast<int>(inner.x), static_cast<int>(inner.y),
                          static_cast<int>(inner.width), static_cast<int>(inner.height)};
      r.SetClip(&clip);
      p.Text(owner + static_cast<uint64_t>(base + 3), at, kTitle);
      // Cleared at once, or the caret and the parts drawn later would be cut to this field.
      r.SetClip(nullptr);
      // The caret follows the text but stops at the inner right edge; an empty field leaves it at
      // the left.
      caretX = std::min(at.at.x + at.at.width, inner.x + inner.width);
    }
    if (focused) {
      const float h = std::round(22 * dp);
      p.Fill({std::round(caretX), std::round(inner.y + (inner.height - h) / 2),
              std::max(1.f, std::round(2 * dp)), h},
             kBrand);
    }
  }
  // Error messages are bold as well as red, which TextsOf mirrors.
  if (!page.message.empty())
    text(kMessageText, page.message, l.message, kBodyDp * dp, page.messageIsError, 0,
         page.messageIsError ? kError : kBody);

  for (size_t i = 0; i < page.buttons.size(); ++i) {
    const auto& b = l.buttons[i];
    const int slot = kButtonTexts + static_cast<int>(i);
    if (i == 0) {
      // Drawn 2 dp smaller on each side than the layout's rectangle, while PartAt still tests the
      // full one.
      const engine::Rect button = Inset(b, std::round(2 * dp));
      p.RoundedRect(owner + kMainButtonSlot, button, std::round(button.height / 2),
                    busy ? kBrandDark : kBrand);
      text(slot, page.buttons[i].label, button, kEntryDp * dp, true, 1, kOnBrand);
    } else {
      // Links have no background and use the smaller body size, centred in their row.
      text(slot, page.buttons[i].label, b, kBodyDp * dp, true, 1, kBrand);
    }
  }
}

}  // namespace platform
