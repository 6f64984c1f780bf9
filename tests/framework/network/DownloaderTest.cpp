/*
 * Checks that a downloaded file counts as available only when it is whole, and that nothing is
 * written outside the "dlc" folder. Each content list entry yields two names: the content file and
 * an empty marker carrying the checksum, which later tells that the content is there.
 * DownloaderTest patches first to fill lstDLCInfo; its tests then alter the list, the folder or
 * the server, run a download for one language, and look at the files, the log and the reported
 * reason. After changing files by hand they call SettingDownloadInfo, which scans the folder
 * again, before they ask about availability.
 */
#include <filesystem>

#include "engine/Log.h"
#include "framework/dlc/QmContentsDownloader.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"
#include "tests/support/framework/NetworkFixture.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::SystemLanguage;
using nlohmann::ordered_json;

TEST(DownloaderNames, FileNamesStayInsideTheFolder) {
  struct Case {
    // Filled by position: id, size in bytes, language, checksum, address.
    QmDLCInfo item;
    const char* content;  // nullptr: refused
    const char* marker;
  };
  // The names are id_language.extension and id_language_checksum_.bin. The extension is taken
  // after the last dot of the address once query and fragment are cut, so "a.b.webm?v=2#x" gives
  // "7_KO.webm". Underscores separate the parts of a marker, so the checksum "a_b" is refused, as
  // are an empty language or checksum and a negative id. The extension ".bin" is kept for markers,
  // as content of that name could pass for one.
  const Case cases[] = {
      {{7, 500, "KO", "c0ffee", "http://h/dlc/a.mp4"}, "7_KO.mp4", "7_KO_c0ffee_.bin"},
      {{7, 500, "KO", "c0ffee", "http://h/dlc/a.b.webm?v=2#x"}, "7_KO.webm", "7_KO_c0ffee_.bin"},
      {{7, 500, "KO", "c0ffee", "dlc/a.mp4"}, "7_KO.mp4", "7_KO_c0ffee_.bin"},
      // The extension would come from the host, or would name a marker, or a path.
      {{7, 500, "KO", "c0ffee", "http://127.0.0.1:1/dlc"}, nullptr, nullptr},
      {{7, 500, "KO", "c0ffee", "http://h/dlc/a.bin"}, nullptr, nullptr},
      {{7, 500, "KO", "c0ffee", "http://h/dlc/a.mp4/../../x"}, nullptr, nullptr},
      {{7, 500, "KO", "c0ffee", "http://h/a./etc/passwd"}, nullptr, nullptr},
      {{7, 500, "KO", "c0ffee", "http://h/a"}, nullptr, nullptr},
      {{7, 500, "../..", "c0ffee", "http://h/a.mp4"}, nullptr, nullptr},
      {{7, 500, "KO/x", "c0ffee", "http://h/a.mp4"}, nullptr, nullptr},
      {{7, 500, "", "c0ffee", "http://h/a.mp4"}, nullptr, nullptr},
      {{7, 500, "KO", "a/../../b", "http://h/a.mp4"}, nullptr, nullptr},
      {{7, 500, "KO", "a_b", "http://h/a.mp4"}, nullptr, nullptr},
      {{7, 500, "KO", "", "http://h/a.mp4"}, nullptr, nullptr},
      {{-1, 500, "KO", "c", "http://h/a.mp4"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.contentsLanguage + " " + c.item.checksum + " " + c.item.downloadURL);
    std::string why;
    auto names = QmContentsDownloader::NamesFor(c.item, why);
    if (!c.content) {
      EXPECT_FALSE(names);
      // A refusal has to give its reason, since an entry would otherwise drop out of the download
      // without a trace.
      EXPECT_FALSE(why.empty());
      continue;
    }
    ASSERT_TRUE(names) << why;
    EXPECT_EQ(names->content, c.content);
    EXPECT_EQ(names->marker, c.marker);
  }
}

class DownloaderTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    ASSERT_TRUE(RunToEnd(QmPatcherModule::QmPatchInit()));
    // Stops here if the patch brought no list, because several tests dereference the optional
    // without checking it.
    ASSERT_TRUE(QmPatchDataContainer::lstDLCInfo);
    d = QmContentsDownloader::Instance();
  }
  fs::path Dlc() const { return LocalFolder() / "dlc"; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (auto& e : fs::recursive_directory_iterator(LocalFolder() / "dlc"))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. The
    // walk is recursive, so a file in a subfolder would show up as well.
    std::sort(names.begin(), names.end());
    return names;
  }
  // True only says that the task came to its end. Refused and failed downloads return true too, so
  // success is judged by the files and GetDownloadFaildReason.
  bool Download(SystemLanguage language) { return RunToEnd(d->RunDownloadContetnsAsync(language)); }
  // The shared instance, not owned by the test.
  QmContentsDownloader* d = nullptr;
};

TEST_F(DownloaderTest, DownloadsTheLanguagesFilesWithMarkersAndProgress) {
  std::vector<float> progress;
  d->onChangeProgressValue = [&](float p) { progress.push_back(p); };
  // True means that something still has to be fetched; the same question turns false once the file
  // and its marker are in place.
  EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"1_KO.mp4", "1_KO_0c8c6ce2ce8013d880e1106326745951_.bin"}));
  EXPECT_EQ(fs::file_size(Dlc() / "1_KO.mp4"), 2878u);
  // The marker has no content: its name alone holds the id, language and checksum.
  EXPECT_EQ(fs::file_size(Dlc() / "1_KO_0c8c6ce2ce8013d880e1106326745951_.bin"), 0u);
  EXPECT_EQ(d->GetDownloadFaildReason(), "");
  ASSERT_FALSE(progress.empty());
  // Compared exactly, so the last report has to be a full 1.0 and not a sum that comes close to
  // it.
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  // The English item is not this language's.
  EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::English));
  // No Japanese item at all: nothing to download.
  EXPECT_FALSE(d->IsDownloadRequestFile(1, SystemLanguage::Japanese));
  // With no entry for the language the task still ends normally, and the two Korean files stay
  // untouched.
  ASSERT_TRUE(Download(SystemLanguage::Japanese));
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(DownloaderTest, AvailabilityFollowsTheMarkersChecksum) {
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  const fs::path content = Dlc() / "1_KO.mp4";
  const fs::path marker = Dlc() / "1_KO_0c8c6ce2ce8013d880e1106326745951_.bin";

  // An empty content file next to a matching marker needs downloading; both go.
  fs::resize_file(content, 0);
  // The scan also tidies up: it deletes a content file of zero bytes together with its marker, so
  // the next download starts clean.
  d->SettingDownloadInfo(*QmPatchDataContainer::lstDLCInfo, LocalFolder());
  EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  EXPECT_FALSE(fs::exists(content));
  EXPECT_FALSE(fs::exists(marker));

  // A marker of another checksum is stale; a new download replaces it.
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  // Renaming gives the marker the checksum "0ld", which the list does not have. The content file
  // is still whole, but nothing vouches for it any more, so the scan removes both.
  fs::rename(marker, Dlc() / "1_KO_0ld_.bin");
  d->SettingDownloadInfo(*QmPatchDataContainer::lstDLCInfo, LocalFolder());
  EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  EXPECT_TRUE(Files().empty());
  // Put back by hand without content, to show that the download itself also clears an old marker
  // of the same id and language.
  WriteFile(Dlc() / "1_KO_0ld_.bin", "");
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_FALSE(fs::exists(Dlc() / "1_KO_0ld_.bin"));
  EXPECT_FALSE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));

  // A marker with its content missing still counts as available; another id's marker does not
  // count for this one.
  fs::remove(content);
  WriteFile(Dlc() / "11_KO_0c8c6ce2ce8013d880e1106326745951_.bin", "");
  d->SettingDownloadInfo(*QmPatchDataContainer::lstDLCInfo, LocalFolder());
  // Unlike the empty file above, a content file that is gone altogether leaves its marker in
  // force, so nothing is fetched again.
  EXPECT_FALSE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
}

TEST_F(DownloaderTest, RefusesWithoutNetworkOrSpace) {
  // The reason is a text for the user in the device's language, so it is compared through the same
  // table and not with fixed words.
  auto& loc = platform::Platform::Get().localization();
  platform::Platform::Get().device().freeBytes = 10 << 20;
  // Twice the size must be free: 6 MiB needs 12, and only 10 are there, so the download is refused
  // before a file is written.
  QmPatchDataContainer::lstDLCInfo->at(1).fileSize = 6 << 20;
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_EQ(d->GetDownloadFaildReason(), loc.Text("external_storage_exceed_for_download"));
  EXPECT_TRUE(Files().empty());

  // More than twice the size; the size is the served file's again, so the download is kept.
  platform::Platform::Get().device().freeBytes = 13 << 20;
  QmPatchDataContainer::lstDLCInfo->at(1).fileSize = 2878;
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_EQ(d->GetDownloadFaildReason(), "");
  EXPECT_EQ(Files().size(), 2u);

  // Cleared so that there is something to fetch again; with the files in place, the check for an
  // empty folder would say nothing about the refusal.
  for (auto& f : fs::directory_iterator(Dlc())) fs::remove(f.path());
  server.Stop();
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_EQ(d->GetDownloadFaildReason(), loc.Text("network_not_connected"));
  EXPECT_TRUE(Files().empty());
}

TEST_F(DownloaderTest, EmptyListIsLoggedAndDownloadsNothing) {
  // The state a patch leaves behind when the content list was refused or empty.
  QmPatchDataContainer::lstDLCInfo.reset();
  Log::ClearEntries();
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_TRUE(Log::Contains("Empty download list"));
  EXPECT_TRUE(Files().empty());
}

// A download that breaks off leaves nothing that could count as available.
TEST_F(DownloaderTest, InterruptedDownloadLeavesNoFile) {
  const std::pair<const char*, ordered_json> cases[] = {
      {"dropped", {{"drop", true}}},
      {"500", {{"status", 500}}},
  };
  for (auto& [name, fault] : cases) {
    SCOPED_TRACE(name);
    // The fault stays set for the round, so the request for the file cannot succeed. Neither
    // content nor marker may remain, since a marker alone would count as available.
    server.ApplyScenario({{"faults", {{"dlc", fault}}}});
    Log::ClearEntries();
    ASSERT_TRUE(Download(SystemLanguage::Korean));
    EXPECT_TRUE(Log::Contains("[Error]Download error :"));
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  }
  // A crash mid-write leaves only a hidden part file, cleared at the next set-up.
  WriteFile(Dlc() / ".1_KO.mp4.part", "half");
  d->SettingDownloadInfo(*QmPatchDataContainer::lstDLCInfo, LocalFolder());
  EXPECT_TRUE(d->lstExistsFileNames.empty());
  EXPECT_TRUE(Files().empty());
}

// Names from a hostile content list never reach outside the folder.
TEST_F(DownloaderTest, HostileContentListWritesOnlyInsideTheFolder) {
  const std::string url = server.baseUrl() + "/dlc/case_story_ko.mp4";
  // The first entry carries a path in its checksum, the second one in its address, and the third
  // is sound. It must still arrive, so one refused entry does not stop the rest.
  QmPatchDataContainer::lstDLCInfo = std::vector<QmDLCInfo>{
      {1, 10, "KO", "../../../escape", url},
      {2, 10, "KO", "c", server.baseUrl() + "/dlc/x.mp4/../../../../escape"},
      {3, 2878, "KO", "0c8c6ce2ce8013d880e1106326745951", url},
  };
  Log::ClearEntries();
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  EXPECT_EQ(Log::Count("refused content list entry"), 2);
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"3_KO.mp4", "3_KO_0c8c6ce2ce8013d880e1106326745951_.bin"}));
  // Walks all of dataDir and not just the download folder, because a name that climbed out would
  // land above it.
  for (auto& e : fs::recursive_directory_iterator(dataDir))
    EXPECT_EQ(e.path().filename().string().find("escape"), std::string::npos) << e.path();
}

// A file that arrives cut short or other than listed is never kept as available.
TEST_F(DownloaderTest, ADownloadUnlikeItsListingIsNotKept) {
  const std::string url = server.baseUrl() + "/dlc/case_story_ko.mp4";
  const std::string md5 = "0c8c6ce2ce8013d880e1106326745951";
  struct Case {
    const char* name;
    QmDLCInfo item;
    ordered_json fault;
  };
  // Each case breaks one match. The first sends only 1000 of the listed 2878 bytes, the second
  // lists 1000 but receives 2878, and the third has the right size but another checksum, so
  // comparing sizes alone would let it through.
  const Case cases[] = {
      {"cut short", {1, 2878, "KO", md5, url}, {{"truncate", 1000}}},
      {"longer than listed", {1, 1000, "KO", md5, url}, nullptr},
      {"another checksum", {1, 2878, "KO", "d42ffb5988b3a77541ceb788d867f902", url}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QmPatchDataContainer::lstDLCInfo = std::vector<QmDLCInfo>{c.item};
    // Clears the truncation of the first case, so that the later two receive the whole file.
    server.ResetScenario();
    if (!c.fault.is_null()) server.ApplyScenario({{"faults", {{"dlc", c.fault}}}});
    Log::ClearEntries();
    ASSERT_TRUE(Download(SystemLanguage::Korean));
    EXPECT_TRUE(Log::Contains("[Error]Download error :"));
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(d->IsDownloadRequestFile(1, SystemLanguage::Korean));
  }
  // Upper-case hex names the same file.
  server.ResetScenario();
  std::string upper = md5;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  QmPatchDataContainer::lstDLCInfo = std::vector<QmDLCInfo>{{1, 2878, "KO", upper, url}};
  ASSERT_TRUE(Download(SystemLanguage::Korean));
  // Content and marker; the failed cases above left the folder empty, so both come from this
  // download.
  EXPECT_EQ(Files().size(), 2u);
}
