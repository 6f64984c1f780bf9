#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace {

struct Launch {
  int status = -1;
  std::string out, err;
};

// Runs the launcher that ./play uses, with the given state folder and port.
Launch RunStandIn(const std::filesystem::path& state, int port) {
  const auto err = state.parent_path() / "stand-in.err";
  const std::string cmd = std::string(PD_SOURCE_DIR "/scripts/stand-in.sh ") + PD_MAKER_SERVER_EXE +
                          " " + state.string() + " " + std::to_string(port) + " 2>" + err.string();
  Launch l;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return l;
  char buf[512];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) l.out.append(buf, n);
  const int st = pclose(p);
  l.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream in(err);
  std::stringstream s;
  s << in.rdbuf();
  l.err = s.str();
  return l;
}

int PortIn(const std::string& out) {
  const std::string key = "PD_SERVER_BASE=http://127.0.0.1:";
  const auto at = out.find(key);
  return at == std::string::npos ? 0 : std::stoi(out.substr(at + key.size()));
}

}  // namespace

// Another program on the stand-in's port: the game is never pointed at it. The stand-in starts
// on a free port, the game's environment says where, and standard error says so.
using makerserver::testing::TempDir;

TEST(StandInScript, APortHeldByAnotherProgramIsNotMistakenForTheStandIn) {
  TempDir dir;
  httplib::Server impostor;
  impostor.Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"ok\": true}", "application/json");
  });
  const int taken = impostor.bind_to_any_port("127.0.0.1");
  ASSERT_GT(taken, 0);
  std::thread serving([&] { impostor.listen_after_bind(); });
  const auto state = dir.path() / "state";

  Launch first = RunStandIn(state, taken);
  ASSERT_EQ(first.status, 0) << first.err;
  const int port = PortIn(first.out);
  EXPECT_GT(port, 0) << first.out;
  EXPECT_NE(port, taken);
  EXPECT_NE(first.err.find("taken by another program"), std::string::npos) << first.err;
  EXPECT_NE(first.out.find("PD_REACHABILITY_HOST=127.0.0.1:"), std::string::npos) << first.out;
  httplib::Client c("127.0.0.1", port);
  auto health = c.Get("/_admin/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(nlohmann::json::parse(health->body)["service"], "maker-server");

  // A second launch finds the running stand-in and starts nothing new.
  Launch again = RunStandIn(state, taken);
  EXPECT_EQ(PortIn(again.out), port);
  EXPECT_EQ(again.err.find("taken by another program"), std::string::npos) << again.err;

  int pid = 0;
  std::ifstream(state / "port") >> pid;
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGTERM);
  impostor.stop();
  serving.join();
}
