#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentLoader.h"
#include "engine/Log.h"

namespace engine {

// Loads an animation document (a clip or a controller) as a resource: every fault is logged
// with the document's path, and an unreadable file gives an empty asset named `name`, which the
// cache keeps, so the failure is told once and whatever uses it does nothing.
template <class T>
std::shared_ptr<T> LoadAnimDocument(const std::string& file, const std::string& path,
                                    const std::string& kind, std::string name) {
  nlohmann::json doc;
  std::string error;
  if (!DocumentLoader::ParseFile(file, doc, error)) {
    Log::Error("[Error] " + kind + " '" + path + "': " + error);
    auto empty = std::make_shared<T>();
    empty->name = std::move(name);
    return empty;
  }
  std::vector<std::string> errors;
  auto asset = T::FromJson(doc, std::move(name), errors);
  for (auto& e : errors) Log::Error("[Error] " + kind + " '" + path + "': " + e);
  return asset;
}

}  // namespace engine
