#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "foundation/ServiceSingleton.h"
#include "framework/patcher/QmDLCInfo.h"

// Downloads the per-language content files of the content list into "dlc", each next to an
// empty marker file that records its checksum. Names come from the server, so each part is
// checked before it becomes a file name; a download goes to a hidden temporary file and is
// moved into place only when complete.
class QmContentsDownloader : public ServiceSingleton<QmContentsDownloader> {
 public:
  static constexpr const char* downloadFolderName = "dlc";
  static constexpr const char* downloadCheckSumFileFormat = ".bin";

  struct FileNames {
    std::string content;  // 7_KO.mp4
    std::string marker;   // 7_KO_c0ffee_.bin
  };

  void Awake() override;

  void SettingDownloadInfo(std::vector<QmDLCInfo> contents, const std::filesystem::path& downPath);
  void RunDownloadContents(engine::SystemLanguage language);
  void RunDownloadContents(engine::SystemLanguage language, int nContentsID);
  engine::Routine RunDownloadContetnsAsync(engine::SystemLanguage language);
  engine::Routine RunDownloadContetnsAsync(engine::SystemLanguage language, int nContentsID);
  bool IsDownloadRequestFile(int nContentsID, engine::SystemLanguage language);
  std::string GetDownloadFaildReason() const { return strDownloadFaildReason; }

  static const std::filesystem::path& downloadPath() { return downloadPath_; }

  // The names of an item's files, or none (with the reason) when the list gives a language,
  // checksum or address that cannot make a safe file name.
  static std::optional<FileNames> NamesFor(const QmDLCInfo& item, std::string& why);
  // "mp4" from "http://host/dlc/case_7.mp4?v=2"; none when the address has no usable one.
  static std::optional<std::string> ExtensionOf(const std::string& url);

  std::function<void(float)> onChangeProgressValue;
  engine::RoutineHandle corTotallyDownload;
  std::vector<QmDLCInfo> lstContents;
  std::vector<std::string> lstExistsFileNames;
  std::string downloadLang;
  std::string downloadFileFormat = ".mp4";
  std::string strDownloadFaildReason;

 private:
  engine::Routine DownloadAll(std::optional<int> onlyId);
  engine::Routine DownloadOne(QmDLCInfo item);
  void RefreshFromContainer();
  std::string ExistingMarkerChecksum(const QmDLCInfo& item) const;
  static std::string LanguageCodeOf(engine::SystemLanguage language);

  static inline std::filesystem::path downloadPath_;
};
