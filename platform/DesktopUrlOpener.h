#pragma once
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "platform/IUrlOpener.h"

namespace platform {

// Opens web pages and store pages in the desktop's browser with xdg-open, started directly
// (never through a shell). Anything but http, https and market links is refused. In headless
// and test runs it only records what it would have opened.
class DesktopUrlOpener : public IUrlOpener, public engine::EngineSystem {
 public:
  enum class Mode { Launch, RecordOnly };

  explicit DesktopUrlOpener(Mode mode) : mode_(mode) {}
  ~DesktopUrlOpener() override;

  bool Open(const std::string& url) override;

  // Whether `url` is a link this opener opens; `why` says why not.
  static bool IsOpenable(std::string_view url, std::string& why);

  Mode mode() const { return mode_; }
  // Every link opened (or, recording only, that would have been), oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

  // Collects browser launchers that have finished, without waiting for any.
  void EndFrame() override;

 private:
  bool Launch(const std::string& url);

  Mode mode_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
};

}  // namespace platform
