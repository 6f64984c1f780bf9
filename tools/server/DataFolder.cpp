/*
 * Maps a requested name to a file under one root folder and reads it. Resolve first judges the
 * name as text through RejectReason, then follows it on disk and checks where it really ends; Read
 * adds a size limit and loads the bytes. Failures come back as an empty optional with a short
 * reason, where "rejected" sets refused paths apart from missing ones.
 */
#include "tools/server/DataFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace makerserver {
namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& root, const fs::path& p) {
  // Compares whole path parts, not characters, so /srv/data is not inside /srv/d.
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

}  // namespace

DataFolder::DataFolder(fs::path root) {
  std::error_code ec;
  fs::path canonical = fs::canonical(root, ec);
  // Resolve compares against canonical paths, so the root must be canonical too. A root that
  // cannot be resolved is only made absolute and tidied.
  root_ = ec ? fs::absolute(root, ec).lexically_normal() : canonical;
}

std::optional<std::string> DataFolder::RejectReason(std::string_view relative) {
  if (relative.empty()) return "empty name";
  if (relative.front() == '/') return "absolute path";
  if (relative.find('\0') != std::string_view::npos) return "NUL in name";
  if (relative.find('\\') != std::string_view::npos) return "backslash in name";
  if (relative.find(':') != std::string_view::npos) return "colon in name";
  std::size_t start = 0;
  // The <= lets the loop see the empty part after a trailing slash, so "a/" is refused.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    if (part.empty()) return "empty path part";
    if (part == "..") return "parent folder";
    if (part.front() == '.') return "hidden or relative part \"" + std::string(part) + "\"";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<fs::path> DataFolder::Resolve(std::string_view subfolder, std::string_view relative,
                                            std::string* reason) const {
  auto set = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (auto why = RejectReason(relative)) return set("rejected: " + *why);
  const fs::path candidate = root_ / fs::path(subfolder) / fs::path(relative);
  std::error_code ec;
  // Fails when the path does not exist, which is why the error reads as missing.
  const fs::path real = fs::canonical(candidate, ec);
  if (ec) return set("missing");
  // A symbolic link may point anywhere; only its target counts.
  if (!IsInside(root_, real)) return set("rejected: leads outside the data folder");
  if (!fs::is_regular_file(real, ec)) return set("missing");
  return real;
}

std::optional<std::string> DataFolder::Read(std::string_view subfolder, std::string_view relative,
                                            std::string* reason) const {
  auto path = Resolve(subfolder, relative, reason);
  if (!path) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(*path, ec);
  // Checked before reading, so an oversized file is never loaded.
  if (ec || size > kMaxFileBytes) {
    if (reason) *reason = ec ? "unreadable" : "too large";
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (reason) *reason = "unreadable";
    return std::nullopt;
  }
  return bytes;
}

fs::path DefaultDataDir() {
  return fs::path(PD_MAKER_SERVER_DATA_DIR);
}

}  // namespace makerserver
