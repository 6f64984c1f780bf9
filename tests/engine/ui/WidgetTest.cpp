/*
 * Builds small widget trees under the fixture's canvas, sends pointer events at canvas positions
 * turned into pointer coordinates, and checks both the widgets' state and what their listeners
 * received. A frame is run after each tree is built and before its first input. Calls set up by
 * name, as a scene would hold them, end in a small recording component that is registered so that
 * it can be found by that name. The drop-down test goes furthest: it walks the opened list's
 * object tree and taps a row at its actual position.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

namespace {

// Takes the values scene calls pass, as a scene component would.
class ValueSink : public Component {
 public:
  // Values in order of arrival, as text: a toggle's bool comes in as "true" or "false".
  std::vector<std::string> got;
  void OnValue(const std::string& v) { got.push_back(v); }
  template <class M>
  static void Messages(M& m) {
    // The string is the name a call looks up, so it must match the method set in the
    // PersistentCall below.
    m("OnValue", &ValueSink::OnValue);
  }
};

// Both sprites made with this show the same picture; the button test tells them apart by pointer,
// not by look.
std::shared_ptr<Sprite> Svg(const char* name) {
  std::string error;
  return Sprite::FromSvg(name, R"(<svg viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)",
                         error);
}

}  // namespace

PD_COMPONENT(ValueSink);

TEST_F(UiTest, ButtonsClickOnlyWhenInteractableAndShowTheirPressedSprite) {
  GameObject* b = Widget("Button", canvas, {0, 0}, {200, 80});
  auto* button = b->AddComponent<Button>();
  auto normal = Svg("normal"), pressed = Svg("pressed");
  b->GetComponent<Image>()->SetSprite(normal);
  button->SetPressedSprite(Asset<Sprite>(pressed));
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.RunFrames(1);

  h.PointerDown(At({0, 0}));
  // Read with no frame in between, so the sprite must change within the press itself.
  EXPECT_EQ(b->GetComponent<Image>()->sprite.Get(), pressed);
  h.PointerUp(At({0, 0}));
  // Release brings back the sprite the image had before the press.
  EXPECT_EQ(b->GetComponent<Image>()->sprite.Get(), normal);
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  h.Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // The group sits on the canvas, the button's parent, and the button's own flag is on again, so
  // only a look up the hierarchy can block this tap.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;  // a locked group locks its buttons
  h.Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  h.Tap(At({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0, right = 0;
  Widget("Left", canvas, {-300, 0}, {100, 100})->AddComponent<Button>()->onClick.AddListener([&] {
    ++left;
  });
  Widget("Right", canvas, {300, 0}, {100, 100})->AddComponent<Button>()->onClick.AddListener([&] {
    ++right;
  });
  h.RunFrames(1);
  // The last argument tells the fingers apart. They lift in the reverse order of pressing, so each
  // press has to be remembered per finger; one shared pressed button would lose a click.
  h.PointerDown(At({-300, 0}), 0);
  h.PointerDown(At({300, 0}), 1);
  h.PointerUp(At({300, 0}), 1);
  h.PointerUp(At({-300, 0}), 0);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

TEST_F(UiTest, TogglesFlipAndPassTheirValueToSceneCalls) {
  GameObject* t = Widget("Check", canvas, {0, 0}, {60, 60});
  GameObject* mark = Widget("Mark", t, {0, 0}, {40, 40});
  auto* toggle = t->AddComponent<Toggle>();
  toggle->graphic = Ref<Graphic>(mark->GetComponent<Image>());
  auto* sink = t->AddComponent<ValueSink>();
  // Target, component and method are all the call names; the value itself is supplied by the
  // toggle when it flips.
  PersistentCall call;
  call.target = Ref<GameObject>(t);
  call.component = "ValueSink";
  call.method = "OnValue";
  toggle->onValueChanged.calls.push_back(call);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  h.RunFrames(1);
  EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
  h.Tap(At({0, 0}));
  h.Tap(At({0, 0}));
  EXPECT_EQ(sink->got, (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // Updates the mark at once but tells no listener: the count stays at the two taps.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->GetComponent<Image>()->enabled());
  EXPECT_EQ(seen.size(), 2u);
}

// The list opens as "Dropdown List" below the drop-down: under "Viewport/Content" the row
// template comes first, then one row per option; a row picks, anything else closes.
TEST_F(UiTest, DropdownOpensItsListAndPicksARow) {
  GameObject* d = Widget("Language", canvas, {0, 200}, {300, 50});
  GameObject* caption = Widget("Label", d, {0, 0}, {300, 50}, false);
  caption->AddComponent<Label>();
  GameObject* tmpl = Widget("Template", d, {0, -150}, {300, 240});
  GameObject* viewport = Widget("Viewport", tmpl, {0, 0}, {300, 240}, false);
  GameObject* content = Widget("Content", viewport, {0, 100}, {300, 40}, false);
  GameObject* row = Widget("Item", content, {0, 0}, {300, 40});
  row->AddComponent<Toggle>();
  GameObject* rowLabel = Widget("Item Label", row, {0, 0}, {300, 40}, false);
  rowLabel->AddComponent<Label>();
  // The template stays hidden; what opens is a separate object named "Dropdown List", looked up
  // below.
  tmpl->SetActive(false);
  auto* dd = d->AddComponent<Dropdown>();
  dd->templateObject = Ref<GameObject>(tmpl);
  dd->captionText = Ref<Label>(caption->GetComponent<Label>());
  // Points at the label inside the template row. The rows of the opened list carry a label of the
  // same name, which is how the check below finds their text.
  dd->itemText = Ref<Label>(rowLabel->GetComponent<Label>());
  dd->AddOptions({"한국어", "English", "日本語", ""});
  std::vector<int> picked;
  dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  h.RunFrames(1);
  EXPECT_EQ(caption->GetComponent<Label>()->text, "한국어");

  h.Tap(At({0, 200}));
  ASSERT_TRUE(dd->IsExpanded());
  Transform* rows = d->transform().Find("Dropdown List/Viewport/Content");
  ASSERT_NE(rows, nullptr);
  // Four options and the row template make five children, so option i is child i + 1.
  ASSERT_EQ(rows->childCount(), 5);
  EXPECT_FALSE(rows->GetChild(0).gameObject()->activeSelf());  // the row template
  EXPECT_EQ(rows->GetChild(3)
                .gameObject()
                ->transform()
                .Find("Item Label")
                ->gameObject()
                ->GetComponent<Label>()
                ->text,
            "日本語");
  EXPECT_TRUE(rows->GetChild(1).gameObject()->GetComponent<Toggle>()->isOn);  // the current one
  // Tap the third option's row.
  const Vec3 p = rows->GetChild(3).gameObject()->transform().position();
  // Positions grow upwards and pointer coordinates downwards on a screen 720 high, so y = 500 is
  // tapped at 220.
  h.Tap({p.x, 720 - p.y});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(picked, (std::vector<int>{2}));
  EXPECT_EQ(caption->GetComponent<Label>()->text, "日本語");
  // The list counts as closed straight after the tap, but its object is only required to be gone a
  // frame later.
  h.RunFrames(1);
  EXPECT_EQ(d->transform().Find("Dropdown List"), nullptr);

  // Open, then tap far away: closed, nothing picked.
  h.Tap(At({0, 200}));
  ASSERT_TRUE(dd->IsExpanded());
  h.Tap(At({-600, -300}));
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(picked.size(), 1u);
}
