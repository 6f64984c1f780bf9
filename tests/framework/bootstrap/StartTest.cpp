/*
 * Runs the start of the game against a server inside the test process and checks the platform, the
 * first-open mark, the language, the usage logs and the version answer. The server has to run
 * before the device profile is pointed at it, since it is started with port 0 and its address is
 * known only afterwards. Results that travel over the network are waited for by running frames
 * until a condition holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/net/WebRequest.h"
#include "platform/DeviceFlags.h"
#include "tests/support/framework/FrameworkFixture.h"
#include "tools/server/MakerServer.h"

// The game's start on a Korean phone, with the maker's servers played by the local stand-in.
TEST_F(FrameworkTest, TheGameStartsAgainstTheMakerServerStandIn) {
  makerserver::ServerOptions options;
  options.accessLog = false;
  options.logSink = [](const std::string&) {};
  makerserver::MakerServer server(options);
  ASSERT_TRUE(server.Start(0));

  platform::DeviceProfile d;
  std::string error;
  ASSERT_TRUE(
      platform::DeviceProfile::FromFile(PD_SOURCE_DIR "/resources/devices/ko_phone.json", d, error))
      << error;
  // The phone's profile comes from a file, and only its server base is replaced, before Start
  // makes use of it.
  ASSERT_TRUE(platform::ApplyDeviceFlag("--server-base", server.baseUrl(), d, error)) << error;
  Start(d);
  E().LoadScene("IntroScene", engine::LoadSceneMode::Single);
  Boot(3);

  // The cast gives null for another kind of application, and the assertion below ends the test
  // before the pointer is used.
  auto* android = dynamic_cast<QmAndroidApplication*>(QmApplication::Instance()->application());
  ASSERT_NE(android, nullptr);
  EXPECT_EQ(android->GetNaviHeight(), 126);
  EXPECT_EQ(E().activeScene()->name(), "IntroScene");
  EXPECT_EQ(engine::Prefs::GetInt(QmApplication::kFirstOpenKey), 1);
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), engine::SystemLanguage::Korean);

  // The start and the first open of this install reach the usage-log server.
  auto reported = [&] {
    // Names are gathered from all the log requests received so far. A set is enough because only
    // their presence counts, whether they came in one request or in several.
    std::set<std::string> names;
    for (auto& r : server.Received("log"))
      if (r.contains("body"))
        for (auto& e : r["body"].value("log", nlohmann::json::array()))
          names.insert(e.value("event", std::string()));
    return names;
  };
  // The list is built anew on each check, and both names must be there before the wait ends.
  ASSERT_TRUE(h->RunUntilReal([&] {
    auto n = reported();
    return n.count("start_app") && n.count("ubid");
  })) << "usage logs seen: "
      << server.Received("log").size();

  const std::string url = QmSettingAppInfomation::GetPatcherUrl();
  EXPECT_EQ(url, server.baseUrl() + "/app/version/qm_policedetective_google_phone");
  auto request = engine::WebRequest::Get(url)->Send();
  ASSERT_TRUE(h->RunUntilReal([&] { return request->isDone(); }));
  ASSERT_EQ(request->result(), engine::WebRequest::Result::Success) << request->error();
  // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
  // is_object check below instead of throwing.
  auto version = nlohmann::json::parse(request->text(), nullptr, false);
  ASSERT_TRUE(version.is_object());
  EXPECT_TRUE(version.contains("app_info"));
  // The server writes its own base into the answer, so the expected address is built from the same
  // base.
  EXPECT_EQ(version["listdata"]["url"], server.baseUrl() + "/cdn/list_data.json");
  ASSERT_FALSE(server.Requests().empty());
  EXPECT_EQ(server.Requests().back()["route"], "version");
  server.Stop();
}
