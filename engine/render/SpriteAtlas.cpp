/*
 * Reads an atlas document into a map from sprite name to resource path and serves sprites through
 * it. Only paths are kept: GetSprite asks Resources::Load on each call, so loading an atlas loads
 * no sprites. A document that cannot be used logs an error and yields an empty atlas, not null.
 */
#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = paths_.find(name);
  // Null means that the atlas does not list the name.
  if (it == paths_.end()) return nullptr;
  return Resources::Load<Sprite>(it->second);
}

std::vector<std::string> SpriteAtlas::names() const {
  // The names come out sorted, as the map keeps them.
  std::vector<std::string> out;
  for (auto& [n, p] : paths_) out.push_back(n);
  return out;
}

std::shared_ptr<SpriteAtlas> ResourceTraits<SpriteAtlas>::Load(const std::string& file,
                                                               const std::string& path) {
  auto atlas = std::make_shared<SpriteAtlas>();
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  // A bad atlas is an empty one, so every look-up finds nothing instead of failing later.
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("sprites")) {
    Log::Error("[Error] Cannot load sprite atlas '" + path + "' (" + file +
               "): expected {\"sprites\": ...}");
    return atlas;
  }
  const auto& sprites = doc["sprites"];
  if (sprites.is_object()) {
    for (auto it = sprites.begin(); it != sprites.end(); ++it)
      if (it.value().is_string()) atlas->Add(it.key(), it.value().get<std::string>());
  } else if (sprites.is_array()) {
    for (auto& e : sprites) {
      if (!e.is_string()) continue;
      std::string p = e.get<std::string>();
      // "UI/Icons/star" is listed as "star". If two paths end alike, the later one replaces the
      // earlier in Add.
      auto slash = p.rfind('/');
      atlas->Add(slash == std::string::npos ? p : p.substr(slash + 1), p);
    }
  } else {
    Log::Error("[Error] Sprite atlas '" + path + "': \"sprites\" must be an object or a list");
  }
  return atlas;
}

}  // namespace engine
