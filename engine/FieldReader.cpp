/*
 * Builds error messages that say where in a document reading failed, runs postponed reference
 * lookups and parses colours. Failures in reading and in resolving both go through
 * ReadContext::Error, which counts them and keeps the first text. ResolveAll must wait until the
 * document's objects exist, because its callbacks look them up through the scope.
 */
#include "engine/FieldReader.h"

#include "engine/Log.h"

namespace engine {

void ReadContext::Error(const std::string& message) {
  ++errors;
  std::string text = "Document '" + document + "'" +
                     (objectPath.empty() ? std::string() : ", object '" + objectPath + "'") +
                     (field.empty() ? std::string() : ", field '" + field + "'") + ": " + message;
  if (firstError.empty()) firstError = text;
  if (!quiet) Log::Error("[Error] " + text);
}

std::string ReadContext::Where() const {
  return "object '" + objectPath + "'" + (field.empty() ? "" : ", field '" + field + "'");
}

void ReadContext::ResolveAll(const RefScope& scope) {
  // Moving the list out lets a callback queue more work without disturbing this loop; such work
  // waits for another ResolveAll call.
  auto list = std::move(deferred);
  deferred.clear();
  std::string savedField = field, savedPath = objectPath;
  field.clear();
  objectPath.clear();
  for (auto& d : list) d(scope);
  field = savedField;
  objectPath = savedPath;
}

GameObject* ResolveRefTarget(const RefScope& scope, const std::string& path, ReadContext&) {
  return scope.ResolvePath(path);
}

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (auto& e : j)
      if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // "#FF8000" has 7 characters, so three pairs are read, giving 255, 128 and 0, while alpha
    // keeps its preset 255.
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      try {
        v[i] = static_cast<unsigned>(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
      } catch (...) {
        return false;
      }
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
  }
  return false;
}

}  // namespace engine
