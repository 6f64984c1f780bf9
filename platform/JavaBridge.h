#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
// What crosses the bridge: Java's boolean, int, long, String and object references.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

// A Java exception thrown through the bridge (a missing class or method, or one the Java
// side raised), with the Java class name in front of the message as the bridge reports it.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An instance on the Java side; methods are called by name.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string ClassName() const = 0;
  virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
};

// A small object whose methods are plain functions, for simulated classes.
class SimpleJavaObject : public JavaObject {
 public:
  using Method = std::function<JavaValue(const JavaArgs&)>;
  SimpleJavaObject(std::string className, std::map<std::string, Method> methods)
      : className_(std::move(className)), methods_(std::move(methods)) {}
  std::string ClassName() const override { return className_; }
  JavaValue Call(const std::string& method, const JavaArgs& args) override;

 private:
  std::string className_;
  std::map<std::string, Method> methods_;
};

// The Java bridge as the desktop simulates it: a registry of classes by their full names,
// each with a constructor and class-wide methods, which the game calls exactly as it would
// call the real classes through JNI. Main thread only.
class JavaBridge {
 public:
  struct ClassDef {
    std::function<JavaRef(const JavaArgs&)> construct;  // none: the class cannot be made
    std::map<std::string, SimpleJavaObject::Method> statics;
  };

  void Register(const std::string& className, ClassDef def);
  void Unregister(const std::string& className);
  bool Has(const std::string& className) const { return classes_.count(className) > 0; }

  // Throw JavaException for a class or method that does not exist.
  JavaRef New(const std::string& className, const JavaArgs& args = {});
  JavaValue CallStatic(const std::string& className, const std::string& method,
                       const JavaArgs& args = {});
  static JavaValue Call(const JavaRef& object, const std::string& method,
                        const JavaArgs& args = {});

  // The engine's current activity, as a Java object.
  JavaRef CurrentActivity();

  // Typed reads of an argument or a result; a wrong type is a Java ClassCastException.
  static bool AsBool(const JavaValue& v);
  static int64_t AsLong(const JavaValue& v);  // int or long
  static std::string AsString(const JavaValue& v);
  static JavaRef AsObject(const JavaValue& v);

 private:
  std::map<std::string, ClassDef> classes_;
  JavaRef activity_;
};

}  // namespace platform
