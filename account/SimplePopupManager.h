#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class CanvasGroup;
}  // namespace engine

// One button of the simple popup: made from the template when the popup is shown.
struct SimplePopupButton {
  std::string text;
  engine::Color textColor{0, 0, 0, 1};
  engine::Color backgroundColor{1, 1, 1, 1};
  engine::Ref<engine::GameObject> buttonInstance;
  engine::Ref<engine::GameObject> parentTransform;
  std::shared_ptr<engine::GameObject> template_;  // the button template
  std::function<void()> onClickEvent;

  void Create();
  void Destroy();
};

// A small message box for developer tools and future screens: a message on a coloured panel
// with any number of buttons, faded in and out over half a second. Build it with CreatePopup,
// one AddButton per button, then ShowPopup.
class SimplePopupManager : public engine::Component {
 public:
  static constexpr const char* kCanvasPath = "SimplePopupResources/Canvas";
  static constexpr const char* kButtonPath = "SimplePopupResources/Button";
  static constexpr const char* kEventSystemName = "PopupEventSystem";
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::GameObject> _canvas;
  std::shared_ptr<engine::GameObject> _buttonTemplate;
  engine::Ref<engine::GameObject> _eventSystem;
  std::string _message;
  engine::Color _messageColor{1, 1, 1, 1};
  engine::Color _backgroundColor{0, 0, 0, 1};
  std::vector<SimplePopupButton> buttons;

  static inline engine::Ref<SimplePopupManager> _instance;
  // The cached manager, else the one in the current scene; never made here.
  static SimplePopupManager* Instance();

  void CreatePopup(const std::string& message);
  void CreatePopup(const std::string& message, engine::Color messageColor,
                   engine::Color backgroundColor);
  void AddButton(const std::string& buttonText, std::function<void()> onClickEvent);
  void AddButton(const std::string& buttonText, engine::Color buttonTextColor,
                 engine::Color buttonBackgroundColor, std::function<void()> onClickEvent);
  void ShowPopup();
  void HidePopup();

  // Shown and taking taps (the fade-in has ended).
  bool isShown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::CanvasGroup* group() const;
  engine::GameObject* panel() const;
  engine::GameObject* buttonRow() const;
  void SetCatchesInput(bool catches);
  void LayOutButtons();
  engine::Routine FadeIn(float second);
  engine::Routine FadeOut(float second);
  void StartFade(engine::Routine fade);

  engine::RoutineHandle fade_;
};
