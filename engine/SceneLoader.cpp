/*
 * Works off a queue of scene loads, advanced by Process. A direct load is prepared and activated
 * in one go, while a background load is parsed, built in chunks and resolved over several calls,
 * then held until its operation allows activation. Both end in Activate, which replaces or joins
 * the loaded scenes, marks the new objects live and awakens them. scenes_ owns the ordinary
 * scenes; the persistent one is kept apart, so unloading everything for a single load leaves it
 * alone.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <filesystem>

#include "engine/DocumentLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

// One queued load. The builder is null until Prepare creates it, and parsed records that the
// attempt was made, so it is not repeated.
struct SceneLoader::PendingLoad {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool background = false;
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<DocumentLoader::SceneBuilder> builder;
  bool parsed = false;
};

namespace {

const char* ModeName(LoadSceneMode m) {
  return m == LoadSceneMode::Single ? "single" : "additive";
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::string resourceDir)
    : engine_(engine), resourceDir_(std::move(resourceDir)) {
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->handle_ = -1;
  persistent_->loaded_ = true;
  persistent_->persistent_ = true;
  // An unnamed scene, with handle 1, gives active_ a target before anything is loaded.
  active_ = NewScene("");
}

SceneLoader::~SceneLoader() {
  DropAll();
}

void SceneLoader::DropAll() {
  if (preparing_) preparing_->roots_.clear();
  pending_.clear();
  // Objects hold a raw pointer to their scene, so they are released while the scenes still exist.
  for (auto& s : scenes_) s->roots_.clear();
  persistent_->roots_.clear();
  scenes_.clear();
}

std::string SceneLoader::ScenePath(const std::string& name) const {
  return (std::filesystem::path(resourceDir_) / "scenes" / (name + ".json")).string();
}

std::vector<Scene*> SceneLoader::Loaded() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

Scene* SceneLoader::NewScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = nextHandle_++;
  s->loaded_ = true;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

bool SceneLoader::SetActive(Scene* s) {
  if (!s || !s->loaded_ || s->persistent_) return false;
  active_ = s;
  return true;
}

void SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
  auto p = std::make_unique<PendingLoad>();
  p->name = name;
  p->mode = mode;
  p->op = std::make_shared<AsyncOperation>();
  pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name,
                                                       LoadSceneMode mode) {
  Load(name, mode);
  // Load has just appended this entry, so it is the last one.
  pending_.back()->background = true;
  return pending_.back()->op;
}

std::shared_ptr<AsyncOperation> SceneLoader::Unload(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  for (auto& s : scenes_)
    if (s->loaded_ && s->name_ == name) {
      UnloadNow(s.get());
      // UnloadNow erased from the list being walked, so the loop must not go on. The operation
      // completes even if no scene had this name.
      break;
    }
  op->Complete();
  return op;
}

void SceneLoader::UnloadNow(Scene* s) {
  // The copy keeps the objects alive and the loop valid while destruction may change roots_.
  auto roots = s->roots_;
  for (auto& r : roots) engine_.DestroyNow(r.get());
  s->roots_.clear();
  s->loaded_ = false;
  if (!s->name_.empty()) Trace::Emit("unload", {{"name", s->name_}});
  // Read before the erase frees the scene. With no scene left, active_ becomes null and the next
  // activated load takes its place.
  bool wasActive = active_ == s;
  std::erase_if(scenes_, [&](auto& p) { return p.get() == s; });
  if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneLoader::UnloadAll() {
  // Collected first, because UnloadNow erases from scenes_.
  std::vector<Scene*> list;
  for (auto& s : scenes_) list.push_back(s.get());
  for (Scene* s : list) UnloadNow(s);
}

// Reads the document and readies its builder; a failed load completes its operation.
bool SceneLoader::Prepare(PendingLoad& p) {
  const std::string file = ScenePath(p.name);
  nlohmann::json doc;
  std::string error;
  if (!std::filesystem::exists(file)) {
    Log::Error("[Error] Scene '" + p.name + "' couldn't be loaded: no document " + file);
  } else if (!DocumentLoader::ParseFile(file, doc, error)) {
    Log::Error("[Error] Scene '" + p.name + "' couldn't be loaded: " + file + ": " + error);
  } else {
    p.builder = std::make_unique<DocumentLoader::SceneBuilder>(std::move(doc), "scenes/" + p.name);
    if (p.builder->valid()) return true;
  }
  // A missing file, a parse error and an invalid builder all end here; completing the operation
  // keeps a routine awaiting it from waiting forever.
  p.op->Complete();
  return false;
}

bool SceneLoader::StepBackground(PendingLoad& p) {
  if (!p.parsed) {
    p.parsed = true;
    if (!Prepare(p)) return true;
    p.op->SetProgress(0.1f);
    return false;
  }
  if (!p.builder->done()) {
    // Spread the build over about four frames whatever the scene's size.
    size_t chunk = std::max<size_t>(1, (p.builder->total() + 3) / 4);
    // For 10 items the chunk is (10 + 3) / 4 = 3, so four calls build 3, 3, 3 and 1.
    for (size_t i = 0; i < chunk && !p.builder->done(); ++i) p.builder->BuildNext();
    float f = p.builder->total() ? float(p.builder->built()) / float(p.builder->total()) : 1.0f;
    // Building covers the range from 0.1 to 0.85: 3 of 10 items give 0.1 + 0.75 * 0.3 = 0.325.
    p.op->SetProgress(0.1f + 0.75f * f);
    return false;
  }
  p.builder->Resolve();
  p.op->SetProgress(0.9f);
  // The entry stays in the queue while held, so later background loads wait behind it.
  if (!p.op->allowSceneActivation) return false;
  Activate(p);
  return true;
}

void SceneLoader::Activate(PendingLoad& p) {
  auto roots = p.builder->Finish();
  // Must come before NewScene, or the new scene would be unloaded along with the old ones.
  if (p.mode == LoadSceneMode::Single) UnloadAll();
  Scene* s = NewScene(p.name);
  for (auto& r : roots) {
    r->scene_ = s;
    r->transform_.parent_ = nullptr;
  }
  s->roots_ = std::move(roots);
  // All roots are marked live before the first is awakened, so code run by awakening finds the
  // whole scene in place.
  for (auto& r : s->roots_) engine_.MarkLive(r.get(), true);
  bool makeActive = p.mode == LoadSceneMode::Single || !active_;
  if (makeActive) active_ = s;
  Trace::Emit("scene", {{"name", p.name}, {"mode", ModeName(p.mode)}, {"active", makeActive}});
  // Awakening may move or add roots, hence the copy; the check passes over roots that have since
  // gained a parent or changed scene.
  auto list = s->roots_;
  for (auto& r : list)
    if (r->transform_.parent_ == nullptr && r->scene_ == s) engine_.Awaken(r.get());
  p.op->Complete();
}

Scene* SceneLoader::Preparing() {
  if (!preparing_) preparing_ = std::make_unique<Scene>();
  preparing_->roots_.clear();
  for (auto& p : pending_)
    if (p->background && p->builder && p->builder->resolved())
      preparing_->roots_.insert(preparing_->roots_.end(), p->builder->roots().begin(),
                                p->builder->roots().end());
  return preparing_.get();
}

void SceneLoader::Process() {
  // Drops the extra references to prepared roots before the loads that own them advance.
  if (preparing_) preparing_->roots_.clear();
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i]->background) {
      ++i;
      continue;
    }
    // Taken out of the queue before it runs, since activation may queue more loads and reallocate
    // pending_. The index stays, because the next entry moves into this slot.
    auto load = std::move(pending_[i]);
    pending_.erase(pending_.begin() + i);
    if (Prepare(*load)) Activate(*load);
  }
  // Background loads advance one at a time, in the order asked.
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (!pending_[i]->background) continue;
    // New loads are appended at the end, so i still names this entry after the step.
    if (StepBackground(*pending_[i])) pending_.erase(pending_.begin() + i);
    break;
  }
}

}  // namespace engine
