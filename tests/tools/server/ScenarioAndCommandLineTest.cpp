#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/server/CommandLine.h"
#include "tools/server/DataFolder.h"
#include "tools/server/ServerScenario.h"

namespace makerserver::testing {
namespace {

using nlohmann::json;

TEST(ServerScenario, FaultJsonRoundTripsAndRefusesNonsense) {
  // ToJson() has to give back just the keys that were set, so a default written out, such as a
  // count nobody asked for, breaks the equality. truncate has two forms, true and a number, and
  // neither may turn into the other.
  for (const json& good : {json{{"status", 500}}, json{{"status", 204}, {"count", 1}},
                           json{{"delay_ms", 200}}, json{{"truncate", true}},
                           json{{"truncate", 10}, {"malformed", true}}, json{{"drop", true}}}) {
    EXPECT_EQ(Fault::FromJson(good).ToJson(), good);
  }
  struct Bad {
    json fault;
    const char* mentions;
  };
  // A wrong type counts as much as a wrong range: the text "500" and the number 1 for drop are
  // refused like 600 or a zero count. slow is a word of the --fault option, not a JSON key, and an
  // array is no fault object at all.
  for (const auto& bad : std::vector<Bad>{
           {{{"status", 99}}, "status"},
           {{{"status", 600}}, "status"},
           {{{"status", "500"}}, "status"},
           {{{"delay_ms", -5}}, "delay_ms"},
           {{{"delay_ms", 3600000}}, "delay_ms"},
           {{{"truncate", -1}}, "truncate"},
           {{{"count", 0}}, "count"},
           {{{"drop", 1}}, "drop"},
           {{{"slow", true}}, "slow"},
           {json::array(), "object"},
       }) {
    SCOPED_TRACE(bad.fault.dump());
    try {
      (void)Fault::FromJson(bad.fault);
      // Reached only when FromJson returned. ADD_FAILURE does not throw, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(ServerScenario, ChangesMergeNullClearsAndResetStartsOver) {
  ServerScenario s;
  s.Apply({{"version", "3.0"}, {"notice", "n"}, {"faults", {{"log", {{"status", 204}}}}}});
  // null removes the notice, while the dlc fault joins the log fault already there: faults merge
  // route by route instead of being replaced as a whole.
  s.Apply({{"notice", nullptr}, {"faults", {{"dlc", {{"drop", true}}}}}});
  EXPECT_EQ(s.ToJson(),
            json({{"version", "3.0"},
                  {"faults", {{"log", {{"status", 204}}}, {"dlc", {{"drop", true}}}}}}));

  // The version is acceptable and only the fault's status is not, so keeping the version before
  // checking the faults would show up in the next expectation.
  EXPECT_THROW(s.Apply({{"version", "4.0"}, {"faults", {{"log", {{"status", 1}}}}}}),
               std::invalid_argument);
  EXPECT_EQ(s.ToJson()["version"], "3.0") << "a refused change changes nothing";

  // reset clears the earlier state before the other keys of the same change take effect, so
  // force_update survives it. faults stays in the output as an empty object.
  s.Apply({{"reset", true}, {"force_update", 1}});
  EXPECT_EQ(s.ToJson(), json({{"force_update", 1}, {"faults", json::object()}}));
}

TEST(ServerScenario, WritesOverridesIntoDocumentsKeepingTheirOrder) {
  using ojson = nlohmann::ordered_json;
  ServerScenario s;
  ojson version = ojson::parse(
      R"({"app_info": {"version": "1.0", "force_update": 0}, "listdata": {}, "event": []})");
  const ojson untouched = version;
  s.ApplyToVersionFile(version);
  EXPECT_EQ(version, untouched);

  s.Apply({{"version", "2.0"}, {"notice", "x"}, {"events", {{{"event_id", "e"}}}}});
  s.ApplyToVersionFile(version);
  // The dumped text is compared because it shows the key order: notice comes after the existing
  // keys, and force_update keeps its 0 since the scenario sets none.
  EXPECT_EQ(version.dump(),
            R"({"app_info":{"version":"2.0","force_update":0,"notice":"x"},"listdata":{},)"
            R"("event":[{"event_id":"e"}]})");

  ojson bare = ojson::object();  // a version file without app_info still gets one
  s.ApplyToVersionFile(bare);
  EXPECT_EQ(bare["app_info"]["version"], "2.0");

  // Before SetAlbumList there is nothing to write, so the list stays empty; afterwards the same
  // call puts in the one album.
  ojson list = {{"data", {{"album_list", ojson::array()}}}};
  s.ApplyToContentList(list);
  EXPECT_TRUE(list["data"]["album_list"].empty());
  s.SetAlbumList(ojson::array({{{"album_item_id", 1}}}));
  s.ApplyToContentList(list);
  EXPECT_EQ(list["data"]["album_list"].size(), 1u);
}

TEST(DataFolder, RejectsEveryNameThatCouldLeaveTheFolder) {
  for (const char* bad : {"", "/etc/passwd", "..", "../x", "a/../../x", "a//b", "./x",
                          ".git/config", "a\\..\\b", "C:/x", "a/"}) {
    EXPECT_TRUE(DataFolder::RejectReason(bad).has_value()) << "accepted \"" << bad << "\"";
  }
  // The length is given because a plain C string would end at the NUL and leave "a", which is an
  // acceptable name.
  EXPECT_TRUE(DataFolder::RejectReason(std::string("a\0b", 3)).has_value());
  // Dots inside a part are fine; only a part that starts with one is refused.
  for (const char* good : {"welcome.png", "sub/dir/file.mp4", "a..b.json", "x-y_z.json"}) {
    EXPECT_FALSE(DataFolder::RejectReason(good).has_value()) << "refused \"" << good << "\"";
  }
}

TEST(DataFolder, ReadsOnlyRegularFilesInside) {
  TempDir dir;
  dir.Write("events/a.png", "A");
  // A folder with a picture's name exists but is no regular file, so it has to read as missing.
  std::filesystem::create_directories(dir.path() / "events" / "folder.png");
  DataFolder data(dir.path());
  std::string why;
  EXPECT_EQ(data.Read("events", "a.png", &why), "A");
  EXPECT_FALSE(data.Read("events", "folder.png", &why));
  EXPECT_EQ(why, "missing");
  // This path would lead back to an existing file inside the folder, yet its name alone is enough
  // to refuse it.
  EXPECT_FALSE(data.Read("events", "../events/a.png", &why));
  EXPECT_EQ(why.rfind("rejected", 0), 0u);
}

TEST(CommandLine, OptionsBecomeSettingsAndScenarioChanges) {
  TempDir dir;
  const auto events = dir.Write("events.json", R"([{"event_id": "e1"}])");
  const auto versionFile = dir.Write("v.json", R"({"event": [{"event_id": "e2"}]})");
  const auto scenarioFile = dir.Write("s.json", R"({"notice": "from file"})");

  const CommandLine cl = ParseCommandLine({"--port",      "0",
                                           "--data",      "/srv/d",
                                           "--received",  "/tmp/r.jsonl",
                                           "--port-file", "/tmp/p",
                                           "--quiet",     "--latest-version",
                                           "3.0",         "--force-update",
                                           "--notice",    "Hi\\nthere",
                                           "--scenario",  R"({"faults": {"log": {"status": 204}}})",
                                           "--scenario",  scenarioFile.string(),
                                           "--events",    events.string(),
                                           "--events",    versionFile.string(),
                                           "--fault",     "version=500,once",
                                           "--fault",     "list=slow:200",
                                           "--fault",     "dlc=truncate:10",
                                           "--fault",     "all=drop",
                                           "--fault",     "subscribe=malformed,count:3",
                                           "--fault",     "log=off"});
  EXPECT_EQ(cl.port, 0);
  EXPECT_EQ(cl.dataDir, "/srv/d");
  EXPECT_EQ(cl.receivedFile, "/tmp/r.jsonl");
  EXPECT_EQ(cl.portFile, "/tmp/p");
  EXPECT_TRUE(cl.quiet);
  EXPECT_FALSE(cl.help);
  // One entry for each option that changes the scenario, in the order given. Nothing is merged at
  // this stage, so notice and the log fault each appear twice, and the backslash and n of the
  // notice are passed on as typed.
  const std::vector<json> expected = {
      {{"version", "3.0"}},
      {{"force_update", 1}},
      {{"notice", "Hi\\nthere"}},
      {{"faults", {{"log", {{"status", 204}}}}}},
      {{"notice", "from file"}},
      {{"events", {{{"event_id", "e1"}}}}},
      {{"events", {{{"event_id", "e2"}}}}},
      {{"faults", {{"version", {{"status", 500}, {"count", 1}}}}}},
      {{"faults", {{"list", {{"delay_ms", 200}}}}}},
      {{"faults", {{"dlc", {{"truncate", 10}}}}}},
      {{"faults", {{"*", {{"drop", true}}}}}},
      {{"faults", {{"subscribe", {{"malformed", true}, {"count", 3}}}}}},
      {{"faults", {{"log", nullptr}}}},
  };
  // Fatal on a mismatch, because the loop indexes both lists.
  ASSERT_EQ(cl.scenario.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Converting to plain json sorts the keys, so only the content is compared.
    EXPECT_EQ(json(cl.scenario[i]), expected[i]) << i;
  }

  // Together they form a scenario the server accepts.
  ServerScenario s;
  for (const auto& change : cl.scenario) s.Apply(change);
  // Six routes were named, "*" among them, but the final log=off clears the log fault and leaves
  // five.
  EXPECT_EQ(s.ToJson()["faults"].size(), 5u);

  const CommandLine defaults = ParseCommandLine({});
  EXPECT_EQ(defaults.port, MakerServer::kDefaultPort);
  EXPECT_TRUE(defaults.dataDir.empty());
  EXPECT_TRUE(defaults.scenario.empty());
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(CommandLine, MistakesAreExplained) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  for (const auto& c : std::vector<Case>{
           {{"--port"}, "needs a value"},
           {{"--port", "http"}, "--port"},
           {{"--port", "70000"}, "--port"},
           {{"--bind", "0.0.0.0"}, "unknown option"},
           {{"--fault", "version"}, "ROUTE=ITEMS"},
           {{"--fault", "nowhere=500"}, "unknown route"},
           {{"--fault", "log=explode"}, "unknown"},
           {{"--fault", "log=42"}, "status"},
           {{"--fault", "log=delay"}, "milliseconds"},
           {{"--fault", "log="}, "names no fault"},
           {{"--scenario", "{broken"}, "not valid JSON"},
           {{"--scenario", "/no/such/file.json"}, "cannot read"},
           {{"--events", "/no/such/events.json"}, "cannot read"},
       }) {
    // The first case has no second argument, hence the size check.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    try {
      (void)ParseCommandLine(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace makerserver::testing
