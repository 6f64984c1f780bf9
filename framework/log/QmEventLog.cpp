/*
 * Holds one log event and converts it between two JSON forms: a record with the data nested, which
 * can be stored and read back, and a flat entry for sending, which is not read back.
 */
#include "framework/log/QmEventLog.h"

#include "framework/common/QmLocalTime.h"

QmEventLog QmEventLog::Make(std::string name, std::optional<nlohmann::ordered_json> data) {
  return QmEventLog{std::move(name), QmLocalTime::NowLogText(), std::move(data)};
}

nlohmann::ordered_json QmEventLog::ToRecord() const {
  nlohmann::ordered_json r = nlohmann::ordered_json::object();
  r["name"] = name;
  r["time"] = time;
  r["data"] = data ? *data : nlohmann::ordered_json(nullptr);
  return r;
}

// Sets why only when it returns none. Missing and null data both give an event without data, so
// what ToRecord writes reads back the same.
std::optional<QmEventLog> QmEventLog::FromRecord(const nlohmann::ordered_json& record,
                                                 std::string& why) {
  if (!record.is_object()) {
    why = "a record is not an object";
    return std::nullopt;
  }
  auto name = record.find("name");
  auto time = record.find("time");
  if (name == record.end() || !name->is_string() || name->get<std::string>().empty()) {
    why = "a record has no name";
    return std::nullopt;
  }
  if (time == record.end() || !time->is_string()) {
    why = "record '" + name->get<std::string>() + "' has no time";
    return std::nullopt;
  }
  QmEventLog e{name->get<std::string>(), time->get<std::string>(), std::nullopt};
  if (auto data = record.find("data"); data != record.end() && !data->is_null()) {
    if (!data->is_object()) {
      why = "record '" + e.name + "' has data that is not an object";
      return std::nullopt;
    }
    e.data = *data;
  }
  return e;
}

nlohmann::ordered_json QmEventLog::ToLogEntry() const {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry["event"] = name;
  entry["time"] = time;
  if (data)
    for (auto& [key, value] : data->items())
      if (key != "event" && key != "time") entry[key] = value;
  return entry;
}
