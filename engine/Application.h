/*
 * Declares the static interface through which code reads platform, language, screen and device
 * facts and changes a few run settings, with the two enums those answers use. The classes have no
 * data members, so they need no instance; the values live in the current engine. Each enum is
 * paired with an EnumMembers table that gives its values names, and the two must be changed
 * together.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

// Application sorts these into groups: the three Editor values count as editor, Android and
// IPhonePlayer as mobile, and LinuxPlayer as neither. A new value belongs to no group until
// isEditor or isMobilePlatform names it.
enum class RuntimePlatform {
  LinuxPlayer,
  LinuxEditor,
  Android,
  IPhonePlayer,
  WindowsEditor,
  OSXEditor
};
template <>
struct EnumMembers<RuntimePlatform> {
  using P = RuntimePlatform;
  // The size is written by hand: one entry too many fails to compile, but one too few leaves a
  // last pair of LinuxPlayer with an empty name.
  static constexpr std::array<std::pair<P, std::string_view>, 6> members{{
      {P::LinuxPlayer, "LinuxPlayer"},
      {P::LinuxEditor, "LinuxEditor"},
      {P::Android, "Android"},
      {P::IPhonePlayer, "IPhonePlayer"},
      {P::WindowsEditor, "WindowsEditor"},
      {P::OSXEditor, "OSXEditor"},
  }};
};

// The engine's system language numbers.
enum class SystemLanguage {
  // Later values count up from here, Korean being 23 and Unknown 42, so inserting a member in the
  // middle renumbers those after it.
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  // SystemLanguageFromLocale does not return this general value; it picks ChineseSimplified or
  // ChineseTraditional instead.
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};
template <>
struct EnumMembers<SystemLanguage> {
  using L = SystemLanguage;
  // Holds one entry for each of the 43 enumerators, in the same order; a new language needs its
  // row here and a larger size.
  static constexpr std::array<std::pair<L, std::string_view>, 43> members{{
      {L::Afrikaans, "Afrikaans"},
      {L::Arabic, "Arabic"},
      {L::Basque, "Basque"},
      {L::Belarusian, "Belarusian"},
      {L::Bulgarian, "Bulgarian"},
      {L::Catalan, "Catalan"},
      {L::Chinese, "Chinese"},
      {L::Czech, "Czech"},
      {L::Danish, "Danish"},
      {L::Dutch, "Dutch"},
      {L::English, "English"},
      {L::Estonian, "Estonian"},
      {L::Faroese, "Faroese"},
      {L::Finnish, "Finnish"},
      {L::French, "French"},
      {L::German, "German"},
      {L::Greek, "Greek"},
      {L::Hebrew, "Hebrew"},
      {L::Hungarian, "Hungarian"},
      {L::Icelandic, "Icelandic"},
      {L::Indonesian, "Indonesian"},
      {L::Italian, "Italian"},
      {L::Japanese, "Japanese"},
      {L::Korean, "Korean"},
      {L::Latvian, "Latvian"},
      {L::Lithuanian, "Lithuanian"},
      {L::Norwegian, "Norwegian"},
      {L::Polish, "Polish"},
      {L::Portuguese, "Portuguese"},
      {L::Romanian, "Romanian"},
      {L::Russian, "Russian"},
      {L::SerboCroatian, "SerboCroatian"},
      {L::Slovak, "Slovak"},
      {L::Slovenian, "Slovenian"},
      {L::Spanish, "Spanish"},
      {L::Swedish, "Swedish"},
      {L::Thai, "Thai"},
      {L::Turkish, "Turkish"},
      {L::Ukrainian, "Ukrainian"},
      {L::Vietnamese, "Vietnamese"},
      {L::ChineseSimplified, "ChineseSimplified"},
      {L::ChineseTraditional, "ChineseTraditional"},
      {L::Unknown, "Unknown"},
  }};
};
// A number outside the enum, such as one cast from a stored integer, gives the same text as
// Unknown itself.
inline const char* ToString(SystemLanguage l) {
  return EnumNameOr(l, "Unknown");
}
// Takes an enumerator's name, such as "Korean", not a locale code such as "ko". The bool tells
// whether the name was recognised, so check it before using the output.
bool ParseSystemLanguage(const std::string& name, SystemLanguage& out);
// From a locale such as "ko_KR", "zh-TW", "pt_BR.UTF-8", "iw".
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

class Application {
 public:
  static RuntimePlatform platform();
  static bool isEditor();
  static bool isMobilePlatform();
  static const std::string& version();
  static const std::string& productName();
  static const std::string& identifier();
  // The install identifier is kept in this folder, so clearing it gives the install a new one.
  static const std::string& persistentDataPath();
  static SystemLanguage systemLanguage();
  static int targetFrameRate();
  // Stores the number as given, without a range check; the same holds for the vertical sync and
  // sleep timeout setters below.
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool isQuitting();
};

class QualitySettings {
 public:
  static int vSyncCount();
  static void SetVSyncCount(int n);
};

class Screen {
 public:
  // Both special values are negative, which keeps them apart from a timeout given as a length of
  // time.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int sleepTimeout();
  static void SetSleepTimeout(int t);
};

class SystemInfo {
 public:
  static const std::string& deviceModel();
  static const std::string& deviceName();
  // The first call can read or write a file in the data folder; later calls return the kept
  // string.
  static const std::string& deviceUniqueIdentifier();
  static const std::string& operatingSystem();
};

}  // namespace engine
