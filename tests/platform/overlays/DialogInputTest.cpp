#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/support/platform/OverlayFixture.h"

using engine::Vec2;

class DialogInputTest : public OverlayTest {
 protected:
  // A two-button dialog whose presses are noted in `calls`.
  void ShowTwo(const std::string& title = "Notice") {
    D().ShowDialog(
        title, "An update is ready.\nGet it now?", "OK", "Cancel",
        [this] { calls.push_back("ok"); }, [this] { calls.push_back("cancel"); });
  }
  const platform::DialogLayout& L() {
    const platform::DialogLayout* l = D().layout();
    EXPECT_NE(l, nullptr);
    return *l;
  }
  std::vector<std::string> calls;
};

TEST_F(DialogInputTest, ATapOnAButtonWhereItIsDrawnPressesItAtEveryScreenSize) {
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {1024, 768}, {2560, 1440}, {720, 1280}};
  for (auto s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    StartAt(s.w, s.h);
    calls.clear();
    ShowTwo();
    const auto& l = L();
    ASSERT_EQ(l.buttons.size(), 2u);
    const engine::Rect ok = l.buttons[0].at, cancel = l.buttons[1].at;
    // Cancel sits left of OK on one row, both on the card, the card on the screen.
    EXPECT_LE(cancel.x + cancel.width, ok.x);
    EXPECT_EQ(cancel.y, ok.y);
    EXPECT_GE(l.card.x, 0);
    EXPECT_LE(l.card.x + l.card.width, s.w);
    EXPECT_LE(ok.x + ok.width, l.card.x + l.card.width);
    EXPECT_LE(ok.y + ok.height, l.card.y + l.card.height);

    // Down on OK and up off it, or up on the other button, presses nothing.
    h->PointerDown(Centre(ok));
    h->PointerMove(Centre(l.title.at));
    h->PointerUp(Centre(l.title.at));
    h->PointerDown(Centre(ok));
    h->PointerUp(Centre(cancel));
    h->RunFrames(1);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(D().open().size(), 1u);

    h->Tap(Centre(cancel));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(D().top(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Debug] dialog \"Notice\": Cancel"));

    ShowTwo();
    h->Tap(Centre(L().buttons[0].at), 0);  // a finger
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok"}));
    EXPECT_EQ(gameClicks, 0);
  }
}

TEST_F(DialogInputTest, OnlyTheTopDialogTakesATapAndTheOneBelowThenDoes) {
  D().ShowDialog("Below", "first", "OK", [this] { calls.push_back("below"); });
  ShowTwo("Top");
  const Vec2 topOk = Centre(L().buttons[0].at);
  h->Tap(topOk);
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  ASSERT_NE(D().top(), nullptr);
  EXPECT_EQ(D().top()->title, "Below");
  h->Tap(Centre(L().buttons[0].at));
  EXPECT_EQ(calls, (std::vector<std::string>{"ok", "below"}));
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(DialogInputTest, WhileADialogIsOpenNoPointerReachesTheGame) {
  ShowTwo();
  const auto& l = L();
  const Vec2 dim{10, 10}, onCard = Centre(l.message.at),
                          between{l.buttons[1].at.x - 2, Centre(l.buttons[1].at).y};
  for (Vec2 p : {dim, onCard, between}) {
    h->Tap(p);
    h->Tap(p, 0);
  }
  h->Drag({5, 5}, {600, 400});
  h->PointerMove({700, 100});
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(game->events.empty()) << game->events.front();
  EXPECT_EQ(game->mouseDowns, 0);
  EXPECT_EQ(game->mouseUps, 0);
  ASSERT_EQ(D().open().size(), 1u);
  EXPECT_TRUE(calls.empty());

  // Once it is closed, the same tap reaches the game.
  h->Tap(Centre(l.buttons[0].at));
  h->Tap(dim);
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(game->mouseDowns, 1);
  EXPECT_EQ(game->mouse.x, dim.x);
}

TEST_F(DialogInputTest, APressBegunInTheGameEndsWithoutAClickWhenADialogComes) {
  const Vec2 p{40, 40};
  h->PointerDown(p);
  ASSERT_TRUE(game->mouseHeld);
  ShowTwo();
  h->PointerMove({300, 200});
  h->PointerUp(p);
  EXPECT_EQ(gameClicks, 0);
  EXPECT_FALSE(game->mouseHeld);  // released, not left held
  EXPECT_EQ(std::count(game->events.begin(), game->events.end(), "drag"), 0);
  EXPECT_EQ(std::count(game->events.begin(), game->events.end(), "up"), 1);
  EXPECT_TRUE(calls.empty());

  // Nothing of the old press is left to click later.
  h->Tap(Centre(L().buttons[0].at));
  h->Tap(p);
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(game->mouseDowns, 2);
}

TEST_F(DialogInputTest, TheBackKeyIsTakenByTheDialogAndDoesNotCloseIt) {
  ShowTwo();
  h->PressBack();
  h->RunFrames(1);
  EXPECT_EQ(game->backs, 0);
  EXPECT_EQ(D().open().size(), 1u);
  EXPECT_TRUE(calls.empty());

  EXPECT_TRUE(platform->PressDialogButton("OK"));
  h->PressBack();
  EXPECT_EQ(game->backs, 1);

  // A back press that opens a dialog: its release, taken while the dialog is up, still lets
  // the key up, so the next press counts.
  h->RunFrames(1);
  engine::Input::QueueKey(engine::KeyCode::Escape, true);
  h->RunFrames(1);
  EXPECT_EQ(game->backs, 2);
  ShowTwo();
  engine::Input::QueueKey(engine::KeyCode::Escape, false);
  h->RunFrames(1);
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
  EXPECT_TRUE(platform->PressDialogButton("Cancel"));
  h->PressBack();
  EXPECT_EQ(game->backs, 3);
}

TEST_F(DialogInputTest, ToastsNeverBlockATap) {
  platform->toasts().Show("Press back again to quit", true);
  h->RunSeconds(0.5);
  const platform::ToastLayout* t = T().layout();
  ASSERT_NE(t, nullptr);
  h->Tap(Centre(t->pill));
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(T().current()->text, "Press back again to quit");

  // Over an open dialog's button the toast does not take the tap either.
  ShowTwo();
  h->Tap(Centre(L().buttons[0].at));
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(DialogInputTest, TheMouseHighlightsTheButtonItIsOverAndTheOneItHolds) {
  ShowTwo();
  const auto& l = L();
  h->PointerMove(Centre(l.buttons[1].at));
  EXPECT_EQ(D().hoveredButton(), 1);
  EXPECT_EQ(D().pressedButton(), -1);
  h->PointerDown(Centre(l.buttons[0].at));
  EXPECT_EQ(D().pressedButton(), 0);
  h->PointerMove(Centre(l.card));
  EXPECT_EQ(D().pressedButton(), -1);  // off the button: let go there and nothing happens
  h->PointerMove(Centre(l.buttons[0].at));
  EXPECT_EQ(D().pressedButton(), 0);
  h->PointerUp(Centre(l.buttons[0].at));
  h->RunFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_EQ(D().pressedButton(), -1);
}
