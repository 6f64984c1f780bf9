/*
 * Checks how dialogs and toasts share the screen and the input with the game beneath them.
 * OverlayTest starts the platform at a given size and covers the screen with a game button; its
 * clicks are counted in the fixture, while a GameSide on the same object records the pointer
 * events and the input state. A test acts on an overlay and then compares these records to see
 * what got through. ScreenCover can be added to hide the game's picture behind one colour.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/DialogOverlay.h"
#include "platform/ToastOverlay.h"
#include "tests/support/platform/PlatformFixture.h"

// What the game below the overlays gets: pointer notifications on its full-screen button,
// and what Input reports to game code that reads it every frame.
class GameSide : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler {
 public:
  std::vector<std::string> events;
  // Totals since the component was made; a test compares them before and after an action.
  int mouseDowns = 0, mouseUps = 0, backs = 0;
  bool mouseHeld = false;
  engine::Vec2 mouse{};

  void OnPointerDown(engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { events.push_back("up"); }
  void OnPointerEnter(engine::PointerEventData&) override { events.push_back("enter"); }
  void OnBeginDrag(engine::PointerEventData&) override { events.push_back("begindrag"); }
  void OnDrag(engine::PointerEventData&) override { events.push_back("drag"); }
  void Update() override {
    // Each call gives true or false, so a frame adds one at most.
    mouseDowns += engine::Input::GetMouseButtonDown(0);
    mouseUps += engine::Input::GetMouseButtonUp(0);
    backs += engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // Unlike the counters, this and the position hold only the state of the latest frame.
    mouseHeld = engine::Input::GetMouseButton(0);
    mouse = engine::Input::mousePosition();
  }
};

// Paints the whole screen one colour, in front of everything the game draws (as its screen
// fade does at full black).
class ScreenCover : public engine::Component, public engine::ScreenOverlay {
 public:
  engine::Color color{0, 0, 0, 1};
  void DrawOverlay(engine::Renderer& r) override {
    // The size is taken from the renderer at each draw, so the cover fits whatever size is in use.
    r.FillScreenRect({0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())}, color);
  }
  int OverlayDepth() const override { return -1000; }
};

// A platform with a game button covering the whole screen under its overlays.
class OverlayTest : public PlatformTest {
 protected:
  // Can be called again in a test for another size or language: Start ends the previous engine,
  // and a new canvas and button are built.
  void StartAt(int width, int height, std::string language = "en") {
    platform::DeviceProfile device;
    device.screenWidth = width;
    device.screenHeight = height;
    device.language = std::move(language);
    Start(device);
    engine::GameObject* canvas = E().CreateObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* b = E().CreateObject("GameButton", &canvas->transform());
    auto* rt = b->AddComponent<engine::RectTransform>();
    // Anchors at 0 and 1 tie the button to opposite corners of its parent, so it follows any
    // screen size.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // The colour is read only here, so a test that wants another background sets it and calls
    // StartAt again.
    b->AddComponent<engine::Image>()->color = background;
    // The count lives in the fixture and is not reset by a further StartAt.
    b->AddComponent<engine::Button>()->onClick.AddListener([this] { ++gameClicks; });
    // Sits on the button's own object, so it gets the same pointer events; the pointer is replaced
    // at each StartAt.
    game = b->AddComponent<GameSide>();
    // One frame lets the new objects come to life before the test sends input.
    h->RunFrames(1);
  }
  void SetUp() override { StartAt(1280, 720); }

  platform::DialogOverlay& D() { return *platform->dialogOverlay(); }
  platform::ToastOverlay& T() { return *platform->toastOverlay(); }
  // A rect at {10, 20} of size 100 by 50 gives {60, 45}, the point to tap.
  static engine::Vec2 Centre(engine::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  engine::Color background{1, 1, 1, 1};
  GameSide* game = nullptr;
  int gameClicks = 0;
};
