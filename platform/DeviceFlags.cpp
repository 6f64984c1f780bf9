/*
 * Turns one command-line flag and its text value into JSON profile keys and applies them to a
 * DeviceProfile. kFlags says which flags exist, how many values they take and how the error
 * message reads. ApplyDeviceFlag looks the flag up there, lets ProfileKeys parse the value into
 * keys, and hands these to DeviceProfile::Apply, so a flag passes the same range and locale checks
 * as a JSON profile. Nothing is kept between calls except in the device itself.
 */
#include "platform/DeviceFlags.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// One row of the flag table. The text in takes follows the flag's name in the error message and
// has to read on from it, as in: --dpi takes dots per inch, not 'abc'.
struct FlagInfo {
  std::string_view name;
  int arity;
  std::string_view takes;  // what a good value is, for the message on a bad one
};

// A flag lives in three places that have to agree: a row here, a branch in ProfileKeys and an
// entry in DeviceFlagsUsage. A row without a branch would have an arity, yet be refused whatever
// its value.
constexpr FlagInfo kFlags[] = {
    {"--platform", 1, "takes android or desktop"},
    {"--country", 1, "takes a region such as KR"},
    {"--language", 1, "takes a language such as ko"},
    {"--locale", 1, "takes a locale such as ko_KR"},
    {"--system-language", 1, "takes an engine language name such as ChineseTraditional"},
    {"--screen", 1, "takes WIDTHxHEIGHT in pixels, such as 1080x1920"},
    {"--dpi", 1, "takes dots per inch"},
    {"--safe-area", 1, "takes X,Y,WIDTH,HEIGHT"},
    {"--navigation-bar", 1, "takes a height in pixels (0: none)"},
    {"--os-release", 1, "takes a release such as 14"},
    {"--sdk-int", 1, "takes an API level such as 34"},
    {"--model", 1, "takes a model name"},
    {"--device-name", 1, "takes a device name"},
    {"--deep-link", 1, "takes a link"},
    {"--test-mode", 0, "takes no value"},
    {"--free-bytes", 1, "takes a number of bytes"},
    {"--installed-scheme", 1, "takes a URL scheme such as kakaotalk"},
    {"--permission", 1, "takes NAME=granted|denied|should_ask"},
    {"--no-network", 0, "takes no value"},
    {"--server-base", 1, "takes an address such as http://127.0.0.1:18765"},
};

const FlagInfo* FindFlag(std::string_view flag) {
  for (const auto& f : kFlags)
    if (f.name == flag) return &f;
  return nullptr;
}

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

template <class T>
bool ParseInt(std::string_view s, T& out) {
  // Succeeds when the whole text is a number that fits T: '12px' stops short of the end, and an
  // overflow sets ec. A minus sign passes, but a plus sign or a leading space does not. On '12px'
  // out has already become 12, so it may be used after true alone.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Keeps empty parts, so '1080x' gives '1080' and '', and an empty text gives one empty part. The
// parts are views into the caller's text and last no longer than it does.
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

// The profile keys a flag stands for, or what is wrong with its value.
bool ProfileKeys(std::string_view flag, std::string_view v, const DeviceProfile& d,
                 nlohmann::json& keys) {
  using nlohmann::json;
  if (flag == "--platform") {
    if (v != "android" && v != "desktop") return false;
    keys["platform"] = v == "android" ? "Android" : "LinuxPlayer";
  } else if (flag == "--country") {
    keys["country"] = v;
  } else if (flag == "--language") {
    keys["language"] = v;
  } else if (flag == "--locale") {
    keys["locale"] = v;
  } else if (flag == "--system-language") {
    keys["systemLanguage"] = v;
  } else if (flag == "--screen") {
    auto parts = Split(v, 'x');
    int w = 0, h = 0;
    // '1080x1920' gives 1080 and 1920. A size of zero or below still parses here and is refused
    // later by the check in DeviceProfile::Apply.
    if (parts.size() != 2 || !ParseInt(parts[0], w) || !ParseInt(parts[1], h)) return false;
    keys["screen"] = {{"width", w}, {"height", h}};
  } else if (flag == "--dpi") {
    float dpi = 0;
    if (!ParseFloat(v, dpi)) return false;
    keys["dpi"] = dpi;
  } else if (flag == "--safe-area") {
    auto parts = Split(v, ',');
    float r[4];
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
      if (!ParseFloat(parts[i], r[i])) return false;
    keys["safeArea"] = {r[0], r[1], r[2], r[3]};
  } else if (flag == "--navigation-bar") {
    int h = 0;
    if (!ParseInt(v, h)) return false;
    keys["navigationBar"] = {{"visible", h > 0}, {"height", h}};
  } else if (flag == "--os-release") {
    keys["osRelease"] = v;
  } else if (flag == "--sdk-int") {
    int n = 0;
    if (!ParseInt(v, n)) return false;
    keys["sdkInt"] = n;
  } else if (flag == "--model") {
    keys["model"] = v;
  } else if (flag == "--device-name") {
    keys["deviceName"] = v;
  } else if (flag == "--deep-link") {
    keys["deepLink"] = v;
  } else if (flag == "--test-mode") {
    keys["testMode"] = true;
  } else if (flag == "--free-bytes") {
    long long n = 0;
    // A profile may say -1 to ask the file system; the flag takes real byte counts, zero included.
    if (!ParseInt(v, n) || n < 0) return false;
    keys["freeBytes"] = n;
  } else if (flag == "--installed-scheme") {
    std::string scheme = Lower(v.substr(0, v.find(':')));
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
      return false;
    // Starts from the schemes the device already has, which makes the flag repeatable; a scheme
    // given twice is listed once.
    auto schemes = d.installedSchemes;
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
      schemes.push_back(scheme);
    keys["installedSchemes"] = schemes;
  } else if (flag == "--permission") {
    size_t eq = v.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    std::string name(v.substr(0, eq));
    // A name without a dot is taken as a standard Android permission: 'camera=granted' sets
    // android.permission.CAMERA. A name with a dot keeps its spelling. The state is left to the
    // profile's own check.
    if (name.find('.') == std::string::npos) name = "android.permission." + Upper(name);
    auto permissions = d.permissions;
    permissions[name] = std::string(v.substr(eq + 1));
    keys["permissions"] = permissions;
  } else if (flag == "--no-network") {
    keys["network"] = false;
  } else if (flag == "--server-base") {
    if (!IsServerBase(v)) return false;
    std::string base(v);
    while (base.ends_with('/')) base.pop_back();
    auto extra = d.extra;
    extra["serverBase"] = base;
    keys["extra"] = extra;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int DeviceFlagArity(std::string_view flag) {
  const FlagInfo* f = FindFlag(flag);
  return f ? f->arity : -1;
}

bool ApplyDeviceFlag(std::string_view flag, std::string_view value, DeviceProfile& device,
                     std::string& error) {
  const FlagInfo* f = FindFlag(flag);
  if (!f) {
    error = "unknown device flag " + std::string(flag);
    return false;
  }
  nlohmann::json keys = nlohmann::json::object();
  std::string why;
  // Apply runs once the value has parsed, and changes device after its own checks pass, so a
  // failure in either step leaves device as it was. The reason in why is not passed on; the
  // message uses the table's text for the flag.
  if (!ProfileKeys(flag, value, device, keys) || !device.Apply(keys, why)) {
    error = std::string(flag) + " " + std::string(f->takes) + ", not '" + std::string(value) + "'";
    return false;
  }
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
