#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InvocationQueue.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"

namespace engine {

class SettingsStore;
class FrameProfile;
class Resources;

struct EngineConfig {
  bool headless = true;
  double fixedFrameTime = 1.0 / 60.0;  // headless frame time
  std::string resourceDir;             // empty: the build's resource folder
  std::string dataDir;                 // persistent data path; empty: ~/.local/share/<product>
  std::optional<uint64_t> seed;
  // The product's identity; the app sets it (the data folder is named after the product).
  std::string productName = "Game";
  std::string companyName;
  std::string identifier;
  std::string version = "0.0.0";
  DeviceInfo device;
  bool quietLog = false;
  std::string logFile;
  std::string traceFile;
};

// A subsystem that takes part in the frame (input, physics, animation, drawing, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep() {}  // after each fixed step's FixedUpdate
  virtual void DispatchInput() {}
  virtual void Animate() {}  // after LateUpdate
  virtual void Draw() {}
  virtual void EndFrame() {}
  virtual void OnComponentDestroyed(Component*) {}
  // Real seconds until this system has something to move on (a media frame); infinity when
  // it waits on nothing. A window with nothing to draw sleeps until then.
  virtual double SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
};

struct TimeState {
  double frameTime = 1.0 / 60.0;  // unscaled duration of the current frame
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedAccumulator = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const { return config_; }
  DeviceInfo& device() { return config_.device; }

  // Load-time hooks run once, before the first frame.
  void AddLoadHook(std::function<void()> hook);
  void RunLoadHooks();

  // One frame. `frameTime` is the real duration; headless runs pass the fixed frame time.
  // In order:
  //   load hooks (first frame only); clocks advance by the scaled frame time
  //   systems' BeginFrame (web requests, sound, video move on)
  //   queued scene loads take effect; Start for components that have not started
  //   fixed steps, as many as scaled time asks (0.02 s each, at most 10):
  //     FixedUpdate, then the physics step with its trigger callbacks
  //   pointer input (press, release, click, drag, drop, hover); Start again
  //   Update; routines whose wait is over; due invocations; LateUpdate
  //   animation with its events (and tweens); drawing, screen overlays last
  //   end-of-frame destruction; systems' EndFrame; shutdown if quit was asked
  void Frame(std::optional<double> frameTime = std::nullopt);
  void RunFrames(int n);
  void RunSeconds(double seconds);  // game time at time scale 1 (frames of the fixed time)
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit();
  // Delivers quit notifications and saves the store; runs once.
  void Shutdown();
  void SendFocus(bool focus);
  void SendPause(bool pause);

  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  SettingsStore& settings() { return *settings_; }
  Resources& resources() { return *resources_; }

  // Systems are called in the order they were added.
  void AddSystem(std::shared_ptr<EngineSystem> s) { systems_.push_back(std::move(s)); }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Application settings.
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int sleepTimeout = Screen::SystemSetting;

  // --- objects -----------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, Transform* parent);
  // Places a detached object tree in the active scene or below `parent` and activates it.
  GameObject* Place(std::shared_ptr<GameObject> obj, Transform* parent, Scene* scene = nullptr);
  // A copy of `original` (a prefab asset or a live object) placed like Place.
  GameObject* Instantiate(const GameObject& original, Transform* parent, bool keepName = false);
  void Destroy(Object* obj, float delay);
  void DontDestroyOnLoad(GameObject* obj);
  void SetActive(GameObject* obj, bool value);
  // After a re-parenting: joins the new parent's scene and delivers activation changes.
  void HierarchyChanged(GameObject* obj, bool wasActive);
  void SetEnabled(Component* c, bool value);
  void AttachComponent(GameObject* obj, Component* c);

  // Every loaded scene, the persistent one last.
  std::vector<Scene*> LoadedScenes() const { return sceneLoader_->Loaded(); }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes())
      for (auto& r : s->roots_)
        for (auto* t : r->GetComponentsInChildren<T>(includeInactive))
          if (!t->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : LoadedScenes())
      for (auto& r : s->roots_)
        if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  GameObject* FindObject(std::string_view nameOrPath) const;

  // --- routines ------------------------------------------------------------------------------
  RoutineHandle StartRoutine(Component* owner, Routine r, std::string name) {
    return routines_.Start(owner, std::move(r), std::move(name));
  }
  void StopRoutine(const std::shared_ptr<RoutineState>& s) { routines_.Stop(s); }
  void StopAllRoutines(Component* owner) { routines_.StopAll(owner); }
  void ResumeRoutine(const std::shared_ptr<RoutineState>& s) { routines_.Resume(s); }
  RoutineState* runningRoutine() const { return routines_.running(); }
  InvocationQueue& invocations() { return invocations_; }
  // Real seconds until the next timed routine wait, invocation or media frame is due
  // (infinity when none is); what waits on a condition or a frame is not counted.
  double SecondsUntilDue() const {
    const double scale = time_.timeScale;
    double due = routines_.SecondsUntilDue(scale);
    if (scale > 0) due = std::min(due, invocations_.ScaledSecondsUntilDue() / scale);
    for (auto& s : systems_) due = std::min(due, s->SecondsUntilDue());
    return due;
  }

  // --- scenes --------------------------------------------------------------------------------
  void LoadScene(const std::string& name, LoadSceneMode mode) { sceneLoader_->Load(name, mode); }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return sceneLoader_->LoadAsync(name, mode);
  }
  std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name) {
    return sceneLoader_->Unload(name);
  }
  Scene* activeScene() const { return sceneLoader_->active(); }
  bool SetActiveScene(Scene* s) { return sceneLoader_->SetActive(s); }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return sceneLoader_->scenes(); }
  Scene* persistentScene() const { return sceneLoader_->persistent(); }
  // What background loads have built so far, as a scene that is not loaded (see SceneLoader).
  Scene* preparingScene() { return sceneLoader_->Preparing(); }
  std::string ScenePath(const std::string& name) const { return sceneLoader_->ScenePath(name); }

  // Runs a callback, logging an escaping exception as "[Exception] ...".
  template <class F>
  void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogException(e.what());
    } catch (...) {
      LogException("unknown exception");
    }
  }
  void LogException(const std::string& what);

 private:
  friend class SceneLoader;

  void RunStarts();
  void ForEachComponent(const std::function<void(Component*)>& fn);
  void CollectComponents(std::vector<Component*>& out);
  void ProcessDestroys();

  void Awaken(GameObject* obj);         // Awake + OnEnable through a newly active subtree
  void NotifyDisable(GameObject* obj);  // OnDisable + routines stop through an active subtree
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void MarkLive(GameObject* obj, bool live);

  static Engine* current_;
  EngineConfig config_;
  TimeState time_;
  InputState input_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::shared_ptr<EngineSystem>> systems_;
  std::vector<std::function<void()>> loadHooks_;
  bool loadHooksRun_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  std::chrono::steady_clock::time_point startClock_;

  std::unique_ptr<SceneLoader> sceneLoader_;
  RoutineScheduler routines_;
  InvocationQueue invocations_;
  struct DelayedDestroy {
    std::weak_ptr<Object> target;
    double remaining;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::weak_ptr<Object>> destroyQueue_;
  std::vector<Component*> scratch_;
  std::unique_ptr<FrameProfile> profile_;
};

}  // namespace engine
