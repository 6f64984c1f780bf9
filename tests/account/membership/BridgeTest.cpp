/*
 * Tests the path from MembershipManager through the Java bridge to the plugin and back through the
 * receiver to a callback. The fixture boots against a closed local address, so server calls fail
 * and the cases turn on local behaviour: one receiver, dropped answers, the gate before the store
 * and an unreadable session. Results are read from callbacks, the open page and the engine log.
 */
#include "tests/support/account/AccountFixture.h"

namespace accounttest {
namespace {

using platform::JavaBridge;
using platform::ZibboIDPlugin;

class BridgeTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    Boot("http://127.0.0.1:1");  // nobody answers there
  }
  bool Logged(const std::string& part) {
    for (const auto& e : engine::Log::Entries())
      if (e.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BridgeTest, OneReceiverNamedZibboIDSurvivesSceneLoads) {
  MembershipReceiver* first = MembershipReceiver::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "ZibboID");
  // The second receiver must not replace the first, and after the load and two frames only one may
  // remain.
  engine::GameObject::Create("ZibboID")->AddComponent<MembershipReceiver>();
  EXPECT_EQ(MembershipReceiver::Instance(), first);
  E().LoadScene("MainScene", engine::LoadSceneMode::Single);
  h->RunFrames(2);
  EXPECT_EQ(E().FindObjectsOfType<MembershipReceiver>().size(), 1u);
  EXPECT_EQ(MembershipReceiver::Instance(), first);
}

TEST_F(BridgeTest, TheFacadeCallsThePluginThroughTheJavaBridge) {
  EXPECT_FALSE(MembershipManager::IsAuthorized());
  EXPECT_EQ(MembershipManager::UserId(), 0);
  EXPECT_EQ(MembershipManager::SDKVersion(), std::string(ZibboIDPlugin::kVersion) + "\n3.0.1");
  EXPECT_TRUE(Logged("MembershipManager consMembershipAndroid"));
  // The kids-lock call goes out with an identifier and comes back to its callback only.
  int calls = 0;
  MembershipManager::ShowKidsLock([&](const BooleanResultData& d) {
    ++calls;
    EXPECT_FALSE(d.Result());
  });
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(CallbackManager::actionsBooleanResult.size(), 1u);
  plugin()->Cancel();
  h->RunUntil([&] { return calls > 0; }, 2);
  // The extra frames would show a second delivery; the count must still be 1.
  h->RunFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(CallbackManager::actionsBooleanResult.empty());
}

TEST_F(BridgeTest, AMissingPluginIsAJavaExceptionTheStartUpLogs) {
  platform->java().Unregister(ZibboIDPlugin::kAccountClass);
  EXPECT_THROW(MembershipManager::IsAuthorized(), platform::JavaException);
  MembershipManager::Reset();
  // Called directly, the facade lets the exception out; InitSDK must catch and log it, or the test
  // would end here.
  QmApplication::InitSDK();
  EXPECT_TRUE(Logged("[Exception] java.lang.ClassNotFoundException: com.zibbo.id.ZibboID"));
}

TEST_F(BridgeTest, AnswersWithoutAReceiverOrWithTheServerDownAreDroppedWithALogLine) {
  // The country check fails against a closed port: an answer saying so, not a crash.
  QmZIDWrapper::OnCheckGeoIP();
  ASSERT_TRUE(WaitQuiet());
  EXPECT_FALSE(QmMembershipUtils::isAvailableCountry());
  EXPECT_TRUE(Logged("Set Geo IP : False"));
  // The receiver is gone when the answer comes.
  int calls = 0;
  MembershipManager::FetchUserInfo([&](const ZIDCallbackResult&) { ++calls; });
  // Destroyed after the request goes out and before WaitQuiet, so the answer arrives with nobody
  // to take it.
  engine::Object::Destroy(MembershipReceiver::instance->gameObject());
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Logged("no receiver for OnZIDCallback"));
}

TEST_F(BridgeTest, TheMoreAppsPageOpensTheStoreOnlyPastTheGate) {
  MembershipManager::MoveMoreApps();
  ASSERT_NE(plugin()->page(), nullptr);
  EXPECT_EQ(plugin()->page()->kind, platform::AccountPage::Kind::MoreApps);
  ASSERT_TRUE(plugin()->Press("Open the store"));
  ASSERT_NE(plugin()->page(), nullptr);
  ASSERT_EQ(plugin()->page()->kind, platform::AccountPage::Kind::Gate);
  auto* opener = platform->desktopUrlOpener();
  // A baseline, since the opener may already hold entries; the later checks compare against it.
  const size_t before = opener->opened().size();
  int a = 0, b = 0;
  // The bytes C3 97 are the UTF-8 multiplication sign. If the page asks for 6 times 7, 43 is
  // refused and 42 opens the store.
  ASSERT_EQ(std::sscanf(plugin()->page()->subtitle.c_str(), "What is %d \xC3\x97 %d", &a, &b), 2);
  plugin()->page()->Type(std::to_string(a * b + 1));  // a wrong answer opens nothing
  plugin()->Submit();
  EXPECT_EQ(opener->opened().size(), before);
  // Read again, because the question may differ after a wrong answer.
  ASSERT_EQ(std::sscanf(plugin()->page()->subtitle.c_str(), "What is %d \xC3\x97 %d", &a, &b), 2);
  plugin()->page()->Type(std::to_string(a * b));
  plugin()->Submit();
  EXPECT_EQ(plugin()->page(), nullptr);
  ASSERT_EQ(opener->opened().size(), before + 1);
  EXPECT_EQ(opener->opened().back(), ZibboIDPlugin::kMakerStorePage);
}

TEST_F(BridgeTest, ASavedSessionThatCannotBeReadCountsAsSignedOut) {
  h.reset();
  {
    // The enclosing braces close the stream, so the broken text is written out before Boot runs.
    std::ofstream out(dataDir / ZibboIDPlugin::kSessionFile);
    out << "{ not json";
  }
  Boot("http://127.0.0.1:1");
  EXPECT_FALSE(MembershipManager::IsAuthorized());
  EXPECT_TRUE(Logged("the saved session cannot be read"));
}

}  // namespace
}  // namespace accounttest
