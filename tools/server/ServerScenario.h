#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace makerserver {

// The kinds of request the stand-in answers; faults are set per kind.
enum class Route { Version, List, EventImage, Dlc, Log, Subscribe, Account };

inline constexpr std::array<Route, 7> kAllRoutes = {Route::Version, Route::List, Route::EventImage,
                                                    Route::Dlc,     Route::Log,  Route::Subscribe,
                                                    Route::Account};

// "version", "list", "event_image", "dlc", "log", "subscribe", "account".
std::string_view RouteName(Route route);
std::optional<Route> ParseRoute(std::string_view name);

// How one route misbehaves. Applied in this order: delay, then either a dropped connection or
// the status / malformed / truncated body.
struct Fault {
  std::optional<int> status;  // answer with this HTTP status instead of 200
  int delayMs = 0;            // wait this long before answering
  // Keep only this many bytes of the body (the Content-Length matches the cut body).
  // kHalf keeps the first half.
  std::optional<std::size_t> truncate;
  bool drop = false;       // announce the whole body, send half of it, close the connection
  bool malformed = false;  // replace the body by text that is neither JSON nor an image
  int count = 0;           // > 0: applies to that many more requests, then goes away

  static constexpr std::size_t kHalf = static_cast<std::size_t>(-1);

  // Throws std::invalid_argument naming the offending key.
  static Fault FromJson(const nlohmann::ordered_json& j);
  nlohmann::json ToJson() const;
  bool operator==(const Fault&) const = default;
};

// What the stand-in currently tells the game, and how it misbehaves. Thread-safe.
//
// JSON form (every key optional; a present key replaces, null clears it):
//   {"reset": true,             clear everything first
//    "version": "3.0",          "app_info"."version" of the version file
//    "force_update": 1,         "app_info"."force_update" (integer or bool)
//    "notice": "text",          "app_info"."notice"
//    "events": [...],           the version file's "event" array
//    "album_list": [...],       the content list's "data"."album_list"
//    "account_countries": ["KR", "US"],  where the account service is offered (null: everywhere)
//    "faults": {"version": {"status": 500}, "log": null, "*": {...}}}
// "*" applies to every route that has no fault of its own.
//
// Documents keep their key order (ordered_json), so a served file reads like its data file.
class ServerScenario {
 public:
  // Validates everything before changing anything; throws std::invalid_argument.
  void Apply(const nlohmann::ordered_json& changes);
  void Reset();
  nlohmann::json ToJson() const;

  void SetVersion(std::optional<std::string> version);
  void SetForceUpdate(std::optional<int> forceUpdate);
  void SetNotice(std::optional<std::string> notice);
  void SetEvents(std::optional<nlohmann::ordered_json> events);
  void SetAlbumList(std::optional<nlohmann::ordered_json> albumList);
  // Whether the account service is offered in a country (ISO code, any case).
  bool AccountOffered(std::string_view country) const;
  // route none: the "*" fault for every route without one of its own.
  void SetFault(std::optional<Route> route, std::optional<Fault> fault);

  // The fault for the next request of this route, counting it down when it is limited.
  std::optional<Fault> TakeFault(Route route);

  // Writes the overrides into a version file / content list document.
  void ApplyToVersionFile(nlohmann::ordered_json& doc) const;
  void ApplyToContentList(nlohmann::ordered_json& doc) const;

 private:
  struct State {
    std::optional<std::string> version;
    std::optional<int> forceUpdate;
    std::optional<std::string> notice;
    std::optional<nlohmann::ordered_json> events;
    std::optional<nlohmann::ordered_json> albumList;
    std::optional<std::vector<std::string>> accountCountries;  // upper case
    std::map<std::string, Fault> faults;                       // by route name, "*" for every route
  };
  static void ApplyTo(State& state, const nlohmann::ordered_json& changes);

  mutable std::mutex mutex_;
  State state_;
};

}  // namespace makerserver
