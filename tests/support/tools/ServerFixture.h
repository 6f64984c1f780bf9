/*
 * Runs a real MakerServer inside the test process and talks to it over HTTP, with sample bodies to
 * post. StartWith builds the server, sends its log lines into a list guarded by a mutex, and then
 * makes a client for the port the server got. The helpers below it issue requests through that
 * client or search the captured lines. TearDown stops the server while the list and mutex that its
 * log sink uses still exist.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"
#include "tools/server/MakerServer.h"

namespace makerserver::testing {

inline constexpr const char* kAppId = "com.studio.policedetective";
inline constexpr const char* kFormType = "application/x-www-form-urlencoded";

// A usage-log body as the game sends it: "data=" and indented JSON, not URL-encoded.
inline std::string LogBody(const nlohmann::json& payload) {
  // The indent of two puts line breaks and spaces into the body, which stay as they are.
  return "data=" + payload.dump(2);
}

inline nlohmann::json SampleLog() {
  return {
      {"cms_id", kAppId},    {"lang", "ko"},
      {"country", "kr"},     {"timezone", 32400},
      {"os", "android"},     {"os_ver", "14"},
      {"id", "device-1"},    {"device", "Model"},
      {"app_ver", "0.1"},    {"app_id", "store-id"},
      {"variant", "galtab"}, {"log", {{{"event", "start_app"}, {"time", "2024-05-01 10:00:00"}}}}};
}

inline nlohmann::json SampleRegistration() {
  return {{"method", "fcm"},         {"appname", kAppId},     {"appversion", "0.1"},
          {"deviceuid", "device-1"}, {"devicetoken", "t"},    {"devicename", "Tab"},
          {"devicemodel", "Model"},  {"deviceversion", "14"}, {"language", "ko-KR"},
          {"timezone", 32400},       {"country", "kr"},       {"status", "active"}};
}

// A stand-in on a free port, with its log lines captured and a received file in a temp folder.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartWith(DefaultDataDir()); }
  void TearDown() override {
    if (server_) server_->Stop();
  }

  // A test may call this again to restart on another data folder. The client is rebuilt because
  // the port can change; log lines from the earlier server stay in the list.
  void StartWith(const std::filesystem::path& dataDir) {
    if (server_) server_->Stop();
    ServerOptions options;
    options.dataDir = dataDir;
    options.receivedFile = temp_.path() / "received.jsonl";
    options.logSink = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      logLines_.push_back(line);
    };
    server_ = std::make_unique<MakerServer>(options);
    // Port 0 lets the system choose, so the real number has to be read back through port().
    ASSERT_TRUE(server_->Start(0));
    ASSERT_GT(server_->port(), 0);
    client_ = MakeClient();
  }

  std::unique_ptr<httplib::Client> MakeClient() const {
    auto c = std::make_unique<httplib::Client>(std::string(MakerServer::kHost), server_->port());
    c->set_url_encode(false);  // send paths exactly as written
    c->set_connection_timeout(5);
    c->set_read_timeout(10);
    return c;
  }

  // Path part of a URL this server handed out.
  std::string PathOf(const std::string& url) const {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. Base plus "/a" gives "/a".
    const std::string base = server_->baseUrl();
    EXPECT_EQ(url.rfind(base, 0), 0u) << url << " is not served by " << base;
    return url.substr(base.size());
  }

  nlohmann::json GetJson(const std::string& path) {
    auto res = client_->Get(path);
    EXPECT_TRUE(res) << path;
    // No response at all gives JSON null, so the caller gets a value and not a crash.
    if (!res) return nullptr;
    EXPECT_EQ(res->status, 200) << path;
    // With exceptions turned off, a malformed body becomes a discarded value and the test can
    // print it.
    const auto j = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << path << " is not JSON: " << res->body;
    return j;
  }

  bool LoggedSomething(const std::string& needle) {
    std::lock_guard lock(logMutex_);
    for (const auto& l : logLines_) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  }

  std::string VersionPath() const { return std::string("/app/version/") + kAppId + "_phone"; }

  TempDir temp_;
  std::unique_ptr<MakerServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

}  // namespace makerserver::testing
