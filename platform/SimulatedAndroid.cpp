/*
 * Answers the game's Android calls from the platform's device profile, reading it afresh on each
 * call and keeping only the list of started apps itself. Links go through one path: the scheme is
 * cut from the address, QueryViewActivities decides whether something handles it, and
 * StartViewActivity hands it to the URL opener or records it. Resources take two steps, as on
 * Android: GetIdentifier turns a name into a number, and the getters accept only that number.
 */
#include "platform/SimulatedAndroid.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Trace.h"
#include "platform/Platform.h"

namespace platform {
namespace {

// Identifiers of the two platform resources the device answers for.
constexpr int kShowNavigationBarId = 0x01110001;
// These numbers need only differ from each other and from 0, which GetIdentifier returns for a
// resource that is not there.
constexpr int kNavigationBarHeightId = 0x01050001;

std::string Scheme(const std::string& uri) {
  size_t colon = uri.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string s = uri.substr(0, colon);
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "kakaotalk", "kakaotalk:" and "kakaotalk://" all name the same scheme.
std::string NormalisedScheme(const std::string& entry) {
  // Without a colon, find returns npos and substr keeps the whole entry.
  std::string s = entry.substr(0, entry.find(':'));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsBrowserOrStore(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "market";
}

}  // namespace

std::string SimulatedAndroid::GetCountry() {
  return platform_.device().country;
}
std::string SimulatedAndroid::GetLanguage() {
  return platform_.device().language;
}

std::string SimulatedAndroid::Release() {
  return platform_.device().osRelease;
}
int SimulatedAndroid::SdkInt() {
  return platform_.device().sdkInt;
}

uint64_t SimulatedAndroid::DataDirectoryFreeBytes() {
  // A negative value means the profile sets none and the real disk is asked; 0 is a valid answer
  // and simulates a full disk.
  if (platform_.device().freeBytes >= 0) return static_cast<uint64_t>(platform_.device().freeBytes);
  struct statvfs st {};
  const std::string& dir = engine_.config().dataDir;
  if (statvfs(dir.c_str(), &st) != 0) {
    engine::Log::Error("[Error] Cannot read the free space of " + dir + ": " +
                       std::strerror(errno));
    // Callers cannot tell a failed read from a full disk; only the log can.
    return 0;
  }
  // Free blocks open to ordinary processes times the block size. Both are widened first: 2,000,000
  // blocks of 4096 bytes make 8,192,000,000, more than 32 bits hold.
  return static_cast<uint64_t>(st.f_frsize) * static_cast<uint64_t>(st.f_bavail);
}

// The count is 0 or 1 even if several profile entries name the same scheme.
size_t SimulatedAndroid::QueryViewActivities(const std::string& uri) {
  const std::string scheme = Scheme(uri);
  if (scheme.empty()) return 0;
  if (IsBrowserOrStore(scheme)) return 1;
  const auto& installed = platform_.device().installedSchemes;
  return std::any_of(installed.begin(), installed.end(),
                     [&](const std::string& s) { return NormalisedScheme(s) == scheme; })
             ? 1
             : 0;
}

void SimulatedAndroid::StartViewActivity(const std::string& uri) {
  auto notFound = [&] {
    return ActivityNotFound(
        "No Activity found to handle Intent { act=android.intent.action.VIEW dat=" + uri + " }");
  };
  // Past this check the scheme is the browser's, the store's or an installed app's, so the code
  // below needs no further case.
  if (QueryViewActivities(uri) == 0) throw notFound();
  const std::string scheme = Scheme(uri);
  if (IsBrowserOrStore(scheme)) {
    // A refusal by the opener looks to the caller just like a missing app.
    if (!platform_.urls().Open(uri)) throw notFound();
    return;
  }
  // No program is launched for an app's scheme; the list, the log and the trace are the whole
  // effect.
  startedApps_.push_back(uri);
  engine::Log::Info("[Debug] Started the app for " + scheme + ": " + uri);
  engine::Trace::Emit("open_url", {{"url", uri}, {"app", scheme}});
}

// Walks the comma-separated list without copying it. For "a,b" it compares positions 0 to 1, then
// 2 to 3, and stops when start reaches 4. Names must match whole, and spaces around a comma count
// as part of the name.
bool SimulatedAndroid::Lacks(const std::string& resourceName) const {
  const auto& extra = platform_.device().extra;
  auto it = extra.find("missingResources");
  if (it == extra.end()) return false;
  const std::string& list = it->second;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (list.compare(start, end - start, resourceName) == 0) return true;
    start = end + 1;
  }
  return false;
}

int SimulatedAndroid::GetIdentifier(const std::string& name, const std::string& type,
                                    const std::string& package) {
  // A resource listed as missing gets 0 even if the profile has a value for it.
  if (package != "android" || Lacks(name)) return 0;
  if (name == "config_showNavigationBar" && type == "bool") return kShowNavigationBarId;
  // A bar of height 0 has no identifier, so callers must check for 0 before asking for the size.
  if (name == "navigation_bar_height" && type == "dimen" &&
      platform_.device().navigationBarHeight > 0)
    return kNavigationBarHeightId;
  return 0;
}

bool SimulatedAndroid::GetBoolean(int id) {
  if (id != kShowNavigationBarId)
    throw std::out_of_range("Resources$NotFoundException: bool resource " + std::to_string(id));
  return platform_.device().hasNavigationBar;
}

int SimulatedAndroid::GetDimensionPixelSize(int id) {
  if (id != kNavigationBarHeightId)
    throw std::out_of_range("Resources$NotFoundException: dimen resource " + std::to_string(id));
  return platform_.device().navigationBarHeight;
}

Intent SimulatedAndroid::GetIntent() {
  return {platform_.device().deepLink};
}

ApplicationContext SimulatedAndroid::GetApplicationContext() {
  return {engine_.config().identifier};
}

void SimulatedAndroid::RunOnUiThread(std::function<void()> task) {
  // The task is only queued here; it runs when the platform drains the queue at the start of a
  // frame, so the caller must not expect it to be done on return.
  platform_.uiThread().Post(std::move(task));
}

bool SimulatedAndroid::IsTestMode(const ApplicationContext& /*context*/) {
  const auto& extra = platform_.device().extra;
  // Only the exact value "missing" counts; otherwise the profile's testMode answers.
  if (auto it = extra.find("testModeSwitch"); it != extra.end() && it->second == "missing")
    throw std::runtime_error("java.lang.ClassNotFoundException: QmTestMode");
  return platform_.device().testMode;
}

}  // namespace platform
