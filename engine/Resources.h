#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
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
  const std::string& root() const { return root_; }

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path);
  // True when anything exists at the path (any extension, or a folder).
  static bool Exists(const std::string& path);

  std::optional<std::string> Find(const std::string& path,
                                  std::span<const char* const> extensions) const;
  bool ExistsAny(const std::string& path) const;
  void ClearCache();

  std::shared_ptr<void> Cached(std::type_index type, const std::string& path);
  void Store(std::type_index type, const std::string& path, std::shared_ptr<void> value);
  // Logs a missing resource once per path and kind.
  void ReportMissing(std::type_index type, const std::string& path, const char* kind);

  static Resources& Current();

 private:
  std::string root_;
  std::mutex mutex_;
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
