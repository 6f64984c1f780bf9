/*
 * Answers an application's questions about its platform, screen, device and run settings from the
 * engine that is current at the time of the call. The static methods hold no state of their own:
 * each goes through E() to the engine, so an engine must exist before they are used, and setters
 * write straight to its fields. Two parts do more than forward. One turns a locale string into a
 * language, and the other makes an install identifier, stores it in the data folder and reads it
 * back on later starts.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Made once per install and kept in the data folder; nothing about the hardware goes into it.
std::string InstallIdentifier(const std::string& dataDir) {
  auto file = std::filesystem::path(dataDir) / "device_id";
  // With an error code the existence test does not throw; a failed lookup counts as no file, and a
  // new identifier is made.
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only what this game writes: 32 lower-case hex digits and a line end.
    const std::string id = text.substr(0, 32);
    // The length test comes first because all_of is true for an empty range, so an empty file
    // would otherwise pass.
    const bool hex = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    // The whole file must match, not just its start: 32 digits alone or with one "\n" are
    // accepted, while "\r\n", upper-case digits or trailing text lead to a new identifier.
    if (hex && (text.size() == 32 || text.substr(32) == "\n")) return id;
    Log::Warning("[Debug] The install identifier in " + file.string() +
                 " is not one this game wrote; a new one replaces it");
  }
  std::random_device rd;
  std::string id;
  const char* hex = "0123456789abcdef";
  // Each draw modulo 16 picks one digit, so the result has the 32 lower-case digits that the check
  // above accepts on the next start.
  for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
  // Opening a stream does not create missing folders, so the data folder must already exist. The
  // identifier is returned even when storing fails; it then serves this run, and the next start
  // makes another.
  std::ofstream out(file, std::ios::trunc);
  out << id << '\n';
  if (!out) Log::Error("[Error] Cannot store the install identifier in " + file.string());
  return id;
}

}  // namespace

bool ParseSystemLanguage(const std::string& name, SystemLanguage& out) {
  return EnumFromName(name, out);
}

// Normalises first, then splits at the first underscore: "pt-BR.UTF-8" becomes "pt_br", giving
// language "pt" and region "br", hence Portuguese.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  std::string l;
  for (char c : locale) {
    if (c == '.' || c == '@') break;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    l += static_cast<char>(std::tolower(static_cast<unsigned char>(c == '-' ? '_' : c)));
  }
  // Without an underscore find returns npos, so substr takes the whole text: "ko" is the language
  // and the region stays empty.
  std::string lang = l.substr(0, l.find('_'));
  std::string region = l.find('_') == std::string::npos ? "" : l.substr(l.find('_') + 1);
  // Some languages have two codes: "iw" and "in" are the older ones for Hebrew and Indonesian,
  // still accepted beside "he" and "id".
  static const std::pair<const char*, SystemLanguage> table[] = {
      {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
      {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
      {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
      {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
      {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
      {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
      {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
      {"nb", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
      {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
      {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
      {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
      {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
      {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
      {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese}};
  // Chinese has no row in the table because the region decides the script: "zh_TW" is Traditional,
  // while "zh_CN" and a bare "zh" are Simplified.
  if (lang == "zh") {
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  for (auto& [code, value] : table)
    if (lang == code) return value;
  // Reached by an empty locale as well as by codes that have no row.
  return SystemLanguage::Unknown;
}

// Looked up on each call rather than cached, so a process that replaces its engine, as tests may,
// does not read the old one.
static Engine& E() {
  return Engine::Current();
}

RuntimePlatform Application::platform() {
  return E().config().device.platform;
}
bool Application::isEditor() {
  auto p = platform();
  return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
         p == RuntimePlatform::OSXEditor;
}
bool Application::isMobilePlatform() {
  auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() {
  return E().config().version;
}
const std::string& Application::productName() {
  return E().config().productName;
}
const std::string& Application::identifier() {
  return E().config().identifier;
}
const std::string& Application::persistentDataPath() {
  return E().config().dataDir;
}
SystemLanguage Application::systemLanguage() {
  return E().config().device.systemLanguage;
}
int Application::targetFrameRate() {
  return E().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  E().targetFrameRate = fps;
}
void Application::Quit() {
  E().RequestQuit();
}
bool Application::isQuitting() {
  return E().quitRequested();
}

int QualitySettings::vSyncCount() {
  return E().vSyncCount;
}
void QualitySettings::SetVSyncCount(int n) {
  E().vSyncCount = n;
}

int Screen::width() {
  return E().config().device.screenWidth;
}
int Screen::height() {
  return E().config().device.screenHeight;
}
float Screen::dpi() {
  return E().config().device.dpi;
}
Rect Screen::safeArea() {
  return E().config().device.SafeArea();
}
int Screen::sleepTimeout() {
  return E().sleepTimeout;
}
void Screen::SetSleepTimeout(int t) {
  E().sleepTimeout = t;
}

const std::string& SystemInfo::deviceModel() {
  return E().config().device.model;
}
const std::string& SystemInfo::deviceName() {
  return E().config().device.deviceName;
}
// Made on first use: an identifier already set on the device is returned without touching the
// file. The reference matters, since assigning through it keeps the result in the engine and later
// calls skip the disk.
const std::string& SystemInfo::deviceUniqueIdentifier() {
  auto& id = E().device().uniqueIdentifier;
  if (id.empty()) id = InstallIdentifier(E().config().dataDir);
  return id;
}
const std::string& SystemInfo::operatingSystem() {
  return E().config().device.operatingSystem;
}

}  // namespace engine
