/*
 * Offers static functions for scene management that pass requests on to the current engine, and
 * answers lookups by walking the engine's scene list. The pointers handed out do not own their
 * scenes, so they must not be kept past an unload.
 */
#include "engine/Scene.h"

#include <filesystem>

#include "engine/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  // Roots already marked destroyed are left out, so the result can be shorter than rootCount().
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

void Scenes::LoadScene(const std::string& name, LoadSceneMode mode) {
  Engine::Current().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode) {
  return Engine::Current().LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(const std::string& name) {
  return Engine::Current().UnloadScene(name);
}

Scene* Scenes::GetActiveScene() {
  return Engine::Current().activeScene();
}

bool Scenes::SetActiveScene(Scene* scene) {
  return Engine::Current().SetActiveScene(scene);
}

int Scenes::sceneCount() {
  return static_cast<int>(Engine::Current().scenes().size());
}

Scene* Scenes::GetSceneAt(int index) {
  auto& list = Engine::Current().scenes();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

Scene* Scenes::GetSceneByName(const std::string& name) {
  // Two scenes may share a name; the first in list order wins.
  for (auto& s : Engine::Current().scenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

bool Scenes::Exists(const std::string& name) {
  // With an error code, a path that cannot be examined reads as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(Engine::Current().ScenePath(name), ec);
}

}  // namespace engine
