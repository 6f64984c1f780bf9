#pragma once
#include <cstdint>
#include <string>

// One downloadable item of the content list.
struct QmDLCInfo {
  int32_t nID = 0;
  uint64_t fileSize = 0;
  std::string contentsLanguage;
  std::string checksum;
  std::string downloadURL;

  bool operator==(const QmDLCInfo&) const = default;
};
