#pragma once
#include <string>

namespace platform {

// The OS build (android.os.Build$VERSION on Android).
class IBuildVersion {
 public:
  virtual ~IBuildVersion() = default;
  virtual std::string Release() = 0;  // "14"
  virtual int SdkInt() = 0;           // 34
};

}  // namespace platform
