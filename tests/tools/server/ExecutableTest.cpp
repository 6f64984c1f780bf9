/*
 * Runs the built server program as a child process and checks it from outside, as a script would
 * use it. One test starts it on a free port, learns the port from the first stdout line and the
 * pid from the port file, talks to it over HTTP, then ends it with SIGTERM and reads what it left
 * on disk. The other runs command lines that end by themselves and checks output and exit code.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/tools/ServerFixture.h"

namespace makerserver::testing {
namespace {

using nlohmann::json;

// Runs a shell command, giving its stdout line by line.
class Process {
 public:
  // popen hands the command to the shell, so the redirections and quotes in the tests' arguments
  // work.
  explicit Process(const std::string& command) : pipe_(popen(command.c_str(), "r")) {}
  ~Process() { Close(); }
  bool ok() const { return pipe_ != nullptr; }
  std::string Line() {
    char buffer[1024];
    // An empty result means either end of output or a blank line; callers can't tell the two
    // apart.
    if (!pipe_ || !fgets(buffer, sizeof buffer, pipe_)) return {};
    std::string s(buffer);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  std::string Rest() {
    std::string all;
    char buffer[1024];
    std::size_t n = 0;
    while (pipe_ && (n = fread(buffer, 1, sizeof buffer, pipe_)) > 0) all.append(buffer, n);
    return all;
  }
  // Waits for the child to end. Clearing pipe_ keeps the destructor from closing it twice, and a
  // child killed by a signal gives -1 rather than an exit status.
  int Close() {  // exit status
    if (!pipe_) return -1;
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  FILE* pipe_;
};

std::string Exe() {
  return PD_MAKER_SERVER_EXE;
}

TEST(MakerServerExecutable, RunsInTheBackgroundAndStopsOnSigterm) {
  TempDir dir;
  const auto portFile = dir.path() / "server.port";
  const auto received = dir.path() / "received.jsonl";
  Process p(Exe() + " --port 0 --quiet --port-file " + portFile.string() + " --received " +
            received.string() + " --latest-version 4.0 --fault log=204,once 2>/dev/null");
  ASSERT_TRUE(p.ok());
  const std::string ready = p.Line();
  ASSERT_EQ(ready.rfind("listening on 127.0.0.1:", 0), 0u) << ready;
  const int port = std::stoi(ready.substr(ready.rfind(':') + 1));

  int pid = 0, filePort = 0;
  std::ifstream(portFile) >> pid >> filePort;
  EXPECT_EQ(filePort, port);
  ASSERT_GT(pid, 0);

  httplib::Client c(std::string(MakerServer::kHost), port);
  auto health = c.Get("/_admin/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(json::parse(health->body)["port"], port);
  auto version = c.Get(std::string("/app/version/") + kAppId + "_phone");
  ASSERT_TRUE(version);
  EXPECT_EQ(json::parse(version->body)["app_info"]["version"], "4.0");
  EXPECT_EQ(json::parse(version->body)["listdata"]["url"],
            "http://127.0.0.1:" + std::to_string(port) + "/cdn/list_data.json");
  EXPECT_EQ(c.Post("/q.php", LogBody(SampleLog()), kFormType)->status, 204);
  EXPECT_EQ(c.Post("/q.php", LogBody(SampleLog()), kFormType)->status, 200);

  // popen doesn't reveal a pid, hence the one from the port file. It was checked to be above 0,
  // because kill with 0 would signal the test's own process group.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(p.Close(), 0);
  EXPECT_FALSE(std::filesystem::exists(portFile)) << "the port file outlived the server";

  // Read only after Close() has waited for the exit, so the records are final.
  std::ifstream lines(received);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, third));
  EXPECT_EQ(json::parse(first)["answer"], 204);
  EXPECT_EQ(json::parse(second)["body"], SampleLog());
}

TEST(MakerServerExecutable, HelpAndMistakes) {
  Process help(Exe() + " --help");
  const std::string usage = help.Rest();
  EXPECT_EQ(help.Close(), 0);
  EXPECT_NE(usage.find("--port-file"), std::string::npos);
  EXPECT_NE(usage.find("listening on 127.0.0.1:PORT"), std::string::npos);

  for (const char* args : {"--fault nowhere=500", "--port", "--data /no/such/folder",
                           "--scenario '{\"faults\": {\"log\": {\"count\": 0}}}'"}) {
    SCOPED_TRACE(args);
    Process bad(Exe() + " " + std::string(args) + " 2>/dev/null");
    EXPECT_EQ(bad.Rest(), "") << "nothing on stdout, so no script mistakes it for ready";
    EXPECT_EQ(bad.Close(), 2);
  }
}

}  // namespace
}  // namespace makerserver::testing
