#include "platform/DeviceFlags.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct FlagInfo {
  std::string_view name;
  int arity;
};

constexpr FlagInfo kFlags[] = {
    {"--platform", 1},         {"--country", 1},    {"--language", 1},   {"--locale", 1},
    {"--system-language", 1},  {"--screen", 1},     {"--dpi", 1},        {"--safe-area", 1},
    {"--navigation-bar", 1},   {"--os-release", 1}, {"--sdk-int", 1},    {"--model", 1},
    {"--device-name", 1},      {"--deep-link", 1},  {"--test-mode", 0},  {"--free-bytes", 1},
    {"--installed-scheme", 1}, {"--permission", 1}, {"--no-network", 0}, {"--server-base", 1},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool AllLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

template <class T>
bool ParseInt(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    parts.push_back(
        s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A region as Locale.getCountry() gives it: empty, two letters or three digits.
bool ValidCountry(std::string_view c) {
  return c.empty() || (c.size() == 2 && AllLetters(c)) || (c.size() == 3 && AllDigits(c));
}

bool ValidLanguage(std::string_view l) {
  return (l.size() == 2 || l.size() == 3) && AllLetters(l);
}

// Language and country make the locale, and the locale the engine's system language.
void RebuildLocale(engine::DeviceProfile& d) {
  d.locale = d.language + (d.country.empty() ? "" : "_" + d.country);
  d.systemLanguage = engine::SystemLanguageFromLocale(d.locale);
}

}  // namespace

bool IsServerBase(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://"))
    rest = url.substr(7);
  else if (url.starts_with("https://"))
    rest = url.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

namespace {

bool Apply(std::string_view flag, std::string_view v, engine::DeviceProfile& d,
           std::string& error) {
  auto bad = [&](std::string_view what) {
    error = std::string(flag) + " " + std::string(what) + ", not '" + std::string(v) + "'";
    return false;
  };
  if (flag == "--platform") {
    if (v == "android")
      d.platform = engine::RuntimePlatform::Android;
    else if (v == "desktop")
      d.platform = engine::RuntimePlatform::LinuxPlayer;
    else
      return bad("takes android or desktop");
  } else if (flag == "--country") {
    if (!ValidCountry(v)) return bad("takes a region such as KR");
    d.country = Upper(v);
    RebuildLocale(d);
  } else if (flag == "--language") {
    if (!ValidLanguage(v)) return bad("takes a language such as ko");
    d.language = Lower(v);
    RebuildLocale(d);
  } else if (flag == "--locale") {
    std::string_view base = v.substr(0, v.find_first_of(".@"));
    size_t sep = base.find_first_of("_-");
    std::string_view lang = base.substr(0, sep);
    std::string_view region = sep == std::string_view::npos ? "" : base.substr(sep + 1);
    if (!ValidLanguage(lang) || !ValidCountry(region)) return bad("takes a locale such as ko_KR");
    d.language = Lower(lang);
    d.country = Upper(region);
    RebuildLocale(d);
  } else if (flag == "--system-language") {
    if (!engine::ParseSystemLanguage(std::string(v), d.systemLanguage))
      return bad("takes an engine language name such as ChineseTraditional");
  } else if (flag == "--screen") {
    auto parts = Split(v, 'x');
    int w = 0, h = 0;
    if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h) || w <= 0 || h <= 0 ||
        w > 100000 || h > 100000)
      return bad("takes WIDTHxHEIGHT in pixels, such as 1080x1920");
    d.screenWidth = w;
    d.screenHeight = h;
    d.safeArea.reset();  // a safe area of another screen size means nothing here
  } else if (flag == "--dpi") {
    float dpi = 0;
    if (!ParseFloat(v, dpi) || !(dpi > 0) || dpi > 10000) return bad("takes dots per inch");
    d.dpi = dpi;
  } else if (flag == "--safe-area") {
    auto parts = Split(v, ',');
    float r[4];
    if (parts.size() != 4) return bad("takes X,Y,WIDTH,HEIGHT");
    for (int i = 0; i < 4; ++i)
      if (!ParseFloat(parts[i], r[i]) || r[i] < 0) return bad("takes X,Y,WIDTH,HEIGHT");
    d.safeArea = engine::Rect{r[0], r[1], r[2], r[3]};
  } else if (flag == "--navigation-bar") {
    int h = 0;
    if (!ParseInt(v, h) || h < 0 || h > 10000) return bad("takes a height in pixels (0: none)");
    d.hasNavigationBar = h > 0;
    d.navigationBarHeight = h;
  } else if (flag == "--os-release") {
    if (v.empty()) return bad("takes a release such as 14");
    d.osRelease = std::string(v);
    d.operatingSystem = "Android OS " + d.osRelease;
  } else if (flag == "--sdk-int") {
    int n = 0;
    if (!ParseInt(v, n) || n <= 0) return bad("takes an API level such as 34");
    d.sdkInt = n;
  } else if (flag == "--model") {
    d.model = std::string(v);
  } else if (flag == "--device-name") {
    d.deviceName = std::string(v);
  } else if (flag == "--deep-link") {
    d.deepLink = std::string(v);
  } else if (flag == "--test-mode") {
    d.testMode = true;
  } else if (flag == "--free-bytes") {
    long long n = 0;
    if (!ParseInt(v, n) || n < 0) return bad("takes a number of bytes");
    d.freeBytes = n;
  } else if (flag == "--installed-scheme") {
    std::string scheme = Lower(v.substr(0, v.find(':')));
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
      return bad("takes a URL scheme such as kakaotalk");
    if (std::find(d.installedSchemes.begin(), d.installedSchemes.end(), scheme) ==
        d.installedSchemes.end())
      d.installedSchemes.push_back(scheme);
  } else if (flag == "--permission") {
    size_t eq = v.find('=');
    if (eq == std::string_view::npos || eq == 0) return bad("takes NAME=granted|denied|should_ask");
    std::string name(v.substr(0, eq));
    std::string state(v.substr(eq + 1));
    if (state != "granted" && state != "denied" && state != "should_ask")
      return bad("takes NAME=granted|denied|should_ask");
    if (name.find('.') == std::string::npos) name = "android.permission." + Upper(name);
    d.permissions[name] = state;
  } else if (flag == "--no-network") {
    d.networkAvailable = false;
  } else if (flag == "--server-base") {
    if (!IsServerBase(v)) return bad("takes an address such as http://127.0.0.1:18765");
    std::string base(v);
    while (base.ends_with('/')) base.pop_back();
    d.extra["serverBase"] = base;
  } else {
    error = "unknown device flag " + std::string(flag);
    return false;
  }
  return true;
}

}  // namespace

int DeviceFlagArity(std::string_view flag) {
  for (const auto& f : kFlags)
    if (f.name == flag) return f.arity;
  return -1;
}

bool ApplyDeviceFlag(std::string_view flag, std::string_view value, engine::DeviceProfile& device,
                     std::string& error) {
  engine::DeviceProfile changed = device;
  if (!Apply(flag, value, changed, error)) return false;
  device = std::move(changed);
  return true;
}

const char* DeviceFlagsUsage() {
  return R"(Simulated device (over --device PROFILE; later flags win):
  --platform android|desktop   simulated Android phone (default) or the desktop build's fixed answers
  --country CC                 the locale's region, e.g. KR
  --language LL                the locale's language, e.g. ko (legacy codes such as iw stay)
  --locale LL_CC               both at once, e.g. zh_TW
  --system-language NAME       the engine's system language, e.g. ChineseTraditional
  --screen WxH                 screen size in pixels (the safe area becomes the whole screen)
  --dpi N                      screen density
  --safe-area X,Y,W,H          the safe area in pixels
  --navigation-bar H           an on-screen navigation bar H pixels high (0: none)
  --os-release R, --sdk-int N  Android release and API level
  --model NAME, --device-name NAME
  --deep-link URL              the link the app was opened with
  --test-mode                  the device is in the maker's test mode
  --free-bytes N               free space of the data folder (default: ask the file system)
  --installed-scheme S         an installed app answers URL scheme S (repeatable)
  --permission NAME=STATE      granted, denied or should_ask (NAME: CAMERA or a full name)
  --no-network                 the device is offline
  --server-base URL            where the maker's servers are (default: the settings record's)
)";
}

}  // namespace platform
