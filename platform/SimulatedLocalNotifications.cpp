/*
 * Keeps the scheduled notifications in a JSON file in the data folder. Schedule and Cancel each
 * read the whole list, change it and write it back, and Scheduled reads it anew, so the file is
 * the only copy and outlives the object. Registered channels, by contrast, stay in memory.
 */
#include "platform/SimulatedLocalNotifications.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

nlohmann::ordered_json ToJson(const LocalNotification& n) {
  return {{"id", n.id},          {"fire", n.fire},           {"title", n.title},
          {"text", n.text},      {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
          {"channel", n.channel}};
}

// The id and the fire time are required and at() throws without them; the other fields fall back
// to empty text. Read catches the exception for the whole list, not for a single entry.
LocalNotification FromJson(const nlohmann::json& j) {
  LocalNotification n;
  n.id = j.at("id").get<int>();
  n.fire = j.at("fire").get<std::string>();
  n.title = j.value("title", "");
  n.text = j.value("text", "");
  n.smallIcon = j.value("smallIcon", "");
  n.largeIcon = j.value("largeIcon", "");
  n.channel = j.value("channel", "");
  return n;
}

}  // namespace

SimulatedLocalNotifications::SimulatedLocalNotifications(std::string dataDir)
    : dataDir_(std::move(dataDir)) {}

std::string SimulatedLocalNotifications::FilePath() const {
  // Resolved on each call, so the application's path is not needed when the object is constructed.
  const std::string dir = dataDir_.empty() ? engine::Application::persistentDataPath() : dataDir_;
  return (fs::path(dir) / kFileName).string();
}

void SimulatedLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
}

std::map<int, LocalNotification> SimulatedLocalNotifications::Read() const {
  std::map<int, LocalNotification> all;
  const std::string file = FilePath();
  std::error_code ec;
  // No file simply means nothing has been scheduled yet, so this is not logged as an error.
  if (!fs::exists(file, ec)) return all;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto j = nlohmann::json::parse(text.str());
    for (const auto& item : j.at("notifications")) {
      LocalNotification n = FromJson(item);
      // If an id occurs twice in the file, the later entry wins.
      all[n.id] = n;
    }
  } catch (const std::exception& e) {
    // A damaged file must not stop the app; what it held is gone either way.
    engine::Log::Error("[Push] scheduled notifications unreadable, starting empty: " +
                       std::string(e.what()));
    // Entries read before the failure are dropped too, so the result is the whole list or none of
    // it.
    all.clear();
  }
  return all;
}

void SimulatedLocalNotifications::Write(const std::map<int, LocalNotification>& all) const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, n] : all) list.push_back(ToJson(n));
  const nlohmann::ordered_json doc{{"notifications", list}};
  const fs::path file = FilePath();
  // Appended, not concatenated: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + name.
  std::string tempName = ".";
  tempName += file.filename().string();
  tempName += ".tmp";
  // The temporary file sits beside the real one because a rename can replace a file in one step
  // only within the same file system.
  const fs::path temp = file.parent_path() / tempName;
  std::error_code ec;
  // The result is not checked here: if the folder is missing, opening the file below fails and the
  // flush check reports it.
  fs::create_directories(file.parent_path(), ec);
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The replace handler swaps invalid UTF-8 in a title or text for the replacement character;
    // the default handler would throw.
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out.flush()) {
      engine::Log::Error("[Push] cannot write " + temp.string());
      return;
    }
  }
  // Replaced in one step, so a crash leaves the old list or the new one, never half of one.
  fs::rename(temp, file, ec);
  if (ec) engine::Log::Error("[Push] cannot replace " + file.string() + ": " + ec.message());
}

int SimulatedLocalNotifications::Schedule(const LocalNotification& n) {
  auto all = Read();
  LocalNotification stored = n;
  // An id of 0 or less asks for a new one, one above the highest in use: with 3 and 7 stored it
  // becomes 8, and in an empty list 1. A positive id is kept and overwrites the notification that
  // has it.
  if (stored.id <= 0) stored.id = all.empty() ? 1 : all.rbegin()->first + 1;
  all[stored.id] = stored;
  Write(all);
  engine::Trace::Emit("notification",
                      {{"id", stored.id}, {"fire", stored.fire}, {"text", stored.text}});
  // Callers that left the id open need this value to cancel later.
  return stored.id;
}

void SimulatedLocalNotifications::Cancel(int id) {
  auto all = Read();
  // An unknown id leaves the file untouched.
  if (all.erase(id)) Write(all);
}

std::vector<LocalNotification> SimulatedLocalNotifications::Scheduled() const {
  std::vector<LocalNotification> out;
  // The map yields them by ascending id, not by fire time.
  for (auto& [id, n] : Read()) out.push_back(n);
  return out;
}

}  // namespace platform
