#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/testing/Harness.h"
#include "platform/DeviceProfile.h"
#include "tools/server/MakerServer.h"

// A device with its data folder, talking to the maker-server stand-in. StartRun begins a new
// start of the app on the same data folder, as after a restart.
class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void StartRun(const std::function<void(engine::EngineConfig&)>& tweak = {});
  // The simulated phone of the next run (its server base is the stand-in's).
  platform::DeviceProfile device;
  // The next start finds no server (a port nobody listens on).
  void GoOffline() {
    serverBase = OfflineBase();
    reachability = serverBase.substr(serverBase.find("//") + 2);
  }
  void GoOnline() {
    serverBase = server.baseUrl();
    reachability = server.probeAddress();
  }
  static std::string OfflineBase();

  // Runs a routine on a plain test object to its end; false when it did not end in time.
  bool RunToEnd(engine::Routine r, double wallSeconds = 20);
  engine::RoutineHandle Start(engine::Routine r);

  std::filesystem::path LocalFolder() const;
  std::string ReadFile(const std::filesystem::path& p) const;
  void WriteFile(const std::filesystem::path& p, const std::string& text) const;

  // The events of every usage-log POST the server took, one list per request.
  std::vector<std::vector<nlohmann::json>> PostedBatches() const;
  std::vector<std::string> PostedEventNames() const;
  // Runs until no usage-log batch is waiting for its answer.
  bool SettleSends();

  makerserver::MakerServer server{makerserver::ServerOptions{
      makerserver::DefaultDataDir(), {}, false, [](const std::string&) {}}};
  std::unique_ptr<engine::testing::Harness> h;
  std::filesystem::path dataDir;
  std::string serverBase;
  std::string reachability;  // where the reachability probe connects, "host:port"
  engine::Component* host = nullptr;
};
