#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/BoundedJson.h"
#include "engine/Reflect.h"

// The one way the framework reads and writes its local JSON files: reads are bounded in size
// and nesting, writes are indented UTF-8 without a byte-order mark and replace the file
// atomically (a temporary file beside it, then a rename), so a crash or a full disk never
// leaves half a file behind.
class QmJsonFile {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = engine::BoundedJson::kMaxFileBytes;
  static constexpr int kMaxDepth = engine::BoundedJson::kMaxDepth;

  enum class Status { Ok, Missing, Empty, TooLarge, Unreadable, Invalid };
  struct ReadResult {
    Status status = Status::Missing;
    std::string text;
    nlohmann::ordered_json value;  // the parsed object when status is Ok (ReadObject only)
    std::string error;
    bool ok() const { return status == Status::Ok; }
  };

  // The whole file as text.
  static ReadResult ReadText(const std::filesystem::path& file,
                             std::uintmax_t maxBytes = kMaxFileBytes);
  // The file parsed as a JSON object; anything else is Invalid with the reason in `error`.
  static ReadResult ReadObject(const std::filesystem::path& file,
                               std::uintmax_t maxBytes = kMaxFileBytes);

  // Parses a JSON object, tolerating a leading byte-order mark; none with `error` set otherwise.
  static std::optional<nlohmann::ordered_json> ParseObject(std::string_view text,
                                                           std::string& error);
  static std::string Dump(const nlohmann::ordered_json& value);

  static bool Write(const std::filesystem::path& file, const nlohmann::ordered_json& value,
                    std::string& error);
  // Raw bytes, replaced atomically like Write.
  static bool WriteBytes(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error);
  // The temporary name used while `file` is being written: hidden, in the same folder.
  static std::filesystem::path TempPathFor(const std::filesystem::path& file);

  static const char* ToString(Status s);
};

// As the framework's log lines say it ("too large").
template <>
struct engine::EnumMembers<QmJsonFile::Status> {
  using S = QmJsonFile::Status;
  static constexpr std::array<std::pair<S, std::string_view>, 6> members{{
      {S::Ok, "ok"},
      {S::Missing, "missing"},
      {S::Empty, "empty"},
      {S::TooLarge, "too large"},
      {S::Unreadable, "unreadable"},
      {S::Invalid, "invalid"},
  }};
};

inline const char* QmJsonFile::ToString(Status s) {
  return engine::EnumNameOr(s, "?");
}
