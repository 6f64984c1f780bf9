#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/server/MakerServer.h"

namespace {

// One headless autoplay run from the intro on a fresh data folder, against `server`: its
// trace with log texts left out (they name the folder).
std::vector<nlohmann::json> HeadlessRun(const makerserver::MakerServer& server, int n) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pd-det-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string cmd = std::string("PD_SERVER_BASE=") + server.baseUrl() +
                          " PD_REACHABILITY_HOST=" + server.probeAddress() + " " +
                          PD_BINARY_DIR "/app/police-detective --headless --autoplay --seed 7 " +
                          "--seconds 40 --data-dir " + dir.string() + " --trace " +
                          (dir / "t.jsonl").string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::vector<nlohmann::json> trace;
  std::ifstream in(dir / "t.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["ev"] == "log") e.erase("text");
    trace.push_back(std::move(e));
  }
  std::filesystem::remove_all(dir);
  return trace;
}

}  // namespace

// A headless run is a simulation: the server's answers, the reachability probe and the disk
// take real time, yet two runs with the same seed give the same trace, event for event.
TEST(DeterminismTest, TwoHeadlessRunsFromTheIntroWithOneSeedTraceTheSame) {
  makerserver::MakerServer server{makerserver::ServerOptions{
      makerserver::DefaultDataDir(), {}, false, [](const std::string&) {}}};
  // A slow answer must not show in the trace either.
  server.ApplyScenario({{"faults", {{"version", {{"delay_ms", 300}, {"count", 1}}}}}});
  ASSERT_TRUE(server.Start(0));
  const auto first = HeadlessRun(server, 1);
  server.ApplyScenario({{"faults", {{"version", {{"delay_ms", 30}, {"count", 1}}}}}});
  const auto second = HeadlessRun(server, 2);
  ASSERT_FALSE(first.empty());
  bool policy = false;
  for (auto& e : first) policy |= e["ev"] == "scene" && e.value("name", "") == "PolicyScene";
  EXPECT_TRUE(policy) << "the run gets past the patch step to the terms";
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "event " << i;
}
