/*
 * Holds the overrides and faults that shape the server's answers, and turns them to and from JSON.
 * Changes arrive either as a JSON document, checked on a copy of the state and then swapped in, or
 * through single setters. Request handling reads them back by taking a fault for a route, asking
 * about a country, or having overrides written into a loaded document. One non-recursive mutex
 * guards the state, so the public methods lock it and must not call each other while holding it.
 */
#include "tools/server/ServerScenario.h"

#include <stdexcept>

namespace makerserver {
namespace {

using ojson = nlohmann::ordered_json;

constexpr int kMaxDelayMs = 120000;
constexpr std::string_view kAnyRoute = "*";

[[noreturn]] void Fail(const std::string& what) {
  throw std::invalid_argument(what);
}

int IntegerOf(const ojson& v, const std::string& key, int min, int max) {
  if (!v.is_number_integer()) Fail("\"" + key + "\" must be an integer");
  // Read as long long so that 3000000000 fails the range check instead of being narrowed first;
  // the cast to int comes only after the check. A number such as 1.0 is already refused as a
  // non-integer.
  const auto n = v.get<long long>();
  if (n < min || n > max) {
    Fail("\"" + key + "\" must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return static_cast<int>(n);
}

bool BoolOf(const ojson& v, const std::string& key) {
  if (!v.is_boolean()) Fail("\"" + key + "\" must be true or false");
  return v.get<bool>();
}

std::string StringOf(const ojson& v, const std::string& key) {
  if (!v.is_string()) Fail("\"" + key + "\" must be a string");
  return v.get<std::string>();
}

std::string Upper(std::string s) {
  // Changes ASCII letters only, so the result does not depend on the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string_view RouteName(Route route) {
  switch (route) {
    case Route::Version:
      return "version";
    case Route::List:
      return "list";
    case Route::EventImage:
      return "event_image";
    case Route::Dlc:
      return "dlc";
    case Route::Log:
      return "log";
    case Route::Subscribe:
      return "subscribe";
    case Route::Account:
      return "account";
  }
  return "unknown";
}

// Searches through RouteName, which keeps both directions in step. A new Route must be added to
// kAllRoutes as well as to the switch, or its name will not parse. "*" is not a route and gives
// nullopt.
std::optional<Route> ParseRoute(std::string_view name) {
  for (Route r : kAllRoutes) {
    if (RouteName(r) == name) return r;
  }
  return std::nullopt;
}

Fault Fault::FromJson(const ojson& j) {
  if (!j.is_object()) Fail("a fault must be a JSON object");
  // Keys that are absent keep their defaults, so {} is accepted as a fault that changes nothing.
  Fault f;
  for (const auto& [key, v] : j.items()) {
    if (key == "status") {
      f.status = IntegerOf(v, key, 200, 599);
    } else if (key == "delay_ms") {
      f.delayMs = IntegerOf(v, key, 0, kMaxDelayMs);
    } else if (key == "truncate") {
      // true selects kHalf and false leaves the field unset, while a number is a byte count. 0 is
      // therefore different from false: it asks for an empty body.
      if (v.is_boolean()) {
        if (v.get<bool>()) f.truncate = kHalf;
      } else {
        f.truncate = static_cast<std::size_t>(IntegerOf(v, key, 0, 1 << 30));
      }
    } else if (key == "drop") {
      f.drop = BoolOf(v, key);
    } else if (key == "malformed") {
      f.malformed = BoolOf(v, key);
    } else if (key == "count") {
      // The minimum is 1 because a stored 0 already means the fault has no limit.
      f.count = IntegerOf(v, key, 1, 1000000);
    } else {
      Fail("unknown fault key \"" + key + "\"");
    }
  }
  return f;
}

nlohmann::json Fault::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  if (status) j["status"] = *status;
  if (delayMs > 0) j["delay_ms"] = delayMs;
  if (truncate) {
    // kHalf is the largest size_t, which FromJson would refuse as a number, so it is written as
    // true, the form FromJson turns back into kHalf.
    if (*truncate == kHalf) {
      j["truncate"] = true;
    } else {
      j["truncate"] = *truncate;
    }
  }
  if (drop) j["drop"] = true;
  if (malformed) j["malformed"] = true;
  if (count > 0) j["count"] = count;
  return j;
}

// Edits s key by key and can throw halfway, leaving it partly changed, so callers must pass a copy
// they can discard.
void ServerScenario::ApplyTo(State& s, const ojson& changes) {
  if (!changes.is_object()) Fail("a scenario must be a JSON object");
  // Handled before the loop because ordered_json iterates in document order: with {"version":
  // "3.0", "reset": true}, resetting inside the loop would wipe the version just set.
  if (changes.contains("reset")) {
    if (BoolOf(changes.at("reset"), "reset")) s = State{};
  }
  for (const auto& [key, v] : changes.items()) {
    if (key == "reset") continue;
    if (key == "version") {
      s.version = v.is_null() ? std::nullopt : std::optional(StringOf(v, key));
    } else if (key == "force_update") {
      if (v.is_null()) {
        s.forceUpdate.reset();
      } else if (v.is_boolean()) {
        s.forceUpdate = v.get<bool>() ? 1 : 0;
      } else {
        s.forceUpdate = IntegerOf(v, key, -1000000, 1000000);
      }
    } else if (key == "notice") {
      s.notice = v.is_null() ? std::nullopt : std::optional(StringOf(v, key));
    } else if (key == "events" || key == "album_list") {
      // Only the outer type is checked; the elements are stored as given.
      if (!v.is_null() && !v.is_array()) Fail("\"" + key + "\" must be an array");
      auto& slot = key == "events" ? s.events : s.albumList;
      slot = v.is_null() ? std::nullopt : std::optional(v);
    } else if (key == "account_countries") {
      // null and [] differ: null removes the restriction, while an empty list offers the account
      // service nowhere.
      if (v.is_null()) {
        s.accountCountries.reset();
        continue;
      }
      if (!v.is_array()) Fail("\"account_countries\" must be an array of country codes");
      std::vector<std::string> codes;
      for (const auto& c : v) codes.push_back(Upper(StringOf(c, key)));
      s.accountCountries = std::move(codes);
    } else if (key == "faults") {
      if (!v.is_object()) Fail("\"faults\" must be an object of route name to fault");
      // Merges route by route: routes not named here keep their faults, and a named one is
      // replaced whole, including its remaining count.
      for (const auto& [route, fault] : v.items()) {
        if (route != kAnyRoute && !ParseRoute(route)) {
          Fail("unknown route \"" + route +
               "\" (version, list, event_image, dlc, log, subscribe, account or *)");
        }
        if (fault.is_null()) {
          s.faults.erase(route);
        } else {
          try {
            s.faults[route] = Fault::FromJson(fault);
          } catch (const std::invalid_argument& e) {
            // Adds the route to the message, as in: fault of "dlc": "drop" must be true or false.
            Fail("fault of \"" + route + "\": " + e.what());
          }
        }
      }
    } else {
      Fail("unknown scenario key \"" + key + "\"");
    }
  }
}

void ServerScenario::Apply(const ojson& changes) {
  std::lock_guard lock(mutex_);
  // The lock spans both the copy and the swap, so a setter running in between cannot be
  // overwritten. If a later key is unknown, the exception leaves state_ untouched, even though
  // earlier keys were valid.
  State next = state_;  // all or nothing
  ApplyTo(next, changes);
  state_ = std::move(next);
}

void ServerScenario::Reset() {
  std::lock_guard lock(mutex_);
  state_ = State{};
}

nlohmann::json ServerScenario::ToJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::json j = nlohmann::json::object();
  if (state_.version) j["version"] = *state_.version;
  if (state_.forceUpdate) j["force_update"] = *state_.forceUpdate;
  if (state_.notice) j["notice"] = *state_.notice;
  if (state_.events) j["events"] = *state_.events;
  if (state_.albumList) j["album_list"] = *state_.albumList;
  if (state_.accountCountries) j["account_countries"] = *state_.accountCountries;
  // Present even when there are no faults, unlike the overrides, which appear only when set.
  // Limited faults show the count still left.
  j["faults"] = nlohmann::json::object();
  for (const auto& [route, fault] : state_.faults) j["faults"][route] = fault.ToJson();
  return j;
}

void ServerScenario::SetVersion(std::optional<std::string> version) {
  std::lock_guard lock(mutex_);
  state_.version = std::move(version);
}

void ServerScenario::SetForceUpdate(std::optional<int> forceUpdate) {
  std::lock_guard lock(mutex_);
  state_.forceUpdate = forceUpdate;
}

void ServerScenario::SetNotice(std::optional<std::string> notice) {
  std::lock_guard lock(mutex_);
  state_.notice = std::move(notice);
}

void ServerScenario::SetEvents(std::optional<ojson> events) {
  // nullopt passes the check and clears the override.
  if (events && !events->is_array()) Fail("\"events\" must be an array");
  std::lock_guard lock(mutex_);
  state_.events = std::move(events);
}

void ServerScenario::SetAlbumList(std::optional<ojson> albumList) {
  if (albumList && !albumList->is_array()) Fail("\"album_list\" must be an array");
  std::lock_guard lock(mutex_);
  state_.albumList = std::move(albumList);
}

bool ServerScenario::AccountOffered(std::string_view country) const {
  std::lock_guard lock(mutex_);
  if (!state_.accountCountries) return true;
  // Stored codes went through Upper in ApplyTo, so only the argument needs converting.
  const std::string code = Upper(std::string(country));
  for (const auto& c : *state_.accountCountries)
    if (c == code) return true;
  return false;
}

void ServerScenario::SetFault(std::optional<Route> route, std::optional<Fault> fault) {
  const std::string key = route ? std::string(RouteName(*route)) : std::string(kAnyRoute);
  std::lock_guard lock(mutex_);
  if (fault) {
    state_.faults[key] = *fault;
  } else {
    state_.faults.erase(key);
  }
}

// A route's own fault hides "*" until it is erased, after which "*" applies again. The count of
// "*" is shared by the routes that fall back to it, not kept per route.
std::optional<Fault> ServerScenario::TakeFault(Route route) {
  std::lock_guard lock(mutex_);
  auto it = state_.faults.find(std::string(RouteName(route)));
  if (it == state_.faults.end()) it = state_.faults.find(std::string(kAnyRoute));
  if (it == state_.faults.end()) return std::nullopt;
  // Copied before the countdown, since the entry may be erased. With count 2, the first call
  // returns 2 and stores 1, the second returns 1 and erases the entry. A count of 0 is never
  // decremented, so that fault stays.
  Fault f = it->second;
  if (it->second.count > 0 && --it->second.count == 0) state_.faults.erase(it);
  return f;
}

void ServerScenario::ApplyToVersionFile(ojson& doc) const {
  std::lock_guard lock(mutex_);
  if (!doc.is_object()) return;
  // Without this test, a document lacking "app_info" would gain an empty one even when nothing is
  // overridden.
  if (state_.version || state_.forceUpdate || state_.notice) {
    // Indexing a missing key inserts null, which is not an object, so missing and wrongly typed
    // values are both replaced here.
    if (!doc["app_info"].is_object()) doc["app_info"] = ojson::object();
    auto& info = doc["app_info"];
    if (state_.version) info["version"] = *state_.version;
    if (state_.forceUpdate) info["force_update"] = *state_.forceUpdate;
    if (state_.notice) info["notice"] = *state_.notice;
  }
  if (state_.events) doc["event"] = *state_.events;
}

void ServerScenario::ApplyToContentList(ojson& doc) const {
  std::lock_guard lock(mutex_);
  // Returns before "data" is touched, so without an override the document stays as it was.
  if (!doc.is_object() || !state_.albumList) return;
  if (!doc["data"].is_object()) doc["data"] = ojson::object();
  doc["data"]["album_list"] = *state_.albumList;
}

}  // namespace makerserver
