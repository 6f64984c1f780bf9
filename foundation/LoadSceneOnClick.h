#pragma once
#include <string>

#include "engine/CallList.h"
#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"
#include "foundation/LoadSceneModeNames.h"

// A control that changes scene through the loading overlay when clicked, after running its
// configured calls. An empty level name only runs the calls.
class LoadSceneOnClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::string levelName;
  engine::LoadSceneMode mode = engine::LoadSceneMode::Additive;
  engine::CallList invokeMethod;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

  template <class V>
  void Fields(V& v) {
    v("levelName", levelName);
    v("mode", mode);
    v("invokeMethod", invokeMethod);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &LoadSceneOnClick::OnClick);
  }
};
