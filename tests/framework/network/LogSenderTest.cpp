#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/common/QmJsonFile.h"
#include "framework/log/QmLogSender.h"
#include "framework/log/TimeChecker.h"
#include "tests/support/framework/NetworkFixture.h"

namespace fs = std::filesystem;
using engine::Log;
using nlohmann::ordered_json;

class LogSenderTest : public NetworkTest {
 protected:
  bool Send(const std::string& name, std::optional<ordered_json> data = ordered_json::object()) {
    return RunToEnd(QmLogSender::SendEventLog(name, std::move(data)));
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    auto read = QmJsonFile::ReadObject(QmLogSender::FailedLogPath());
    if (read.ok())
      for (auto& r : read.value["failed_event"]) names.push_back(r["name"]);
    return names;
  }
  std::vector<fs::path> ClaimFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(LocalFolder(), ec))
      if (e.path().filename().string().starts_with("send_failed_event.sending-"))
        out.push_back(e.path());
    return out;
  }
};

TEST_F(LogSenderTest, BodyCarriesTheUserBlockThenTheEvents) {
  device.country = "KR";
  device.extra["utc_offset_seconds"] = "32400";
  StartRun([](engine::EngineConfig& c) {
    c.device.language = "ko";
    c.traceFile = (fs::path(c.dataDir) / "trace.jsonl").string();
  });
  ASSERT_TRUE(RunToEnd(QmLogSender::SendEventLog("ubid", std::nullopt)));
  // The run trace names what each POST carried.
  std::string trace = ReadFile(dataDir / "trace.jsonl");
  EXPECT_NE(trace.find(R"("ev":"usage_log")"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("events":["ubid"])"), std::string::npos) << trace;
  auto received = server.Received("log");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["content_type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(received[0]["path"], "/q.php");
  EXPECT_FALSE(received[0].contains("warnings")) << received[0].dump();
  const auto& body = received[0]["body"];
  EXPECT_EQ(body["country"], "kr");
  EXPECT_EQ(body["lang"], "ko");
  EXPECT_EQ(body["timezone"], 32400);
  EXPECT_EQ(body["os"], "android");
  EXPECT_EQ(body["variant"], "gals");
  EXPECT_EQ(body["cms_id"], QmSettingAppInfomation::GetAppId());
  EXPECT_EQ(body["app_id"], QmSettingAppInfomation::GetstoreId());
  ASSERT_EQ(body["log"].size(), 1u);
  // "ubid" carries no data: only the event and its time.
  EXPECT_EQ(body["log"][0].size(), 2u);
  EXPECT_EQ(body["log"][0]["event"], "ubid");
  EXPECT_EQ(body["log"][0]["time"].get<std::string>().size(), 19u);  // yyyy-MM-dd HH:mm:ss

  // The keys keep their order, and the text after "data=" is indented.
  auto built = QmLogSender::BuildBody({QmEventLog{
      "patcher_event", "2024-01-02 03:04:05", ordered_json{{"event_id", "e"}, {"button", "ok"}}}});
  std::vector<std::string> keys;
  for (auto& [k, v] : built.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"cms_id", "lang", "country", "timezone", "os", "os_ver", "id",
                                      "device", "app_ver", "app_id", "variant", "log"}));
  EXPECT_EQ(
      built["log"][0].dump(),
      R"({"event":"patcher_event","time":"2024-01-02 03:04:05","event_id":"e","button":"ok"})");
  EXPECT_NE(QmJsonFile::Dump(built).find("\n  \"cms_id\""), std::string::npos);
}

// Every kind of failure keeps the batch; the next send carries it behind the new event, once.
TEST_F(LogSenderTest, FailedBatchIsStoredAndGoesOutWithTheNextOne) {
  struct Case {
    const char* name;
    ordered_json fault;
    bool offline;
  };
  const Case cases[] = {
      {"500", {{"status", 500}, {"count", 1}}, false},
      {"204", {{"status", 204}, {"count", 1}}, false},
      {"dropped", {{"drop", true}, {"count", 1}}, false},
      {"refused", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(QmLogSender::FailedLogPath());
    if (c.offline) GoOffline();
    StartRun();
    server.ClearReceived();
    if (!c.fault.is_null()) server.ApplyScenario({{"faults", {{"log", c.fault}}}});
    ASSERT_TRUE(Send("start_app"));
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"start_app"});
    EXPECT_TRUE(ClaimFiles().empty());

    GoOnline();
    StartRun();
    server.ClearReceived();
    ASSERT_TRUE(Send("patcher_update", ordered_json{{"button", "ok"}}));
    auto batches = PostedBatches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 2u);
    EXPECT_EQ(batches[0][0]["event"], "patcher_update");
    EXPECT_EQ(batches[0][1]["event"], "start_app");
    EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
    EXPECT_TRUE(ClaimFiles().empty());
  }
}

// An app that ends while its batch is under way sends it on a later start.
TEST_F(LogSenderTest, BatchInterruptedByTheEndOfTheRunGoesOutLater) {
  server.ApplyScenario({{"faults", {{"log", {{"delay_ms", 3000}, {"count", 1}}}}}});
  auto send = Start(QmLogSender::SendEventLog("start_app", ordered_json::object()));
  h->RunFrames(3);
  ASSERT_TRUE(send.IsRunning());
  ASSERT_EQ(ClaimFiles().size(), 1u) << "the batch is on disk before its answer";
  h.reset();  // the run ends without an answer

  server.ClearReceived();
  server.ResetScenario();
  StartRun();
  ASSERT_TRUE(Send("tts", ordered_json{{"stime", 3}}));
  // The server may have taken the first request before the run ended: what counts is that the
  // later start sends the interrupted batch behind its own event.
  auto batches = PostedBatches();
  ASSERT_FALSE(batches.empty());
  std::vector<std::string> last;
  for (auto& e : batches.back()) last.push_back(e["event"]);
  EXPECT_EQ(last, (std::vector<std::string>{"tts", "start_app"}));
  EXPECT_TRUE(ClaimFiles().empty());
  EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
}

TEST_F(LogSenderTest, SendsUnderWayAtOnceNeverCarryTheSameStoredEvents) {
  server.ApplyScenario({{"faults", {{"log", {{"status", 500}, {"count", 1}}}}}});
  ASSERT_TRUE(Send("start_app"));
  server.ClearReceived();
  server.ApplyScenario({{"faults", {{"log", {{"delay_ms", 200}}}}}});
  auto a = Start(QmLogSender::SendEventLog("start_app", ordered_json::object()));
  auto b = Start(QmLogSender::SendEventLog("ubid", std::nullopt));
  ASSERT_TRUE(h->RunUntilReal([&] { return !a.IsRunning() && !b.IsRunning(); }));
  auto names = PostedEventNames();
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "start_app"), 2);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ubid"), 1);
  EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
}

// Both fail at the same time: neither overwrites what the other stored.
TEST_F(LogSenderTest, SendsFailingAtOnceKeepEveryEvent) {
  server.ApplyScenario({{"faults", {{"log", {{"status", 503}}}}}});
  auto a = Start(QmLogSender::SendEventLog("start_app", ordered_json::object()));
  auto b = Start(QmLogSender::SendEventLog("ubid", std::nullopt));
  ASSERT_TRUE(h->RunUntilReal([&] { return !a.IsRunning() && !b.IsRunning(); }));
  auto stored = StoredNames();
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::string>{"start_app", "ubid"}));
}

// A stored file that cannot be read is set aside with a log line; the new event still goes.
TEST_F(LogSenderTest, UnreadableFailedLogIsSetAside) {
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "this is not json"},
      {"truncated", R"({"failed_event": [{"name": "start_app", "ti)"},
      {"wrong shape", R"({"failed_event": {"name": "start_app"}})"},
      {"an array", R"([1, 2, 3])"},
      {"deeply nested", std::string(100000, '[')},
      {"huge", "{\"failed_event\": [\"" + std::string(5u << 20, 'x') + "\"]}"},
  };
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    StartRun();
    server.ClearReceived();
    fs::remove(LocalFolder() / "send_failed_event.json.corrupt");
    WriteFile(QmLogSender::FailedLogPath(), text);
    Log::ClearEntries();
    ASSERT_TRUE(Send("start_app"));
    EXPECT_EQ(PostedEventNames(), std::vector<std::string>{"start_app"});
    EXPECT_TRUE(Log::Contains("Unreadable usage-log file"));
    EXPECT_EQ(ReadFile(LocalFolder() / "send_failed_event.json.corrupt"), text);
  }
  // Records of the wrong shape are dropped one by one; the good ones still go.
  StartRun();
  server.ClearReceived();
  WriteFile(QmLogSender::FailedLogPath(),
            R"({"failed_event": [{"name": "ubid", "time": "2024-01-01 00:00:00", "data": null},
                                 {"name": 5}, {"name": "x", "time": "t", "data": [1]}]})");
  ASSERT_TRUE(Send("start_app"));
  EXPECT_EQ(PostedEventNames(), (std::vector<std::string>{"start_app", "ubid"}));
}

TEST_F(LogSenderTest, MutedLogSendsNothingAndLeavesTheFileAlone) {
  WriteFile(QmLogSender::FailedLogPath(), R"({"failed_event": []})");
  QmSettingAppInfomation::Instance();
  QmSettingAppInfomation::appSettings->MuteEventLog = true;
  ASSERT_TRUE(Send("start_app"));
  QmSettingAppInfomation::appSettings->MuteEventLog = false;
  EXPECT_TRUE(server.Received("log").empty());
  EXPECT_EQ(ReadFile(QmLogSender::FailedLogPath()), R"({"failed_event": []})");
}

// A run of 45.6 s in the foreground is reported as 45 by the next; 0.8 s is not reported.
TEST_F(LogSenderTest, ForegroundTimeIsReportedAtTheNextStart) {
  const std::pair<float, std::optional<int>> cases[] = {{45.6f, 45}, {0.8f, std::nullopt}};
  for (auto& [seconds, reported] : cases) {
    SCOPED_TRACE(seconds);
    StartRun();
    server.ClearReceived();
    engine::Prefs::SetFloat(TimeChecker::storeKey, seconds);
    TimeChecker::Instance();
    if (reported) {
      ASSERT_TRUE(h->RunUntilReal([&] { return !server.Received("log").empty(); }));
      auto batches = PostedBatches();
      ASSERT_EQ(batches.size(), 1u);
      EXPECT_EQ(batches[0][0]["event"], "tts");
      EXPECT_EQ(batches[0][0]["stime"], *reported);
      EXPECT_EQ(engine::Prefs::GetFloat(TimeChecker::storeKey, -1), 0.0f);
    } else {
      // Nothing was started: the time stays stored and no frame sends it.
      h->RunFrames(30);
      EXPECT_EQ(engine::Prefs::GetFloat(TimeChecker::storeKey, -1), seconds);
      EXPECT_TRUE(server.Received("log").empty());
    }
  }
  // Time out of focus does not count.
  StartRun();
  auto* checker = TimeChecker::Instance();
  h->RunSeconds(10);
  h->engine().SendFocus(false);
  h->RunSeconds(5);
  h->engine().SendFocus(true);
  h->RunSeconds(2);
  h->engine().SendFocus(false);
  EXPECT_EQ(checker->pausedTimes.size(), 1u);
  EXPECT_NEAR(engine::Prefs::GetFloat(TimeChecker::storeKey, 0), 12.0, 0.2);
}

// A report made inside a routine of an object whose scene goes away before the answer (the
// intro's patch reports) still finishes: the server has it, and nothing is left claimed.
TEST_F(LogSenderTest, AReportOutlivesTheObjectThatMadeIt) {
  server.ApplyScenario({{"faults", {{"log", {{"delay_ms", 400}, {"count", 1}}}}}});
  auto* reporter = engine::GameObject::Create("Reporter")->AddComponent<engine::Component>();
  reporter->StartRoutine(
      [](const char*) -> engine::Routine {
        QmLogSender::Report("patcher_error", ordered_json{{"msg", "first_connection_failed"}});
        co_return;
      }("report"),
      "report");
  h->RunFrames(2);
  ASSERT_EQ(ClaimFiles().size(), 1u);
  engine::Object::Destroy(reporter->gameObject());
  ASSERT_TRUE(SettleSends());
  EXPECT_EQ(PostedEventNames(), std::vector<std::string>{"patcher_error"});
  EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
}

// A backlog far larger than one request goes out in requests the server takes, oldest stored
// events behind the new one, and none is left behind.
TEST_F(LogSenderTest, ABigBacklogGoesOutInBatchesThatFit) {
  ordered_json stored = {{"failed_event", ordered_json::array()}};
  for (int i = 0; i < 150; ++i)
    stored["failed_event"].push_back({{"name", "patcher_event"},
                                      {"time", "2024-01-01 00:00:00"},
                                      {"data", {{"event_id", i}, {"button", "close"}}}});
  WriteFile(QmLogSender::FailedLogPath(), stored.dump(2));
  ASSERT_TRUE(Send("start_app"));
  auto batches = PostedBatches();
  ASSERT_GE(batches.size(), 1u);
  std::vector<int> ids;
  for (auto& b : batches)
    for (auto& e : b)
      if (e["event"] == "patcher_event") ids.push_back(e["event_id"]);
  ASSERT_EQ(ids.size(), 150u);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
  EXPECT_EQ(batches[0][0]["event"], "start_app");
  for (auto& r : server.Requests()) EXPECT_EQ(r["status"], 200);
  EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
  EXPECT_TRUE(ClaimFiles().empty());
}

// A server that finds a batch too large gets it again in halves; nothing is stored to fail
// again at the next start.
TEST_F(LogSenderTest, ABatchRefusedAsTooLargeIsSentAgainInHalves) {
  WriteFile(QmLogSender::FailedLogPath(),
            R"({"failed_event": [{"name": "ubid", "time": "2024-01-01 00:00:00", "data": null},
                                 {"name": "tts", "time": "2024-01-01 00:00:01", "data": null},
                                 {"name": "ubid", "time": "2024-01-01 00:00:02", "data": null}]})");
  server.ApplyScenario({{"faults", {{"log", {{"status", 413}, {"count", 1}}}}}});
  ASSERT_TRUE(Send("start_app"));
  auto batches = PostedBatches();
  ASSERT_EQ(batches.size(), 3u);  // the refused one, then its two halves
  EXPECT_EQ(batches[1].size() + batches[2].size(), 4u);
  EXPECT_EQ(PostedEventNames(), (std::vector<std::string>{"start_app", "ubid", "tts", "ubid",
                                                          "start_app", "ubid", "tts", "ubid"}));
  EXPECT_FALSE(fs::exists(QmLogSender::FailedLogPath()));
  EXPECT_TRUE(ClaimFiles().empty());
}

// Each unreadable file set aside keeps a name of its own.
TEST_F(LogSenderTest, UnreadableFilesSetAsideDoNotOverwriteEachOther) {
  for (const char* text : {"first bad file", "second bad file"}) {
    StartRun();
    WriteFile(QmLogSender::FailedLogPath(), text);
    ASSERT_TRUE(Send("start_app"));
  }
  std::vector<std::string> kept;
  for (auto& e : fs::directory_iterator(LocalFolder()))
    if (e.path().filename().string().starts_with("send_failed_event.json.corrupt"))
      kept.push_back(ReadFile(e.path()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}
