#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One usage-log event.
struct QmEventLog {
  std::string name;
  std::string time;                            // "yyyy-MM-dd HH:mm:ss", local
  std::optional<nlohmann::ordered_json> data;  // an object, or none

  // Stamped with the current local time.
  static QmEventLog Make(std::string name, std::optional<nlohmann::ordered_json> data);

  // The stored form {"name", "time", "data": object or null}.
  nlohmann::ordered_json ToRecord() const;
  // None, with the reason, for a record of the wrong shape.
  static std::optional<QmEventLog> FromRecord(const nlohmann::ordered_json& record,
                                              std::string& why);
  // The form inside a request body: "event", "time", then the data's keys.
  nlohmann::ordered_json ToLogEntry() const;
};
