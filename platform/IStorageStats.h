#pragma once
#include <cstdint>

namespace platform {

// Free space of the data directory (Environment.getDataDirectory() and StatFs on Android).
class IStorageStats {
 public:
  virtual ~IStorageStats() = default;
  // Block size times available blocks; 0 when the file system cannot be asked.
  virtual uint64_t DataDirectoryFreeBytes() = 0;
};

}  // namespace platform
