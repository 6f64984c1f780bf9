#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

// One server file with a local copy: the copy is replaced only by a download that succeeded
// and holds what the file should hold, so a bad answer never spoils yesterday's copy.
class QmPatcherLocalFileManager : public std::enable_shared_from_this<QmPatcherLocalFileManager> {
 public:
  // True when the text is fit to keep; `why` otherwise.
  using Check = std::function<bool(const std::string& text, std::string& why)>;

  // `what` names the file in log lines ("version file", "content list").
  QmPatcherLocalFileManager(std::string url, std::filesystem::path localFile,
                            std::string what = "file", Check check = {});

  // The folder every framework service keeps its files in.
  static std::filesystem::path localFolderPath();
  static constexpr const char* localFolderName = "my_app_data";
  static constexpr const char* versionFileName = "version_data.json";
  static constexpr const char* cdnListFileName = "list_data.json";

  void ReadLocalFile();
  engine::Routine RunLocalFileUpdate();
  const std::string& GetLocalFileText() const { return localFileText; }
  bool downloadSucceeded() const { return downloadSucceeded_; }

  std::string localFileText;
  std::string requestURL;
  std::filesystem::path localFileInfo;

 private:
  std::string what_;
  Check check_;
  bool downloadSucceeded_ = false;
};
