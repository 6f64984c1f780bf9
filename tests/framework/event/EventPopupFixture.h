/*
 * Puts a list of event definitions before the popup module at a chosen moment and reads back what
 * the user saw and what was stored. Boot starts the engine with the clock at kBase and, if asked,
 * a local server; SetClock moves that clock, Show runs one popup pass over a list, Press answers
 * the dialog, and StoredValue reads the history the answer left. Boot has to come before SetClock,
 * Show and Press, which act on the running platform. The event, patch and log classes keep static
 * state that outlives a test, so it is cleared both before and after each one.
 */
#pragma once
// Event popups on a simulated phone whose clock is pinned, with the maker-server stand-in
// in process when a test needs pictures or usage logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/framework/FrameworkFixture.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/event/QmEventPopupAction.h"
#include "framework/event/QmEventPopupHistoryFileManager.h"
#include "framework/event/QmEventPopupModule.h"
#include "framework/event/QmEventPopupUserData.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/DeviceFlags.h"
#include "tests/support/ClosedPort.h"
#include "tools/server/MakerServer.h"

using Json = nlohmann::ordered_json;

class EventPopupTest : public FrameworkTest {
 protected:
  // Noon on 1 March 2027, inside the window that Alert gives its events, so hour offsets of a few
  // weeks stay inside it too.
  static constexpr const char* kBase = "20270301120000";

  void SetUp() override {
    FrameworkTest::SetUp();
    ResetEvents();
  }
  // Also runs when a test starts its engine: the server (if any) lives on until the end.
  void TearDown() override {
    // The reset follows the base's shutdown, so state touched while the engine stops is cleared as
    // well.
    FrameworkTest::TearDown();
    ResetEvents();
  }
  static void ResetEvents() {
    QmEventPopupHistoryFileManager::ResetForNewRun();
    QmEventPopupAction::ResetForNewRun();
    QmPatchDataContainer::Clear();
    QmLogSender::ResetForNewRun();
  }

  // `withServer`: the stand-in answers; otherwise every server address is a closed port.
  void Boot(bool withServer = false,
            platform::DeviceProfile d = Device("KR", "ko", engine::SystemLanguage::Korean)) {
    std::string base = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    if (withServer) {
      makerserver::ServerOptions options;
      options.accessLog = false;
      options.logSink = [](const std::string&) {};
      server = std::make_unique<makerserver::MakerServer>(options);
      ASSERT_TRUE(server->Start(0));
      // The address is read only after Start, since port 0 leaves the choice of port to the
      // system.
      base = server->baseUrl();
    }
    std::string error;
    ASSERT_TRUE(platform::ApplyDeviceFlag("--server-base", base, d, error)) << error;
    d.extra[QmEventPopupUserData::kPinnedTimeKey] = kBase;
    Start(d, {}, {}, /*trace=*/true);
    QmApplication::Instance();
    // Stored after the first frame, so it replaces any first-open time the start may have written;
    // a recent one would hold back events for two hours.
    h->RunFrames(1);
    // Installed long before the events start.
    engine::Prefs::SetString(QmApplication::kFirstOpenTimeKey, "20260101000000");
  }

  // The pinned clock `hours` after the base time.
  void SetClock(double hours) {
    platform::Platform::Get().device().extra[QmEventPopupUserData::kPinnedTimeKey] = Stamp(hours);
  }
  // Counts in whole seconds, dropping any fraction: Stamp(0.5) adds 1800 and gives 20270301123000,
  // Stamp(-1.5) gives 20270301103000.
  static std::string Stamp(double hours) {
    return QmEventPopupDate::Format(*QmEventPopupDate::Parse(kBase) +
                                    static_cast<int64_t>(hours * 3600));
  }

  // Each call stands for a new visit to the menu. The earlier module is destroyed and a frame run
  // before the next is created, so a pointer returned earlier must not be used after another Show.
  QmEventPopupModule* Show(const Json& events) {
    QmPatchDataContainer::joEventListData = events;
    if (auto* old = E().FindObject(QmEventPopupModule::kObjectName)) engine::Object::Destroy(old);
    h->RunFrames(1);
    QmEventPopupModule* module = QmEventPopupModule::Create();
    module->ShowPopup();
    return module;
  }

  static Json Alert(const std::string& id, Json expose, std::string url = "") {
    return Json{{"event_id", id},
                {"start_date", "20270101000000"},
                {"end_date", "20271231235959"},
                {"expose", std::move(expose)},
                {"url", std::move(url)},
                {"dialog",
                 {{"type", "alert"},
                  {"title", "Title " + id},
                  {"message", "Message"},
                  {"ok_btn", "OK"},
                  {"close_btn", "Later"}}}};
  }
  Json Picture(const std::string& id, const std::string& file, Json okRect = {295, 215, 140, 50},
               Json closeRect = {416, 20, 44, 44}) const {
    Json e = Alert(id, {{"type", "until_ok"}, {"value", 1}});
    // Replaces the alert's whole dialog, so no title or button texts remain. The JSON library
    // reads a braced list of pairs that start with a string as an object.
    e["dialog"] = {{"type", "image"},
                   {"image", {{"url", server->baseUrl() + "/events/" + file}}},
                   {"ok_rect", std::move(okRect)},
                   {"close_rect", std::move(closeRect)}};
    return e;
  }

  // Gives an empty string when no dialog is open, so a comparison with an expected title also
  // fails then.
  std::string AlertTitle() {
    auto* d = TopDialog();
    return d ? d->title : "";
  }
  void Press(const std::string& label) {
    ASSERT_TRUE(platform->PressDialogButton(label)) << "no dialog button " << label;
    h->RunFrames(1);
  }

  std::filesystem::path HistoryFile() const {
    return QmEventPopupHistoryFileManager::HistoryFilePath();
  }
  Json HistoryJson() const {
    std::ifstream in(HistoryFile());
    // With exceptions off, a missing or broken file gives a discarded value, which StoredValue
    // turns into nullopt, just as for an unknown id.
    return Json::parse(in, nullptr, false);
  }
  std::optional<int> StoredValue(const std::string& id) const {
    Json j = HistoryJson();
    if (!j.is_object()) return std::nullopt;
    for (auto& e : j["event_history"])
      if (e["event_id"] == id) return e["expose_value"].get<int>();
    return std::nullopt;
  }
  void WriteHistory(const std::string& text) const {
    std::filesystem::create_directories(HistoryFile().parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call.
    std::ofstream(HistoryFile()) << text;
  }

  // Lines the log took while `fn` ran.
  template <class F>
  std::vector<std::string> Logged(F&& fn) {
    std::vector<std::string> lines;
    int id = engine::Log::AddListener([&](const engine::LogEntry& e) { lines.push_back(e.text); });
    fn();
    // The listener holds a reference to the local `lines`, so it has to go before the function
    // returns.
    engine::Log::RemoveListener(id);
    return lines;
  }
  static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // The usage-log events the stand-in has received, by name.
  std::vector<nlohmann::json> UsageEvents(const std::string& name) const {
    std::vector<nlohmann::json> out;
    // One request can carry several events in its "log" array; they are flattened here in the
    // order received.
    for (auto& r : server->Received("log"))
      if (r.contains("body"))
        for (auto& e : r["body"].value("log", nlohmann::json::array()))
          if (e.value("event", "") == name) out.push_back(e);
    return out;
  }

  // Null unless Boot was called with `withServer`, which Picture and UsageEvents therefore need.
  std::unique_ptr<makerserver::MakerServer> server;
};
