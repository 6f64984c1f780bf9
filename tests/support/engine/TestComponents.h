/*
 * Lets a test check which lifecycle hooks and messages reached a component, and in what order.
 * Each Recorder appends its lines to the one list that Calls returns, so the order also holds
 * between objects. Its fields cover text, number, reference and list values for tests of field
 * loading.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

// A shared record of lifecycle calls, "Name.Hook", in the order they happened.
inline std::vector<std::string>& Calls() {
  // One list for the whole process; it keeps its lines until a test clears it.
  static std::vector<std::string> calls;
  return calls;
}

// Records every lifecycle hook under its object's name.
class Recorder : public engine::Component {
 public:
  std::string label;
  int number = 0;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> peer;
  std::vector<int> values;

  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("number", number);
    v("other", other);
    v("peer", peer);
    v("values", values);
  }
  template <class M>
  static void Messages(M& m) {
    m("Ping", &Recorder::Ping);
    m("Say", &Recorder::Say);
  }

  void Ping() { Log("Ping"); }
  void Say(const std::string& s) { Log("Say:" + s); }

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    if (logUpdates) Log("Update");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("Quit"); }

  bool logUpdates = true;

 private:
  void Log(const std::string& hook) {
    // A label wins over the object's name: label "A" gives "A.Awake".
    Calls().push_back((label.empty() ? gameObject()->name() : label) + "." + hook);
  }
};
