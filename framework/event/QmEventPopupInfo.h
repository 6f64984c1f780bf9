#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One promotional event of the version file, read and checked once. A required key that is
// missing or a value of the wrong kind throws ParseError naming the key.
class QmEventPopupInfo {
 public:
  struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // x, y, width, height in picture pixels from its top-left corner, y growing downwards.
  using PixelRect = std::array<int, 4>;

  explicit QmEventPopupInfo(const nlohmann::ordered_json& event);

  std::string eventId;
  std::optional<std::string> startDate, endDate;
  std::optional<std::vector<std::string>> language;
  std::string exposeType;  // "times", "until_ok", "period"; empty without a rule
  int exposeValue = 0;
  std::string url;
  std::string dialogType;  // "alert", "image"; anything else shows nothing
  nlohmann::ordered_json dialog;
  std::optional<nlohmann::ordered_json> condition;

  // The image dialog's picture and touch areas.
  std::string imageUrl;
  PixelRect okRect{}, closeRect{};

  bool HasCondition(const char* key) const { return condition && condition->contains(key); }
  // A string of the condition; empty when absent.
  std::string ConditionText(const char* key) const;
  std::vector<std::string> ConditionList(const char* key) const;
};
