/*
 * Turns scene and prefab documents into GameObject trees, and copies such trees. Loading has two
 * phases: BuildObject creates the objects recursively and reads their data into them, then the
 * ReadContext resolves references against a scope that maps paths to objects. Copying follows the
 * same pattern: CloneNode duplicates the nodes and records which copy stands for which original,
 * then CloneTree remaps the references. Document errors go to the ReadContext with the path of the
 * object concerned, and loading carries on where it can.
 */
#include "engine/DocumentLoader.h"

#include <fstream>
#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Empty segments vanish: "a//b/" gives "a" and "b", and an empty path gives no parts.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Walks down by child name from parts[start]. With no parts left it returns `from` itself, "."
// stays in place, and a name without a match gives null. Among siblings of the same name the first
// wins.
GameObject* Descend(GameObject* from, const std::vector<std::string>& parts, size_t start) {
  GameObject* cur = from;
  for (size_t i = start; i < parts.size() && cur; ++i) {
    if (parts[i] == ".") continue;
    GameObject* next = nullptr;
    for (auto& ch : cur->transform().children())
      if (ch->name() == parts[i]) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return cur;
}

// A prefab: paths are relative to its root.
class PrefabScope : public RefScope {
 public:
  explicit PrefabScope(GameObject* root) : root_(root) {}
  GameObject* ResolvePath(const std::string& path) const override {
    return Descend(root_, SplitPath(path), 0);
  }

 private:
  GameObject* root_;
};

// A scene: the first name is a root's.
class SceneScope : public RefScope {
 public:
  // Keeps a reference to the caller's vector, which must outlive the scope.
  explicit SceneScope(const std::vector<std::shared_ptr<GameObject>>& roots) : roots_(roots) {}
  GameObject* ResolvePath(const std::string& path) const override {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // Roots may share a name, so a failed descent moves on to the next one: with two roots "A" of
    // which the second has a child "B", "A/B" still resolves.
    for (auto& r : roots_)
      if (r->name() == parts[0])
        if (GameObject* g = Descend(r.get(), parts, 1)) return g;
    return nullptr;
  }

 private:
  const std::vector<std::shared_ptr<GameObject>>& roots_;
};

}  // namespace

bool DocumentLoader::ParseFile(const std::string& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    out = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  return true;
}

void DocumentLoader::ApplyTransform(const nlohmann::json& j, Transform& t, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("transform must be an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Lets an error name the exact key, such as "transform.scale"; it is cleared after the loop so
    // later errors don't carry it.
    ctx.field = "transform." + it.key();
    if (it.key() == "position") {
      Vec3 p = t.localPosition();
      ReadValue(*it, p, ctx);
      t.SetLocalPosition(p);
    } else if (it.key() == "rotation") {
      float r = t.localRotation();
      ReadValue(*it, r, ctx);
      t.SetLocalRotation(r);
    } else if (it.key() == "scale") {
      Vec3 s = t.localScale();
      // A single number scales all axes: 2 gives (2, 2, 2). A pair such as [2, 3] sets x and y and
      // puts z at 1, whatever it was before.
      if (it->is_number()) {
        float f = it->get<float>();
        s = {f, f, f};
      } else {
        ReadValue(*it, s, ctx);
        if (it->is_array() && it->size() == 2) s.z = 1;
      }
      t.SetLocalScale(s);
    } else {
      ctx.Error("unknown transform key");
    }
  }
  ctx.field.clear();
}

void DocumentLoader::ReadComponent(GameObject& obj, const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ctx.Error("a component needs a \"type\"");
    return;
  }
  std::string typeName = j["type"].get<std::string>();
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type || !type->create) {
    ctx.Error("unknown component type '" + typeName + "'");
    return;
  }
  auto c = type->create();
  // Set directly, before the component is attached, so SetEnabled and its engine call aren't
  // involved.
  if (j.contains("enabled")) {
    bool e = true;
    ReadValue(j["enabled"], e, ctx);
    c->enabled_ = e;
  }
  Component* raw = obj.Attach(c);
  if (type->read) type->read(*raw, j, ctx);
}

// Builds one entry and, recursively, its children. The base is a prefab copy or a new object; the
// entry's own settings go on top, then overrides, components and children. Returns null, with the
// error reported, when the entry isn't an object or its prefab fails to load.
std::shared_ptr<GameObject> DocumentLoader::BuildObject(const nlohmann::json& j, ReadContext& ctx,
                                                        const std::string& parentPath) {
  if (!j.is_object()) {
    ctx.objectPath = parentPath;
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  std::shared_ptr<GameObject> obj;
  std::string name = j.value("name", std::string());
  if (j.contains("prefab")) {
    std::string prefabPath = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    auto prefab = Resources::Load<GameObject>(prefabPath);
    if (!prefab) {
      ctx.Error("prefab '" + prefabPath + "' could not be loaded");
      return nullptr;
    }
    // Works on a copy, so the settings and overrides below don't alter the loaded prefab.
    obj = CloneTree(*prefab);
    if (!name.empty()) obj->SetName(name);
  } else {
    obj = std::make_shared<GameObject>(name.empty() ? "GameObject" : name);
  }
  // Worked out again from the final name, since an unnamed entry takes its prefab's name or
  // "GameObject".
  std::string path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
  ctx.objectPath = path;

  static const std::set<std::string> keys = {"name",     "tag",       "active",
                                             "layer",    "transform", "components",
                                             "children", "prefab",    "overrides"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!keys.count(it.key())) ctx.Error("unknown key '" + it.key() + "'");

  if (j.contains("tag")) {
    std::string tag = obj->tag();
    ReadValue(j["tag"], tag, ctx);
    obj->SetTag(tag);
  }
  if (j.contains("active")) {
    bool a = true;
    ReadValue(j["active"], a, ctx);
    obj->activeSelf_ = a;
  }
  if (j.contains("layer")) {
    int l = 0;
    ReadValue(j["layer"], l, ctx);
    obj->SetLayer(l);
  }
  if (j.contains("transform")) ApplyTransform(j["transform"], obj->transform(), ctx);

  // Applied before the entry's own components and children are added, so on a prefab copy they can
  // address just what the prefab contains.
  if (j.contains("overrides")) {
    if (!j["overrides"].is_array()) {
      ctx.Error("overrides must be an array");
    } else {
      for (auto& o : j["overrides"]) {
        ctx.objectPath = path;
        std::string rel = o.value("path", std::string());
        // An empty path selects the entry's own object. Names are matched as they stand now, so
        // after an override renames a child, later ones must use the new name.
        GameObject* target = Descend(obj.get(), SplitPath(rel), 0);
        if (!target) {
          ctx.Error("override path '" + rel + "' names no object of the prefab");
          continue;
        }
        // For an entry "Hero", the override path "Body/Arm" is reported as "Hero/Body/Arm".
        ctx.objectPath = rel.empty() || rel == "." ? path : path + "/" + rel;
        if (o.contains("active")) {
          bool a = true;
          ReadValue(o["active"], a, ctx);
          target->activeSelf_ = a;
        }
        if (o.contains("name") && o["name"].is_string()) target->SetName(o["name"]);
        if (o.contains("transform")) ApplyTransform(o["transform"], target->transform(), ctx);
        if (o.contains("component")) {
          std::string typeName =
              o["component"].is_string() ? o["component"].get<std::string>() : "";
          const ComponentType* type = ComponentRegistry::Find(typeName);
          Component* comp = nullptr;
          // Takes the first component of the type. The null test matters because an unknown type
          // name gives a null type, which would otherwise match a component that has no type.
          for (auto& c : target->components_)
            if (c->type_ == type && type) {
              comp = c.get();
              break;
            }
          if (!comp) {
            ctx.Error("override names component '" + typeName + "' that the object lacks");
            continue;
          }
          if (o.contains("enabled")) {
            bool e = true;
            ReadValue(o["enabled"], e, ctx);
            comp->enabled_ = e;
          }
          if (o.contains("fields") && type->read) type->read(*comp, o["fields"], ctx);
        }
      }
    }
  }

  if (j.contains("components")) {
    if (!j["components"].is_array()) {
      ctx.Error("components must be an array");
    } else {
      for (auto& c : j["components"]) {
        // Overrides may have left the path on another object, so it is set back for each
        // component.
        ctx.objectPath = path;
        ReadComponent(*obj, c, ctx);
      }
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      ctx.objectPath = path;
      ctx.Error("children must be an array");
    } else {
      for (auto& c : j["children"]) {
        auto child = BuildObject(c, ctx, path);
        if (!child) continue;
        // The parent link is a plain pointer; ownership runs downwards through the children list.
        child->transform_.parent_ = obj.get();
        obj->transform_.children_.push_back(std::move(child));
      }
    }
  }
  // The recursive calls changed the path, so it is restored for the caller.
  ctx.objectPath = path;
  return obj;
}

// References are resolved after the whole tree exists, because a path may name an object that
// comes later in the document.
std::shared_ptr<GameObject> DocumentLoader::BuildPrefab(const nlohmann::json& doc,
                                                        const std::string& docName) {
  ReadContext ctx;
  ctx.document = docName;
  if (!doc.is_object() || !doc.contains("root")) {
    ctx.Error("a prefab document needs a \"root\" object");
    return nullptr;
  }
  auto root = BuildObject(doc["root"], ctx, "");
  if (!root) return nullptr;
  PrefabScope scope(root.get());
  // Paths inside a prefab are relative to its root, without the root's own name.
  ctx.ResolveAll(scope);
  return root;
}

// Checks the document's shape and counts its entries but builds nothing yet, so a caller can
// spread the work over several BuildNext calls.
DocumentLoader::SceneBuilder::SceneBuilder(nlohmann::json doc, std::string docName)
    : doc_(std::move(doc)) {
  ctx_.document = std::move(docName);
  if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
    ctx_.Error("a scene document needs an \"objects\" array");
    return;
  }
  valid_ = true;
  total_ = doc_["objects"].size();
}

void DocumentLoader::SceneBuilder::BuildNext() {
  if (done()) return;
  auto obj = BuildObject(doc_["objects"][roots_.size()], ctx_, "");
  // The placeholder keeps roots_.size() in step with the entry index. Without it a failed entry
  // would be picked again on the next call: if entry 3 fails, the placeholder becomes the fourth
  // root and entry 4 follows.
  if (!obj) obj = std::make_shared<GameObject>("(invalid)");
  roots_.push_back(std::move(obj));
}

// Builds whatever remains first, since references may cross from one root to another. resolved_
// makes repeated calls harmless.
void DocumentLoader::SceneBuilder::Resolve() {
  if (resolved_) return;
  while (!done()) BuildNext();
  SceneScope scope(roots_);
  ctx_.ResolveAll(scope);
  resolved_ = true;
}

// Hands the roots over to the caller, so a second call returns none.
std::vector<std::shared_ptr<GameObject>> DocumentLoader::SceneBuilder::Finish() {
  Resolve();
  return std::move(roots_);
}

// Copies a node and its subtree, skipping destroyed components and children. `map` links each
// original to its copy, and `copies` lists the new components whose references still need
// remapping.
std::shared_ptr<GameObject> DocumentLoader::CloneNode(
    const GameObject& src, std::unordered_map<const Object*, Object*>& map,
    std::vector<Component*>& copies) {
  auto dst = std::make_shared<GameObject>(src.name());
  map[&src] = dst.get();
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->activeSelf_ = src.activeSelf_;
  dst->transform_.localPosition_ = src.transform_.localPosition_;
  dst->transform_.localRotation_ = src.transform_.localRotation_;
  dst->transform_.localScale_ = src.transform_.localScale_;
  for (auto& c : src.components_) {
    if (c->IsDestroyed()) continue;
    const ComponentType* type = c->type_;
    // A component that can't be cloned is logged and left out; the rest of the object is still
    // copied.
    if (!type || !type->clone) {
      Log::Error("[Error] Cannot copy a component of type '" + std::string(c->TypeName()) +
                 "' on '" + src.name() + "'");
      continue;
    }
    auto copy = type->clone(*c);
    Component* raw = dst->Attach(copy);
    map[c.get()] = raw;
    copies.push_back(raw);
  }
  for (auto& ch : src.transform_.children_) {
    if (ch->IsDestroyed()) continue;
    auto child = CloneNode(*ch, map, copies);
    child->transform_.parent_ = dst.get();
    dst->transform_.children_.push_back(std::move(child));
  }
  return dst;
}

std::shared_ptr<GameObject> DocumentLoader::CloneTree(const GameObject& original) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  auto root = CloneNode(original, map, copies);
  RefRemapper remapper(map);
  // Runs once the map is complete, because a component copied early may refer to an object copied
  // later. The types' remap functions then visit the copies, not the originals.
  for (Component* c : copies)
    if (c->type_ && c->type_->remap) c->type_->remap(*c, remapper);
  return root;
}

}  // namespace engine
