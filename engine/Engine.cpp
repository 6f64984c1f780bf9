/*
 * Runs the engine's frame loop and the life cycle of the objects in its scenes. Frame advances the
 * clocks, then repeatedly gathers the active components and calls them through Guard, so an
 * exception is logged and the frame goes on. Awaken and NotifyDisable carry activation changes
 * through a subtree, with flags on each component recording which callbacks it has had. Destroy
 * only queues its target, and ProcessDestroys removes it near the end of the frame, so a callback
 * can destroy its own object while a list of raw pointers is being walked.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "engine/DocumentLoader.h"
#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/Trace.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

// An empty XDG_DATA_HOME counts as unset. With HOME=/home/u and product "Game" the result is
// /home/u/.local/share/Game; without HOME the folder goes below the system's temporary directory.
std::string DefaultDataDir(const std::string& product) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? xdg
                                           : (home ? std::filesystem::path(home) / ".local/share"
                                                   : std::filesystem::temp_directory_path());
  return (base / product).string();
}

}  // namespace

// Order matters here: the log is set up first so that later steps can report to it, and the data
// folder must be settled and created before the settings store opens its file inside it. Values
// given in the config win over the environment and the defaults.
Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (current_) Log::Warning("[Debug] A second engine replaces the running one");
  current_ = this;
  Log::SetQuiet(config_.quietLog);
  if (!config_.logFile.empty() && !Log::OpenFile(config_.logFile))
    Log::Error("[Error] Cannot open log file " + config_.logFile);
  if (!config_.traceFile.empty()) Trace::Open(config_.traceFile);
  if (config_.seed) Random::InitState(*config_.seed);
  if (config_.resourceDir.empty()) {
    const char* env = std::getenv("PD_RESOURCES");
    config_.resourceDir = env && *env ? env : PD_RESOURCE_DIR;
  }
  if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir(config_.productName);
  // The error_code overload reports failure through ec instead of throwing, so construction
  // continues after the message.
  std::error_code ec;
  std::filesystem::create_directories(config_.dataDir, ec);
  if (ec) Log::Error("[Error] Cannot create data folder " + config_.dataDir + ": " + ec.message());
  time_.frameTime = config_.fixedFrameTime;
  resources_ = std::make_unique<Resources>(config_.resourceDir);
  settings_ = std::make_unique<SettingsStore>();
  settings_->Open((std::filesystem::path(config_.dataDir) / "settings.db").string());

  sceneLoader_ = std::make_unique<SceneLoader>(*this, config_.resourceDir);
  profile_ = std::make_unique<FrameProfile>();
  startClock_ = std::chrono::steady_clock::now();
}

// Pending routines and invocations are dropped before the objects they may refer to. Settings are
// saved here as well as in Shutdown, which covers an engine that was never shut down and values
// changed by callbacks during the shutdown.
Engine::~Engine() {
  routines_.Clear();
  invocations_.Clear();
  if (settings_) settings_->Save();
  // Objects go without callbacks: the engine itself is going.
  sceneLoader_->DropAll();
  systems_.clear();
  Trace::Close();
  // A newer engine may have taken over current_, and its registration must survive this
  // destructor.
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) {
    Log::Error("[Error] No engine is running");
    std::abort();
  }
  return *current_;
}

bool Engine::HasCurrent() {
  return current_ != nullptr;
}

void Engine::LogException(const std::string& what) {
  Log::Exception(what);
}

void Engine::AddLoadHook(std::function<void()> hook) {
  loadHooks_.push_back(std::move(hook));
}

void Engine::RunLoadHooks() {
  if (loadHooksRun_) return;
  // Set before the loop, so a hook that calls back into RunLoadHooks does not start the list
  // again. Hooks added after this run are not called.
  loadHooksRun_ = true;
  for (auto& h : loadHooks_) Guard(h);
}

void Engine::RequestQuit() {
  quitRequested_ = true;
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Engine::Frame(std::optional<double> frameTime) {
  FrameProfile& prof = *profile_;
  prof.Begin();
  RunLoadHooks();
  double dt = frameTime.value_or(config_.fixedFrameTime);
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.frameTime = dt;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  // Only scaled time is capped. A 1 s hitch at time scale 1 moves time by about 0.333 s, while
  // unscaledTime takes the full second.
  const double scaled = std::min<double>(dt, TimeState::maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  time_.unscaledTime += dt;
  Trace::SetClock(time_.frameCount, time_.time);

  input_.BeginFrame();
  for (auto& s : systems_) Guard([&] { s->BeginFrame(); });
  prof.Mark("begin");
  sceneLoader_->Process();
  prof.Mark("load");
  RunStarts();
  prof.Mark("start");

  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // Whole steps are taken from the accumulator and the remainder carries over. At 1/60 s per frame
  // the first frame holds 0.0167 and runs no step; the second reaches 0.0333, runs one and keeps
  // 0.0133. The 1e-9 lets a sum that rounding left a hair short still count as a full step.
  while (time_.fixedAccumulator + 1e-9 >= TimeState::fixedDeltaTime && steps < 10) {
    time_.fixedAccumulator -= TimeState::fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    CollectComponents(scratch_);
    // Iterates a copy because scratch_ is shared with RunStarts and the other phases. Active and
    // enabled are checked again per component, since an earlier callback in the same loop may have
    // switched a later one off.
    auto comps = scratch_;
    for (Component* c : comps)
      if (c->started_ && c->isActiveAndEnabled()) Guard([&] { c->FixedUpdate(); });
    for (auto& s : systems_) Guard([&] { s->PhysicsStep(); });
    time_.inFixedStep = false;
  }
  // Reaching the limit drops the backlog, so slow frames cannot pile up ever more steps. A capped
  // frame of 0.333 s would need 16 steps; ten run and the remaining 0.133 s is discarded.
  if (steps == 10) time_.fixedAccumulator = 0;
  prof.Mark("fixed");

  for (auto& s : systems_) Guard([&] { s->DispatchInput(); });
  prof.Mark("input");
  // Fixed steps and input handlers may have created or enabled components; this gives them their
  // Start before this frame's Update, which skips components that have not started.
  RunStarts();
  prof.Mark("start");

  CollectComponents(scratch_);
  {
    auto comps = scratch_;
    for (Component* c : comps)
      if (c->started_ && c->isActiveAndEnabled()) {
        Guard([&] { c->Update(); });
        if (prof.enabled()) prof.Mark(typeid(*c).name());
      }
  }
  prof.Mark("update");
  routines_.ResumeDue(time_.frameCount, time_.deltaTime, time_.unscaledDeltaTime);
  prof.Mark("routines");
  invocations_.Run(time_.deltaTime, [&](const std::function<void()>& fn) { Guard(fn); });
  prof.Mark("invoke");
  CollectComponents(scratch_);
  {
    auto comps = scratch_;
    for (Component* c : comps)
      if (c->started_ && c->isActiveAndEnabled()) Guard([&] { c->LateUpdate(); });
  }
  prof.Mark("late");
  for (auto& s : systems_) Guard([&] { s->Animate(); });
  prof.Mark("animate");
  for (auto& s : systems_) Guard([&] { s->Draw(); });
  prof.Mark("draw");
  ProcessDestroys();
  for (auto& s : systems_) Guard([&] { s->EndFrame(); });
  prof.Mark("end");
  prof.End(time_.frameCount);
  if (quitRequested_ && !shutDown_) Shutdown();
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && !shutDown_; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
  // Rounds up to whole frames: 0.51 s at 1/60 s is 30.6, so 31 frames. Subtracting 1e-9 keeps a
  // quotient just above a whole number from costing an extra frame.
  int frames = static_cast<int>(std::ceil(seconds / config_.fixedFrameTime - 1e-9));
  RunFrames(frames);
}

// Walks depth first, a parent's components before its children's, and cuts off a whole subtree at
// an inactive or destroyed object. Disabled components are included, so callers that must skip
// them check isActiveAndEnabled themselves.
void Engine::CollectComponents(std::vector<Component*>& out) {
  out.clear();
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (!g->activeSelf_ || g->destroyed_) return;
    for (auto& c : g->components_)
      if (!c->destroyed_) out.push_back(c.get());
    for (auto& ch : g->transform_.children_) walk(ch.get());
  };
  for (Scene* s : LoadedScenes())
    for (auto& r : s->roots_) walk(r.get());
}

void Engine::ForEachComponent(const std::function<void(Component*)>& fn) {
  // A local list rather than scratch_, so this can be called from inside a frame phase without
  // disturbing it.
  std::vector<Component*> comps;
  CollectComponents(comps);
  for (Component* c : comps) fn(c);
}

void Engine::RunStarts() {
  // A Start may create further components, so passes repeat until one finds nothing to start. The
  // limit of 8 stops an endless chain; whatever is left waits for the next call.
  for (int pass = 0; pass < 8; ++pass) {
    CollectComponents(scratch_);
    auto comps = scratch_;
    bool any = false;
    for (Component* c : comps) {
      if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that throws is not tried again.
      c->started_ = true;
      any = true;
      Guard([&] { c->Start(); });
    }
    if (!any) break;
  }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set first, so a callback below that calls Shutdown again returns at once.
  shutDown_ = true;
  quitRequested_ = true;
  ForEachComponent([&](Component* c) { Guard([&] { c->OnApplicationQuit(); }); });
  settings_->Save();
  // Everything goes, with its OnDisable and OnDestroy.
  for (Scene* s : LoadedScenes()) {
    // DestroyNow erases the root from s->roots_, so the loop needs its own copy.
    auto roots = s->roots_;
    for (auto& r : roots) DestroyNow(r.get());
  }
  Trace::Emit("quit", {});
}

void Engine::SendFocus(bool focus) {
  ForEachComponent([&](Component* c) { Guard([&] { c->OnApplicationFocus(focus); }); });
}

void Engine::SendPause(bool pause) {
  ForEachComponent([&](Component* c) { Guard([&] { c->OnApplicationPause(pause); }); });
}

// ---------------------------------------------------------------------------------------------
// Objects.

void Engine::MarkLive(GameObject* obj, bool live) {
  obj->live_ = live;
  for (auto& ch : obj->transform_.children_) MarkLive(ch.get(), live);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  return Place(std::make_shared<GameObject>(std::move(name)), parent);
}

// The tree joins its parent or scene before Awaken runs, so callbacks already see it in place.
// Only a root stores its scene; a child has a null scene_ and takes its live state from the
// parent, so a tree placed below a detached parent stays detached.
GameObject* Engine::Place(std::shared_ptr<GameObject> obj, Transform* parent, Scene* scene) {
  GameObject* raw = obj.get();
  if (parent) {
    raw->transform_.parent_ = parent->gameObject();
    raw->scene_ = nullptr;
    parent->children_.push_back(std::move(obj));
    MarkLive(raw, parent->gameObject()->live_);
  } else {
    Scene* s = scene ? scene : sceneLoader_->active();
    raw->transform_.parent_ = nullptr;
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
    MarkLive(raw, true);
  }
  if (raw->activeInHierarchy()) Awaken(raw);
  return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool keepName) {
  auto copy = DocumentLoader::CloneTree(original);
  if (!keepName) copy->SetName(original.name() + "(Clone)");
  return Place(std::move(copy), parent);
}

// Delivers Awake once per component, and OnEnable when it is enabled and not yet notified. The
// loop goes by index and rereads the size because an Awake may add components, and the shared
// pointer keeps the current one alive if it is removed meanwhile. Activity is checked again after
// each callback, since any of them may deactivate the object.
void Engine::Awaken(GameObject* obj) {
  if (!obj->activeInHierarchy()) return;
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    if (!obj->activeInHierarchy()) return;
    auto c = obj->components_[i];
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard([&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enableNotified_ && obj->activeInHierarchy() && !c->destroyed_) {
      c->enableNotified_ = true;
      Guard([&] { c->OnEnable(); });
    }
  }
  auto children = obj->transform_.children_;
  // The copied list may be out of date: a callback can have moved a child elsewhere, and such a
  // child is no longer this walk's concern.
  for (auto& ch : children)
    if (ch->transform_.parent_ == obj) Awaken(ch.get());
}

// OnDisable goes only to components whose OnEnable was delivered, which keeps the two paired.
// Routines stop even on disabled components. Children that are inactive themselves are skipped.
void Engine::NotifyDisable(GameObject* obj) {
  auto comps = obj->components_;
  for (auto& c : comps) {
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      Guard([&] { c->OnDisable(); });
    }
    StopAllRoutines(c.get());
  }
  auto children = obj->transform_.children_;
  for (auto& ch : children)
    if (ch->activeSelf_) NotifyDisable(ch.get());
}

void Engine::SetActive(GameObject* obj, bool value) {
  if (obj->activeSelf_ == value) return;
  bool was = obj->activeInHierarchy();
  obj->activeSelf_ = value;
  bool now = obj->activeInHierarchy();
  if (was && !now) {
    obj->activeSelf_ = true;  // walk the subtree as it was
    NotifyDisable(obj);
    obj->activeSelf_ = value;
  } else if (!was && now) {
    Awaken(obj);
  }
  Trace::Emit("active", {{"object", obj->Path()}, {"value", value}});
}

// wasActive must be taken by the caller before the parent changes. The live flag follows the new
// parent, or the scene for a root, and is raised again while NotifyDisable runs so that callbacks
// still see a live object.
void Engine::HierarchyChanged(GameObject* obj, bool wasActive) {
  GameObject* parent = obj->transform_.parent_;
  bool shouldBeLive = parent ? parent->live_ : obj->scene_ != nullptr;
  if (shouldBeLive != obj->live_) MarkLive(obj, shouldBeLive);
  bool now = obj->activeInHierarchy();
  if (wasActive && !now) {
    bool savedLive = obj->live_;
    obj->live_ = true;
    NotifyDisable(obj);
    obj->live_ = savedLive;
  } else if (!wasActive && now) {
    Awaken(obj);
  }
}

// On an inactive object only the flag is stored, and Awaken acts on it when the object becomes
// active. A component that never woke gets its Awake before the first OnEnable.
void Engine::SetEnabled(Component* c, bool value) {
  c->enabled_ = value;
  GameObject* g = c->gameObject_;
  if (!g->activeInHierarchy()) return;
  if (value && !c->enableNotified_) {
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard([&] { c->Awake(); });
    }
    c->enableNotified_ = true;
    Guard([&] { c->OnEnable(); });
  } else if (!value && c->enableNotified_) {
    c->enableNotified_ = false;
    Guard([&] { c->OnDisable(); });
  }
}

void Engine::AttachComponent(GameObject* obj, Component* c) {
  if (!obj->activeInHierarchy()) return;
  c->awoken_ = true;
  Guard([&] { c->Awake(); });
  // Awake may have disabled the component or deactivated its object, so the conditions are read
  // after it.
  if (c->enabled_ && obj->activeInHierarchy() && !c->destroyed_) {
    c->enableNotified_ = true;
    Guard([&] { c->OnEnable(); });
  }
}

void Engine::Destroy(Object* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  if (delay > 0) {
    // A delayed request does not set destroyRequested_, so an immediate Destroy can still overtake
    // it. The weak pointer lets the object go earlier by other means.
    delayedDestroys_.push_back({obj->weak_from_this(), delay});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.push_back(obj->weak_from_this());
}

void Engine::ProcessDestroys() {
  for (auto& d : delayedDestroys_) {
    // Delays count in scaled time and stand still at time scale 0. At 1/60 s per frame a delay of
    // 0.05 s runs out on the third pass, with 1e-7 absorbing rounding.
    d.remaining -= time_.deltaTime;
    if (d.remaining <= 1e-7)
      if (auto o = d.target.lock()) Destroy(o.get(), 0);
  }
  std::erase_if(delayedDestroys_,
                [](auto& d) { return d.remaining <= 1e-7 || d.target.expired(); });
  // OnDisable and OnDestroy may queue more objects. Each round takes the current queue away and
  // works through it while new requests gather in the emptied member; after 64 rounds the rest
  // waits for the next frame.
  for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : queue) {
      auto o = w.lock();
      if (!o || o->destroyed_) continue;
      if (auto* g = dynamic_cast<GameObject*>(o.get()))
        DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o.get()))
        DestroyComponentNow(c);
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Holds the component through the callbacks and the erase below, which may drop the last other
  // reference.
  auto keep = std::static_pointer_cast<Component>(c->shared_from_this());
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    Guard([&] { c->OnDisable(); });
  }
  if (c->awoken_) Guard([&] { c->OnDestroy(); });
  StopAllRoutines(c);
  c->destroyed_ = true;
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  if (GameObject* g = c->gameObject_) std::erase(g->components_, keep);
}

// The whole subtree gets OnDisable first, then OnDestroy from the top down, and only for
// components that had their Awake. Just the top object is unlinked; its descendants stay attached
// to it and go when it is released.
void Engine::DestroyNow(GameObject* obj) {
  if (obj->destroyed_) return;
  auto keep = std::static_pointer_cast<GameObject>(obj->shared_from_this());
  if (obj->activeInHierarchy()) NotifyDisable(obj);
  std::function<void(GameObject*)> destroyTree = [&](GameObject* g) {
    g->destroyed_ = true;
    auto comps = g->components_;
    for (auto& c : comps) {
      if (c->awoken_ && !c->destroyed_) Guard([&] { c->OnDestroy(); });
      StopAllRoutines(c.get());
      c->destroyed_ = true;
      for (auto& s : systems_) s->OnComponentDestroyed(c.get());
    }
    auto children = g->transform_.children_;
    for (auto& ch : children) destroyTree(ch.get());
  };
  destroyTree(obj);
  if (GameObject* p = obj->transform_.parent_) {
    std::erase(p->transform_.children_, keep);
  } else if (obj->scene_) {
    std::erase(obj->scene_->roots_, keep);
  }
  obj->transform_.parent_ = nullptr;
}

// Moves the whole tree that contains obj, not obj alone, since only roots belong to a scene. No
// activation callbacks follow, and a detached tree or one already persistent is left as it is.
void Engine::DontDestroyOnLoad(GameObject* obj) {
  GameObject* root = obj;
  while (root->transform_.parent_) root = root->transform_.parent_;
  Scene* from = root->scene_;
  Scene* persistent = sceneLoader_->persistent();
  if (!from || from == persistent) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [&](auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  auto keep = *it;
  from->roots_.erase(it);
  root->scene_ = persistent;
  persistent->roots_.push_back(std::move(keep));
}

// With a slash the search follows a path from the scene roots; otherwise it returns the first
// match by name, depth first. Both find only objects active in the hierarchy.
GameObject* Engine::FindObject(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view p = nameOrPath;
    bool absolute = p.front() == '/';
    if (absolute) p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    // "/UI/Menu/Button" splits into root "UI" and rest "Menu/Button", the same as without the
    // leading slash. For "/UI" the rest is empty and the root itself is the result.
    std::string_view rest = slash == std::string_view::npos ? "" : p.substr(slash + 1);
    for (Scene* s : LoadedScenes())
      for (auto& r : s->roots_) {
        if (r->name() != rootName || r->destroyed_) continue;
        Transform* t = rest.empty() ? &r->transform() : r->transform().Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    return nullptr;
  }
  std::function<GameObject*(GameObject*)> walk = [&](GameObject* g) -> GameObject* {
    if (!g->activeInHierarchy() || g->destroyed_) return nullptr;
    if (g->name() == nameOrPath) return g;
    for (auto& ch : g->transform_.children_)
      if (GameObject* f = walk(ch.get())) return f;
    return nullptr;
  };
  for (Scene* s : LoadedScenes())
    for (auto& r : s->roots_)
      if (GameObject* f = walk(r.get())) return f;
  return nullptr;
}

}  // namespace engine
