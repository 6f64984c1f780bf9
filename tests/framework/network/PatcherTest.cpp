/*
 * Runs the start-up patch step against the fixture's test server and checks what it leaves behind:
 * copies on disk, the static QmPatchDataContainer, native dialogs and usage-log reports. A test
 * first sets the server scenario, the network state or the app version, then starts a run and
 * drives the patch routine. Copies in the local folder outlive StartRun, which is how an online
 * start prepares the offline one that follows it. Reports travel separately from the patch step,
 * so tests wait for them on the server or in the failed-log file. The last test feeds the content
 * list parser directly.
 */
#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/common/QmJsonFile.h"
#include "framework/log/QmLogSender.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherDataParsor.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "tests/support/framework/NetworkFixture.h"

namespace fs = std::filesystem;
using engine::Log;
using nlohmann::ordered_json;

namespace {

// Looks the overlay up on each call, so no test keeps a reference to it across StartRun.
platform::DialogOverlay& Dialogs() {
  return *platform::Platform::Get().dialogOverlay();
}

}  // namespace

class PatcherTest : public NetworkTest {
 protected:
  fs::path VersionCopy() const { return LocalFolder() / "version_data.json"; }
  fs::path ListCopy() const { return LocalFolder() / "list_data.json"; }
  // True says that the routine ended, not that the patch data is usable: the failed-download cases
  // expect true here together with an invalid container. The fatal-dialog test calls Start
  // instead, because there the routine stays suspended.
  bool Patch() { return RunToEnd(QmPatcherModule::QmPatchInit()); }
};

TEST_F(PatcherTest, OnlineStartKeepsCopiesAndFillsTheContainer) {
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
  EXPECT_EQ(QmPatchDataContainer::joEventListData->size(), 2u);
  EXPECT_EQ(QmPatchDataContainer::strAppNotice, "Welcome to the detective agency!");
  EXPECT_EQ(QmPatchDataContainer::nAppVersion, 1);
  ASSERT_TRUE(QmPatchDataContainer::lstDLCInfo);
  ASSERT_EQ(QmPatchDataContainer::lstDLCInfo->size(), 2u);
  // The address is built from the running server's base URL, so the expected record holds wherever
  // the server listens.
  EXPECT_EQ((*QmPatchDataContainer::lstDLCInfo)[1],
            (QmDLCInfo{1, 2878, "KO", "0c8c6ce2ce8013d880e1106326745951",
                       server.baseUrl() + "/dlc/case_story_ko.mp4"}));
  EXPECT_EQ(Dialogs().top(), nullptr);  // the server's 0.1 is not newer than the app

  for (const fs::path& copy : {VersionCopy(), ListCopy()}) {
    const std::string text = ReadFile(copy);
    ASSERT_FALSE(text.empty()) << copy;
    // These three bytes are the UTF-8 byte order mark, which must not reach the stored copy.
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << copy;
    // A line break, two spaces and a quote occur together when the JSON is written with an indent
    // of two, not when it is dumped on one line.
    EXPECT_NE(text.find("\n  \""), std::string::npos) << "indented: " << copy;
    std::string error;
    EXPECT_TRUE(QmJsonFile::ParseObject(text, error)) << error;
  }
  // Written by replacing, never in place: no temporary file is left over.
  for (auto& e : fs::directory_iterator(LocalFolder()))
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
}

TEST_F(PatcherTest, OfflineStartRunsFromTheCopies) {
  // This online pass writes the copies that the offline run below reads.
  ASSERT_TRUE(Patch());
  GoOffline();
  StartRun();
  server.ClearReceived();
  // Comparing with the count taken here, and not with zero, keeps the check right whatever
  // ClearReceived does to this list. An equal count afterwards means that the offline start asked
  // the server for nothing.
  const auto requestsBefore = server.Requests().size();
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
  ASSERT_TRUE(QmPatchDataContainer::lstDLCInfo);
  EXPECT_EQ(QmPatchDataContainer::lstDLCInfo->size(), 2u);
  EXPECT_EQ(server.Requests().size(), requestsBefore);
  EXPECT_FALSE(QmPatcherModule::IsEnableInternet());
  EXPECT_EQ(Dialogs().top(), nullptr);
}

// A version download that fails in any way leaves yesterday's copy as it was, starts up with an
// empty container, and the next offline start still runs from the copy.
TEST_F(PatcherTest, FailedVersionDownloadKeepsYesterdaysCopy) {
  struct Case {
    const char* name;
    ordered_json fault;
    const char* logLine;
    bool reportsError;  // "patcher_error" with the network message
  };
  // The first four cases fail as requests, 204 included although it is a success status, and are
  // reported as "patcher_error". The last three deliver a body that is no usable version file:
  // they log another line and expect no report. {"truncate", 0} is the extreme case, an empty
  // body.
  const Case cases[] = {
      {"500", {{"status", 500}}, "[Exception] Network error while request version file - ", true},
      {"404", {{"status", 404}}, "[Exception] Network error while request version file - ", true},
      {"204", {{"status", 204}}, "[Exception] Network error while request version file - ", true},
      {"dropped",
       {{"drop", true}},
       "[Exception] Network error while request version file - ",
       true},
      {"truncated", {{"truncate", true}}, "Invalid version file received", false},
      {"malformed", {{"malformed", true}}, "Invalid version file received", false},
      {"cut to nothing", {{"truncate", 0}}, "Invalid version file received", false},
  };
  ASSERT_TRUE(Patch());
  // Kept as raw text, so that a rewrite with equal content but other formatting would fail the
  // comparison too.
  const std::string yesterday = ReadFile(VersionCopy());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    server.ClearReceived();
    server.ApplyScenario({{"faults", {{"version", c.fault}}}});
    Log::ClearEntries();
    ASSERT_TRUE(Patch());
    // The fault was set without a count, so it is taken away explicitly before the next case
    // restarts the run.
    server.ApplyScenario({{"faults", {{"version", nullptr}}}});
    EXPECT_TRUE(Log::Contains(c.logLine));
    // Both kinds of failure come together here: the version text counts as missing, and the
    // container stays invalid with a null DLC list, not an empty one.
    EXPECT_TRUE(Log::Contains("[Exception] version text is invailable"));
    EXPECT_FALSE(QmPatchDataContainer::isValidPatchData());
    EXPECT_FALSE(QmPatchDataContainer::lstDLCInfo);
    EXPECT_EQ(ReadFile(VersionCopy()), yesterday);
    if (c.reportsError) {
      // Patch() does not wait for the report, so it may reach the server some frames later.
      ASSERT_TRUE(h->RunUntilReal([&] { return !server.Received("log").empty(); }));
      auto batches = PostedBatches();
      ASSERT_EQ(batches.size(), 1u);
      EXPECT_EQ(batches[0][0]["event"], "patcher_error");
      EXPECT_EQ(batches[0][0]["msg"], "onFileReceived:HTTPRequestCallNone");
    }
  }
  // The copy has now survived seven failed downloads. An offline start that yields valid data
  // shows that it is still usable, not merely unchanged.
  GoOffline();
  StartRun();
  ASSERT_TRUE(Patch());
  EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
}

// The maker's servers down on a first install while the network is up: no fatal dialog, the
// download fails, "patcher_error" is reported and start-up goes on.
TEST_F(PatcherTest, APatchServerOutageWithTheNetworkUpIsNoFatalError) {
  server.StopKeepingProbe();
  ASSERT_TRUE(Patch());
  EXPECT_EQ(Dialogs().top(), nullptr);
  EXPECT_FALSE(QmPatchDataContainer::isValidPatchData());
  // With the server stopped the report cannot be delivered either, so its text is looked for in
  // the failed-log file.
  ASSERT_TRUE(h->RunUntilReal([&] { return fs::exists(QmLogSender::FailedLogPath()); }));
  const std::string stored = ReadFile(QmLogSender::FailedLogPath());
  EXPECT_NE(stored.find("onFileReceived:HTTPRequestCallNone"), std::string::npos) << stored;
  // "first_connection_failed" belongs to the start without any network. Its absence shows that a
  // server outage is told apart from a missing connection.
  EXPECT_EQ(stored.find("first_connection_failed"), std::string::npos) << stored;
}

TEST_F(PatcherTest, FirstStartWithoutNetworkShowsTheFatalDialogAndGoesNoFurther) {
  GoOffline();
  StartRun();
  // Started without waiting for the end: the routine stays behind the dialog, so RunToEnd would
  // not see it finish.
  auto patch = Start(QmPatcherModule::QmPatchInit());
  ASSERT_TRUE(h->RunUntilReal([] { return Dialogs().top() != nullptr; }));
  // The extra frames give the routine the chance to slip past the dialog before IsRunning is
  // checked.
  h->RunFrames(120);
  EXPECT_TRUE(patch.IsRunning()) << "start-up must not go on behind the dialog";
  const platform::NativeDialog& d = *Dialogs().top();
  auto& loc = platform::Platform::Get().localization();
  EXPECT_EQ(d.title, "");
  std::string message = loc.Text("fatal_failed_to_connect_to_server");
  // The localized text holds a backslash followed by the letter n, while the dialog must get a
  // real line break. Each turn replaces one such pair by one character, so the loop ends when none
  // is left.
  for (size_t at; (at = message.find("\\n")) != std::string::npos;) message.replace(at, 2, "\n");
  EXPECT_EQ(d.message, message);
  // Both buttons carry the OK label, and the press on the second one further down must quit the
  // app as well.
  ASSERT_EQ(d.buttons.size(), 2u);
  EXPECT_EQ(d.buttons[0].label, loc.Text("alert_button_ok"));
  EXPECT_EQ(d.buttons[1].label, loc.Text("alert_button_ok"));
  EXPECT_FALSE(fs::exists(VersionCopy()));

  // The report could not be sent: it waits in the failed-log file.
  ASSERT_TRUE(h->RunUntilReal([&] { return fs::exists(QmLogSender::FailedLogPath()); }));
  const std::string stored = ReadFile(QmLogSender::FailedLogPath());
  EXPECT_NE(stored.find("first_connection_failed"), std::string::npos) << stored;

  EXPECT_TRUE(Dialogs().PressAt(1));
  EXPECT_TRUE(engine::Application::isQuitting());
}

// The update check: only the major version counts, and the dialog follows force_update and the
// notice. Pressing OK reports the button; a forced update also opens the store and quits.
TEST_F(PatcherTest, UpdateCheck) {
  struct Case {
    const char* appVersion;
    const char* serverVersion;
    int force;
    const char* notice;
    bool dialog;
  };
  // Major versions decide first: 2.9 against "3,1" compares 2 with 3 and may show the dialog,
  // while 3.0 against "3,1" compares 3 with 3 and does not. The comma must therefore end the major
  // number as a dot does. With a newer major, an empty notice suppresses the dialog at force 0 but
  // not at force 1.
  const Case cases[] = {
      {"2.9", "3.0", 0, "New\\nversion", true},
      {"3.2", "3.0", 0, "New", false},
      {"2.9", "3,1", 0, "New", true},
      {"3.0", "3,1", 0, "New", false},
      {"2.9", "3.0", 0, "", false},
      {"2.9", "3.0", 1, "Update now", true},
      {"2.9", "3.0", 1, "", true},
      {"1.0.0", "2.0", 0, "New", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.appVersion) + " vs " + c.serverVersion + " force " +
                 std::to_string(c.force) + " notice '" + c.notice + "'");
    // Set before the run starts, so that the patch step downloads this version, force flag and
    // notice.
    server.ApplyScenario(
        {{"version", c.serverVersion}, {"force_update", c.force}, {"notice", c.notice}});
    StartRun([&](engine::EngineConfig& config) { config.version = c.appVersion; });
    server.ClearReceived();
    ASSERT_TRUE(Patch());  // the patch step does not wait for the dialog
    EXPECT_TRUE(QmPatchDataContainer::isValidPatchData());
    const platform::NativeDialog* d = Dialogs().top();
    ASSERT_EQ(d != nullptr, c.dialog);
    if (!d) continue;
    EXPECT_EQ(d->title, "Notice");
    // The first case sends its notice with a literal backslash and n, which must have been
    // converted before display.
    EXPECT_EQ(d->message.find("\\n"), std::string::npos);
    ASSERT_EQ(d->buttons.size(), 2u);
    EXPECT_TRUE(Dialogs().PressAt(0));
    auto& opened = platform::Platform::Get().desktopUrlOpener()->opened();
    if (c.force) {
      EXPECT_TRUE(engine::Application::isQuitting());
      EXPECT_EQ(opened,
                std::vector<std::string>{"market://details?id=com.quillmoor.policedetective"});
      // The app quits before the report's answer: the report goes out with the next start's.
      StartRun();
      // A send picks up stored events behind its own, so this one brings the interrupted
      // "patcher_update" to the server.
      ASSERT_TRUE(RunToEnd(QmLogSender::SendEventLog("start_app", ordered_json::object())));
    } else {
      EXPECT_FALSE(engine::Application::isQuitting());
      EXPECT_TRUE(opened.empty());
    }
    ASSERT_TRUE(h->RunUntilReal([&] { return !server.Received("log").empty(); }));
    // The first arrival need not be the last request. Settling the sends first makes the count
    // below cover everything that goes out.
    ASSERT_TRUE(SettleSends());
    std::vector<nlohmann::json> sent;
    // The report may share a batch with "start_app" or stand alone, so all batches are joined
    // before the search.
    for (auto& batch : PostedBatches()) sent.insert(sent.end(), batch.begin(), batch.end());
    auto update = std::find_if(sent.begin(), sent.end(),
                               [](auto& e) { return e["event"] == "patcher_update"; });
    ASSERT_NE(update, sent.end());
    EXPECT_EQ((*update)["button"], "ok");
    // Exactly one: a report that was interrupted and picked up by the next run must not arrive
    // twice.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](auto& e) { return e["event"] == "patcher_update"; }),
              1);
  }
}

TEST_F(PatcherTest, CancelOnTheUpdateNoticeReportsClose) {
  // Major 9 with force 0 and a notice gives the optional dialog, whose second button declines the
  // update.
  server.ApplyScenario({{"version", "9.0"}, {"force_update", 0}, {"notice", "Later?"}});
  StartRun();
  ASSERT_TRUE(Patch());
  ASSERT_NE(Dialogs().top(), nullptr);
  EXPECT_TRUE(Dialogs().PressAt(1));
  ASSERT_TRUE(h->RunUntilReal([&] { return !server.Received("log").empty(); }));
  EXPECT_EQ(PostedBatches().at(0).at(0)["button"], "close");
  EXPECT_FALSE(engine::Application::isQuitting());
}

// Two of the four entries are dropped: id "8" is a string and not a number, and size -3 is
// negative. The others keep their order. The last size, 18446744073709551615, is the largest
// unsigned 64-bit value, so reading sizes through a signed or floating-point type would spoil it.
TEST_F(PatcherTest, ContentListRecordsFollowTheListInOrder) {
  const std::string text = R"({"data": {"album_list": [
      {"album_item_id": 7, "lang": "KO", "data": {"size": 500, "checksum": "c", "url": "u"}},
      {"album_item_id": "8", "lang": "KO", "data": {"size": 1, "checksum": "c", "url": "u"}},
      {"album_item_id": 9, "lang": "JA", "data": {"size": -3, "checksum": "c", "url": "u"}},
      {"album_item_id": 10, "lang": "EN", "data": {"size": 18446744073709551615,
                                                   "checksum": "d", "url": "v"}}]}})";
  Log::ClearEntries();
  auto items = QmPatcherDataParsor::CreateCdnDataList(text);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (QmDLCInfo{7, 500, "KO", "c", "u"}));
  EXPECT_EQ(items[1], (QmDLCInfo{10, 18446744073709551615ull, "EN", "d", "v"}));
  EXPECT_EQ(Log::Count("Skipped a content list entry"), 2);
}
