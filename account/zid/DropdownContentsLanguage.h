#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"

// The settings popup's list of contents languages. The chosen language takes effect when the
// popup closes.
class DropdownContentsLanguage : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::map<int, engine::SystemLanguage> dicLanguageInfo;
  engine::Ref<engine::Dropdown> languageDropDown;
  int nSelectValue = 0;
  std::vector<engine::Ref<engine::GameObject>> lstItem;
  engine::Asset<engine::Sprite> onImage, offImage;
  bool togle = false;
  engine::Ref<engine::Image> image;

  template <class V>
  void Fields(V& v) {
    v("onImage", onImage);
    v("offImage", offImage);
  }

  static std::string GetLanguageName(engine::SystemLanguage language);
  // The languages offered, in order (the Chinese variants folded into one).
  static std::vector<engine::SystemLanguage> OfferedLanguages();

  void Start() override;
  void OnEnable() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnChangeValue(int id);
  void SendMessageChangeValue(std::string aniName);
  // Switches the contents language to the selected one.
  void Confirm();
};
