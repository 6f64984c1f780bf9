/*
 * Keeps a folder of content files in step with a list of entries, with the marker files as the
 * only record of which checksum is on disk. A run copies the list from QmPatchDataContainer,
 * rescans the folder, queues the entries of one language and fetches them one after another. Each
 * body is checked and written on a worker while the routine waits frame by frame. A final rescan
 * updates lstExistsFileNames, which IsDownloadRequestFile then reads to decide whether an entry
 * must be fetched, so that answer is as fresh as the last scan.
 */
#include "framework/dlc/QmContentsDownloader.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/net/WebRequest.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/common/QmFileTask.h"
#include "framework/common/QmJsonFile.h"
#include "framework/native/LanguageCode.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"

PD_COMPONENT(QmContentsDownloader);

namespace fs = std::filesystem;

namespace {

// Letters and digits only, which keeps out slashes and dots, so a part cannot lead to another
// folder. It also keeps out "_", which ExistingMarkerChecksum relies on to split a marker name
// into its fields.
bool IsNamePart(const std::string& s, size_t maxLength) {
  return !s.empty() && s.size() <= maxLength &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
}

// A folder entry that is ours to look at: not hidden (temporary files are), a regular file.
bool IsListedFile(const fs::directory_entry& e) {
  std::error_code ec;
  return e.is_regular_file(ec) && !e.path().filename().string().starts_with(".");
}

// The list carries the file's MD5 in hex; letter case does not matter.
bool ChecksumMatches(std::string_view body, const std::string& listed) {
  // The computed digest is compared as lower case, so only the listed text is folded. A listed
  // value of another length can never match.
  const std::string actual = engine::Md5Hex(body);
  if (listed.size() != actual.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(listed[i])) != actual[i]) return false;
  return true;
}

}  // namespace

std::optional<std::string> QmContentsDownloader::ExtensionOf(const std::string& url) {
  std::string_view s = url;
  if (auto scheme = s.find("://"); scheme != std::string_view::npos) {
    s.remove_prefix(scheme + 3);
    auto slash = s.find('/');
    // Without this stop the end of the host name would be read as a file extension.
    if (slash == std::string_view::npos) return std::nullopt;  // no path, only a host
    s.remove_prefix(slash);
  }
  // The query and fragment go first, since they may hold slashes and dots of their own:
  // "/dlc/case_7.mp4?v=2" becomes "/dlc/case_7.mp4", then "case_7.mp4", then "mp4".
  s = s.substr(0, s.find_first_of("?#"));
  s = s.substr(s.rfind('/') == std::string_view::npos ? 0 : s.rfind('/') + 1);
  auto dot = s.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(s.substr(dot + 1));
  if (!IsNamePart(ext, 10)) return std::nullopt;
  // The markers' extension would make a content file count as a marker.
  std::string lower = ext;
  // Only the comparison uses lower case; the extension is returned with the letters it came with,
  // so "MP4" stays "MP4".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (lower == "bin") return std::nullopt;
  return ext;
}

// Checks run from id to address and the first failure fills `why`. On success `why` is left
// untouched, so callers must test the result and not the text.
std::optional<QmContentsDownloader::FileNames> QmContentsDownloader::NamesFor(const QmDLCInfo& item,
                                                                              std::string& why) {
  if (item.nID < 0) {
    why = "negative id " + std::to_string(item.nID);
    return std::nullopt;
  }
  if (!IsNamePart(item.contentsLanguage, 16)) {
    why = "language '" + item.contentsLanguage + "' is not letters and digits";
    return std::nullopt;
  }
  if (!IsNamePart(item.checksum, 128)) {
    why = "checksum '" + item.checksum + "' is not letters and digits";
    return std::nullopt;
  }
  auto ext = ExtensionOf(item.downloadURL);
  if (!ext) {
    why = "no usable file extension in '" + item.downloadURL + "'";
    return std::nullopt;
  }
  const std::string stem = std::to_string(item.nID) + "_" + item.contentsLanguage;
  // The checksum stands between two underscores in the marker, so it can be cut out again without
  // knowing its length.
  return FileNames{stem + "." + *ext,
                   stem + "_" + item.checksum + "_" + downloadCheckSumFileFormat};
}

// A language without a code gives an empty string. An entry with an empty language would match it,
// but NamesFor refuses such an entry.
std::string QmContentsDownloader::LanguageCodeOf(engine::SystemLanguage language) {
  std::string code = LanguageCode::GetCode(language).value_or("");
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return code;
}

void QmContentsDownloader::Awake() {
  ServiceSingleton<QmContentsDownloader>::Awake();
  SettingDownloadInfo(QmPatchDataContainer::lstDLCInfo.value_or(std::vector<QmDLCInfo>{}),
                      QmPatcherLocalFileManager::localFolderPath());
}

// Replaces the list and the folder, then rebuilds the file names from disk. It can be called while
// a download runs; the temporary files are then left alone, since one of them may be in use.
void QmContentsDownloader::SettingDownloadInfo(std::vector<QmDLCInfo> contents,
                                               const fs::path& downPath) {
  lstContents = std::move(contents);
  downloadPath_ = downPath / downloadFolderName;
  std::error_code ec;
  fs::create_directories(downloadPath_, ec);
  if (ec)
    engine::Log::Error("[Error] Cannot create " + downloadPath_.string() + ": " + ec.message());
  lstExistsFileNames.clear();
  for (auto& entry : fs::directory_iterator(downloadPath_, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsListedFile(entry)) {
      lstExistsFileNames.push_back(name);
    } else if (name.starts_with(".") && name.ends_with(".part") &&
               !corTotallyDownload.IsRunning()) {
      fs::remove(entry.path(), ec);  // left by a download that never finished
    }
  }
  // Directory order is unspecified; sorting makes the first match in ExistingMarkerChecksum the
  // same on each scan.
  std::sort(lstExistsFileNames.begin(), lstExistsFileNames.end());
}

void QmContentsDownloader::RefreshFromContainer() {
  SettingDownloadInfo(QmPatchDataContainer::lstDLCInfo.value_or(std::vector<QmDLCInfo>{}),
                      QmPatcherLocalFileManager::localFolderPath());
}

void QmContentsDownloader::RunDownloadContents(engine::SystemLanguage language) {
  // Both overloads share one handle, so a new request ends the running one instead of adding a
  // second, whether it asks for one entry or the whole language.
  if (corTotallyDownload.IsRunning()) StopRoutine(corTotallyDownload);
  corTotallyDownload = StartRoutine(RunDownloadContetnsAsync(language), "QmContentsDownloader");
}

void QmContentsDownloader::RunDownloadContents(engine::SystemLanguage language, int nContentsID) {
  if (corTotallyDownload.IsRunning()) StopRoutine(corTotallyDownload);
  corTotallyDownload =
      StartRoutine(RunDownloadContetnsAsync(language, nContentsID), "QmContentsDownloader");
}

engine::Routine QmContentsDownloader::RunDownloadContetnsAsync(engine::SystemLanguage language) {
  downloadLang = LanguageCodeOf(language);
  co_await DownloadAll(std::nullopt);
}

engine::Routine QmContentsDownloader::RunDownloadContetnsAsync(engine::SystemLanguage language,
                                                               int nContentsID) {
  downloadLang = LanguageCodeOf(language);
  co_await DownloadAll(nContentsID);
}

// With an id, at most the first matching entry is fetched; without one, each entry of downloadLang
// is. An absent or empty container list ends the run before anything is rescanned.
engine::Routine QmContentsDownloader::DownloadAll(std::optional<int> onlyId) {
  if (!QmPatchDataContainer::lstDLCInfo || QmPatchDataContainer::lstDLCInfo->empty()) {
    engine::Log::Info("Empty download list");
    co_return;
  }
  RefreshFromContainer();
  // The entries are copied because lstContents can be replaced by SettingDownloadInfo while a
  // download is awaited, which would invalidate a loop over it.
  std::vector<QmDLCInfo> queue;
  for (const auto& item : lstContents) {
    if (item.contentsLanguage != downloadLang) continue;
    if (onlyId && item.nID != *onlyId) continue;
    queue.push_back(item);
    if (onlyId) break;
  }
  // DownloadOne reports failure through the log or the reason text and returns normally, so one
  // bad entry does not stop those after it.
  for (const auto& item : queue) co_await DownloadOne(item);
  // Picks up the files and markers just written; without this IsDownloadRequestFile would still
  // judge by the earlier scan.
  RefreshFromContainer();
}

// Takes the entry by value, so it stays valid across the waits. The cheap refusals come first:
// names, network, then storage space, all before a byte is requested.
engine::Routine QmContentsDownloader::DownloadOne(QmDLCInfo item) {
  std::string why;
  auto names = NamesFor(item, why);
  if (!names) {
    engine::Log::Error("[Error]Download error :refused content list entry " +
                       std::to_string(item.nID) + " - " + why);
    co_return;
  }
  auto& localization = platform::Platform::Get().localization();
  co_await QmPatcherModule::ProbeNetwork();
  if (!QmPatcherModule::GetNetworkState()) {
    strDownloadFaildReason = localization.Text("network_not_connected");
    co_return;
  }
  // Having no application object is treated like having no space, so nothing is fetched without a
  // storage check.
  IQmApplication* app = QmApplication::Instance()->application();
  if (!app || !app->CheckAvailableStorageSpace(item.fileSize)) {
    strDownloadFaildReason = localization.Text("external_storage_exceed_for_download");
    co_return;
  }
  // Only the network and storage refusals set this text. Later failures go to the log and leave it
  // empty.
  strDownloadFaildReason.clear();
  // The extension is present here, because NamesFor has already taken one from the same address.
  downloadFileFormat = "." + *ExtensionOf(item.downloadURL);

  auto request = engine::WebRequest::Get(item.downloadURL);
  // Big files take long: allow a slow line (about 64 kB/s) on top of a fixed minute.
  const uint64_t slowMs = item.fileSize / 64;
  request->timeoutMs = static_cast<int>(std::min<uint64_t>(60000 + slowMs, 30u * 60 * 1000));
  // The limit is raised to the listed size plus 1 MiB and never lowered, so a slightly oversized
  // body still arrives and gets the exact size message below.
  request->maxResponseBytes =
      std::max<size_t>(request->maxResponseBytes, static_cast<size_t>(item.fileSize) + (1u << 20));
  request->Send();
  while (!request->isDone()) {
    if (onChangeProgressValue) onChangeProgressValue(request->downloadProgress());
    co_await engine::NextFrame();
  }
  // A completed request with another status, such as 404, is refused too, as its body would be an
  // error page and not the content.
  if (request->result() != engine::WebRequest::Result::Success || request->responseCode() != 200) {
    std::string error = request->error().empty()
                            ? "HTTP status " + std::to_string(request->responseCode())
                            : request->error();
    engine::Log::Error("[Error]Download error :" + error);
    co_return;
  }
  // Full progress means the transfer has ended; the checks and the write are still to come and can
  // fail.
  if (onChangeProgressValue) onChangeProgressValue(1.0f);

  // The file is written away from the frame; the marker only after the content is in place.
  const fs::path folder = downloadPath_;
  // The paths are settled before the worker starts, since SettingDownloadInfo can change
  // downloadPath_ while it runs.
  const fs::path content = folder / names->content;
  // The leading dot keeps the file out of lstExistsFileNames, and the ".part" ending lets a later
  // scan recognise and delete it. For "7_KO.mp4" this is ".7_KO.mp4.part", in the same folder so
  // that a rename is enough.
  const fs::path part = folder / ("." + names->content + ".part");
  const fs::path marker = folder / names->marker;
  const std::string stem = std::to_string(item.nID) + "_" + item.contentsLanguage + "_";
  // Everything the worker needs is captured by value, and the shared request keeps the body alive
  // while it reads.
  auto task = QmFileTask::Run([request, content, part, marker, folder, stem, item,
                               markerName = names->marker](std::string& error) {
    // A cut or altered file is never put in place: it must be what the list describes.
    const std::string& body = request->text();
    // The size is compared before the MD5 is computed, so a cut download is refused without
    // hashing it.
    if (body.size() != item.fileSize) {
      error = "the download is " + std::to_string(body.size()) + " bytes, the list says " +
              std::to_string(item.fileSize);
      return false;
    }
    if (!ChecksumMatches(body, item.checksum)) {
      error = "the download does not match its checksum " + item.checksum;
      return false;
    }
    if (!QmJsonFile::WriteBytes(part, body, error)) return false;
    std::error_code ec;
    fs::rename(part, content, ec);
    if (ec) {
      error = "cannot move the download into place: " + ec.message();
      fs::remove(part, ec);
      return false;
    }
    // Markers of an older checksum would make the new file look stale.
    for (auto& e : fs::directory_iterator(folder, ec)) {
      // The name must begin with the stem, such as "7_KO_", so the marker of entry 17 is kept. The
      // content "7_KO.mp4" has no second underscore and is not matched either.
      std::string name = e.path().filename().string();
      if (name != markerName && name.starts_with(stem) &&
          name.ends_with(downloadCheckSumFileFormat))
        fs::remove(e.path(), ec);
    }
    // Written last: if an earlier step fails, no marker carries the new checksum, and the entry is
    // asked for again.
    return QmJsonFile::WriteBytes(marker, "", error);
  });
  QmFileTask* writing = task.get();  // `task` keeps it alive across the wait
  co_await engine::WaitUntil([writing] { return writing->isDone(); });
  if (!task->succeeded()) engine::Log::Error("[Error]Download error :" + task->error());
}

// Returns the checksum from the first marker of this id and language, or an empty string when
// there is none.
std::string QmContentsDownloader::ExistingMarkerChecksum(const QmDLCInfo& item) const {
  const std::string id = std::to_string(item.nID);
  const std::string key = id + "_" + item.contentsLanguage + "_";
  for (const std::string& name : lstExistsFileNames) {
    if (name.find(key) == std::string::npos) continue;
    // The key may be found inside a longer name: "7_KO_" is part of "17_KO_c0ffee_.bin". Comparing
    // the text before the first underscore rules that out.
    if (name.substr(0, name.find('_')) != id) continue;
    size_t first = name.find('_');
    size_t second = name.find('_', first + 1);
    if (second == std::string::npos) return "";
    size_t third = name.find('_', second + 1);
    // In "7_KO_c0ffee_.bin" the underscores are at 1, 4 and 11, so six characters from position 5
    // give "c0ffee".
    return name.substr(second + 1,
                       third == std::string::npos ? std::string::npos : third - second - 1);
  }
  return "";
}

// True means the entry should be downloaded. False is also the answer when the list has no such
// entry or only refused ones. The call changes downloadLang and may delete outdated files, so it
// is more than a query.
bool QmContentsDownloader::IsDownloadRequestFile(int nContentsID, engine::SystemLanguage language) {
  downloadLang = LanguageCodeOf(language);
  std::error_code ec;
  for (const auto& item : lstContents) {
    if (item.nID != nContentsID || item.contentsLanguage != downloadLang) continue;
    std::string why;
    auto names = NamesFor(item, why);
    if (!names) {
      engine::Log::Error("[Error] Refused content list entry " + std::to_string(item.nID) + " - " +
                         why);
      continue;
    }
    const fs::path content = downloadPath_ / names->content;
    const std::string existing = ExistingMarkerChecksum(item);
    // A content file of zero length does not count as available, even beside a marker with the
    // right checksum.
    bool emptyContent = fs::exists(content, ec) && fs::file_size(content, ec) == 0;
    bool available = !emptyContent && !existing.empty() && existing == item.checksum;
    if (!available) {
      // A marker that no longer counts is removed together with its content, so old content is not
      // left looking usable. Without a marker nothing is deleted; a later download replaces the
      // content by its rename.
      if (!existing.empty()) {
        const std::string oldMarker = std::to_string(item.nID) + "_" + item.contentsLanguage + "_" +
                                      existing + "_" + downloadCheckSumFileFormat;
        fs::remove(downloadPath_ / oldMarker, ec);
        fs::remove(content, ec);
        // Keeps the list in step with the deletions, so the next call does not find the removed
        // marker again.
        std::erase(lstExistsFileNames, oldMarker);
        std::erase(lstExistsFileNames, names->content);
      }
      return true;
    }
  }
  return false;
}
