/*
 * Runs the app's network code against a local server and lets tests inspect what was sent and
 * stored. SetUp starts the server and the first run; each StartRun replaces the engine but keeps
 * the data folder, so files left by one run meet the next. Server address and device are read only
 * when a run starts, so GoOffline, GoOnline and changes to the device count from the next
 * StartRun. Tests then run routines on the host component and read the posted events from the
 * server.
 */
#include "tests/support/framework/NetworkFixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/log/QmLogSender.h"
#include "framework/log/TimeChecker.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"
#include "framework/patcher/QmPatcherModule.h"
#include "framework/remote/QmPushTopicsRegister.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudMainThread.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TempPath.h"

namespace fs = std::filesystem;

void NetworkTest::SetUp() {
  // A server that fails to start ends SetUp here, before any run begins.
  ASSERT_TRUE(server.Start(0));
  dataDir = test_support::UniqueTempPath("pd-net-");
  fs::create_directories(dataDir);
  // Must come before StartRun, which copies both addresses into the phone.
  GoOnline();
  StartRun();
}

void NetworkTest::TearDown() {
  // The engine ends while the server still answers, and both are gone before the folder is
  // removed.
  h.reset();
  server.Stop();
  std::error_code ec;
  // Gives the owner full rights again in case a test took them away; without them the folder could
  // not be emptied.
  fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dataDir, ec);
}

std::string NetworkTest::OfflineBase() {
  return "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
}

void NetworkTest::StartRun(const std::function<void(engine::EngineConfig&)>& tweak) {
  // The old engine goes before the static state is cleared, so it cannot fill that state again.
  h.reset();
  // A real restart would lose these static values, but here the process lives on, so they are
  // cleared by hand.
  QmPatchDataContainer::Clear();
  QmPatcherModule::strVersionFileText.clear();
  QmLogSender::ResetForNewRun();
  QmPushTopicsRegister::ResetForNewRun();
  auto config = engine::testing::Harness::DefaultConfig();
  config.dataDir = dataDir.string();
  // Runs after the defaults are set, so it can override any of them, the data folder included.
  if (tweak) tweak(config);
  // Works on a copy, so the fixture's device stays as the test set it for later runs.
  platform::DeviceProfile phone = device;
  phone.extra["serverBase"] = serverBase;
  phone.extra["reachabilityHost"] = reachability;
  // The DeviceInfo part comes from the config, so the engine and the platform agree on it. Change
  // those fields through tweak; values set for them on device are overwritten here.
  static_cast<engine::DeviceInfo&>(phone) = config.device;
  h = std::make_unique<engine::testing::Harness>(config);
  platform::Platform::Install(h->engine(), std::move(phone));
  cloud::CloudMainThread::Install();
  host = engine::GameObject::Create("TestHost")->AddComponent<engine::Component>();
  QmApplication::Instance();
  // The root object picks its platform object and reports the start. These tests look at
  // their own sends only, so the start reports (and the foreground-time report they bring
  // along) are muted and their time checker goes away with them.
  QmSettingAppInfomation::Instance();
  auto& settings = *QmSettingAppInfomation::appSettings;
  // The setting is put back after the two start frames, so the test runs with the value the app
  // itself chose.
  const bool muted = settings.MuteEventLog;
  settings.MuteEventLog = true;
  h->RunFrames(2);
  settings.MuteEventLog = muted;
  if (auto* checker = h->engine().FindObjectOfType<TimeChecker>()) {
    engine::Object::Destroy(checker->gameObject());
    // One more frame lets the destruction take effect before the test begins.
    h->RunFrames(1);
  }
}

engine::RoutineHandle NetworkTest::Start(engine::Routine r) {
  return host->StartRoutine(std::move(r), "test");
}

bool NetworkTest::RunToEnd(engine::Routine r, double wallSeconds) {
  auto handle = Start(std::move(r));
  // False means the time ran out; the routine is not stopped then.
  return h->RunUntilReal([&] { return !handle.IsRunning(); }, wallSeconds);
}

fs::path NetworkTest::LocalFolder() const {
  return QmPatcherLocalFileManager::localFolderPath();
}

std::string NetworkTest::ReadFile(const fs::path& p) const {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

void NetworkTest::WriteFile(const fs::path& p, const std::string& text) const {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::vector<nlohmann::json>> NetworkTest::PostedBatches() const {
  std::vector<std::vector<nlohmann::json>> out;
  for (auto& record : server.Received("log")) {
    std::vector<nlohmann::json> events;
    // A request without a "log" list still adds an empty entry, so the number of batches equals
    // the number of requests.
    if (record.contains("body") && record["body"].contains("log"))
      for (auto& e : record["body"]["log"]) events.push_back(e);
    out.push_back(events);
  }
  return out;
}

std::vector<std::string> NetworkTest::PostedEventNames() const {
  std::vector<std::string> names;
  for (auto& batch : PostedBatches())
    for (auto& e : batch) names.push_back(e.value("event", ""));
  // An event without a name is listed as "", which keeps the positions in step with the events.
  return names;
}

bool NetworkTest::SettleSends() {
  auto pending = [&] {
    std::error_code ec;
    // A batch counts as waiting while a file with this prefix exists. If the folder cannot be
    // opened, the loop has nothing to visit and no batch is waiting.
    for (auto& e : fs::directory_iterator(LocalFolder(), ec))
      if (e.path().filename().string().starts_with("send_failed_event.sending-")) return true;
    return false;
  };
  return h->RunUntilReal([&] { return !pending(); });
}
