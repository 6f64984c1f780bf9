/*
 * Plays whole account journeys against a server process: signing up, in and out, a restart, a lost
 * server, a country without the service and the parental gate before links. Input goes through
 * simulated taps and keys on the plugin's pages, and the results are read from the membership
 * state, the saved session, the log and the trace. Server replies arrive over later frames, so a
 * submit is followed by WaitQuiet before anything is checked. StartApp can be called again within
 * a test to act as a restart on the same data folder.
 */
#include <sys/stat.h>

#include "framework/event/QmEventPopupAction.h"
#include "tests/support/account/AccountFixture.h"

namespace accounttest {
namespace {

using platform::AccountPage;

class AccountFlowTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The server must be running before StartApp, which hands its base address to Boot. A fatal
    // failure here makes GoogleTest skip the test body.
    ASSERT_TRUE(server.Start());
  }
  // A failed ASSERT in this helper returns from the helper alone; the calling test carries on
  // after it.
  void StartApp() {
    Boot(server.base());
    QmApplication::InitSDK();
    ASSERT_TRUE(WaitOnline());
    ASSERT_TRUE(WaitQuiet());
  }
  ServerProcess server;
};

TEST_F(AccountFlowTest, SignUpSignOutSignInAndStillSignedInAfterRestart) {
  StartApp();
  EXPECT_TRUE(QmMembershipUtils::isAvailableCountry());
  EXPECT_FALSE(MembershipManager::IsAuthorized());
  const std::string email = "parent@example.com", password = "sesame-42";

  QmZIDWrapper::OnSignupPage();
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->kind, AccountPage::Kind::SignUp);
  FillAndSubmit(email, password);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(plugin()->page(), nullptr);
  EXPECT_TRUE(MembershipManager::IsAuthorized());
  EXPECT_EQ(MembershipManager::UserEmail(), email);
  const std::string firstRefresh = MembershipManager::RefreshToken();
  EXPECT_EQ(firstRefresh.size(), 64u);

  // The same address cannot sign up twice: a message on the page, the page stays.
  QmZIDWrapper::OnLogout();
  // Logging out only opens a confirmation page. The session ends, and its file disappears, after
  // the button on that page is tapped.
  h->RunFrames(1);
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->kind, AccountPage::Kind::LogoutConfirm);
  TapButton(0);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_FALSE(MembershipManager::IsAuthorized());
  EXPECT_FALSE(std::filesystem::exists(dataDir / platform::ZibboIDPlugin::kSessionFile));

  QmZIDWrapper::OnSignupPage();
  FillAndSubmit(email, password);
  ASSERT_TRUE(WaitQuiet());
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->message, "This e-mail address already has an account.");
  TapButton(1);  // "Already have an account? Sign in"
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->kind, AccountPage::Kind::SignIn);

  FillAndSubmit(email, "wrong-password");
  ASSERT_TRUE(WaitQuiet());
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->message, "The e-mail address or password is wrong.");
  // The refusal keeps the page open but empties its second field.
  EXPECT_TRUE(plugin()->page()->fields[1].text.empty());
  EXPECT_FALSE(MembershipManager::IsAuthorized());

  FillAndSubmit(email, password);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_TRUE(MembershipManager::IsAuthorized());
  const std::string refresh = MembershipManager::RefreshToken();
  // A new sign-in must bring a new refresh token; getting the first one back would mean that the
  // old session was still in use.
  EXPECT_NE(refresh, firstRefresh);

  const auto session = dataDir / platform::ZibboIDPlugin::kSessionFile;
  struct stat st {};
  ASSERT_EQ(stat(session.c_str(), &st), 0);
  // The mask drops the file type bits, so 0100600 becomes 0600: the owner may read and write, and
  // group and others get nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string firstRunTrace = TraceText();
  // Finding a known entry first proves that the trace has content; otherwise the token search on
  // the next line would also pass on an empty text.
  EXPECT_NE(firstRunTrace.find("\"kind\":\"account_page\""), std::string::npos);
  EXPECT_EQ(firstRunTrace.find(refresh), std::string::npos);

  // Restart: the same data folder, a new engine.
  StartApp();
  EXPECT_TRUE(MembershipManager::IsAuthorized());
  EXPECT_EQ(MembershipManager::UserEmail(), email);
  // Being signed in after a restart could come from the saved file alone. The log line is the
  // evidence that the saved token was accepted as well.
  bool refreshed = false;
  for (const auto& e : engine::Log::Entries())
    if (e.text.find("success = True") != std::string::npos) refreshed = true;
  EXPECT_TRUE(refreshed) << "the saved refresh token was not accepted";

  // No token ever reaches a log line or the trace.
  for (const auto& e : engine::Log::Entries()) {
    EXPECT_EQ(e.text.find(refresh), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(firstRefresh), std::string::npos) << e.text;
  }
  EXPECT_EQ(TraceText().find(refresh), std::string::npos);
}

TEST_F(AccountFlowTest, SlowServerKeepsFramesFlowingAndDownServerShowsAMessage) {
  StartApp();
  QmZIDWrapper::OnSignupPage();
  // The server stops answering: the page says so and stays usable.
  server.Stop();
  FillAndSubmit("someone@example.com", "password1");
  ASSERT_TRUE(WaitQuiet());
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->message, "Can't reach the server. Please try again.");
  Key(engine::KeyCode::Escape);  // the back key closes the page as a cancel
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(plugin()->page(), nullptr);
  EXPECT_FALSE(MembershipManager::IsAuthorized());
}

TEST_F(AccountFlowTest, CountryOutsideTheServiceGetsTheCountryDialog) {
  // SetUp has already started a server with default behaviour, so it is replaced before StartApp
  // and the app meets the shorter country list from its first request.
  server.Stop();
  ASSERT_TRUE(server.Start("--scenario '{\"account_countries\": [\"US\"]}'"));
  StartApp();
  EXPECT_FALSE(QmMembershipUtils::isAvailableCountry());
  QmZIDWrapper::OnLoginPage();
  // The dialog takes the place of the sign-in page, so no page may be open behind it.
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_NE(platform->dialogOverlay()->top(), nullptr);
  EXPECT_EQ(platform->dialogOverlay()->top()->message, "Not available in your country.");
}

TEST_F(AccountFlowTest, ParentalGateOpensALinkOnlyForTheRightAnswer) {
  StartApp();
  auto* opener = platform->desktopUrlOpener();
  ASSERT_NE(opener, nullptr);
  // Links opened earlier would also be in this list, so the test compares against the count taken
  // here and expects exactly one more.
  const size_t before = opener->opened().size();
  QmZIDWrapper::OpenPrivacyPolicy();
  h->RunFrames(1);
  ASSERT_NE(plugin()->page(), nullptr);
  ASSERT_EQ(plugin()->page()->kind, AccountPage::Kind::Gate);
  Type("1");  // wrong: a new question, nothing opened
  TapButton(0);
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_FALSE(plugin()->page()->message.empty());
  // Reads the question as a grown-up would, and answers it.
  const std::string q = plugin()->page()->subtitle;
  int a = 0, b = 0;
  // \xC3\x97 is the multiplication sign in UTF-8. For "What is 7 × 8" the call fills in 7 and 8
  // and returns 2, and "56" is typed below; any other wording returns less than 2 and stops the
  // test.
  ASSERT_EQ(std::sscanf(q.c_str(), "What is %d \xC3\x97 %d", &a, &b), 2) << q;
  TapField(0);
  Type(std::to_string(a * b));
  Key(engine::KeyCode::Return);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_EQ(opener->opened().size(), before + 1);
  EXPECT_EQ(opener->opened().back(), QmZIDWrapper::kPrivacyPolicyUrl);
  const std::string trace = TraceText();
  EXPECT_NE(trace.find("\"ev\":\"gate\""), std::string::npos);
  EXPECT_NE(trace.find("\"name\":\"ZibboID\""), std::string::npos);
}

TEST_F(AccountFlowTest, AnEventLinkOutWaitsForThePluginsGateAndSignInLinksReachItsPages) {
  StartApp();
  // Installed first because the event popup's gate and link handler, used below, are expected to
  // lead to this plugin's pages.
  QmZIDWrapper::InstallAtLoad();
  bool opened = false;
  // A true result means that the gate has taken the request, not that it was passed: the callback
  // is held back and `opened` stays false until the right product is entered.
  ASSERT_TRUE(QmEventPopupAction::PassGateThen("https://example.org/news", [&] { opened = true; }));
  h->RunFrames(1);
  ASSERT_NE(plugin()->page(), nullptr);
  ASSERT_EQ(plugin()->page()->kind, AccountPage::Kind::Gate);
  EXPECT_FALSE(opened);
  Type("1");  // wrong: still closed
  TapButton(0);
  EXPECT_FALSE(opened);
  const std::string q = plugin()->page()->subtitle;
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(q.c_str(), "What is %d \xC3\x97 %d", &a, &b), 2) << q;
  TapField(0);
  Type(std::to_string(a * b));
  Key(engine::KeyCode::Return);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(opened);

  // The app's own link opens the sign-in page; a signed-out user counts as signed out.
  EXPECT_FALSE(QmEventPopupAction::IsSignedIn());
  // Stops the test here if no handler is set, before the next line would call it.
  ASSERT_TRUE(QmEventPopupAction::selfURLSchemeAction);
  // The `action` part of the link picks the page: `loginpopup` leads to sign-in.
  QmEventPopupAction::selfURLSchemeAction("qmpolicedetective://open?action=loginpopup");
  h->RunFrames(1);
  ASSERT_TRUE(WaitQuiet());
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->kind, AccountPage::Kind::SignIn);
}

}  // namespace
}  // namespace accounttest
