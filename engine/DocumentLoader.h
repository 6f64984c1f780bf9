#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FieldReader.h"
#include "engine/GameObject.h"

namespace engine {

// Builds object trees from scene and prefab documents. Trees come out inert (not in any scene);
// the engine places and activates them. Every problem is logged with the document and the
// place in it, and the rest of the document still loads.
class DocumentLoader {
 public:
  // Reads and parses a JSON file; on failure `error` says why.
  static bool ParseFile(const std::string& file, nlohmann::json& out, std::string& error);

  // A prefab document: {"root": OBJECT}.
  static std::shared_ptr<GameObject> BuildPrefab(const nlohmann::json& doc,
                                                 const std::string& docName);

  // A scene document built root by root, so a background load can spread it over frames.
  class SceneBuilder {
   public:
    SceneBuilder(nlohmann::json doc, std::string docName);
    bool valid() const { return valid_; }
    size_t total() const { return total_; }
    size_t built() const { return roots_.size(); }
    bool done() const { return roots_.size() >= total_; }
    void BuildNext();
    // The roots built so far (their references resolve only in Finish).
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Resolves references once all roots exist (once); Finish does it when not done yet.
    void Resolve();
    bool resolved() const { return resolved_; }
    // Resolves references once all roots exist, and hands the roots over.
    std::vector<std::shared_ptr<GameObject>> Finish();

   private:
    nlohmann::json doc_;
    ReadContext ctx_;
    bool valid_ = false;
    bool resolved_ = false;
    size_t total_ = 0;
    std::vector<std::shared_ptr<GameObject>> roots_;
  };

  // A deep copy of an object tree; references inside the tree point into the copy.
  static std::shared_ptr<GameObject> CloneTree(const GameObject& original);

  static std::shared_ptr<GameObject> BuildObject(const nlohmann::json& j, ReadContext& ctx,
                                                 const std::string& parentPath);
  static void ApplyTransform(const nlohmann::json& j, Transform& t, ReadContext& ctx);
  static void ReadComponent(GameObject& obj, const nlohmann::json& j, ReadContext& ctx);

 private:
  static std::shared_ptr<GameObject> CloneNode(const GameObject& src,
                                               std::unordered_map<const Object*, Object*>& map,
                                               std::vector<Component*>& copies);
};

}  // namespace engine
