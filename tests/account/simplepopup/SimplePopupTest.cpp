/*
 * Drives the simple popup through a test engine whose clock the tests advance by hand. A popup is
 * built by CreatePopup, then any AddButton calls, then ShowPopup; HidePopup or a button press
 * fades it out again. Its visible state lives in one canvas group: alpha for the fade,
 * `interactable` for whether buttons answer, and `blocksRaycasts` for whether taps are kept from
 * what lies below. The tests read those fields at chosen moments and also read back the trace file
 * for shown and close events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/SimplePopupManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "tests/support/TempPath.h"

namespace {

class SimplePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static instance outlives a single engine, so it is dropped before the new engine is
    // built and again after the old one is gone.
    SimplePopupManager::_instance.reset();
    auto config = engine::testing::Harness::DefaultConfig();
    trace = test_support::UniqueTempPath("pd-simple-popup-", ".jsonl");
    config.traceFile = trace.string();
    h = std::make_unique<engine::testing::Harness>(config);
    platform::Platform::Install(h->engine());
  }
  void TearDown() override {
    // The harness goes first because it was given the trace path; the file is removed once its
    // writer no longer exists.
    h.reset();
    SimplePopupManager::_instance.reset();
    std::filesystem::remove(trace);
  }
  // "state id" of each traced popup event.
  std::vector<std::string> TracedPopups() const {
    // Entries join state, id and button with spaces, and a missing field reads as empty. An event
    // without a button therefore ends in a space, as in "shown Ready? ".
    std::vector<std::string> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      // With `false` as the last argument a bad line gives a discarded value instead of an
      // exception, and `is_object()` then skips it.
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("ev", "") == "popup" && j.value("kind", "") == "simple")
        out.push_back(j.value("state", "") + " " + j.value("id", "") + " " + j.value("button", ""));
    }
    return out;
  }

  SimplePopupManager* MakeManager() {
    return E().CreateObject("Popup", nullptr)->AddComponent<SimplePopupManager>();
  }
  engine::Engine& E() { return h->engine(); }
  size_t Count(const std::string& name) {
    // The comparison binds before `+=`, so each module whose object has this name adds 1 and the
    // others add 0.
    size_t n = 0;
    for (auto* m : E().FindObjectsOfType<engine::InputModule>(true))
      n += m->gameObject()->name() == name;
    return n;
  }
  static engine::CanvasGroup* Group(SimplePopupManager* m) {
    return m->_canvas->GetComponent<engine::CanvasGroup>();
  }
  // These helpers find parts by child order: the canvas's first child is the panel, the panel's
  // child 0 holds the message label and its child 1 is the button row. Reordering the children
  // breaks them.
  static engine::GameObject* Panel(SimplePopupManager* m) {
    return m->_canvas->transform().GetChild(0).gameObject();
  }
  static engine::Label* Message(SimplePopupManager* m) {
    return Panel(m)
        ->transform()
        .GetChild(0)
        .GetChild(0)
        .gameObject()
        ->GetComponent<engine::Label>();
  }
  void Tap(engine::GameObject* obj) {
    // Layouts are brought up to date first, or a button added just now could still report an old
    // rectangle and the tap would land elsewhere.
    engine::Canvas::UpdateLayouts();
    const engine::Rect r = obj->GetComponent<engine::RectTransform>()->rect();
    const engine::Vec2 w = obj->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2});
    // World y counts up from the bottom edge and tap y counts down from the top. On a screen 720
    // high, a centre at y 100 is tapped at 620.
    h->Tap({w.x, static_cast<float>(engine::Screen::height()) - w.y});
  }

  std::unique_ptr<engine::testing::Harness> h;
  std::filesystem::path trace;
};

}  // namespace

TEST_F(SimplePopupTest, ASceneWithoutAnEventSystemGetsExactlyOne) {
  SimplePopupManager* first = MakeManager();
  ASSERT_TRUE(first->_canvas);
  EXPECT_EQ(Count(SimplePopupManager::kEventSystemName), 1u);
  ASSERT_TRUE(first->_eventSystem);
  EXPECT_TRUE(first->_eventSystem->GetComponent<engine::InputModule>()->forceModuleActive);
  SimplePopupManager* second = MakeManager();
  EXPECT_EQ(Count(SimplePopupManager::kEventSystemName), 1u);
  // The second manager found the event system of the first, so it made none and its own reference
  // stays empty.
  EXPECT_FALSE(second->_eventSystem);
}

TEST_F(SimplePopupTest, ASceneWithAnEventSystemKeepsItsOwn) {
  auto* own = E().CreateObject("EventSystem", nullptr)->AddComponent<engine::InputModule>();
  SimplePopupManager* m = MakeManager();
  // A scene's own input module is kept and not replaced, but it is still switched to forced
  // active.
  EXPECT_TRUE(own->forceModuleActive);
  EXPECT_FALSE(m->_eventSystem);
  EXPECT_EQ(Count(SimplePopupManager::kEventSystemName), 0u);
  EXPECT_EQ(SimplePopupManager::Instance(), m);
}

TEST_F(SimplePopupTest, AMessageWithoutButtonsFadesInAndStaysUntilHidden) {
  SimplePopupManager* m = MakeManager();
  engine::CanvasGroup* g = Group(m);
  EXPECT_EQ(g->alpha, 0);
  EXPECT_FALSE(g->blocksRaycasts);
  m->CreatePopup("Hello, detective!");
  m->ShowPopup();
  EXPECT_EQ(Message(m)->text, "Hello, detective!");
  EXPECT_EQ(Message(m)->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(Panel(m)->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));
  // Taps are blocked from the moment of ShowPopup, before any frame has run, so none slips through
  // to the scene during the fade-in.
  EXPECT_TRUE(g->blocksRaycasts);
  EXPECT_TRUE(m->_canvas->GetComponent<engine::Image>()->raycastTarget);

  h->RunSeconds(0.25);
  // The fade takes about half a second, so 0.25 s lands near 0.5, with 0.05 of slack for frame
  // steps. The next 0.3 s reach 0.55 s, past the end, and only then do buttons answer.
  EXPECT_NEAR(g->alpha, 0.5f, 0.05f);
  EXPECT_FALSE(g->interactable);
  h->RunSeconds(0.3);
  EXPECT_EQ(g->alpha, 1);
  EXPECT_TRUE(g->interactable);
  // Without buttons nothing closes the popup by itself, however long it stays up.
  h->RunSeconds(5);
  EXPECT_TRUE(m->isShown());

  m->HidePopup();
  // Hiding takes away `interactable` at once but keeps blocking taps until alpha reaches 0, so a
  // half-faded popup swallows a tap without acting on it.
  EXPECT_FALSE(g->interactable);
  h->RunSeconds(0.25);
  EXPECT_NEAR(g->alpha, 0.5f, 0.05f);
  EXPECT_TRUE(g->blocksRaycasts);
  h->RunSeconds(0.3);
  EXPECT_EQ(g->alpha, 0);
  EXPECT_FALSE(g->blocksRaycasts);
  EXPECT_FALSE(m->_canvas->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(SimplePopupTest, ASecondPopupRemovesTheButtonsOfTheFirst) {
  SimplePopupManager* m = MakeManager();
  m->CreatePopup("First");
  m->AddButton("One", [] {});
  m->AddButton("Two", [] {});
  m->ShowPopup();
  h->RunSeconds(0.6);
  // Held as Refs because a Ref tests false once its object is destroyed, whereas raw pointers
  // would dangle after the second CreatePopup.
  std::vector<engine::Ref<engine::GameObject>> old;
  for (auto& b : m->buttons) old.push_back(b.buttonInstance);
  ASSERT_EQ(old.size(), 2u);
  ASSERT_TRUE(old[0] && old[1]);

  m->CreatePopup("Second");
  EXPECT_TRUE(m->buttons.empty());
  m->AddButton("Three", [] {});
  m->ShowPopup();
  // The manager's list is already empty at this point; the old button objects are checked once a
  // frame has run.
  h->RunFrames(1);
  EXPECT_FALSE(old[0]);
  EXPECT_FALSE(old[1]);
  engine::GameObject* row = Panel(m)->transform().GetChild(1).gameObject();
  ASSERT_EQ(row->transform().childCount(), 1);
  auto* label =
      row->transform().GetChild(0).GetChild(0).gameObject()->GetComponent<engine::Label>();
  EXPECT_EQ(label->text, "Three");
}

TEST_F(SimplePopupTest, APressRunsItsCallbackBeforeTheFadeOut) {
  SimplePopupManager* m = MakeManager();
  m->CreatePopup("Ready?", {1, 1, 0, 1}, {0, 0, 1, 1});
  std::vector<std::string> pressed;
  // Starting values the test does not expect: a callback that never ran would leave -1 and false
  // and fail the checks below.
  float alphaInCallback = -1;
  bool interactableInCallback = false;
  m->AddButton("Go", {1, 0, 0, 1}, {0, 1, 0, 1}, [&] {
    pressed.push_back("Go");
    alphaInCallback = Group(m)->alpha;
    interactableInCallback = Group(m)->interactable;
  });
  m->AddButton("Wait", [&] { pressed.push_back("Wait"); });
  m->ShowPopup();
  h->RunSeconds(0.6);
  ASSERT_TRUE(m->isShown());

  engine::GameObject* go = m->buttons[0].buttonInstance.get();
  engine::GameObject* wait = m->buttons[1].buttonInstance.get();
  ASSERT_TRUE(go && wait);
  // Of the two colours given to AddButton the first is the label's and the second the
  // background's: red text on green here. The short form used for "Wait" leaves the background
  // white.
  EXPECT_EQ(go->GetComponent<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));
  auto* goLabel = go->transform().GetChild(0).gameObject()->GetComponent<engine::Label>();
  EXPECT_EQ(goLabel->text, "Go");
  EXPECT_EQ(goLabel->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(wait->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_LT(go->transform().position().x, wait->transform().position().x) << "side by side";

  Tap(go);
  EXPECT_EQ(pressed, std::vector<std::string>{"Go"});
  EXPECT_EQ(TracedPopups(), (std::vector<std::string>{"shown Ready? ", "close Ready? Go"}));
  // The callback saw a popup still fully opaque and interactable, so it ran before the fade-out
  // changed either value.
  EXPECT_EQ(alphaInCallback, 1);
  EXPECT_TRUE(interactableInCallback);
  h->RunSeconds(0.6);
  EXPECT_EQ(Group(m)->alpha, 0);
  // Hidden: taps go through to what lies below.
  Tap(wait);
  EXPECT_EQ(pressed, std::vector<std::string>{"Go"});
  EXPECT_TRUE(m->buttons[1].buttonInstance) << "buttons stay until the next popup";
}
