/*
 * Builds and changes the simulated device's description. FromHost, FromFile and FromJsonText hand
 * their input to Apply, which reads JSON keys into a copy of the profile, brings dependent fields
 * into step, checks the whole result and then replaces the profile. Which keys are present, not
 * their values, tells Apply and NormaliseLocale what the caller set and what has to be derived.
 */
#include "platform/DeviceProfile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/FieldReader.h"

namespace platform {
namespace {

bool AllOf(std::string_view s, int (*pred)(int)) {
  return std::all_of(s.begin(), s.end(),
                     [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

std::string Cased(std::string_view s, int (*to)(int)) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(to(static_cast<unsigned char>(c)));
  return out;
}

// A region as Locale.getCountry() gives it: empty, two letters or three digits.
bool ValidCountry(std::string_view c) {
  // Digits cover area codes such as 419, and an empty country belongs to a locale that is a bare
  // language.
  return c.empty() || (c.size() == 2 && AllOf(c, ::isalpha)) ||
         (c.size() == 3 && AllOf(c, ::isdigit));
}

bool ValidLanguage(std::string_view l) {
  return (l.size() == 2 || l.size() == 3) && AllOf(l, ::isalpha);
}

// Language and country make the locale, and the locale the engine's system language. A
// locale says what the language and country are, unless they are given beside it.
bool NormaliseLocale(DeviceProfile& p, const nlohmann::json& keys, std::string& error) {
  // Asks the keys what was given, as p already holds old and new values together. On a ko_KR
  // profile, country US gives ko_US; locale zh-tw gives zh_TW; locale ko_KR with language en gives
  // en_KR.
  const bool language = keys.contains("language"), country = keys.contains("country");
  if (keys.contains("locale")) {
    std::string l, c;
    if (!SplitLocale(p.locale, l, c)) {
      error = "locale '" + p.locale + "' is not a locale such as ko_KR";
      return false;
    }
    if (!language) p.language = l;
    if (!country) p.country = c;
  } else if (!language && !country) {
    // Nothing about the locale changes, so a system language given alone stays as it is.
    return true;
  }
  if (!ValidLanguage(p.language)) {
    error = "language '" + p.language + "' is not a language such as ko";
    return false;
  }
  if (!ValidCountry(p.country)) {
    error = "country '" + p.country + "' is not a region such as KR";
    return false;
  }
  p.language = Cased(p.language, ::tolower);
  p.country = Cased(p.country, ::toupper);
  p.locale = p.language + (p.country.empty() ? "" : "_" + p.country);
  // Derived again whenever language, country or locale is given, so a system language set by an
  // earlier call lasts until then.
  if (!keys.contains("systemLanguage"))
    p.systemLanguage = engine::SystemLanguageFromLocale(p.locale);
  return true;
}

bool Validate(const DeviceProfile& p, std::string& error) {
  auto fail = [&](std::string message) {
    error = std::move(message);
    return false;
  };
  if (p.screenWidth <= 0 || p.screenHeight <= 0 || p.screenWidth > 100000 ||
      p.screenHeight > 100000)
    return fail("screen size must be positive");
  // Written as a negation so that NaN, for which every ordering test is false, fails too.
  if (!(p.dpi > 0) || p.dpi > 10000) return fail("dpi must be positive");
  if (p.safeArea &&
      (p.safeArea->x < 0 || p.safeArea->y < 0 || p.safeArea->width < 0 || p.safeArea->height < 0))
    return fail("safeArea must be [x, y, width, height] without negative values");
  if (p.navigationBarHeight < 0 || p.navigationBarHeight > 10000)
    return fail("navigation bar height must be between 0 and 10000");
  if (p.osRelease.empty()) return fail("osRelease must not be empty");
  if (p.sdkInt <= 0) return fail("sdkInt must be an API level");
  if (p.freeBytes < -1) return fail("freeBytes must be a byte count, or -1 to ask the file system");
  for (auto& [name, state] : p.permissions)
    if (state != "granted" && state != "denied" && state != "should_ask")
      return fail("permission " + name + " must be granted, denied or should_ask");
  return true;
}

}  // namespace

bool SplitLocale(std::string_view locale, std::string& language, std::string& country) {
  // Drops an encoding or a modifier first: 'ko_KR.UTF-8' becomes 'ko_KR', then 'ko' and 'KR'.
  // Letters keep their case here, and three parts as in 'zh_Hant_TW' are refused, since 'Hant_TW'
  // is no region.
  std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  size_t sep = base.find_first_of("_-");
  std::string_view lang = base.substr(0, sep);
  std::string_view region = sep == std::string_view::npos ? "" : base.substr(sep + 1);
  if (!ValidLanguage(lang) || !ValidCountry(region)) return false;
  language = std::string(lang);
  country = std::string(region);
  return true;
}

DeviceProfile DeviceProfile::FromHost() {
  DeviceProfile p;
  // In the order of precedence POSIX gives them. A variable that is unset, empty or names a plain
  // C locale is passed over and the next one tried.
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string loc;
  for (const char* v : vars)
    if (const char* s = std::getenv(v); s && *s && std::string(s) != "C" &&
                                        std::string(s) != "POSIX" && std::string(s) != "C.UTF-8") {
      loc = s;
      break;
    }
  std::string error;
  // A host locale that is no locale leaves the defaults (en_US).
  if (!loc.empty()) p.Apply({{"locale", loc}}, error);
  if (p.country.empty()) p.country = "US";
  return p;
}

bool DeviceProfile::Apply(const nlohmann::json& keys, std::string& error) {
  if (!keys.is_object()) {
    error = "a device profile must be a JSON object";
    return false;
  }
  // The work is done on a copy, so each return of false from here on leaves this profile
  // untouched.
  DeviceProfile p = *this;
  engine::ReadContext ctx;
  ctx.document = "device profile";
  ctx.quiet = true;
  // Reading can fail in two ways: the JSON library throws, or errors are counted in ctx. Both end
  // as a message in error.
  try {
    engine::ReadValue(keys, p, ctx);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("wrong value type: ") + e.what();
    return false;
  }
  if (ctx.errors) {
    error = ctx.firstError;
    return false;
  }
  // A safe area belongs to one screen size; another screen means the whole screen.
  if (keys.contains("screen") && !keys.contains("safeArea")) p.safeArea.reset();
  // Keeps the system's name in step with the release: '14' gives 'Android OS 14' unless the same
  // keys name the system.
  if (keys.contains("osRelease") && !keys.contains("operatingSystem"))
    p.operatingSystem = "Android OS " + p.osRelease;
  if (!NormaliseLocale(p, keys, error) || !Validate(p, error)) return false;
  *this = std::move(p);
  return true;
}

bool DeviceProfile::FromJsonText(const std::string& text, DeviceProfile& out, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  return out.Apply(j, error);
}

bool DeviceProfile::FromFile(const std::string& path, DeviceProfile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read device profile " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty text, which the JSON parser refuses, so it ends here as
  // malformed.
  if (!FromJsonText(ss.str(), out, error)) {
    error = "device profile " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace platform
