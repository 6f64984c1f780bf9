#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/patcher/QmDLCInfo.h"

// Reads the version file into the patch data, runs the update check (update notice or forced
// update) and fetches the content list it points at.
class QmPatcherDataParsor {
 public:
  static engine::Routine ParsingPathcerDataFromText(std::string versionText);

  // The version file's required keys with their kinds; `why` names what is wrong.
  static bool HasVersionFileShape(const nlohmann::ordered_json& doc, std::string& why);
  static bool HasContentListShape(const nlohmann::ordered_json& doc, std::string& why);
  // The major version of "3.1" or "3,1"; false for text that does not start with a number.
  static bool MajorOfServerVersion(const std::string& version, long long& major);
  // The app's own version read as a decimal number, cut to its integer part ("2.5" -> 2).
  static bool MajorOfAppVersion(const std::string& version, long long& major);
  static std::vector<QmDLCInfo> CreateCdnDataList(const std::string& text);

 private:
  static engine::Routine ParsingAppInfo();
  static engine::Routine ParsingCDNList();
  static void RunForcedUpdate();
};
