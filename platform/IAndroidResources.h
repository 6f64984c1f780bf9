#pragma once
#include <string>

namespace platform {

// The platform's resources looked up by name (Resources.getIdentifier and friends).
class IAndroidResources {
 public:
  virtual ~IAndroidResources() = default;
  // 0 when there is no such resource.
  virtual int GetIdentifier(const std::string& name, const std::string& type,
                            const std::string& package) = 0;
  // Both throw std::out_of_range for an identifier that names nothing of that type.
  virtual bool GetBoolean(int id) = 0;
  virtual int GetDimensionPixelSize(int id) = 0;
};

}  // namespace platform
