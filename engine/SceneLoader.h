#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

namespace engine {

class Engine;

// The loaded scenes and the queue of loads: direct loads take effect at the start of the next
// frame; a background load builds its scene a few roots a frame, holds at 0.9 until activation
// is allowed, then replaces (single) or joins (additive) the loaded scenes.
class SceneLoader {
 public:
  SceneLoader(Engine& engine, std::string resourceDir);
  ~SceneLoader();

  void Load(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> Unload(const std::string& name);
  // Once per frame, before Start: direct loads in the order asked, one background step.
  void Process();
  // Drops every scene and queued load without callbacks (the engine is going).
  void DropAll();

  Scene* active() const { return active_; }
  bool SetActive(Scene* s);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* persistent() const { return persistent_.get(); }
  // Every loaded scene, the persistent one last.
  std::vector<Scene*> Loaded() const;
  // The objects built so far by background loads, as a scene that is not loaded: drawing it
  // ahead readies its textures. Empty while no background load is building. Valid until the
  // next call to Process.
  Scene* Preparing();
  std::string ScenePath(const std::string& name) const;

 private:
  struct PendingLoad;
  bool StepBackground(PendingLoad& p);
  bool Prepare(PendingLoad& p);
  void Activate(PendingLoad& p);
  Scene* NewScene(const std::string& name);
  void UnloadNow(Scene* s);
  void UnloadAll();

  Engine& engine_;
  std::string resourceDir_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  std::vector<std::unique_ptr<PendingLoad>> pending_;
  std::unique_ptr<Scene> preparing_;
};

}  // namespace engine
