/*
 * Checks where an event's link leads after OK: to a web page behind the parental gate, to an
 * installed app in place of that page, or to the app's own handler with no gate. The gate is a
 * function that can be replaced, and the fake one keeps the continuation so that a test can look
 * at the state before and after the answer. Pressing the button and opening the link are reported
 * as two usage events, which the tests wait for.
 */
#include "EventPopupFixture.h"
#include "platform/DesktopUrlOpener.h"

namespace {

// A parental gate that remembers the continuation and lets the test answer for the grown-up.
struct FakeGate {
  int asked = 0;
  // This is empty until the gate has been asked, and calling it then would throw. The tests
  // therefore assert the count of 1 before they call it.
  std::function<void()> pass;
  void Install() {
    // The function holds a pointer to this object, so the gate must stay alive as long as a link
    // can be pressed.
    QmEventPopupAction::leaveAppGate = [this](std::function<void()> p) {
      ++asked;
      pass = std::move(p);
    };
  }
};

class EventLinkTest : public EventPopupTest {
 protected:
  const std::vector<std::string>& Opened() { return platform->desktopUrlOpener()->opened(); }
  std::string Page() const { return server->baseUrl() + "/events/new_case.html"; }
  // Without a condition the key is left out of the event altogether and not written as null. A
  // failed assertion in here leaves only this helper, and the calling test goes on.
  void ShowLink(const std::string& url, Json condition = nullptr) {
    Json e = Alert("promo", {{"type", "period"}}, url);
    if (!condition.is_null()) e["condition"] = std::move(condition);
    Show(Json::array({e}));
    ASSERT_EQ(AlertTitle(), "Title promo");
  }
  bool WaitForUsage(const std::string& name, size_t n = 1) {
    return h->RunUntilReal([&] { return UsageEvents(name).size() >= n; });
  }
};

}  // namespace

TEST_F(EventLinkTest, AWebLinkOpensOnlyOnceTheGateIsPassed) {
  Boot(true);
  FakeGate gate;
  gate.Install();
  ShowLink(Page());
  Press("OK");
  ASSERT_EQ(gate.asked, 1);
  EXPECT_TRUE(Opened().empty()) << "nothing opens while the grown-up has not answered";
  // The press is reported while the gate is still waiting for its answer; "patcher_event_ok"
  // follows only once the link has been opened.
  ASSERT_TRUE(WaitForUsage("patcher_event"));
  EXPECT_EQ(UsageEvents("patcher_event")[0]["button"], "ok");
  EXPECT_EQ(UsageEvents("patcher_event")[0]["event_id"], "promo");

  gate.pass();
  ASSERT_EQ(Opened(), std::vector<std::string>{Page()});
  ASSERT_TRUE(WaitForUsage("patcher_event_ok"));
  EXPECT_EQ(UsageEvents("patcher_event_ok")[0]["type"], "url");
  EXPECT_EQ(UsageEvents("patcher_event_ok")[0]["event_id"], "promo");
}

TEST_F(EventLinkTest, WithoutAGateAWebLinkStaysClosed) {
  Boot();
  ShowLink("https://example.org/promo");
  // No gate was installed, so the link is refused and the reason logged. A missing gate does not
  // count as a passed one.
  std::vector<std::string> lines = Logged([&] { Press("OK"); });
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(AnyContains(lines, "No parental gate")) << testing::PrintToString(lines);
  EXPECT_EQ(StoredValue("promo"), 0) << "the showing still counts";
}

TEST_F(EventLinkTest, CloseNeverAsksTheGate) {
  Boot(true);
  FakeGate gate;
  gate.Install();
  ShowLink(Page());
  Press("Later");
  EXPECT_EQ(gate.asked, 0);
  EXPECT_TRUE(Opened().empty());
  ASSERT_TRUE(WaitForUsage("patcher_event"));
  // The button's label is "Later", but it is reported as "close".
  EXPECT_EQ(UsageEvents("patcher_event")[0]["button"], "close");
}

TEST_F(EventLinkTest, AnInstalledAppIsOpenedInsteadOfThePageBehindTheGate) {
  Boot(true);
  platform::Platform::Get().device().installedSchemes = {"qmpartner"};
  FakeGate gate;
  gate.Install();
  // The page stays in the event as its link. With the app's scheme installed, the address in
  // check_scheme is opened instead, and the gate is asked in the same way.
  ShowLink(Page(), {{"run_installed_app", true}, {"check_scheme", "qmpartner://"}});
  Press("OK");
  ASSERT_EQ(gate.asked, 1);
  gate.pass();
  EXPECT_TRUE(Opened().empty()) << "the page is not opened when the app is there";
  auto traced = Traced("open_url");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["url"], "qmpartner://");
  ASSERT_TRUE(WaitForUsage("patcher_event_ok"));
  // The type tells the two ways apart: "scheme" for the app, "url" for the page.
  EXPECT_EQ(UsageEvents("patcher_event_ok")[0]["type"], "scheme");
}

TEST_F(EventLinkTest, TheAppsOwnLinkGoesToItsHandlerWithoutGateOrOpener) {
  Boot(true);
  FakeGate gate;
  gate.Install();
  std::vector<std::string> handled;
  QmEventPopupAction::selfURLSchemeAction = [&](const std::string& url) { handled.push_back(url); };
  const std::string link = "qmpolicedetective://open?action=loginpopup";
  ShowLink(link);
  Press("OK");
  // The handler gets the whole link, query included, and is called during the press, with no
  // frames run in between.
  EXPECT_EQ(handled, std::vector<std::string>{link});
  EXPECT_EQ(gate.asked, 0);
  EXPECT_TRUE(Traced("open_url").empty());
  ASSERT_TRUE(WaitForUsage("patcher_event"));
  // An absence cannot be waited for. The press has already arrived, and five more frames give a
  // wrong "patcher_event_ok" the chance to show up before the check.
  h->RunFrames(5);
  EXPECT_TRUE(UsageEvents("patcher_event_ok").empty());
}
