#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name, described by a JSON document:
//   {"sprites": {"name": "Resource/path", ...}}  or  {"sprites": ["Resource/path", ...]}
// where a plain list names each sprite after its file.
class SpriteAtlas {
 public:
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  std::vector<std::string> names() const;
  int spriteCount() const { return static_cast<int>(paths_.size()); }
  void Add(const std::string& name, const std::string& path) { paths_[name] = path; }

 private:
  std::map<std::string, std::string> paths_;
};

template <>
struct ResourceTraits<SpriteAtlas> {
  static constexpr std::array<const char*, 1> extensions{".json"};
  static std::shared_ptr<SpriteAtlas> Load(const std::string& file, const std::string& path);
};

}  // namespace engine
