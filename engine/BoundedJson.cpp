/*
 * Loads a JSON object in stages, from file kind and size through reading and bracket depth to the
 * parse; the first stage to fail fills `error` and ends the load.
 */
#include "engine/BoundedJson.h"

#include <fstream>
#include <system_error>

namespace engine {

// Counts open brackets outside string literals. With maxDepth 2, "[[1]]" passes and "[[[" fails at
// the third bracket. Mismatched pairs are left for the parser to reject.
bool BoundedJson::NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so \" doesn't end the string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::json> BoundedJson::ReadObject(const std::filesystem::path& file,
                                                      std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a regular file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? ec.message() : std::to_string(size) + " bytes is too large";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read";
    return std::nullopt;
  }
  if (!NestingWithin(text)) {
    error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // With exceptions off, bad text gives a discarded value, which isn't an object either, so one
  // check catches both cases.
  auto value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_object()) {
    error = value.is_discarded() ? "not JSON" : "not a JSON object";
    return std::nullopt;
  }
  return value;
}

}  // namespace engine
