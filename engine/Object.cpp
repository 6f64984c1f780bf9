/*
 * Gives each object its own id from a process-wide counter and passes destruction requests to the
 * current engine, ignoring null.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/Engine.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId++) {}
// A copy keeps the name but gets its own id, its own ownership and cleared destroy flags.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), name_(other.name_), id_(nextId++) {}

void Object::Destroy(Object* obj, float delay) {
  if (obj) Engine::Current().Destroy(obj, delay);
}

void Object::DontDestroyOnLoad(GameObject* obj) {
  if (obj) Engine::Current().DontDestroyOnLoad(obj);
}

}  // namespace engine
