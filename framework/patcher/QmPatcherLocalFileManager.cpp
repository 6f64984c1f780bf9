/*
 * Gets the text of one file into localFileText, either by HTTP with RunLocalFileUpdate or from
 * disk with ReadLocalFile. The caller picks one and reads localFileText afterwards; it is empty
 * when the chosen way failed. The disk copy is written only after status 200 and a passed check.
 */
#include "framework/patcher/QmPatcherLocalFileManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "framework/common/QmJsonFile.h"
#include "framework/log/QmLogSender.h"

namespace fs = std::filesystem;

QmPatcherLocalFileManager::QmPatcherLocalFileManager(std::string url, fs::path localFile,
                                                     std::string what, Check check)
    : requestURL(std::move(url)),
      localFileInfo(std::move(localFile)),
      what_(std::move(what)),
      check_(std::move(check)) {}

fs::path QmPatcherLocalFileManager::localFolderPath() {
  return fs::path(engine::Application::persistentDataPath()) / localFolderName;
}

// A missing file is normal on a first start and is not logged; other failures are.
void QmPatcherLocalFileManager::ReadLocalFile() {
  auto read = QmJsonFile::ReadText(localFileInfo);
  if (read.status == QmJsonFile::Status::Ok) {
    localFileText = std::move(read.text);
    return;
  }
  localFileText.clear();
  if (read.status != QmJsonFile::Status::Missing)
    engine::Log::Exception("Local " + what_ + " is " + QmJsonFile::ToString(read.status) +
                           (read.error.empty() ? "" : " (" + read.error + ")"));
}

engine::Routine QmPatcherLocalFileManager::RunLocalFileUpdate() {
  // Throws std::bad_weak_ptr if the manager is not owned by a shared_ptr.
  auto self = shared_from_this();  // the routine may outlive its caller's frame
  auto request = engine::WebRequest::Get(requestURL);
  request->maxResponseBytes = QmJsonFile::kMaxFileBytes;
  co_await std::static_pointer_cast<engine::AsyncOperation>(request->Send());

  // Reset only once the answer is in, so an earlier text stays readable while the request runs.
  // Each early return below then leaves an empty text and a false flag.
  downloadSucceeded_ = false;
  localFileText.clear();
  // A completed transfer is not enough: a 404 page also arrives as a successful exchange.
  const bool ok =
      request->result() == engine::WebRequest::Result::Success && request->responseCode() == 200;
  if (!ok) {
    std::string error = request->error();
    if (error.empty()) error = "HTTP status " + std::to_string(request->responseCode());
    QmLogSender::Report("patcher_error",
                        nlohmann::ordered_json{{"msg", "onFileReceived:HTTPRequestCallNone"}});
    engine::Log::Exception("Network error while request " + what_ + " - " + error);
    co_return;
  }
  std::string why;
  // With no check supplied, any text with status 200 is accepted.
  if (check_ && !check_(request->text(), why)) {
    // Answered, but not with the file: keep the copy, and run as after a failed download.
    engine::Log::Exception("Invalid " + what_ + " received, the local copy stays - " + why);
    co_return;
  }
  downloadSucceeded_ = true;
  // Set before the write, so a full disk costs only the copy and this run still has its text.
  localFileText = request->text();

  std::string error;
  // A JSON object is stored from its parsed form, anything else byte for byte.
  auto parsed = QmJsonFile::ParseObject(localFileText, error);
  bool stored = parsed ? QmJsonFile::Write(localFileInfo, *parsed, error)
                       : QmJsonFile::WriteBytes(localFileInfo, localFileText, error);
  if (!stored) engine::Log::Error("[Error] Cannot keep a copy of the " + what_ + ": " + error);
}
