/*
 * Reads the settings record by letting the struct's own field list drive a Reader. FromJsonText
 * parses the text, passes the Reader through Fields, which calls the overload matching each
 * member's type, and then asks it for leftover keys. Problems with single fields are collected
 * while reading goes on, so the result can be true with errors present.
 */
#include "framework/bootstrap/QmProjectAppSettings.h"

#include <nlohmann/json.hpp>
#include <set>

namespace {

class Reader {
 public:
  Reader(const nlohmann::json& j, std::vector<std::string>& errors) : j_(j), errors_(errors) {}

  void operator()(const char* key, bool& field) {
    if (const auto* v = Take(key)) {
      if (v->is_boolean())
        field = v->get<bool>();
      else
        Bad(key, "true or false");
    }
  }
  void operator()(const char* key, std::string& field) {
    if (const auto* v = Take(key)) {
      if (v->is_string())
        field = v->get<std::string>();
      else
        Bad(key, "a string");
    }
  }
  void operator()(const char* key, AndroidPlatform& field) {
    if (const auto* v = Take(key)) {
      // The store may be given by name or by its enum number, so "Amazon" and 1 mean the same.
      if (*v == "Google" || *v == 0)
        field = AndroidPlatform::Google;
      else if (*v == "Amazon" || *v == 1)
        field = AndroidPlatform::Amazon;
      else
        Bad(key, "\"Google\" or \"Amazon\"");
    }
  }

  void ReportUnknown() {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!seen_.count(it.key())) errors_.push_back("unknown field \"" + it.key() + "\"");
  }

 private:
  const nlohmann::json* Take(const char* key) {
    // Noted even when the key is absent or its value is wrong, so ReportUnknown names just the
    // keys no field asked for.
    seen_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  void Bad(const char* key, const char* expected) {
    errors_.push_back(std::string("\"") + key + "\" must be " + expected + ", not " +
                      j_.at(key).dump());
  }

  const nlohmann::json& j_;
  std::vector<std::string>& errors_;
  std::set<std::string> seen_;
};

}  // namespace

bool QmProjectAppSettings::FromJsonText(const std::string& text, QmProjectAppSettings& out,
                                        std::vector<std::string>& errors) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    errors.push_back("not JSON");
    return false;
  }
  if (!j.is_object()) {
    errors.push_back("not a JSON object");
    return false;
  }
  Reader r(j, errors);
  out.Fields(r);
  // Must follow Fields: before it no key has been seen, and the whole record would be reported as
  // unknown.
  r.ReportUnknown();
  return true;
}
