/*
 * Finds classes and methods by name in maps and runs the functions registered there, in place of
 * real Java code. Arguments and results travel as JavaValue variants, and the As... readers take
 * them out again, checking the type held. A failed lookup or read ends in a JavaException whose
 * text begins with the Java exception's class name.
 */
#include "platform/JavaBridge.h"

namespace platform {
namespace {

// Being noreturn lets the typed readers end on this call without returning a value.
[[noreturn]] void ThrowCast(const char* wanted) {
  throw JavaException(std::string("java.lang.ClassCastException: not a ") + wanted);
}

}  // namespace

JavaValue SimpleJavaObject::Call(const std::string& method, const JavaArgs& args) {
  auto it = methods_.find(method);
  if (it == methods_.end())
    throw JavaException("java.lang.NoSuchMethodError: " + className_ + "." + method);
  return it->second(args);
}

// Registering a name again replaces the whole definition, statics included; nothing is merged.
void JavaBridge::Register(const std::string& className, ClassDef def) {
  classes_[className] = std::move(def);
}

void JavaBridge::Unregister(const std::string& className) {
  classes_.erase(className);
}

JavaRef JavaBridge::New(const std::string& className, const JavaArgs& args) {
  auto it = classes_.find(className);
  if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
  // Calling an empty std::function would throw std::bad_function_call, which a handler for
  // JavaException would not catch.
  if (!it->second.construct) throw JavaException("java.lang.InstantiationException: " + className);
  return it->second.construct(args);
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 const JavaArgs& args) {
  auto it = classes_.find(className);
  if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
  auto m = it->second.statics.find(method);
  if (m == it->second.statics.end())
    throw JavaException("java.lang.NoSuchMethodError: " + className + "." + method);
  // The method may unregister its class; keep it alive for the call.
  auto fn = m->second;
  return fn(args);
}

JavaValue JavaBridge::Call(const JavaRef& object, const std::string& method, const JavaArgs& args) {
  if (!object) throw JavaException("java.lang.NullPointerException: " + method);
  return object->Call(method, args);
}

// Made on the first request and then kept, so later callers get the same object. It has no
// methods: a call on it ends in NoSuchMethodError.
JavaRef JavaBridge::CurrentActivity() {
  if (!activity_)
    activity_ = std::make_shared<SimpleJavaObject>(
        "android.app.Activity", std::map<std::string, SimpleJavaObject::Method>{});
  return activity_;
}

bool JavaBridge::AsBool(const JavaValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  ThrowCast("boolean");
}

// An int is widened to 64 bits; a boolean or a numeric string is refused, not converted.
int64_t JavaBridge::AsLong(const JavaValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* l = std::get_if<int64_t>(&v)) return *l;
  ThrowCast("long");
}

// Java's null reads as an empty string, so a caller cannot tell the two apart.
std::string JavaBridge::AsString(const JavaValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return {};
  ThrowCast("String");
}

// Null may arrive as an empty variant or as an empty reference; both come out as nullptr.
JavaRef JavaBridge::AsObject(const JavaValue& v) {
  if (auto* o = std::get_if<JavaRef>(&v)) return *o;
  if (std::holds_alternative<std::monostate>(v)) return nullptr;
  ThrowCast("Object");
}

}  // namespace platform
