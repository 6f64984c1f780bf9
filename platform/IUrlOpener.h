#pragma once
#include <string>

namespace platform {

// Opens a web or store link outside the game.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False, with a log line, for a link it will not open.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
