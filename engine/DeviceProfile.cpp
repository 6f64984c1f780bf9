/*
 * Produces a device profile from the host's locale or from JSON laid over a profile the caller
 * supplies. FromFile reads the text and passes it to FromJsonText, which checks each key and
 * value. Edits go to a working copy that replaces the caller's profile once everything has been
 * accepted, so a failed read leaves that profile as it was.
 */
#include "engine/DeviceProfile.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

Rect DeviceProfile::SafeArea() const {
  return safeArea.value_or(
      Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

// Takes just the locale fields from the host; the others keep the struct's defaults. "de_AT.UTF-8"
// gives locale "de_AT", language "de" and country "AT", while plain "fr" gives country "US".
DeviceProfile DeviceProfile::FromHost() {
  DeviceProfile p;
  // Order is precedence: the first variable that names a real locale wins. Empty values and the C
  // and POSIX locales are passed over because they name no language.
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string loc;
  for (const char* v : vars)
    if (const char* s = std::getenv(v); s && *s && std::string(s) != "C" &&
                                        std::string(s) != "POSIX" && std::string(s) != "C.UTF-8") {
      loc = s;
      break;
    }
  if (loc.empty()) loc = "en_US";
  // Drops the encoding or modifier, so "sr_RS@latin" becomes "sr_RS"; without either, the whole
  // string stays.
  std::string base = loc.substr(0, loc.find_first_of(".@"));
  p.locale = base;
  p.language = base.substr(0, base.find_first_of("_-"));
  auto sep = base.find_first_of("_-");
  p.country = sep == std::string::npos ? "US" : base.substr(sep + 1);
  p.systemLanguage = SystemLanguageFromLocale(base);
  return p;
}

namespace {

// The match is exact and case-sensitive; `out` is untouched when no name fits.
bool ParsePlatform(const std::string& s, RuntimePlatform& out) {
  static const std::pair<const char*, RuntimePlatform> names[] = {
      {"Android", RuntimePlatform::Android},
      {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
      {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
      {"LinuxEditor", RuntimePlatform::LinuxEditor},
      {"WindowsEditor", RuntimePlatform::WindowsEditor},
      {"OSXEditor", RuntimePlatform::OSXEditor}};
  for (auto& [n, v] : names)
    if (s == n) {
      out = v;
      return true;
    }
  return false;
}

}  // namespace

bool DeviceProfile::FromJsonText(const std::string& text, DeviceProfile& out, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = "a device profile must be a JSON object";
    return false;
  }
  // Starting from `out` lets keys missing from the JSON keep the caller's values.
  DeviceProfile p = out;
  // A value of the wrong type, or a missing key read with at(), throws an exception derived from
  // json::exception, so the one catch below covers every key.
  try {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const auto& v = it.value();
      if (k == "platform") {
        if (!ParsePlatform(v.get<std::string>(), p.platform)) {
          error = "unknown platform '" + v.get<std::string>() + "'";
          return false;
        }
      } else if (k == "country")
        p.country = v.get<std::string>();
      else if (k == "language")
        p.language = v.get<std::string>();
      else if (k == "locale")
        p.locale = v.get<std::string>();
      else if (k == "systemLanguage") {
        if (!ParseSystemLanguage(v.get<std::string>(), p.systemLanguage)) {
          error = "unknown system language '" + v.get<std::string>() + "'";
          return false;
        }
      } else if (k == "osRelease")
        p.osRelease = v.get<std::string>();
      else if (k == "sdkInt")
        p.sdkInt = v.get<int>();
      else if (k == "model")
        p.model = v.get<std::string>();
      else if (k == "deviceName")
        p.deviceName = v.get<std::string>();
      else if (k == "operatingSystem")
        p.operatingSystem = v.get<std::string>();
      else if (k == "screen") {
        // Both sizes must be present: at() throws if either is missing.
        p.screenWidth = v.at("width").get<int>();
        p.screenHeight = v.at("height").get<int>();
        if (p.screenWidth <= 0 || p.screenHeight <= 0) {
          error = "screen size must be positive";
          return false;
        }
      } else if (k == "dpi")
        p.dpi = v.get<float>();
      else if (k == "safeArea") {
        if (!v.is_array() || v.size() != 4) {
          error = "safeArea must be [x, y, width, height]";
          return false;
        }
        p.safeArea =
            Rect{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
      } else if (k == "navigationBar") {
        // A missing member is set to false or 0 here and doesn't keep its earlier value.
        p.hasNavigationBar = v.value("visible", false);
        p.navigationBarHeight = v.value("height", 0);
      } else if (k == "testMode")
        p.testMode = v.get<bool>();
      else if (k == "network")
        p.networkAvailable = v.get<bool>();
      else if (k == "freeBytes") {
        p.freeBytes = v.get<long long>();
        if (p.freeBytes < -1) {
          error = "freeBytes must be a byte count, or -1 to ask the file system";
          return false;
        }
      } else if (k == "installedSchemes")
        p.installedSchemes = v.get<std::vector<std::string>>();
      else if (k == "deepLink")
        p.deepLink = v.get<std::string>();
      else if (k == "permissions")
        p.permissions = v.get<std::map<std::string, std::string>>();
      else if (k == "extra") {
        // Strings are stored as they are and other values as JSON text, so the number 5 becomes
        // "5".
        for (auto e = v.begin(); e != v.end(); ++e)
          p.extra[e.key()] =
              e.value().is_string() ? e.value().get<std::string>() : e.value().dump();
      } else {
        // An unknown key rejects the whole profile, which makes a misspelt key show up at once.
        error = "unknown key '" + k + "'";
        return false;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("wrong value type: ") + e.what();
    return false;
  }
  // Done after the loop, when both language and locale are final. An explicit systemLanguage wins,
  // then locale, then language: {"language": "fr"} alone derives it from "fr" and not from the
  // locale already in the profile.
  if (!j.contains("systemLanguage") && (j.contains("language") || j.contains("locale")))
    p.systemLanguage = SystemLanguageFromLocale(j.contains("locale") ? p.locale : p.language);
  out = std::move(p);
  return true;
}

bool DeviceProfile::FromFile(const std::string& path, DeviceProfile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read device profile " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // FromJsonText's message is wrapped with the path, so the caller can tell which file was wrong.
  if (!FromJsonText(ss.str(), out, error)) {
    error = "device profile " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace engine
