#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class AsyncOperation;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Engine;
  friend class SceneLoader;
  friend class Transform;
  friend class DocumentLoader;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool persistent_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

// Scene management: loads by name from resources/scenes/<Name>.json.
class Scenes {
 public:
  // Takes effect at the start of the next frame.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Builds the scene over several frames; progress stops at 0.9 until activation is allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  // Loaded scenes, not counting the one that holds persistent objects.
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);
  static bool Exists(const std::string& name);
};

}  // namespace engine
