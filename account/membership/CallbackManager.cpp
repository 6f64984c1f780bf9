/*
 * Pairs text answers from the account plug-in with the callbacks registered for them. Each Add
 * method stores a callback under a fresh identifier, and an answer carrying that identifier takes
 * the callback out and runs it. ZID and GeoIP answers go through Deliver, which logs and drops
 * what it cannot read; boolean and status answers go through Make, which falls back to default
 * data. Each kind has its own map, so an identifier is looked up only among callbacks of its kind.
 */
#include "account/membership/CallbackManager.h"

#include <random>

#include "account/membership/JsonConstant.h"
#include "engine/Log.h"

namespace {

using json = nlohmann::json;

// The entry is erased before the caller runs the callback, so the callback may register others or
// call Clear. An unknown identifier gives an empty function.
template <class Map>
typename Map::mapped_type Take(Map& registry, const std::string& id) {
  auto it = registry.find(id);
  if (it == registry.end()) return {};
  auto callback = std::move(it->second);
  registry.erase(it);
  return callback;
}

// The envelope and the answer inside it, or a log line naming what is wrong. Answers are never
// logged whole: they may carry a token.
template <class Result, class Map>
void Deliver(const char* what, Map& registry, const std::string& text) {
  CallbackPayload payload;
  Result result;
  // Either parse may throw. The function then returns before Take, so the callback stays
  // registered.
  try {
    payload = CallbackPayload::FromJson(text);
    result = Result::FromJson(payload.value);
  } catch (const json::exception& e) {
    engine::Log::Info(std::string("[Error] ") + what + ": the answer cannot be read (" + e.what() +
                      ")");
    return;
  }
  if (!payload.identifier) {
    engine::Log::Info(std::string("[Debug] ") + what + ": an answer without identifier");
    return;
  }
  auto callback = Take(registry, *payload.identifier);
  if (!callback) {
    engine::Log::Info(std::string("[Debug] ") + what + ": nobody waits for " + *payload.identifier);
    return;
  }
  callback(result);
}

// Walks the answer's properties in document order: "identifier" (a string; null keeps the
// default) and "value" (a JSON text whose member `member` is read by `read`).
template <class Data, class Read>
Data Make(const std::string& text, const char* member, Read read) {
  Data data;
  // Even an empty object, "{}", needs two characters.
  if (text.size() < 2) return data;
  // The last argument turns exceptions off; bad text comes back as a discarded value, tested next.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Info("[Error] the plug-in's answer is not a JSON object");
    return data;
  }
  // Both the identifier and the value are needed, so an answer with one member gives default data
  // even if that member is the identifier.
  if (j.size() < 2) return data;
  for (const auto& [key, v] : j.items()) {
    if (key == JsonConstant::JSON_IDENTIFIER) {
      if (v.is_string()) data.Identifier(v.template get<std::string>());
    } else if (key == JsonConstant::JSON_VALUE && v.is_string()) {
      // The value is JSON packed inside a string, so it needs a second parse. If that fails,
      // is_object is false and the default stays.
      const json inner = json::parse(v.template get<std::string>(), nullptr, false);
      if (inner.is_object() && inner.contains(member)) read(data, inner[member]);
    }
  }
  return data;
}

}  // namespace

std::string CallbackManager::NewGuid() {
  static std::mt19937_64 random{std::random_device{}()};
  const uint64_t hi = random(), lo = random();
  unsigned char b[16];
  for (int i = 0; i < 8; ++i) {
    // Highest byte first: i = 0 shifts by 56 and i = 7 by 0.
    b[i] = static_cast<unsigned char>(hi >> (56 - 8 * i));
    b[8 + i] = static_cast<unsigned char>(lo >> (56 - 8 * i));
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // variant 1
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 15];
  }
  return out;
}

namespace {

template <class Map, class Callback>
std::string Register(Map& registry, Callback callback) {
  std::string id;
  // Draws again if the identifier is taken, so a waiting callback is not overwritten.
  do id = CallbackManager::NewGuid();
  while (registry.count(id));
  registry[id] = std::move(callback);
  return id;
}

}  // namespace

std::string CallbackManager::AddAction(::ZIDResultAction callback) {
  return Register(actions, std::move(callback));
}
std::string CallbackManager::AddAction(::ZIDGeoIPAction callback) {
  return Register(actionsGeoIP, std::move(callback));
}
std::string CallbackManager::AddBooleanResultAction(BooleanResultCallback callback) {
  return Register(actionsBooleanResult, std::move(callback));
}
std::string CallbackManager::AddStatusResultAction(StatusResultCallback callback) {
  return Register(actionsStatusResult, std::move(callback));
}

void CallbackManager::ZIDCallback(const std::string& text) {
  Deliver<ZIDCallbackResult>("ZIDCallback", actions, text);
}

void CallbackManager::ZIDGeoIPCallback(const std::string& text) {
  Deliver<ZIDCheckGeoIPCallbackResult>("ZIDGeoIPCallback", actionsGeoIP, text);
}

BooleanResultData CallbackManager::BooleanResultMaker(const std::string& text) {
  return Make<BooleanResultData>(text, JsonConstant::JSON_RESULT,
                                 [](BooleanResultData& d, const json& v) {
                                   // Any other type, such as the text "true", leaves the default
                                   // result in place.
                                   if (v.is_boolean()) d.Result(v.get<bool>());
                                 });
}

StatusResultData CallbackManager::StatusResultMaker(const std::string& text) {
  return Make<StatusResultData>(text, JsonConstant::JSON_STATUS,
                                [](StatusResultData& d, const json& v) {
                                  if (v.is_number_integer())
                                    d.Status(static_cast<RequestType>(v.get<int32_t>()));
                                });
}

void CallbackManager::OnBooleanResultCallback(const std::string& text) {
  if (text.size() < 2) return;
  const BooleanResultData data = BooleanResultMaker(text);
  // Unlike in Deliver, a readable identifier with an unreadable value still runs the callback,
  // with default data. An unknown identifier is dropped without a log line.
  if (auto callback = Take(actionsBooleanResult, data.Identifier())) callback(data);
}

void CallbackManager::OnStatusResultCallback(const std::string& text) {
  if (text.size() < 2) return;
  const StatusResultData data = StatusResultMaker(text);
  if (auto callback = Take(actionsStatusResult, data.Identifier())) callback(data);
}

// Waiting callbacks are dropped without being called, and answers that arrive for them later find
// nobody.
void CallbackManager::Clear() {
  actions.clear();
  actionsGeoIP.clear();
  actionsBooleanResult.clear();
  actionsStatusResult.clear();
}
