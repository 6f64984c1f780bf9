#pragma once
// Shared by the scene tests of game one, the frame and navigation: a headless engine with the
// platform stand-ins, class-wide game state reset, and taps through the real input path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "foundation/AndroidApplication.h"
#include "foundation/ApplicationExtension.h"
#include "foundation/AwardSceneLink.h"
#include "foundation/MainMenuLink.h"
#include "foundation/UIOnOffButton.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudAnalytics.h"
#include "suspects/CharacterManager.h"

namespace scenetest {

inline void ResetClassWide() {
  BaseGameManager::array.clear();
  BaseGameManager::IsGamePaused = false;
  BaseGameManager::isGamePaused = false;
  ArrestManager::arrestCount = 0;
  ArrestManager::isStartArrest = false;
  ArrestManager::OnArrestedHandler.Clear();
  UIOnOffButton::IsSelected = false;
  UIOnOffButton::isSelected = false;
  MainMenuLink::skipVideo = false;
  AwardSceneLink::isShownPopup = false;
  CharacterManager::isCreated = false;
  CharacterManager::packageDatas.clear();
  // A test that quits marks the singletons closed for the rest of the process.
  Singleton<CharacterManager>::appIsClosing = false;
  Singleton<ApplicationExtension>::appIsClosing = false;
  Singleton<AndroidApplication>::appIsClosing = false;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(engine::testing::Harness::DefaultConfig()); }
  void Make(engine::EngineConfig config) {
    ResetClassWide();
    h = std::make_unique<engine::testing::Harness>(std::move(config));
    platform::Platform::Install(h->engine());
  }
  void TearDown() override {
    cloud::CloudAnalytics::JoinDependencyCheck();
    ArrestManager::OnArrestedHandler.Clear();
    h.reset();
  }

  engine::Engine& E() { return h->engine(); }
  double Now() const { return engine::Time::time(); }
  double FrameTime() { return E().config().fixedFrameTime; }

  template <class T>
  T* Find() {
    return E().FindObjectOfType<T>();
  }
  engine::GameObject* Obj(const std::string& path) { return h->Find(path); }
  bool Active(const std::string& path) {
    auto* o = h->Find(path);
    return o && o->activeInHierarchy();
  }

  // Where an object's origin is on the window (pixels, origin top-left).
  engine::Vec2 ScreenPoint(engine::GameObject* obj) {
    const engine::Vec2 world = obj->transform().TransformPoint({0, 0});
    if (obj->GetComponentInParent<engine::Canvas>())
      return {world.x, static_cast<float>(engine::Screen::height()) - world.y};
    return engine::Camera::main()->WorldToScreenPoint(world);
  }
  // A tap: down in one frame, up in the next, as a finger would.
  void Tap(engine::Vec2 p) {
    engine::Input::QueuePointer(p, 0, true);
    h->RunFrames(1);
    engine::Input::QueuePointer(p, 0, false);
    h->RunFrames(1);
  }
  void TapObject(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    Tap(ScreenPoint(obj));
  }

  // The back key, then the menu: true once "MainScene" is the active scene.
  bool BackToTheMenu() {
    h->PressBack();
    return h->RunUntil(
        [] {
          auto* s = engine::Scenes::GetActiveScene();
          return s && s->name() == "MainScene";
        },
        10);
  }

  static std::string State(engine::GameObject* obj, int layer = 0) {
    auto* a = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return a ? a->GetCurrentStateName(layer) : std::string("<no animator>");
  }

  // The analytics lines the cloud stand-in wrote in this engine's data folder.
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(cloud::CloudAnalytics::EventFile());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  std::unique_ptr<engine::testing::Harness> h;
};

}  // namespace scenetest
