/*
 * Edits the text of an account page's focused field, and works out where the page's parts lie and
 * which one a point hits. Compute scales the page to the screen and then stacks the parts from the
 * top down; PartAt tests points against those same rectangles, so drawing and input agree as long
 * as both use the same page and size.
 */
#include "platform/account/AccountPage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"

namespace platform {
namespace {

constexpr float kReferenceShort = 560;
constexpr float kCardWidth = 400, kScreenMargin = 16, kPadding = 24, kCorner = 14;
constexpr float kHeader = 52, kCloseSize = 40;
constexpr float kTitle = 30, kSubtitle = 44, kGap = 10;
constexpr float kFieldLabel = 20, kFieldBox = 44, kFieldGap = 8;
constexpr float kMessage = 30, kMainButton = 46, kLink = 34;

// The right and bottom edges are outside, so a point on the border of two stacked parts hits only
// the lower one.
bool Inside(const engine::Rect& r, engine::Vec2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

const char* AccountPage::KindName(Kind k) {
  switch (k) {
    case Kind::SignIn:
      return "sign_in";
    case Kind::SignUp:
      return "sign_up";
    case Kind::Profile:
      return "account";
    case Kind::LogoutConfirm:
      return "sign_out";
    case Kind::Gate:
      return "gate";
    case Kind::MoreApps:
      return "more_apps";
  }
  return "page";
}

const AccountPage::Field* AccountPage::focused() const {
  return focus >= 0 && focus < static_cast<int>(fields.size()) ? &fields[focus] : nullptr;
}

void AccountPage::Type(const std::string& utf8) {
  if (focus < 0 || focus >= static_cast<int>(fields.size())) return;
  Field& f = fields[focus];
  for (char32_t c : engine::TextLayout::Decode(utf8)) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters are not text
    if (f.numeric && (c < U'0' || c > U'9')) continue;
    // The limit counts decoded characters, not bytes, and is checked before each one, so a long
    // paste is cut at the limit.
    if (engine::TextLayout::Decode(f.text).size() >= f.maxLength) break;
    engine::TextLayout::Append(f.text, c);
  }
}

void AccountPage::Backspace() {
  if (focus < 0 || focus >= static_cast<int>(fields.size())) return;
  std::string& t = fields[focus].text;
  // Drops one whole UTF-8 character.
  while (!t.empty()) {
    const unsigned char last = static_cast<unsigned char>(t.back());
    t.pop_back();
    // Bytes of the form 10xxxxxx continue a character, so removal goes on to its first byte. For
    // C3 A9, A9 is dropped and the loop goes on; C3 is dropped and it stops.
    if ((last & 0xC0) != 0x80) break;
  }
}

void AccountPage::NextField() {
  if (!fields.empty()) focus = (focus + 1) % static_cast<int>(fields.size());
}

AccountPageLayout AccountPageLayout::Compute(const AccountPage& page, int width, int height) {
  AccountPageLayout l;
  l.screenWidth = width;
  l.screenHeight = height;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const int links = std::max(0, static_cast<int>(page.buttons.size()) - 1);
  // Two fields and two buttons need 160 + 2 * 72 + 30 + 46 + 34 + 24 = 438 dp. At 1280x720 the
  // scale is 720 / 560, about 1.29, as the height would allow 1.57 and the width 3.12. This sum
  // must follow the stacking below, or the parts no longer fit the card.
  const float contentDp =
      kHeader + kPadding + kTitle + kSubtitle + kGap +
      static_cast<float>(page.fields.size()) * (kFieldLabel + kFieldBox + kFieldGap) + kMessage +
      (page.buttons.empty() ? 0 : kMainButton) + static_cast<float>(links) * kLink + kPadding;
  // As large as a phone shows it, but never taller or wider than the screen allows.
  float dp = std::min(w, h) / kReferenceShort;
  dp = std::min(dp, (h - 2 * kScreenMargin) / contentDp);
  dp = std::min(dp, (w - 2 * kScreenMargin) / kCardWidth);
  // Keeps the scale positive when the screen is smaller than its margins.
  dp = std::max(dp, 0.25f);
  l.dp = dp;
  // Sizes are rounded one by one and y advances by the same rounded values, so stacked parts meet
  // without gaps or overlaps.
  auto px = [dp](float v) { return std::round(v * dp); };

  const float cw = px(kCardWidth), ch = px(contentDp);
  l.card = {std::round((w - cw) / 2), std::round((h - ch) / 2), cw, ch};
  l.cornerRadius = px(kCorner);
  l.header = {l.card.x, l.card.y, cw, px(kHeader)};
  l.close = {l.card.x + cw - px(kCloseSize) - px(6),
             l.card.y + std::round((px(kHeader) - px(kCloseSize)) / 2), px(kCloseSize),
             px(kCloseSize)};
  const float left = l.card.x + px(kPadding), inner = cw - 2 * px(kPadding);
  float y = l.card.y + px(kHeader) + px(kPadding);
  l.title = {left, y, inner, px(kTitle)};
  y += px(kTitle);
  l.subtitle = {left, y, inner, px(kSubtitle)};
  y += px(kSubtitle) + px(kGap);
  for (size_t i = 0; i < page.fields.size(); ++i) {
    l.fieldLabels.push_back({left, y, inner, px(kFieldLabel)});
    y += px(kFieldLabel);
    l.fields.push_back({left, y, inner, px(kFieldBox)});
    y += px(kFieldBox) + px(kFieldGap);
  }
  l.message = {left, y, inner, px(kMessage)};
  y += px(kMessage);
  for (size_t i = 0; i < page.buttons.size(); ++i) {
    const float bh = px(i == 0 ? kMainButton : kLink);
    l.buttons.push_back({left, y, inner, bh});
    y += bh;
  }
  return l;
}

int AccountPageLayout::PartAt(engine::Vec2 p) const {
  // The close button, buttons and fields lie on the card, so the card is tested last; otherwise it
  // would hide them.
  if (Inside(close, p)) return kClose;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (Inside(buttons[i], p)) return static_cast<int>(i);
  for (size_t i = 0; i < fields.size(); ++i)
    if (Inside(fields[i], p)) return kFieldBase + static_cast<int>(i);
  return Inside(card, p) ? kCard : kNothing;
}

}  // namespace platform
