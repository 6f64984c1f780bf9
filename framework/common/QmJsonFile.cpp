/*
 * Loads and stores small JSON files, reporting failures through a status or an error text. Reading
 * goes from ReadText, which checks kind and size before allocating, to ParseObject, which checks
 * nesting before parsing. Writing goes from Dump to WriteBytes, which fills a temporary file and
 * renames it over the target once it is closed. On the failures it handles, WriteBytes tries to
 * remove the temporary file and leaves the target as it was.
 */
#include "framework/common/QmJsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/BoundedJson.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

QmJsonFile::ReadResult QmJsonFile::ReadText(const fs::path& file, std::uintmax_t maxBytes) {
  ReadResult r;
  std::error_code ec;
  auto st = fs::status(file, ec);
  // A status query that fails for another reason, such as a folder that may not be searched, also
  // counts as Missing.
  if (ec || !fs::exists(st)) {
    r.status = Status::Missing;
    return r;
  }
  if (!fs::is_regular_file(st)) {
    r.status = Status::Unreadable;
    r.error = "not a regular file";
    return r;
  }
  auto size = fs::file_size(file, ec);
  if (ec) {
    r.status = Status::Unreadable;
    r.error = ec.message();
    return r;
  }
  if (size > maxBytes) {
    r.status = Status::TooLarge;
    r.error = std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.status = Status::Unreadable;
    r.error = std::strerror(errno);
    return r;
  }
  r.text.resize(static_cast<size_t>(size));
  in.read(r.text.data(), static_cast<std::streamsize>(size));
  // Cut to what was really read, in case the file shrank after its size was taken.
  r.text.resize(static_cast<size_t>(in.gcount()));
  r.status = r.text.empty() ? Status::Empty : Status::Ok;
  return r;
}

QmJsonFile::ReadResult QmJsonFile::ReadObject(const fs::path& file, std::uintmax_t maxBytes) {
  ReadResult r = ReadText(file, maxBytes);
  // A file of zero bytes leaves here as Empty. One holding just spaces goes on to ParseObject and
  // ends as Invalid.
  if (!r.ok()) return r;
  auto parsed = ParseObject(r.text, r.error);
  if (!parsed) {
    r.status = Status::Invalid;
    return r;
  }
  r.value = std::move(*parsed);
  return r;
}

std::optional<nlohmann::ordered_json> QmJsonFile::ParseObject(std::string_view text,
                                                              std::string& error) {
  // The mark is not whitespace, so it has to go before the blank test or a file with nothing else
  // in it would not count as empty.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "empty text";
    return std::nullopt;
  }
  if (!engine::BoundedJson::NestingWithin(text, kMaxDepth)) {
    error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    auto value = nlohmann::ordered_json::parse(text);
    if (!value.is_object()) {
      error = std::string("a JSON ") + value.type_name() + ", not an object";
      return std::nullopt;
    }
    return value;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string QmJsonFile::Dump(const nlohmann::ordered_json& value) {
  // Invalid UTF-8 from a server is replaced rather than making the dump throw.
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// "dir/a.json" gives "dir/.a.json.tmp". Staying in the same folder lets the rename replace the
// target in one step. The name is fixed for a given file, so two writes of the same file must not
// overlap.
fs::path QmJsonFile::TempPathFor(const fs::path& file) {
  std::string name = ".";
  name += file.filename().string();
  name += ".tmp";
  return file.parent_path() / name;
}

bool QmJsonFile::Write(const fs::path& file, const nlohmann::ordered_json& value,
                       std::string& error) {
  return WriteBytes(file, Dump(value), error);
}

bool QmJsonFile::WriteBytes(const fs::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // A bare file name has no parent, and the current folder needs no creating.
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  const fs::path temp = TempPathFor(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  // One write may take part of the data: of 100 bytes it may accept 60, and the next round sends
  // the other 40. An interrupted call is simply repeated.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so it is reported as a full disk. The message is built before
      // the close and the removal, which could change errno.
      error = "cannot write " + temp.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      fs::remove(temp, ec);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Some write errors show up at close, so it is checked before the rename; otherwise an
  // incomplete file could replace a good one.
  if (::close(fd) != 0) {
    error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, file, ec);
  if (ec) {
    // The message is built first because the removal below reuses ec.
    error = "cannot replace " + file.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
