/*
 * Takes the terms scene through first starts, ticks, links, confirmation and later starts. Launch
 * begins a new run on the same data folder, so what one run stores is what the next one finds. The
 * tests work on the panel by object path and read the boxes, the confirm button and the stored
 * agreement. In Korea a permission notice comes before the panel. PolicyScene::IsAgree and
 * PolicyPopup::openPage are static and outlive a run, so the fixture resets them.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "platform/Platform.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/account/ZibboIDPlugin.h"
#include "platform/account/AccountPage.h"
#include "scenes/policy/PolicyPopup.h"
#include "scenes/policy/PolicyScene.h"
#include "tests/support/framework/NetworkFixture.h"

namespace {

// Paths to the spawned copies, as the "(Clone)" in their names shows; the helpers below add the
// rest of the path to kPanel.
constexpr const char* kPanel = "PolicyCanvas(Clone)/root";
constexpr const char* kNotice = "PermissionCanvas(Clone)";

// Gives an empty string when no scene is active, so that RunUntil can poll it during a change of
// scene.
std::string ActiveScene() {
  auto* s = engine::Scenes::GetActiveScene();
  return s ? s->name() : "";
}

// What the store file itself holds, read beside the running game.
int StoredInt(const std::filesystem::path& dataDir, const std::string& key) {
  // Opens the file through a store of its own, so values held just in the game's memory do not
  // count. It gives -1 if the file cannot be opened and 0 if the key is missing.
  engine::SettingsStore store;
  if (!store.Open((dataDir / "settings.db").string())) return -1;
  return store.GetInt(key, 0);
}

}  // namespace

class PolicyTest : public NetworkTest {
 protected:
  // The statics are reset before the base class sets up and again after it has torn down, so
  // neither a run nor a later test sees an old agreement or an openPage that refers to a finished
  // test's locals.
  void SetUp() override {
    PolicyScene::IsAgree = false;
    PolicyPopup::openPage = {};
    NetworkTest::SetUp();
  }
  void TearDown() override {
    NetworkTest::TearDown();
    PolicyScene::IsAgree = false;
    PolicyPopup::openPage = {};
  }

  // A new start of the app on the same data folder, straight into the terms scene.
  void Launch(const std::string& country = "US") {
    // A real start begins with this at false, but a new run in the same process keeps statics, so
    // it is cleared by hand. The country has to be set before StartRun to count for the new run.
    PolicyScene::IsAgree = false;
    device.country = country;
    StartRun();
    h->LoadScene("PolicyScene");
    h->RunFrames(2);
  }

  // Null when the row or its toggle is missing.
  engine::Toggle* Box(const std::string& item) {
    auto* o = h->Find(std::string(kPanel) + "/checklist/" + item + "/check_btn");
    return o ? o->GetComponent<engine::Toggle>() : nullptr;
  }
  // Flips the box, so a second call on the same item clears it. A failed ASSERT leaves this helper
  // but not the test that called it.
  void Tick(const std::string& item) {
    ASSERT_TRUE(h->Click(h->Find(std::string(kPanel) + "/checklist/" + item + "/check_btn")));
  }
  bool ConfirmWorks() {
    auto* o = h->Find(std::string(kPanel) + "/ok_btn");
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable;
  }
  std::string Text(const std::string& path) {
    auto* o = h->Find(std::string(kPanel) + "/" + path);
    auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
    return l ? l->text : "<none>";
  }
};

TEST_F(PolicyTest, AFirstStartOutsideKoreaShowsThePanelAtOnceWithItsTexts) {
  Launch("US");
  EXPECT_EQ(h->Find(kNotice), nullptr);
  ASSERT_NE(h->Find(kPanel), nullptr);
  ASSERT_NE(PolicyPopup::Instacne.get(), nullptr);
  EXPECT_EQ(ActiveScene(), "PolicyScene");
  EXPECT_FALSE(ConfirmWorks());
  auto& loc = platform::Platform::Get().localization();
  EXPECT_EQ(Text("txt_title"), loc.Text("terms_and_policy"));
  EXPECT_EQ(Text("ok_btn/txt_ok"), loc.Text("check"));
  EXPECT_EQ(Text("checklist/privacy/message"), loc.Text("agree_policy"));
  EXPECT_EQ(Text("checklist/terms/message"), loc.Text("agree_terms"));
  EXPECT_EQ(Text("checklist/terms_app/message"), loc.Text("agree_terms_app"));
  EXPECT_EQ(Text("checklist/terms/link_btn/txt"), loc.Text("read_more"));
  // The checks above compare the panel with the same lookup it uses, so they would also hold if
  // the lookup gave back the bare key. This one rules that out for the title.
  EXPECT_NE(loc.Text("terms_and_policy"), "terms_and_policy");
}

// Confirm works exactly while all three boxes are ticked.
TEST_F(PolicyTest, ConfirmWorksOnlyWithAllThreeBoxesTicked) {
  Launch();
  struct Step {
    const char* item;
    bool confirmAfter;
  };
  // Starting from none, the number of ticked boxes goes 1, 2, 3, 2, 3, 2, 3, and confirm must work
  // at each 3. Boxes are cleared and ticked again in between, so the count has to go down as well
  // as up.
  const Step steps[] = {
      {"privacy", false}, {"terms", false},   {"terms_app", true}, {"terms", false},
      {"terms", true},    {"privacy", false}, {"privacy", true},
  };
  for (const auto& s : steps) {
    Tick(s.item);
    h->RunFrames(1);
    EXPECT_EQ(ConfirmWorks(), s.confirmAfter) << "after " << s.item;
    // The tick a child sees follows the box.
    engine::Toggle* box = Box(s.item);
    ASSERT_NE(box->graphic.get(), nullptr) << s.item;
    EXPECT_EQ(box->graphic->enabled(), box->isOn) << s.item;
  }
  EXPECT_EQ(PolicyPopup::Instacne->nCheckCount, 3);
}

TEST_F(PolicyTest, FlippingOneBoxAgainAndAgainNeverEnablesConfirm) {
  Launch();
  // One box gives a count of 1 at most. A counter that rose with every flip would reach 3 at i = 2
  // and enable confirm.
  for (int i = 0; i < 6; ++i) {
    Tick("terms_app");
    EXPECT_FALSE(ConfirmWorks()) << i;
  }
  // A confirm that reaches the panel anyway changes nothing.
  PolicyPopup::Instacne->OnClickConfirm();
  h->RunFrames(2);
  EXPECT_NE(h->Find(kPanel), nullptr);
  // The direct call goes round the disabled button, so the panel itself has to refuse: it stays up
  // and nothing is stored.
  EXPECT_EQ(engine::Prefs::GetInt("policy_agree", 0), 0);
}

TEST_F(PolicyTest, ALinkOpensItsPageAndLeavesItsBoxAlone) {
  Launch();
  // By default a page waits behind the account plug-in's parental gate: nothing opens yet.
  auto* urls = platform::Platform::Get().desktopUrlOpener();
  ASSERT_NE(urls, nullptr);
  // The number of addresses opened so far; the default link must leave it unchanged, as the page
  // shown is the gate.
  const size_t before = urls->opened().size();
  ASSERT_TRUE(h->Click(std::string(kPanel) + "/checklist/privacy/link_btn"));
  h->RunFrames(1);
  auto* plugin = platform::Platform::Get().accountPlugin();
  ASSERT_NE(plugin, nullptr);
  ASSERT_NE(plugin->page(), nullptr);
  EXPECT_EQ(plugin->page()->kind, platform::AccountPage::Kind::Gate);
  EXPECT_EQ(urls->opened().size(), before);
  std::vector<PolicyPage> opened;
  // From here on the links report to this list instead of opening the gate, which shows that each
  // link asks for its own page, in the order clicked.
  PolicyPopup::openPage = [&](PolicyPage p) { opened.push_back(p); };
  for (const char* item : {"privacy", "terms", "terms_app"})
    ASSERT_TRUE(h->Click(std::string(kPanel) + "/checklist/" + item + "/link_btn"));
  EXPECT_EQ(opened, (std::vector<PolicyPage>{PolicyPage::Privacy, PolicyPage::Terms,
                                             PolicyPage::TermsApp}));
  for (const char* item : {"privacy", "terms", "terms_app"}) EXPECT_FALSE(Box(item)->isOn) << item;
  EXPECT_EQ(PolicyPopup::Instacne->nCheckCount, 0);
  EXPECT_FALSE(ConfirmWorks());
}

// The agreement is in the store file the moment it is given, and a later start passes the
// terms without showing them.
TEST_F(PolicyTest, AgreeingIsSavedAtOnceAndTheNextStartGoesStraightToTheMenu) {
  Launch();
  for (const char* item : {"privacy", "terms", "terms_app"}) Tick(item);
  ASSERT_TRUE(h->Click(std::string(kPanel) + "/ok_btn"));
  // Read from the file straight after the click, before the wait for the menu, so a save put off
  // until the scene change would be noticed.
  EXPECT_EQ(StoredInt(dataDir, "policy_agree"), 1);
  ASSERT_TRUE(h->RunUntil([] { return ActiveScene() == "MainScene"; }, 2));
  EXPECT_EQ(h->Find("PolicyCanvas(Clone)"), nullptr);

  Launch();
  EXPECT_EQ(h->Find(kPanel), nullptr);
  // The two frames inside Launch are enough to reach the menu, as there is no panel to wait for.
  EXPECT_EQ(ActiveScene(), "MainScene");
}

// In Korea the permission notice comes first; the panel follows once it is confirmed.
TEST_F(PolicyTest, InKoreaThePanelWaitsForThePermissionNotice) {
  Launch("KR");
  ASSERT_NE(h->Find(kNotice), nullptr);
  EXPECT_EQ(h->Find(kPanel), nullptr);
  // Game time stands still while the notice is up. Frames still run, and the next ten show that
  // the panel does not come without the confirmation.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  h->RunFrames(10);
  EXPECT_EQ(h->Find(kPanel), nullptr);
  h->PressBack();
  h->RunFrames(2);
  EXPECT_EQ(ActiveScene(), "PolicyScene") << "back never skips the notice or the terms";
  ASSERT_TRUE(h->Click(std::string(kNotice) + "/Panel/Confirm"));
  h->RunFrames(3);
  EXPECT_EQ(h->Find(kNotice), nullptr);
  // Confirming has to restore the time scale, or whatever runs on game time would stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(PolicyScene::IsAgree);
  ASSERT_NE(h->Find(kPanel), nullptr);

  // Once confirmed, the notice is not shown again.
  Launch("KR");
  // Launch has set IsAgree back to false, so that flag cannot be what keeps the notice away in
  // this second run.
  EXPECT_EQ(h->Find(kNotice), nullptr);
  EXPECT_NE(h->Find(kPanel), nullptr);
}

// A store that cannot be read is replaced: the terms are asked again, nothing crashes.
TEST_F(PolicyTest, ACorruptedStoreAsksForTheAgreementAgain) {
  Launch();
  for (const char* item : {"privacy", "terms", "terms_app"}) Tick(item);
  ASSERT_TRUE(h->Click(std::string(kPanel) + "/ok_btn"));
  h->RunFrames(2);
  // Ends the run before its store file is overwritten, so the running game no longer has a hand in
  // it.
  h.reset();
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before the next start reads it.
  std::ofstream(dataDir / "settings.db", std::ios::binary | std::ios::trunc)
      << "this is not a database at all, just words where the tables were";
  Launch();
  // The agreement given above went with the old file, so the scene stays on the terms instead of
  // passing to the menu.
  EXPECT_EQ(ActiveScene(), "PolicyScene");
  EXPECT_NE(h->Find(kPanel), nullptr);
}
