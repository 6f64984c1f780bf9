#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace makerserver {

// Read-only access to the files the stand-in serves. Every name comes from a request, so a name
// is only accepted when it stays inside the folder: no "..", no absolute or empty parts, no
// hidden files, and no symbolic link that leads out of it.
class DataFolder {
 public:
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // Why `relative` (below `subfolder`) is refused, or none when it is acceptable.
  static std::optional<std::string> RejectReason(std::string_view relative);

  // The file `subfolder`/`relative`, when it is acceptable and a regular file inside the folder.
  // `reason` (optional) says why not: "rejected: ..." for a refused name, "missing" otherwise.
  std::optional<std::filesystem::path> Resolve(std::string_view subfolder,
                                               std::string_view relative,
                                               std::string* reason = nullptr) const;

  // The bytes of that file, none when it cannot be resolved or read or is too large.
  std::optional<std::string> Read(std::string_view subfolder, std::string_view relative,
                                  std::string* reason = nullptr) const;

 private:
  std::filesystem::path root_;  // canonical when the folder exists
};

// The data folder of the source tree, used when none is given.
std::filesystem::path DefaultDataDir();

}  // namespace makerserver
