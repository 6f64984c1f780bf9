#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// Loads a resource from the built-in resources, preferring its language folder: for
// "PolicyScene/Prefabs/PolicyCanvas" on a Japanese device it tries
// "PolicyScene/Prefabs/res-ja/PolicyCanvas" (or "res-en" when the Japanese one is not there),
// then the plain path.
class QmResourceLoader {
 public:
  static constexpr const char* kBundlePrefix = "assets/resources/";

  // With no language, the engine's system language (not the contents language) is used.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path,
                                 std::optional<engine::SystemLanguage> language = std::nullopt) {
    // Probed first, so a language folder that is not there is no error in the log.
    const std::string candidate = LanguageCandidate(path, language);
    if (engine::Resources::Exists(candidate))
      if (auto found = engine::Resources::Load<T>(candidate)) return found;
    auto plain = engine::Resources::Load<T>(path);
    if (!plain) engine::Log::Info(MissingLine(path));
    return plain;
  }

  // The same from a downloaded bundle, whose names carry the "assets/resources/" prefix. The
  // language folder is still probed in the built-in resources. `bundle.template Load<T>(name)`
  // gives the asset or none.
  template <class T, class Bundle>
  static std::shared_ptr<T> LoadFormAssetBundle(
      Bundle& sourceBundle, const std::string& path,
      std::optional<engine::SystemLanguage> language = std::nullopt) {
    const std::string candidate = kBundlePrefix + LanguageCandidate(path, language);
    if (auto found = sourceBundle.template Load<T>(candidate)) return found;
    const std::string plain = kBundlePrefix + path;
    auto result = sourceBundle.template Load<T>(plain);
    if (!result) engine::Log::Error(MissingLine(plain));
    return result;
  }

  // The language folder's path to try first: "dir/res-<code>/name", or "dir/res-en/name"
  // when nothing exists at the former.
  static std::string LanguageCandidate(const std::string& path,
                                       std::optional<engine::SystemLanguage> language);
  static std::string MissingLine(const std::string& path);
};
