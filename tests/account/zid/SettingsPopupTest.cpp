#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "account/zid/QmZIDEventPopupAction.h"
#include "account/zid/QmZIDInfoPopup.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "framework/native/QmLanguageManager.h"
#include "tests/support/account/AccountFixture.h"

namespace accounttest {
namespace {

using platform::AccountPage;

class SettingsPopupTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    ASSERT_TRUE(server.Start());
  }
  // The main menu with the account service set up as the intro does it.
  void StartMenu(bool online = true) {
    Boot(server.base());
    E().device().networkAvailable = online;
    E().LoadScene("MainScene", engine::LoadSceneMode::Single);
    h->RunFrames(2);
    ASSERT_EQ(Probe(), online);
    QmApplication::InitSDK();
    ASSERT_TRUE(WaitQuiet());
  }
  QmZIDInfoPopup* OpenPopup() {
    QmZIDInfoPopup* popup = QmZIDInfoPopup::Open();
    h->RunFrames(1);
    return popup;
  }
  std::string Text(const std::string& name) {
    auto* obj = E().FindObject(name);
    auto* label = obj ? obj->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  // An active popup in the scene (its copy of the layout has a name of its own).
  bool PopupShown() { return E().FindObjectOfType<QmZIDInfoPopup>() != nullptr; }
  bool ShowsSignedOut() {
    return Active("btn_login") && Active("btn_signup") && Active("btn_terms") &&
           !Active("btn_logout") && !Active("group_login");
  }
  bool ShowsSignedIn(const std::string& email) {
    return Active("group_login") && Active("btn_logout") && !Active("group_logout") &&
           !Active("btn_terms") && Text("txt_id") == email;
  }
  void SignUpThroughThePopup(const std::string& email) {
    TapObject("btn_signup");
    ASSERT_NE(plugin()->page(), nullptr);
    FillAndSubmit(email, "sesame-42");
    ASSERT_TRUE(WaitQuiet());
  }
  ServerProcess server;
};

TEST_F(SettingsPopupTest, OfflineStartShowsTheSignedOutStateAndTheNoNetworkDialog) {
  StartMenu(false);
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_TRUE(ShowsSignedOut());
  EXPECT_EQ(Text("popup_title"), "Settings");
  TapObject("btn_login");
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_NE(platform->dialogOverlay()->top(), nullptr);
  EXPECT_EQ(platform->dialogOverlay()->top()->message,
            "You're not connected to the internet.\nPlease check your network connection.");
}

TEST_F(SettingsPopupTest, SignInBeforeTheCountryAnswerShowsTheCountryDialog) {
  Boot(server.base());
  ASSERT_TRUE(WaitOnline());
  QmApplication::InitSDK();  // the country answer is still on its way
  QmZIDWrapper::OnLoginPage();
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_NE(platform->dialogOverlay()->top(), nullptr);
  EXPECT_EQ(platform->dialogOverlay()->top()->message, QmZIDWrapper::kNotAvailableMessage);
}

TEST_F(SettingsPopupTest, SigningUpAndOutSwitchesThePopupAndResumeCatchesUp) {
  StartMenu();
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_TRUE(ShowsSignedOut());
  // A cancelled page leaves the popup as it was.
  TapObject("btn_login");
  ASSERT_NE(plugin()->page(), nullptr);
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(ShowsSignedOut());

  SignUpThroughThePopup("dad@example.com");
  EXPECT_TRUE(ShowsSignedIn("dad@example.com"));
  EXPECT_EQ(Text("label_login"), "My account");

  // Signed out elsewhere: the popup learns of it when the app comes back.
  MembershipManager::Logout([](const ZIDCallbackResult&) {});
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(ShowsSignedIn("dad@example.com"));
  E().SendPause(true);
  E().SendPause(false);
  EXPECT_TRUE(ShowsSignedOut());
}

// Setting the service up prepares the popup's texts a piece per frame; each text the popup then
// shows, signed out and signed in, is one of those its label was prepared with.
TEST_F(SettingsPopupTest, SettingUpPreparesEveryTextThePopupShows) {
  StartMenu();
  auto& ahead = platform->prepareAhead();
  ASSERT_TRUE(h->RunUntilReal([&] { return ahead.pending() == 0; }, 15));
  auto expectPrepared = [&](QmZIDInfoPopup* popup) {
    int checked = 0;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* obj) {
      if (!obj->activeInHierarchy()) return;
      const auto* label = obj->GetComponent<engine::Label>();
      const auto texts = QmZIDInfoPopup::TextsFor(obj->name());
      if (label && !label->text.empty() && !texts.empty() && obj->name() != "txt_id") {
        EXPECT_NE(std::find(texts.begin(), texts.end(), label->text), texts.end())
            << obj->name() << ": " << label->text;
        ++checked;
      }
      for (const auto& c : obj->transform().children()) walk(c.get());
    };
    engine::GameObject* root = popup->gameObject();
    while (root->transform().parentObject()) root = root->transform().parentObject();
    walk(root);
    return checked;
  };
  QmZIDInfoPopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_GE(expectPrepared(popup), 9);  // the title, a line, two buttons, links, the list
  SignUpThroughThePopup("mum@example.com");
  ASSERT_TRUE(ShowsSignedIn("mum@example.com"));
  EXPECT_GE(expectPrepared(popup), 7);  // no buttons, a link less
}

// Preparing fills caches only: the popup, and the plug-in's gate over it, draw the same pixels
// in an engine that readied them ahead as in one that did not, at the same moment of the game.
TEST_F(SettingsPopupTest, PreparedAheadThePopupAndAPageDrawTheSamePixelsAsCold) {
  constexpr int kFrames = 240;
  auto shots = [&](bool prepare) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Boot(server.base());
    E().LoadScene("MainScene", engine::LoadSceneMode::Single);
    h->RunFrames(2);
    auto& ahead = platform->prepareAhead();
    if (prepare) {
      QmZIDInfoPopup::Prepare();
      plugin()->PreparePages();
    }
    h->RunFrames(kFrames);
    EXPECT_EQ(ahead.pending(), 0u);
    auto* render = E().GetSystem<engine::RenderSystem>();
    // The pictures rasterised on the worker are taken in by a drawing once they are done; the
    // game does not move on meanwhile.
    render->Capture();
    for (int i = 0; i < 400 && render->renderer()->rastersInFlight() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      render->Capture();
    }
    EXPECT_EQ(render->renderer()->rastersInFlight(), 0u);
    std::vector<engine::SurfacePtr> out;
    if (!QmZIDInfoPopup::Open()) return out;
    h->RunFrames(1);
    out.push_back(render->Capture());
    plugin()->OpenGate(nullptr);
    out.push_back(render->Capture());
    return out;
  };
  const auto cold = shots(false);
  const auto prepared = shots(true);
  ASSERT_EQ(cold.size(), 2u);
  ASSERT_EQ(prepared.size(), 2u);
  for (size_t i = 0; i < cold.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "the popup" : "the gate over it");
    const auto &a = cold[i], &b = prepared[i];
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
      differ += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4) != 0;
    EXPECT_EQ(differ, 0) << "rows that differ";
  }
}

TEST_F(SettingsPopupTest, ThePopupShieldsTheGameAndClosesWithItsButton) {
  StartMenu();
  ASSERT_NE(OpenPopup(), nullptr);
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->useMouse);
  EXPECT_FALSE(camera->useTouch);
  EXPECT_TRUE(PopupShown());
  TapObject("btn_close");
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(camera->useMouse);
  h->RunFrames(40);  // destroyed half a second later
  EXPECT_EQ(E().FindObjectOfType<QmZIDInfoPopup>(true), nullptr);
  EXPECT_NE(TraceText().find("\"kind\":\"settings\""), std::string::npos);
}

TEST_F(SettingsPopupTest, TheBackKeyClosesAPageFirstThenThePopup) {
  StartMenu();
  ASSERT_NE(OpenPopup(), nullptr);
  TapObject("btn_login");
  ASSERT_NE(plugin()->page(), nullptr);
  Type("typed@example.com");  // the page has the keyboard, the game nothing
  EXPECT_EQ(plugin()->page()->fields[0].text, "typed@example.com");
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(plugin()->page(), nullptr);
  EXPECT_TRUE(PopupShown());
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(PopupShown());
}

TEST_F(SettingsPopupTest, AnAnswerAfterThePopupIsGoneChangesNothing) {
  StartMenu();
  ASSERT_NE(OpenPopup(), nullptr);
  TapObject("btn_signup");
  ASSERT_NE(plugin()->page(), nullptr);
  // The scene goes away under the page; the sign-up still completes.
  E().LoadScene("Gallery", engine::LoadSceneMode::Single);
  h->RunFrames(2);
  EXPECT_FALSE(PopupShown());
  FillAndSubmit("late@example.com", "sesame-42");
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(MembershipManager::IsAuthorized());
  EXPECT_TRUE(CallbackManager::actions.empty());
}

TEST_F(SettingsPopupTest, TheChosenLanguageTakesEffectWhenThePopupCloses) {
  StartMenu();
  ASSERT_NE(OpenPopup(), nullptr);
  auto* list = E().FindObject("language_dropdown")->GetComponent<engine::Dropdown>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->options.size(), 8u);  // seven languages and the empty row
  EXPECT_EQ(list->options.back().text, "");
  list->SetValue(0);  // 한국어
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), engine::SystemLanguage::English);
  TapObject("btn_close");
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), engine::SystemLanguage::Korean);
}

TEST_F(SettingsPopupTest, EventLinksOpenTheSignInOrSignUpPage) {
  StartMenu();
  QmZIDEventPopupAction::RegistAction();
  ASSERT_TRUE(QmZIDEventPopupAction::registered);
  struct Case {
    const char* link;
    std::optional<AccountPage::Kind> page;
  };
  for (const Case& c :
       {Case{"qmpolicedetective://open?action=loginpopup&action=signuppopup",
             AccountPage::Kind::SignIn},
        Case{"qmpolicedetective://open?action=signuppopup", AccountPage::Kind::SignUp},
        Case{"qmpolicedetective://open?action=other", std::nullopt}}) {
    QmZIDEventPopupAction::registered(c.link);
    h->RunFrames(1);
    ASSERT_EQ(plugin()->page() != nullptr, c.page.has_value()) << c.link;
    if (!c.page) continue;
    EXPECT_EQ(plugin()->page()->kind, *c.page) << c.link;
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(WaitQuiet());
  }
}

}  // namespace
}  // namespace accounttest
