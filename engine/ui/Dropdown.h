#pragma once
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Image;
class Label;

struct DropdownOption {
  std::string text;
  Asset<Sprite> image;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("image", image);
  }
};

// A list to pick one option from. A click opens the list: a copy of `templateObject` (an
// inactive child holding "Viewport/Content/<row>") placed below the drop-down as
// "Dropdown List", with one copy of the row per option after the row itself; a click on a
// row picks it, a click anywhere else closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<DropdownOption> options;
  int value = 0;
  Ref<Label> captionText;
  Ref<Image> captionImage;
  Ref<GameObject> templateObject;
  Ref<Label> itemText;  // in the template's row
  Ref<Image> itemImage;
  ValueEvent<int> onValueChanged;

  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void Show();
  void Hide();
  bool IsExpanded() const { return list_.get() != nullptr; }
  GameObject* list() const { return list_.get(); }
  // A row of the open list was clicked.
  void Select(int index);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;

  template <class M>
  static void Messages(M& m) {
    m("Show", &Dropdown::Show);
    m("Hide", &Dropdown::Hide);
  }
  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("options", options);
    v("value", value);
    v("captionText", captionText);
    v("captionImage", captionImage);
    v("template", templateObject);
    v("itemText", itemText);
    v("itemImage", itemImage);
    v("onValueChanged", onValueChanged);
  }

 private:
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
