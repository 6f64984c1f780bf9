#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;

// Base of scene objects and components. Objects are owned by their scene (or parent, or
// component list); everything else holds a Ref, which reads as none once the object is gone.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  uint64_t GetInstanceID() const { return id_; }
  // True once destruction has taken effect (OnDestroy has run or is running).
  bool IsDestroyed() const { return destroyed_; }

  // Destroys at the end of the frame, or after `delay` seconds of game time.
  static void Destroy(Object* obj, float delay = 0);
  static void DontDestroyOnLoad(GameObject* obj);

 protected:
  friend class Engine;
  std::string name_;
  uint64_t id_;
  bool destroyed_ = false;
  bool destroyRequested_ = false;
};

// A weak reference to an object: equal to none once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (!p) return;
    if (auto s = p->weak_from_this().lock()) w_ = std::shared_ptr<T>(s, p);
  }
  Ref(const std::shared_ptr<T>& p) : w_(p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {
    if (U* p = o.get()) *this = Ref(static_cast<T*>(p));
  }

  T* get() const {
    auto s = w_.lock();
    if (!s || s->IsDestroyed()) return nullptr;
    return s.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { w_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  std::weak_ptr<T> w_;
};

}  // namespace engine
