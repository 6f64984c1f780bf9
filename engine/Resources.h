#pragma once
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>

namespace engine {

class GameObject;

// How a resource kind is found and loaded. Specialise for each kind:
//   static constexpr std::array<const char*, N> extensions;
//   static std::shared_ptr<T> Load(const std::string& file, const std::string& path);
template <class T>
struct ResourceTraits;

// Plain text or JSON loaded as it is.
struct TextAsset {
  std::string text;
};
template <>
struct ResourceTraits<TextAsset> {
  static constexpr std::array<const char*, 3> extensions{".json", ".txt", ".bytes"};
  static std::shared_ptr<TextAsset> Load(const std::string& file, const std::string& path);
};

// A stored object template ("prefab"): an inert object tree that never runs.
template <>
struct ResourceTraits<GameObject> {
  static constexpr std::array<const char*, 1> extensions{".json"};
  static std::shared_ptr<GameObject> Load(const std::string& file, const std::string& path);
};

// Resources addressed by path without extension, below the resource folder.
class Resources {
 public:
  explicit Resources(std::string root);
  ~Resources();
  Resources(const Resources&) = delete;
  const std::string& root() const { return root_; }

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path);
  // True when anything exists at the path (any extension, or a folder).
  static bool Exists(const std::string& path);

  std::optional<std::string> Find(const std::string& path,
                                  std::span<const char* const> extensions) const;
  bool ExistsAny(const std::string& path) const;
  void ClearCache();

  // Loads these on a background thread, so the frame that first needs them finds them made.
  // Only kinds whose traits offer a quiet `TryLoad` (safe off the main thread, no log line)
  // are warmed; whatever fails there is left for Load to report. What a later Load returns is
  // the same either way.
  template <class T>
  static void Warm(std::vector<std::string> paths);
  // The resource paths (no extension) of the files of this kind below a folder, sorted.
  template <class T>
  std::vector<std::string> ListFolder(const std::string& folder) const {
    return List(folder, std::span<const char* const>(ResourceTraits<T>::extensions));
  }
  // Waits until the warming asked so far is done (tests, benchmarks).
  void FinishWarming();

  std::shared_ptr<void> Cached(std::type_index type, const std::string& path);
  void Store(std::type_index type, const std::string& path, std::shared_ptr<void> value);
  // Keeps `value` unless the path is cached already; returns what is cached.
  std::shared_ptr<void> StoreIfAbsent(std::type_index type, const std::string& path,
                                      std::shared_ptr<void> value);
  // Logs a missing resource once per path and kind.
  void ReportMissing(std::type_index type, const std::string& path, const char* kind);

  static Resources& Current();
  bool stopping() {
    std::lock_guard lock(jobsMutex_);
    return stopping_;
  }

 private:
  std::vector<std::string> List(const std::string& folder,
                                std::span<const char* const> extensions) const;
  void Background(std::function<void()> job);
  void RunBackground();

  std::string root_;
  std::mutex mutex_;
  // The warming thread, started on first use.
  std::mutex jobsMutex_;
  std::condition_variable jobsChanged_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false, stopping_ = false;
  std::thread worker_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;
  std::set<std::string> reported_;
};

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
  Resources& r = Current();
  std::type_index type(typeid(T));
  if (auto c = r.Cached(type, path)) return std::static_pointer_cast<T>(c);
  auto file = r.Find(path, std::span<const char* const>(ResourceTraits<T>::extensions));
  if (!file) {
    r.ReportMissing(type, path, typeid(T).name());
    return nullptr;
  }
  auto value = ResourceTraits<T>::Load(*file, path);
  if (value) r.Store(type, path, value);
  return value;
}

template <class T>
void Resources::Warm(std::vector<std::string> paths) {
  if constexpr (requires(const std::string& f) { ResourceTraits<T>::TryLoad(f, f); }) {
    Resources& r = Current();
    r.Background([&r, paths = std::move(paths)] {
      const std::type_index type(typeid(T));
      for (const auto& path : paths) {
        if (r.stopping() || r.Cached(type, path)) continue;
        auto file = r.Find(path, std::span<const char* const>(ResourceTraits<T>::extensions));
        if (!file) continue;
        if (auto value = ResourceTraits<T>::TryLoad(*file, path))
          r.StoreIfAbsent(type, path, value);
      }
    });
  }
}

// A reference to a resource by path, loaded on first use.
template <class T>
struct Asset {
  std::string path;
  Asset() = default;
  Asset(std::string p) : path(std::move(p)) {}
  Asset(std::shared_ptr<T> v, std::string p = {}) : path(std::move(p)), value_(std::move(v)) {}
  std::shared_ptr<T> Get() const {
    if (!value_ && !path.empty() && !tried_) {
      tried_ = true;
      value_ = Resources::Load<T>(path);
    }
    return value_;
  }
  T* operator->() const { return Get().get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Asset& a, const Asset& b) { return a.Get() == b.Get(); }

 private:
  mutable std::shared_ptr<T> value_;
  mutable bool tried_ = false;
};

}  // namespace engine
