#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

// One page of the account plug-in: what it says, its text fields and its buttons. The first
// button is the page's main one (Return presses it); the others are text links under it.
struct AccountPage {
  enum class Kind { SignIn, SignUp, Profile, LogoutConfirm, Gate, MoreApps };
  struct Field {
    std::string label, text;
    bool secret = false;   // shown as dots
    bool numeric = false;  // takes digits only
    size_t maxLength = 120;
  };
  struct Button {
    std::string label;
    std::function<void()> run;
  };

  Kind kind = Kind::SignIn;
  std::string title, subtitle;
  std::vector<Field> fields;
  int focus = 0;  // the field that takes typing
  std::vector<Button> buttons;
  std::string message;  // under the fields: what went wrong, or what is going on
  bool messageIsError = false;
  std::function<void()> onClose;  // the close button and the back key

  // Typing into the focused field; a field drops what it cannot take.
  void Type(const std::string& utf8);
  void Backspace();
  void NextField();
  const Field* focused() const;

  static const char* KindName(Kind k);
};

// Where a page's parts are on a screen, in output pixels (origin top-left, y down). Pure
// geometry, so input finds its targets without any font: a card in the middle with the
// plug-in's coloured header, sized in dp of a screen whose short side is 560 dp tall.
struct AccountPageLayout {
  // What a point on the page hits.
  static constexpr int kNothing = -3, kCard = -2, kClose = -1, kFieldBase = 100;

  int screenWidth = 0, screenHeight = 0;
  float dp = 1;
  engine::Rect card, header, close, title, subtitle, message;
  std::vector<engine::Rect> fieldLabels, fields;
  std::vector<engine::Rect> buttons;  // the main button first, then the links
  float cornerRadius = 0;

  static AccountPageLayout Compute(const AccountPage& page, int width, int height);
  // kClose, a button's index, kFieldBase + a field's index, kCard, or kNothing (outside).
  int PartAt(engine::Vec2 p) const;
};

}  // namespace platform
