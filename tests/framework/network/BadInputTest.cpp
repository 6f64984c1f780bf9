/*
 * Runs the patch step on damaged, oversized or unwritable data and checks that start-up still
 * reaches its end and that good files on disk survive. SetUp patches once from a private server,
 * so each test begins with valid copies whose text is remembered. A test then spoils what the
 * server sends or, offline, what the disk holds, begins a new run with StartRun, patches again,
 * and compares log, container and copies. The last test limits the file size instead, so that
 * writing itself fails.
 */
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "engine/Log.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherModule.h"
#include "tests/support/framework/NetworkFixture.h"

namespace fs = std::filesystem;
using engine::Log;

// The version file and content list a server or an old copy may hold, one bad kind at a time:
// each is logged, leaves the container empty, ends the patch step normally, and spoils no copy.
class BadInputTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // A folder of this test's own beside dataDir: the tests rewrite the served files, which must
    // not touch the shared default data.
    served = dataDir.parent_path() / (dataDir.filename().string() + "-server");
    fs::copy(makerserver::DefaultDataDir(), served, fs::copy_options::recursive);
    custom = std::make_unique<makerserver::MakerServer>(
        makerserver::ServerOptions{served, {}, false, [](const std::string&) {}});
    ASSERT_TRUE(custom->Start(0));
    // Set before StartRun, so that the run talks to this server and not to the one the base
    // fixture owns.
    serverBase = custom->baseUrl();
    StartRun();
    ASSERT_TRUE(Patch());  // yesterday's copies
    ASSERT_TRUE(QmPatchDataContainer::isValidPatchData());
    // Read only after a patch known to be valid; later checks compare the copies with these texts
    // byte for byte.
    goodVersion = ReadFile(VersionCopy());
    goodList = ReadFile(ListCopy());
  }
  void TearDown() override {
    custom->Stop();
    NetworkTest::TearDown();
    std::error_code ec;
    // Removed once the server has stopped reading from it. The error_code form keeps a failed
    // removal from throwing out of TearDown.
    fs::remove_all(served, ec);
  }
  // True means that the patch step ran to its end, not that its data was good: the bad inputs
  // below expect true here together with an invalid container.
  bool Patch() { return RunToEnd(QmPatcherModule::QmPatchInit()); }
  fs::path VersionCopy() const { return LocalFolder() / "version_data.json"; }
  fs::path ListCopy() const { return LocalFolder() / "list_data.json"; }
  std::string ServedVersion() const { return ReadFile(served / "version" / "default.json"); }

  fs::path served;
  std::unique_ptr<makerserver::MakerServer> custom;
  std::string goodVersion, goodList;
};

TEST_F(BadInputTest, VersionFilesOfTheWrongShapeFromTheServer) {
  const std::string good = ServedVersion();
  const std::pair<const char*, std::string> cases[] = {
      {"empty object", "{}"},
      {"app_info not an object",
       R"({"app_info": "3.0", "listdata": {}, "event": [], "notice": "", "version": 1})"},
      {"no event list",
       R"({"app_info": {"version": "3.0", "force_update": 0}, "listdata": {"url": "x"}, "notice": "", "version": 1})"},
      {"version as text",
       R"({"app_info": {"version": "3.0", "force_update": 0}, "listdata": {"url": "x"}, "event": [], "notice": "", "version": "1"})"},
      {"app version as a number",
       R"({"app_info": {"version": 3, "force_update": 0}, "listdata": {"url": "x"}, "event": [], "notice": "", "version": 1})"},
  };
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    WriteFile(served / "version" / "default.json", text);
    StartRun();
    // Cleared after StartRun and in each round, so that a message from an earlier case cannot
    // satisfy the check below.
    Log::ClearEntries();
    ASSERT_TRUE(Patch());
    EXPECT_TRUE(Log::Contains("Invalid version file received, the local copy stays"));
    EXPECT_FALSE(QmPatchDataContainer::isValidPatchData());
    // The good copy is kept but not used in its place: the container stays invalid for this run.
    EXPECT_EQ(ReadFile(VersionCopy()), goodVersion);
  }
  // Larger than any version file may be: refused before it is kept.
  WriteFile(served / "version" / "default.json", good);
  // 5u << 20 is 5,242,880 characters of notice in an otherwise good file, so size is the only
  // reason to refuse it. The refusal is reported as a network error, not as an invalid file.
  custom->SetNotice(std::string(5u << 20, 'x'));
  StartRun();
  Log::ClearEntries();
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(Log::Contains("Network error while request version file - response larger than"));
  EXPECT_EQ(ReadFile(VersionCopy()), goodVersion);
}

TEST_F(BadInputTest, SpoiledLocalCopiesOnAnOfflineStart) {
  // These fail at different stages: some are no JSON at all, others are JSON of the wrong shape.
  // The 200,000 open brackets must end in a logged exception too, not in an exhausted stack, and
  // the last case hides a tiny object behind 5 MiB of spaces.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", goodVersion.substr(0, goodVersion.size() / 2)},
      {"not JSON", "<html>gateway</html>"},
      {"an array", "[1, 2, 3]"},
      {"wrong shape", R"({"app_info": {}})"},
      {"deeply nested", std::string(200000, '[')},
      {"huge", std::string(5u << 20, ' ') + "{}"},
  };
  // Without a server the local copy is the only source, so each result below comes from the text
  // just written.
  GoOffline();
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    WriteFile(VersionCopy(), text);
    StartRun();
    Log::ClearEntries();
    ASSERT_TRUE(Patch());
    EXPECT_TRUE(Log::Contains("[Exception]"));
    EXPECT_FALSE(QmPatchDataContainer::isValidPatchData());
    EXPECT_EQ(ReadFile(VersionCopy()), text) << "an offline start never rewrites the copy";
  }
  // A byte-order mark in front of a good copy is read as the copy.
  WriteFile(VersionCopy(), "\xEF\xBB\xBF" + goodVersion);
  StartRun();
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
  ASSERT_TRUE(QmPatchDataContainer::lstDLCInfo);

  // A spoiled content list copy: no content list, the version file still counts.
  WriteFile(VersionCopy(), goodVersion);
  // Valid JSON with a string where the array belongs. The two files are judged separately, so the
  // container stays valid and only lstDLCInfo is left unset.
  WriteFile(ListCopy(), R"({"data": {"album_list": "no"}})");
  StartRun();
  Log::ClearEntries();
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
  EXPECT_FALSE(QmPatchDataContainer::lstDLCInfo);
  EXPECT_TRUE(Log::Contains("\"album_list\" is not an array"));
}

TEST_F(BadInputTest, ContentListsOfTheWrongShapeFromTheServer) {
  const std::pair<const char*, std::string> cases[] = {
      {"data not an object", R"({"data": 5})"},
      {"no data", R"({"album_list": []})"},
  };
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    WriteFile(served / "cdn" / "list_data.json", text);
    StartRun();
    Log::ClearEntries();
    ASSERT_TRUE(Patch());
    EXPECT_TRUE(Log::Contains("Invalid content list received, the local copy stays"));
    EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
    EXPECT_FALSE(QmPatchDataContainer::lstDLCInfo);
    EXPECT_EQ(ReadFile(ListCopy()), goodList);
  }
  // An empty list is a list: taken, and nothing to download.
  WriteFile(served / "cdn" / "list_data.json", R"({"data": {"album_list": []}})");
  StartRun();
  ASSERT_TRUE(Patch());
  // The container looks the same as after a refused list. The changed copy, checked next, is what
  // tells an accepted empty list from a refused one.
  EXPECT_FALSE(QmPatchDataContainer::lstDLCInfo);
  EXPECT_NE(ReadFile(ListCopy()), goodList);
}

// A disk that takes no more bytes: the copies and the stored usage log stay as they were, and
// start-up goes on with what was downloaded.
TEST_F(BadInputTest, FullDiskSpoilsNoStoredFile) {
  // One failing answer makes the event below undeliverable, so it is written to the failed-log
  // file that the full disk must not spoil.
  server.ApplyScenario({{"faults", {{"log", {{"status", 500}, {"count", 1}}}}}});
  custom->ApplyScenario({{"faults", {{"log", {{"status", 500}, {"count", 1}}}}}});
  ASSERT_TRUE(RunToEnd(QmLogSender::SendEventLog("start_app", nlohmann::ordered_json::object())));
  ASSERT_TRUE(SettleSends());
  const std::string stored = ReadFile(QmLogSender::FailedLogPath());
  ASSERT_NE(stored.find("start_app"), std::string::npos);

  custom->SetVersion("0.1");
  custom->SetNotice("changed");  // the server's file differs from the copy now
  StartRun();
  // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // the write fails with an error that the code can handle.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  // Only the soft limit drops, to 16 bytes. The hard limit stays as it was, which is what allows
  // the old value to be restored.
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  Log::ClearEntries();
  custom->ApplyScenario({{"faults", {{"log", {{"status", 500}}}}}});
  // Both results are kept and asserted only after the limit is back, because a failing ASSERT
  // leaves the test at once and the rest of the process would inherit the tiny limit.
  const bool patched = Patch();
  const bool sent = RunToEnd(QmLogSender::SendEventLog("ubid", std::nullopt));
  setrlimit(RLIMIT_FSIZE, &old);
  custom->ApplyScenario({{"faults", {{"log", nullptr}}}});
  ASSERT_TRUE(patched);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(Log::Contains("Cannot keep a copy of the version file"));
  EXPECT_TRUE(Log::Contains("Cannot store usage-log events"));
  // The download is used from memory, so the run has valid data although its copy could not be
  // written.
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
  EXPECT_EQ(ReadFile(VersionCopy()), goodVersion);

  // The stored event was never lost: the next start sends it.
  StartRun();
  // Emptied first, so that "start_app" can only be found if this start delivers it along with the
  // new "tts" event.
  custom->ClearReceived();
  ASSERT_TRUE(RunToEnd(QmLogSender::SendEventLog("tts", nlohmann::ordered_json{{"stime", 2}})));
  std::vector<std::string> names;
  for (auto& record : custom->Received("log"))
    for (auto& e : record["body"]["log"]) names.push_back(e["event"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "start_app"), names.end());
}
