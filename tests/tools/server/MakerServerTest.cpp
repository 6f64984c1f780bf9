/*
 * Drives a running server over HTTP and through its C++ interface, and compares the answers with
 * the data files, the scenario in force and the records it keeps. The tests go from the served
 * version file and content list to posted logs and registrations, the admin routes, refused paths
 * and start and stop. Most use the server and client that the fixture provides; OwnDataTest starts
 * the server on a folder it fills itself. Scenario, received records and log lines are state of
 * one server, so loops clear them between cases where a leftover could hide a failure.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "tests/support/tools/ServerFixture.h"

namespace makerserver::testing {
namespace {

using nlohmann::json;

// The eight bytes every PNG file starts with. None of them is zero, so the string_view made from
// the literal covers all eight.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Reads four bytes, highest first: 00 00 02 80 gives 2 * 256 + 128 = 640. The cast stops bytes
// above 7F from being sign-extended and spoiling the higher bits. The caller must make sure that
// at + 4 lies within the string.
std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// ---- the version file ----------------------------------------------------------------------

TEST_F(ServerFixture, VersionFileForEveryBaseAppIdAndDeviceClass) {
  const std::vector<std::string> paths = {
      std::string("/app/version/") + kAppId + "_phone",
      std::string("/app/version/") + kAppId + "_tablet",
      std::string("/version/") + kAppId + "_tablet",  // the test-mode base
      "/app/version/amzn.policedetective_phone",
      "/app/version/id_with_underscores_tablet",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    auto res = client_->Get(path);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // The data files write the server's own address as a placeholder, because the port is known
    // only at run time.
    EXPECT_EQ(res->body.find("{{server}}"), std::string::npos) << "placeholder left in";
    const json v = json::parse(res->body);
    ASSERT_TRUE(v["app_info"].is_object());
    EXPECT_TRUE(v["app_info"]["version"].is_string());
    EXPECT_TRUE(v["app_info"]["force_update"].is_number_integer());
    EXPECT_EQ(v["listdata"]["url"], server_->baseUrl() + "/cdn/list_data.json");
    EXPECT_TRUE(v["event"].is_array());
    EXPECT_TRUE(v["notice"].is_string());
    EXPECT_TRUE(v["version"].is_number_integer());
  }
  const auto requests = server_->Requests();
  // One entry per request, in the order sent, so requests[0] belongs to paths[0].
  ASSERT_EQ(requests.size(), paths.size());
  EXPECT_EQ(requests[0]["route"], "version");
  EXPECT_EQ(requests[0]["path"], paths[0]);
  EXPECT_EQ(requests[0]["status"], 200);
}

TEST_F(ServerFixture, VersionFileRefusesUnknownShapes) {
  // In turn: an unknown device class, no device class, an id starting with a dot, an id with an
  // encoded slash, and a base that isn't served.
  for (const std::string& path :
       {std::string("/app/version/") + kAppId + "_watch", std::string("/app/version/") + kAppId,
        std::string("/app/version/.hidden_phone"), std::string("/app/version/a%2Fb_phone"),
        std::string("/other/version/") + kAppId + "_phone"}) {
    SCOPED_TRACE(path);
    auto res = client_->Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
  }
  EXPECT_TRUE(LoggedSomething("unknown device class \"watch\""));
  const auto requests = server_->Requests();
  ASSERT_EQ(requests.size(), 5u) << "unrouted requests are listed too";
  EXPECT_EQ(requests[4]["route"], "none");
  EXPECT_EQ(requests[4]["status"], 404);
}

// The committed data must hang together: every address the game is handed leads to a file,
// sizes match what is served, and touch areas lie inside their pictures.
TEST_F(ServerFixture, DefaultDataIsCoherent) {
  // The addresses are followed as the game would: the version file names the content list, and the
  // list names the video files.
  const json version = GetJson(VersionPath());
  const json list = GetJson(PathOf(version["listdata"]["url"]));
  ASSERT_TRUE(list["data"]["album_list"].is_array());
  ASSERT_GE(list["data"]["album_list"].size(), 2u);
  for (const auto& entry : list["data"]["album_list"]) {
    SCOPED_TRACE(entry.dump());
    EXPECT_TRUE(entry["album_item_id"].is_number_integer());
    const std::string lang = entry["lang"];
    // Must hold before the two letters are indexed. The casts below are needed because isupper is
    // undefined for negative char values.
    ASSERT_EQ(lang.size(), 2u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(lang[0])) &&
                std::isupper(static_cast<unsigned char>(lang[1])));
    EXPECT_FALSE(entry["data"]["checksum"].get<std::string>().empty());
    auto file = client_->Get(PathOf(entry["data"]["url"]));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->status, 200);
    // The listed size is a promise about the file, so replacing a video means updating its size in
    // the list too.
    EXPECT_EQ(file->body.size(), entry["data"]["size"].get<std::uint64_t>());
    EXPECT_EQ(file->get_header_value("Content-Type"), "video/mp4");
  }

  ASSERT_GE(version["event"].size(), 2u);
  int images = 0, alerts = 0;
  for (const auto& event : version["event"]) {
    SCOPED_TRACE(event.dump());
    EXPECT_TRUE(event["event_id"].is_string());
    EXPECT_TRUE(event["url"].is_string());
    EXPECT_EQ(event["start_date"].get<std::string>().size(), 14u);
    EXPECT_EQ(event["end_date"].get<std::string>().size(), 14u);
    // An event may have an empty address; then there is no page to fetch.
    if (!event["url"].get<std::string>().empty()) {
      auto page = client_->Get(PathOf(event["url"]));
      ASSERT_TRUE(page);
      EXPECT_EQ(page->status, 200);
    }
    const json& dialog = event["dialog"];
    // A dialog is either an image or an alert. Alerts have no picture, so the loop goes on before
    // the PNG checks.
    if (dialog["type"] != "image") {
      EXPECT_EQ(dialog["type"], "alert");
      EXPECT_TRUE(dialog["message"].is_string());
      ++alerts;
      continue;
    }
    ++images;
    auto png = client_->Get(PathOf(dialog["image"]["url"]));
    ASSERT_TRUE(png);
    ASSERT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    // The reads below reach byte 23, so a longer body is required first. In a PNG the width is at
    // byte 16 and the height at byte 20, behind the signature and the header chunk's length and
    // type.
    ASSERT_GT(png->body.size(), 24u);
    ASSERT_EQ(png->body.substr(0, 8), kPngSignature);
    const auto width = BigEndian32(png->body, 16);
    const auto height = BigEndian32(png->body, 20);
    for (const char* key : {"ok_rect", "close_rect"}) {
      // The four numbers are left, top, width and height, not two corners: {10, 20, 100, 50} ends
      // at 110 across and 70 down, and those ends must not pass the picture's edges.
      const auto r = dialog[key].get<std::vector<int>>();
      ASSERT_EQ(r.size(), 4u) << key;
      EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[2] > 0 && r[3] > 0) << key;
      EXPECT_LE(static_cast<std::uint32_t>(r[0] + r[2]), width) << key;
      EXPECT_LE(static_cast<std::uint32_t>(r[1] + r[3]), height) << key;
    }
  }
  // Without these two checks the loop could pass while never having tried one of the two dialog
  // kinds.
  EXPECT_GE(images, 1);
  EXPECT_GE(alerts, 1);
}

// ---- scenario: what the version file and content list say -------------------------------

TEST_F(ServerFixture, ScenarioRewritesTheVersionFile) {
  // Taken before any change. It shows later that the parts not named in a change stay as they
  // were, and that a reset brings everything back.
  const json original = GetJson(VersionPath());
  struct Case {
    const char* name;
    json changes;
    // Only the listed keys are compared, so a case may leave out keys it doesn't care about.
    json expectAppInfo;  // the keys that must read so afterwards
  };
  const std::vector<Case> cases = {
      {"newer version", {{"version", "3.0"}}, {{"version", "3.0"}, {"force_update", 0}}},
      {"comma version, forced",
       {{"version", "3,1"}, {"force_update", 1}},
       {{"version", "3,1"}, {"force_update", 1}}},
      {"forced as bool", {{"force_update", true}}, {{"force_update", 1}}},
      {"notice",
       {{"notice", "Update now!\\nNew cases."}},
       {{"notice", "Update now!\\nNew cases."}}},
      {"empty notice", {{"notice", ""}}, {{"notice", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Scenario changes add up, so without the reset a forced update from one case would still be
    // set in the next.
    server_->ResetScenario();
    server_->ApplyScenario(c.changes);
    const json v = GetJson(VersionPath());
    for (const auto& [key, value] : c.expectAppInfo.items()) EXPECT_EQ(v["app_info"][key], value);
    EXPECT_EQ(v["event"], original["event"]) << "the event list is left alone";
    EXPECT_EQ(v["listdata"], original["listdata"]);
  }

  server_->SetVersion("9.2", true);
  // Asked through the other base and device class, to show that the change isn't tied to a single
  // path.
  json v = GetJson(std::string("/version/") + kAppId + "_tablet");
  EXPECT_EQ(v["app_info"]["version"], "9.2");
  EXPECT_EQ(v["app_info"]["force_update"], 1);

  server_->ResetScenario();
  EXPECT_EQ(GetJson(VersionPath()), original);
}

TEST_F(ServerFixture, ScenarioReplacesEventsAndAlbumList) {
  // json::array is spelled out because nlohmann::json turns a bare brace list of string-first
  // pairs into an object.
  server_->SetEvents(json::array({{{"event_id", "only"},
                                   {"url", "{{server}}/events/new_case.html"},
                                   {"dialog", {{"type", "alert"}, {"message", "Hi"}}}}}));
  json v = GetJson(VersionPath());
  ASSERT_EQ(v["event"].size(), 1u);
  EXPECT_EQ(v["event"][0]["event_id"], "only");
  // Placeholders are replaced in events given by a scenario too, not just in those read from a
  // file.
  EXPECT_EQ(v["event"][0]["url"], server_->baseUrl() + "/events/new_case.html");

  // An empty list is a value of its own: it replaces the file's events with none instead of
  // meaning "no change".
  server_->SetEvents(json::array());
  EXPECT_EQ(GetJson(VersionPath())["event"], json::array());

  server_->ApplyScenario(
      {{"album_list",
        json::array(
            {{{"album_item_id", 7},
              {"lang", "KO"},
              {"data", {{"size", 500}, {"checksum", "c"}, {"url", "{{server}}/dlc/x.mp4"}}}}})}});
  const json list = GetJson("/cdn/list_data.json");
  ASSERT_EQ(list["data"]["album_list"].size(), 1u);
  EXPECT_EQ(list["data"]["album_list"][0]["album_item_id"], 7);
  EXPECT_EQ(list["data"]["album_list"][0]["data"]["url"], server_->baseUrl() + "/dlc/x.mp4");
}

// ---- what the server is sent ---------------------------------------------------------------

TEST_F(ServerFixture, UsageLogsAreKeptExactly) {
  // Characters a form decoder would mangle must arrive untouched.
  json payload = SampleLog();
  // Decoding this as a form would turn "+" into a space, end the field at "&" and turn "%20" into
  // a space.
  payload["log"][0]["note"] = "a+b&c=d%20e 탐정";
  auto res = client_->Post("/q.php", LogBody(payload), kFormType);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  Fault noContent;
  noContent.status = 204;
  server_->SetFault(Route::Log, noContent);
  res = client_->Post("/logs/q.php", LogBody(SampleLog()), kFormType);  // a base with a path
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204);

  const auto logs = server_->Received("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["body"], payload);
  EXPECT_EQ(logs[0]["content_type"], kFormType);
  EXPECT_EQ(logs[0]["answer"], 200);
  EXPECT_EQ(logs[1]["path"], "/logs/q.php");
  EXPECT_EQ(logs[1]["answer"], 204);
  // seq grows from record to record, which gives the order of arrival.
  EXPECT_LT(logs[0]["seq"].get<int>(), logs[1]["seq"].get<int>());

  // The same records as JSON lines on disk, and through the admin route.
  std::ifstream file(temp_.path() / "received.jsonl");
  std::string line;
  std::vector<json> lines;
  while (std::getline(file, line)) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], logs[0]);
  EXPECT_EQ(lines[1], logs[1]);
  // Building json from the vector gives an array, the same form in which the admin route answers.
  EXPECT_EQ(GetJson("/_admin/received?route=log"), json(logs));
}

TEST_F(ServerFixture, PushRegistrationsAreKeptWithTheirAppId) {
  for (const std::string& path : {std::string("/") + kAppId + "/subscribe/",
                                  std::string("/push/") + kAppId + "/subscribe/"}) {
    auto res = client_->Post(path, SampleRegistration().dump(2), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  const auto regs = server_->Received("subscribe");
  ASSERT_EQ(regs.size(), 2u);
  for (const auto& r : regs) {
    // The app id is the path segment before "subscribe", also when the base adds "/push" in front.
    EXPECT_EQ(r["app_id"], kAppId);
    EXPECT_EQ(r["body"], SampleRegistration());
    EXPECT_EQ(r["content_type"], "application/json");
  }
  EXPECT_TRUE(server_->Received("log").empty());
}

TEST_F(ServerFixture, SlipsInWellFormedBodiesAreNotedNotRefused) {
  const std::string sub = std::string("/") + kAppId + "/subscribe/";
  auto noTime = SampleLog();
  // This entry has an event but no time. It is the second in the list, and since entries are
  // counted from 0 the warning speaks of entry 1.
  noTime["log"].push_back({{"event", "ubid"}});
  auto noCountry = SampleRegistration();
  noCountry.erase("country");
  struct Case {
    std::string path, body, contentType;
    std::vector<std::string> warnings;
  };
  // Each body here is accepted with 200; only the warnings differ. They are compared as an ordered
  // list, so missing keys must come in this order, and before the remark about the content type.
  for (const auto& c : std::vector<Case>{
           {"/q.php", LogBody(SampleLog()), kFormType, {}},
           {"/q.php",
            LogBody(SampleLog()),
            "application/json",
            {"Content-Type is not application/x-www-form-urlencoded"}},
           {"/q.php",
            LogBody({{"log", json::array()}}),
            kFormType,
            {"missing \"cms_id\"", "missing \"lang\"", "missing \"country\"",
             "missing \"timezone\"", "missing \"os\"", "missing \"os_ver\"", "missing \"id\"",
             "missing \"device\"", "missing \"app_ver\"", "missing \"app_id\""}},
           {"/q.php", LogBody(noTime), kFormType, {"log entry 1 lacks \"event\" or \"time\""}},
           {sub, SampleRegistration().dump(), "application/json", {}},
           {sub,
            noCountry.dump(),
            "text/plain",
            {"missing \"country\"", "Content-Type is not application/json"}},
       }) {
    SCOPED_TRACE(c.body);
    // Leaves exactly one record per case, so kept[0] is certain to be the one just posted.
    server_->ClearReceived();
    auto res = client_->Post(c.path, c.body, c.contentType.c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const auto kept = server_->Received();
    ASSERT_EQ(kept.size(), 1u);
    if (c.warnings.empty()) {
      // A clean record has no "warnings" key at all, rather than an empty list.
      EXPECT_FALSE(kept[0].contains("warnings")) << kept[0]["warnings"];
    } else {
      EXPECT_EQ(kept[0]["warnings"], json(c.warnings));
    }
  }
}

// Refusing a body doesn't lose it: the record holds the raw text, the reason and the 400, so a
// test can see what the game really sent.
TEST_F(ServerFixture, BadBodiesAreRefusedButKept) {
  struct Case {
    std::string path, body, contentType, expectError;
  };
  const std::string sub = std::string("/") + kAppId + "/subscribe/";
  // The cases fail at successive steps: the prefix, the JSON after it, then the kind of value, so
  // "[1, 2]" parses but is no object. Registrations have one message for both of the last two
  // steps.
  const std::vector<Case> cases = {
      {"/q.php", SampleLog().dump(), kFormType, "does not start with \"data=\""},
      {"/q.php", "data=", kFormType, "not JSON"},
      {"/q.php", "data={\"log\": [", kFormType, "not JSON"},
      {"/q.php", "data=[1, 2]", kFormType, "not a JSON object"},
      {sub, "status=active", "application/json", "not a JSON object"},
      {sub, "\"just a string\"", "application/json", "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server_->ClearReceived();
    auto res = client_->Post(c.path, c.body, c.contentType.c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    const auto all = server_->Received();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0]["error"].get<std::string>().find(c.expectError), std::string::npos)
        << all[0]["error"];
    EXPECT_EQ(all[0]["raw"], c.body);
    EXPECT_EQ(all[0]["answer"], 400);
  }
}

TEST_F(ServerFixture, OversizedBodiesAreRefused) {
  // The filler alone is as long as the limit, and the 14 characters around it push the body over.
  const std::string huge = "data={\"x\": \"" + std::string(MakerServer::kMaxBodyBytes, 'a') + "\"}";
  auto res = client_->Post("/q.php", huge, kFormType);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  // Unlike a malformed body, one that is too large leaves no record.
  EXPECT_TRUE(server_->Received().empty());
}

// The poster sleeps 50 ms so that the wait normally begins before the post arrives. It uses its
// own client because client_ belongs to the test's thread. Ten seconds is only the upper limit;
// the second wait, for a route nobody posts to, must give up after 20 ms and return false.
TEST_F(ServerFixture, WaitForReceivedSeesAPostFromAnotherThread) {
  auto poster = std::async(std::launch::async, [this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return MakeClient()->Post("/q.php", LogBody(SampleLog()), kFormType)->status;
  });
  EXPECT_TRUE(server_->WaitForReceived("log", 1, std::chrono::seconds(10)));
  EXPECT_EQ(poster.get(), 200);
  EXPECT_FALSE(server_->WaitForReceived("subscribe", 1, std::chrono::milliseconds(20)));
}

// ---- the admin routes ----------------------------------------------------------------------

TEST_F(ServerFixture, AdminRouteSetsScenarioAndRefusesBadOnesWhole) {
  auto res =
      client_->Post("/_admin/scenario",
                    R"({"version": "5.0", "force_update": 1, "faults": {"log": {"status": 500}}})",
                    "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  // The answer to a change is the scenario that results from it.
  EXPECT_EQ(json::parse(res->body)["faults"]["log"]["status"], 500);
  const json scenario = GetJson("/_admin/scenario");

  // Several of these pair a valid version "6.0" with a bad part. If changes were applied piece by
  // piece, the version would stick and the comparison below would fail.
  for (const char* bad :
       {"not json", R"({"version": "6.0", "faults": {"nope": {"status": 500}}})",
        R"({"version": "6.0", "faults": {"log": {"status": 42}}})",
        R"({"version": "6.0", "bogus": 1})", R"({"events": {}})", R"({"version": 6})",
        R"({"faults": {"dlc": {"delay_ms": -1}}})", R"({"faults": {"dlc": {"slow": 1}}})", "[]"}) {
    SCOPED_TRACE(bad);
    res = client_->Post("/_admin/scenario", std::string(bad), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_TRUE(json::parse(res->body)["error"].is_string());
    EXPECT_EQ(GetJson("/_admin/scenario"), scenario) << "a refused change changes nothing";
  }

  EXPECT_EQ(GetJson(VersionPath())["app_info"]["version"], "5.0");
  // The fault set at the start still works after all the refusals. This post is also the single
  // record that is counted after the reset.
  res = client_->Post("/q.php", LogBody(SampleLog()), kFormType);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);

  res = client_->Post("/_admin/reset", "", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // After a reset the scenario has no version or event keys, only an empty "faults" object.
  EXPECT_EQ(GetJson("/_admin/scenario"), json({{"faults", json::object()}}));
  EXPECT_EQ(GetJson(VersionPath())["app_info"]["version"], "0.1");

  // A reset touches the scenario only; received records stay until they are deleted separately.
  EXPECT_EQ(GetJson("/_admin/received").size(), 1u);
  res = client_->Delete("/_admin/received");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(GetJson("/_admin/received"), json::array());

  const json health = GetJson("/_admin/health");
  EXPECT_EQ(health["port"], server_->port());
  EXPECT_EQ(health["base_url"], server_->baseUrl());
}

TEST_F(ServerFixture, AdminRoutesIgnoreFaults) {
  // "*" covers the game's routes but not the admin ones; otherwise a scenario that breaks
  // everything couldn't be undone over HTTP.
  server_->ApplyScenario({{"faults", {{"*", {{"status", 500}}}}}});
  EXPECT_EQ(GetJson("/_admin/health")["ok"], true);
  EXPECT_EQ(client_->Get(VersionPath())->status, 500);
}

// ---- safety --------------------------------------------------------------------------------

TEST_F(ServerFixture, NamesOutsideTheDataFolderAreRefused) {
  // Different spellings of a way out: plain and encoded dots, encoded slashes, an absolute path
  // behind a double slash, and backslashes. Hidden names and "." segments are refused as well,
  // though they stay inside the folder.
  const std::vector<std::string> paths = {
      "/events/../version/default.json",
      "/events/%2e%2e/version/default.json",
      "/dlc/..%2fcdn%2flist_data.json",
      "/dlc/sub/../../cdn/list_data.json",
      "/cdn/%2Fetc%2Fpasswd",
      "/events//etc/passwd",
      "/events/.hidden",
      "/cdn/./list_data.json",
      "/events/..\\cdn\\list_data.json",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    {
      // The server's threads write to this list, hence the lock. Clearing it makes sure that
      // "rejected" was logged for this path and not for an earlier one. The inner block frees the
      // mutex before the request, whose handling needs to log.
      std::lock_guard lock(logMutex_);
      logLines_.clear();
    }
    auto res = client_->Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // "app_info" would betray the version file and "root:" the system's password file.
    EXPECT_EQ(res->body.find("app_info"), std::string::npos);
    EXPECT_EQ(res->body.find("root:"), std::string::npos);
    EXPECT_TRUE(LoggedSomething("rejected")) << "no log line for " << path;
  }
  auto res = client_->Get("/events/nothing-here.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  // A name that is allowed but has no file gives the same 404, so only the log tells the two cases
  // apart.
  EXPECT_TRUE(LoggedSomething("missing"));
}

TEST_F(ServerFixture, ListensOnLoopbackOnly) {
  // Every listening socket of this process on our port, from the kernel's own table.
  auto listeners = [&](const char* table) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    std::vector<std::string> addresses;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      const auto colon = local.rfind(':');
      if (state != "0A" || colon == std::string::npos) continue;  // 0A: LISTEN
      // The table gives address and port in hexadecimal, as in "0100007F:1F90", where 1F90 is port
      // 8080.
      if (std::stoi(local.substr(colon + 1), nullptr, 16) == server_->port()) {
        addresses.push_back(local.substr(0, colon));
      }
    }
    return addresses;
  };
  if (!std::ifstream("/proc/net/tcp")) GTEST_SKIP() << "no /proc/net/tcp on this system";
  EXPECT_EQ(listeners("/proc/net/tcp"), std::vector<std::string>{"0100007F"});  // 127.0.0.1
  EXPECT_TRUE(listeners("/proc/net/tcp6").empty());
}

// ---- a data folder of our own --------------------------------------------------------------

class OwnDataTest : public ServerFixture {
 protected:
  // The folder is filled before the server starts on it. Two links lead out of it: one to a single
  // file, and one that makes the whole "dlc" folder point elsewhere.
  void SetUp() override {
    data_.Write("version/default.json", R"({"app_info": {"version": "1.0"}, "who": "default"})");
    data_.Write(std::string("version/") + kAppId + "_tablet.json", R"({"who": "tablet file"})");
    data_.Write("version/com.other.json", R"({"who": "app file"})");
    data_.Write("version/com.broken.json", R"({"who": )");
    data_.Write("cdn/list_data.json", R"({"data": {"album_list": []}})");
    data_.Write("events/pic.png", "png bytes");
    secret_ = outside_.Write("secret.txt", "top secret");
    std::filesystem::create_symlink(secret_, data_.path() / "events" / "link.png");
    std::filesystem::create_symlink(outside_.path(), data_.path() / "dlc");
    StartWith(data_.path());
  }

  TempDir data_;
  // A separate folder, so that whatever is reached in it lies outside the data folder.
  TempDir outside_;
  std::filesystem::path secret_;
};

// The most specific file wins: id with device class, then id alone, then default.json. The phone
// finds neither of the first two for its id and gets the default.
TEST_F(OwnDataTest, VersionFilePerAppIdAndDeviceClass) {
  struct Case {
    std::string path, who;
  };
  for (const auto& c : std::vector<Case>{
           {std::string("/app/version/") + kAppId + "_tablet", "tablet file"},
           {std::string("/app/version/") + kAppId + "_phone", "default"},
           {"/version/com.other_phone", "app file"},
           {"/version/com.other_tablet", "app file"},
       }) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetJson(c.path)["who"], c.who);
  }
}

// Looks at the raw text because parsing it into nlohmann::json would sort the keys and lose the
// order. Sorted, "app_info" would come before "who".
TEST_F(OwnDataTest, ServedFileKeepsTheDataFileKeyOrder) {
  server_->SetVersion("2.0");
  auto res = client_->Get(std::string("/app/version/") + kAppId + "_tablet");
  ASSERT_TRUE(res);
  const auto who = res->body.find("\"who\"");
  const auto info = res->body.find("\"app_info\"");
  ASSERT_NE(who, std::string::npos);
  ASSERT_NE(info, std::string::npos);
  EXPECT_LT(who, info) << res->body;  // "who" is first in the file; app_info is added after
}

// The file breaks off after the colon. It is chosen for com.broken by the usual lookup, and the
// server reports the error rather than falling back to default.json.
TEST_F(OwnDataTest, BrokenDataFileAnswers500WithALogLine) {
  auto res = client_->Get("/app/version/com.broken_phone");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  EXPECT_TRUE(LoggedSomething("version/com.broken.json is not valid JSON"));
}

TEST_F(OwnDataTest, SymbolicLinksLeadingOutAreRefused) {
  // Neither path contains anything suspicious; only resolving the links shows that they lead out.
  for (const char* path : {"/events/link.png", "/dlc/secret.txt"}) {
    SCOPED_TRACE(path);
    auto res = client_->Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(res->body.find("top secret"), std::string::npos);
  }
  EXPECT_TRUE(LoggedSomething("rejected: leads outside the data folder"));
  // An ordinary file in the same folder is still served, so the refusal isn't aimed at the folder
  // as a whole.
  EXPECT_EQ(client_->Get("/events/pic.png")->body, "png bytes");
}

// ---- lifecycle -----------------------------------------------------------------------------

TEST_F(ServerFixture, StartsStopsAndStartsAgain) {
  EXPECT_FALSE(server_->Start(0)) << "already running";

  MakerServer second;
  EXPECT_FALSE(second.Start(server_->port())) << "the port is taken";
  EXPECT_FALSE(second.running());

  server_->Stop();
  EXPECT_FALSE(server_->running());
  server_->Stop();  // twice is harmless
  ASSERT_TRUE(server_->Start(0));
  // Port 0 lets the system choose, so the port may differ after the restart and the old client
  // could point to the wrong one.
  client_ = MakeClient();
  EXPECT_EQ(GetJson(VersionPath())["app_info"]["version"], "0.1");
}

TEST_F(ServerFixture, StopEndsSlowAnswersUnderWay) {
  Fault slow;
  slow.delayMs = 60000;
  // A single use makes the fault disappear from the scenario once a request has taken it, which
  // the loop below uses as its signal.
  slow.count = 1;
  server_->SetFault(Route::Version, slow);
  auto request =
      std::async(std::launch::async, [this] { return MakeClient()->Get(VersionPath()); });
  // Wait until the slow answer has begun (it takes the one-off fault), so Stop() has to cut it.
  for (int i = 0; i < 500 && server_->scenario().ToJson()["faults"].contains("version"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Stop() runs on another thread so that the test can time it. Twenty seconds is generous for a
  // slow machine yet far below the 60 second delay, so sitting out the delay would be noticed.
  auto stopped = std::async(std::launch::async, [this] { server_->Stop(); });
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "Stop() waited for a 60 s answer";
  // Only the end of the request matters here, not whether it brought an answer.
  EXPECT_EQ(request.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

}  // namespace
}  // namespace makerserver::testing
