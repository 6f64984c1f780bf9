/*
 * Works out which language folder path a load should try before the plain one.
 */
#include "framework/native/QmResourceLoader.h"

#include "framework/native/LanguageCode.h"

std::string QmResourceLoader::LanguageCandidate(const std::string& path,
                                                std::optional<engine::SystemLanguage> language) {
  const engine::SystemLanguage lang = language.value_or(engine::Application::systemLanguage());
  const size_t slash = path.rfind('/');
  // The directory keeps its slash: "a/b/c" splits into "a/b/" and "c", while a bare "c" has an
  // empty directory and gives "res-ja/c".
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // A language without a code gives "res-/", which never exists, so English is tried.
  std::string candidate = dir + "res-" + LanguageCode::GetCode(lang).value_or("") + "/" + file;
  // The English path is returned unprobed, so callers must cope with its absence.
  if (!engine::Resources::Exists(candidate)) candidate = dir + "res-en/" + file;
  return candidate;
}

std::string QmResourceLoader::MissingLine(const std::string& path) {
  return path + " 이(가) 존재하지 않습니다.";
}
