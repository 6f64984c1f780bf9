#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/patcher/QmDLCInfo.h"

// What the patch step found, for the rest of the run.
class QmPatchDataContainer {
 public:
  static inline std::optional<nlohmann::ordered_json> joAppInfo;
  static inline std::optional<nlohmann::ordered_json> joCdnListData;
  static inline std::optional<nlohmann::ordered_json> joEventListData;
  static inline std::optional<std::vector<QmDLCInfo>> lstDLCInfo;
  static inline std::string strAppNotice;
  static inline int nAppVersion = 1;

  static bool isValidPatchData() { return joAppInfo && joCdnListData && joEventListData; }
  // Back to the state of a fresh start.
  static void Clear();
};
