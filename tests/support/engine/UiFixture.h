/*
 * Sets up a canvas on which tests place widgets and follow the pointer events these get. UiTest
 * builds the engine and a root canvas, Widget adds children placed by their centre, and Watch puts
 * a Probe on one of them. All watched probes write to the fixture's single log, so the log also
 * shows the order of events between widgets. At converts a canvas position to the window pixel to
 * press.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Records every pointer notification its object gets, as "kind name" lines in a shared log.
class Probe : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler,
              public engine::IDropHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void Note(const std::string& what) {
    // A Probe without a log stays silent; with one, a press on object "A" adds "down A".
    if (log) log->push_back(what + " " + gameObject()->name());
  }
  void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
  void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(engine::PointerEventData&) override { Note("begindrag"); }
  void OnDrag(engine::PointerEventData&) override { Note("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { Note("enddrag"); }
  void OnDrop(engine::PointerEventData&) override { Note("drop"); }
  void OnPress(const std::string& arg) { Note("OnPress(" + arg + ")"); }
  template <class M>
  static void Messages(M& m) {
    // Registers the method under its name, so a message with a string argument can reach it; "x"
    // is noted as "OnPress(x)" and the object's name.
    m("OnPress", &Probe::OnPress);
  }
};

// A screen of 1280 x 720 with one canvas at one UI unit per pixel.
class UiTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  engine::GameObject* canvas = nullptr;
  std::vector<std::string> log;

  // The default canvas has sorting order 0; further ones from MakeCanvas can be given a higher or
  // lower order.
  void SetUp() override { canvas = MakeCanvas("Canvas", 0); }

  engine::GameObject* MakeCanvas(const std::string& name, int order) {
    engine::GameObject* c = h.engine().CreateObject(name, nullptr);
    c->AddComponent<engine::Canvas>()->sortingOrder = order;
    return c;
  }
  // A widget centred `centre` UI units from its parent's centre (y up).
  engine::GameObject* Widget(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 centre, engine::Vec2 size, bool image = true) {
    engine::GameObject* g = h.engine().CreateObject(name, &parent->transform());
    // The RectTransform is added before the size and position are set, since both live on it.
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    // Pass false for a widget that has no Image, such as a bare container.
    if (image) g->AddComponent<engine::Image>();
    return g;
  }
  Probe* Watch(engine::GameObject* g) {
    auto* p = g->AddComponent<Probe>();
    // The log belongs to the fixture and the probe only points at it.
    p->log = &log;
    return p;
  }
  // Window pixel of a point `centre` units from the screen centre (canvas scale 1).
  static engine::Vec2 At(engine::Vec2 centre) { return {640 + centre.x, 360 - centre.y}; }
};
