/*
 * Turns the plug-in's JSON text into result objects in two steps. CallbackPayload::FromJson opens
 * the envelope, whose value is itself JSON text for one of the other two parsers. Malformed text
 * throws, while absent or mistyped fields fall back to defaults.
 */
#include "account/membership/MembershipResults.h"

namespace {

using json = nlohmann::json;

// The platform's JSON-to-object reading: a key that is missing or of another type keeps the
// field's default.
template <class T>
void Read(const json& j, const char* key, T& out) {
  // Must come before the lookup, because reading a missing key from a const json object is
  // undefined.
  if (!j.is_object() || !j.contains(key)) return;
  const json& v = j[key];
  if constexpr (std::is_same_v<T, bool>) {
    // No conversion is tried: a success flag sent as the number 1 or the text "true" stays false.
    if (v.is_boolean()) out = v.get<bool>();
  } else {
    if (v.is_string()) out = v.get<std::string>();
  }
}

}  // namespace

ZIDCallbackResult ZIDCallbackResult::FromJson(const std::string& valueText) {
  const json j = json::parse(valueText);
  ZIDCallbackResult r;
  Read(j, "success", r.success);
  Read(j, "accessToken", r.accessToken);
  Read(j, "responseText", r.responseText);
  Read(j, "error", r.error);
  return r;
}

ZIDCheckGeoIPCallbackResult ZIDCheckGeoIPCallbackResult::FromJson(const std::string& valueText) {
  const json j = json::parse(valueText);
  ZIDCheckGeoIPCallbackResult r;
  Read(j, "available", r.available);
  Read(j, "countryCode", r.countryCode);
  Read(j, "error", r.error);
  return r;
}

CallbackPayload CallbackPayload::FromJson(const std::string& text) {
  const json j = json::parse(text);
  CallbackPayload p;
  // An absent or non-text identifier stays nullopt, which keeps it distinct from an empty one.
  if (j.is_object() && j.contains("identifier") && j["identifier"].is_string())
    p.identifier = j["identifier"].get<std::string>();
  // A value sent as a nested object instead of text leaves this empty, and parsing empty text
  // later would throw.
  Read(j, "value", p.value);
  return p;
}
