/*
 * Shows a message box on one canvas, with a row of buttons made from a template. Awake creates the
 * canvas hidden and sees to an input module, so it must run before a popup is built. CreatePopup
 * and AddButton only record text, colours and actions; ShowPopup creates the button objects,
 * places them and starts the fade-in. A tap runs the caller's action and then fades the box out.
 * Both fades drive the canvas group's alpha and share the handle fade_, so starting one stops the
 * other. Button objects stay in place after hiding, until the next CreatePopup.
 */
#include "account/SimplePopupManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

PD_COMPONENT(SimplePopupManager);

namespace {

// A null object or too few children gives null, so calls can be nested, as ShowPopup does to reach
// the message label.
engine::GameObject* Child(engine::GameObject* obj, int index) {
  if (!obj || obj->transform().childCount() <= index) return nullptr;
  return obj->transform().GetChild(index).gameObject();
}

// Space between two buttons of the row, in UI units.
constexpr float kButtonGap = 32;

}  // namespace

void SimplePopupButton::Create() {
  engine::GameObject* parent = parentTransform.get();
  // On failure buttonInstance is left as it was; if it is empty, LayOutButtons simply leaves this
  // button out of the row.
  if (!template_ || !parent) {
    engine::Log::Error("[Error] Simple popup button \"" + text + "\" has no template or place");
    return;
  }
  engine::GameObject* obj = engine::Engine::Current().Instantiate(*template_, &parent->transform());
  obj->transform().SetLocalScale({1, 1, 1});
  buttonInstance = engine::Ref<engine::GameObject>(obj);
  if (auto* image = obj->GetComponent<engine::Image>()) image->color = backgroundColor;
  if (auto* button = obj->GetComponent<engine::Button>()) {
    // The listener keeps its own copy of the action, because this struct sits in a vector that may
    // move or drop it while the button object lives on.
    auto onClick = onClickEvent;
    button->onClick.AddListener([onClick] {
      if (onClick) onClick();
    });
  }
  if (engine::GameObject* child = Child(obj, 0))
    if (auto* label = child->GetComponent<engine::Label>()) {
      label->text = text;
      label->color = textColor;
    }
}

void SimplePopupButton::Destroy() {
  if (engine::GameObject* obj = buttonInstance.get()) engine::Object::Destroy(obj);
  // Emptying the Ref makes a second Destroy harmless.
  buttonInstance.reset();
}

SimplePopupManager* SimplePopupManager::Instance() {
  // The search runs only while the cached Ref is empty. Without a running engine the result is
  // null.
  if (!_instance && engine::Engine::HasCurrent())
    _instance = engine::Ref<SimplePopupManager>(
        engine::Engine::Current().FindObjectOfType<SimplePopupManager>());
  return _instance.get();
}

void SimplePopupManager::Awake() {
  _instance = engine::Ref<SimplePopupManager>(this);
  engine::Engine& e = engine::Engine::Current();
  if (auto canvas = engine::Resources::Load<engine::GameObject>(kCanvasPath)) {
    engine::GameObject* obj = e.Instantiate(*canvas, nullptr);
    _canvas = engine::Ref<engine::GameObject>(obj);
    if (auto* g = group()) {
      g->alpha = 0;
      g->interactable = false;
      g->blocksRaycasts = false;
    }
    // The root image has a raycast switch of its own, turned off here along with the group's.
    SetCatchesInput(false);
  } else {
    engine::Log::Error(std::string("[Error] Simple popup: no layout ") + kCanvasPath);
  }
  _buttonTemplate = engine::Resources::Load<engine::GameObject>(kButtonPath);
  if (!_buttonTemplate)
    engine::Log::Error(std::string("[Error] Simple popup: no button template ") + kButtonPath);

  if (auto* module = e.FindObjectOfType<engine::InputModule>(true)) {
    // A module already in the scene is reused; a new object is made only when none is found.
    module->forceModuleActive = true;
  } else {
    engine::GameObject* obj = e.CreateObject(kEventSystemName, nullptr);
    obj->AddComponent<engine::InputModule>()->forceModuleActive = true;
    _eventSystem = engine::Ref<engine::GameObject>(obj);
  }
}

void SimplePopupManager::OnDestroy() {
  // Another manager's Awake may have taken over the static Ref, and destroying this one must not
  // clear it.
  if (_instance.get() == this) _instance.reset();
}

engine::CanvasGroup* SimplePopupManager::group() const {
  engine::GameObject* c = _canvas.get();
  return c ? c->GetComponent<engine::CanvasGroup>() : nullptr;
}

engine::GameObject* SimplePopupManager::panel() const {
  return Child(_canvas.get(), 0);
}

engine::GameObject* SimplePopupManager::buttonRow() const {
  // The panel's second child holds the buttons when the layout has one.
  engine::GameObject* row = Child(panel(), 1);
  return row ? row : panel();
}

void SimplePopupManager::SetCatchesInput(bool catches) {
  if (engine::GameObject* c = _canvas.get())
    if (auto* image = c->GetComponent<engine::Image>()) image->raycastTarget = catches;
}

void SimplePopupManager::CreatePopup(const std::string& message) {
  CreatePopup(message, {1, 1, 1, 1}, {0, 0, 0, 1});
}

void SimplePopupManager::CreatePopup(const std::string& message, engine::Color messageColor,
                                     engine::Color backgroundColor) {
  // The objects go before the list does, since the list holds the only handles to them.
  for (auto& b : buttons) b.Destroy();
  buttons.clear();
  _message = message;
  _messageColor = messageColor;
  _backgroundColor = backgroundColor;
}

void SimplePopupManager::AddButton(const std::string& buttonText,
                                   std::function<void()> onClickEvent) {
  AddButton(buttonText, {0, 0, 0, 1}, {1, 1, 1, 1}, std::move(onClickEvent));
}

void SimplePopupManager::AddButton(const std::string& buttonText, engine::Color buttonTextColor,
                                   engine::Color buttonBackgroundColor,
                                   std::function<void()> onClickEvent) {
  SimplePopupButton b;
  b.text = buttonText;
  b.textColor = buttonTextColor;
  b.backgroundColor = buttonBackgroundColor;
  // The row is looked up now, not in ShowPopup, so the canvas must already exist when a button is
  // added.
  b.parentTransform = engine::Ref<engine::GameObject>(buttonRow());
  b.template_ = _buttonTemplate;
  engine::Ref<SimplePopupManager> self(this);
  // The trace comes before the action, which may replace _message by building another popup. The
  // action may also destroy the manager, so self is tested again afterwards.
  b.onClickEvent = [self, fn = std::move(onClickEvent), buttonText] {
    engine::Trace::Emit("popup", {{"kind", "simple"},
                                  {"id", self ? self->_message : std::string()},
                                  {"state", "close"},
                                  {"button", buttonText}});
    if (fn) fn();
    if (self) self->HidePopup();
  };
  buttons.push_back(std::move(b));
}

void SimplePopupManager::LayOutButtons() {
  float total = 0;
  std::vector<engine::RectTransform*> rects;
  for (auto& b : buttons)
    if (engine::GameObject* obj = b.buttonInstance.get())
      if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
        rects.push_back(rt);
        total += rt->sizeDelta.x;
      }
  if (rects.empty()) return;
  // The empty case has returned above; otherwise the unsigned size() - 1 would wrap round. Buttons
  // 200 and 100 wide give 332, so x starts at -166 and their centres land at -66 and 116.
  total += kButtonGap * static_cast<float>(rects.size() - 1);
  float x = -total / 2;
  for (auto* rt : rects) {
    const engine::Vec2 at = rt->anchoredPosition();
    rt->SetAnchoredPosition({x + rt->sizeDelta.x / 2, at.y});
    x += rt->sizeDelta.x + kButtonGap;
  }
}

void SimplePopupManager::ShowPopup() {
  for (auto& b : buttons) b.Create();
  // Needs the objects Create has just made, because it reads their widths.
  LayOutButtons();
  engine::GameObject* p = panel();
  if (engine::GameObject* text = Child(Child(p, 0), 0))
    if (auto* label = text->GetComponent<engine::Label>()) {
      label->text = _message;
      label->color = _messageColor;
    }
  if (p)
    if (auto* image = p->GetComponent<engine::Image>()) image->color = _backgroundColor;
  engine::Trace::Emit("popup", {{"kind", "simple"}, {"id", _message}, {"state", "shown"}});
  StartFade(FadeIn(kFadeSeconds));
}

void SimplePopupManager::HidePopup() {
  StartFade(FadeOut(kFadeSeconds));
}

bool SimplePopupManager::isShown() const {
  auto* g = group();
  // FadeOut sets alpha to 1 before it lowers it, so alpha alone would briefly report a closing
  // popup as shown.
  return g && g->alpha >= 1 && g->interactable;
}

void SimplePopupManager::StartFade(engine::Routine fade) {
  // Two running fades would push alpha in opposite directions, and neither might reach its end.
  if (fade_.IsRunning()) StopRoutine(fade_);
  fade_ = StartRoutine(std::move(fade), "SimplePopupFade");
}

engine::Routine SimplePopupManager::FadeIn(float second) {
  SetCatchesInput(true);
  if (auto* g = group()) {
    g->alpha = 0;
    g->interactable = false;
    // The screen beneath is covered from the first frame, while the popup's own buttons wait for
    // interactable at the end.
    g->blocksRaycasts = true;
  }
  // The group is looked up afresh after each wait, so the loop ends quietly if the canvas has gone
  // meanwhile.
  while (auto* g = group()) {
    if (g->alpha >= 1) {
      g->alpha = 1;
      g->interactable = true;
      break;
    }
    co_await engine::NextFrame();
    // At 0.5 seconds a frame of 0.02 adds 0.04, so the fade takes about 25 frames. The check at
    // the top of the loop trims any overshoot to 1.
    if (auto* now = group()) now->alpha += engine::Time::deltaTime() / second;
  }
}

engine::Routine SimplePopupManager::FadeOut(float second) {
  if (auto* g = group()) {
    g->interactable = false;
    // Starts from full even when a fade-in was cut short, so hiding takes its whole time.
    g->alpha = 1;
  }
  while (auto* g = group()) {
    if (g->alpha <= 0) {
      g->alpha = 0;
      // Input is released only when nothing is visible any more, so taps during the fade do not
      // reach the screen beneath.
      SetCatchesInput(false);
      g->blocksRaycasts = false;
      break;
    }
    co_await engine::NextFrame();
    if (auto* now = group()) now->alpha -= engine::Time::deltaTime() / second;
  }
}
