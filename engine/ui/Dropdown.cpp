/*
 * Opens, fills and closes the option list of a drop-down and keeps `value` and the caption in
 * step. A click leads to Show, which copies the template, makes a row per option and puts a
 * blocker behind them; the DropdownItem on a row or on the blocker calls back into Select or Hide.
 * Whether the list counts as open depends on `list_` alone. The setters clamp to the options, and
 * SetValue also tells the listeners.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

PD_COMPONENT(Dropdown);

namespace {

// The path of `obj` below `root` ("" for the root itself), or nothing when it is not below.
std::optional<std::string> PathBelow(const GameObject* obj, const GameObject* root) {
  // Built from the leaf upwards, each name going in front: "Text" inside "Box" inside the root
  // gives "Box/Text".
  std::string path;
  for (const GameObject* g = obj; g; g = g->transform().parentObject()) {
    if (g == root) return path;
    path = path.empty() ? g->name() : g->name() + "/" + path;
  }
  return std::nullopt;
}

// An empty path means the root itself, while a missing path means there is nothing to fill in.
GameObject* At(GameObject* root, const std::optional<std::string>& path) {
  if (!root || !path) return nullptr;
  if (path->empty()) return root;
  Transform* t = root->transform().Find(*path);
  return t ? t->gameObject() : nullptr;
}

// Above every canvas the game uses, so the open list covers them.
constexpr int kListOrder = 30000;

}  // namespace

void Dropdown::Start() {
  RefreshShownValue();
}

// The blocker hangs under the root canvas, not under the drop-down, so it has to be removed
// explicitly here.
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::SetValueWithoutNotify(int v) {
  // With three options, 7 becomes 2 and -1 becomes 0; with none the value is 0.
  value = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  const int old = value;
  SetValueWithoutNotify(v);
  // Compared after clamping, so picking the current option again sends no event.
  if (value != old) onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
  if (options.empty()) {
    if (Label* l = captionText.get()) l->text.clear();
    return;
  }
  value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (Label* l = captionText.get()) l->text = options[value].text;
  if (Image* img = captionImage.get()) img->sprite = options[value].image;
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  GameObject* tmpl = templateObject.get();
  if (!tmpl) {
    Log::Warning("[Debug] Drop-down " + gameObject()->Path() + " has no list template");
    return;
  }
  Engine& e = Engine::Current();
  GameObject* list = e.Instantiate(*tmpl, &transform(), true);
  list->SetName("Dropdown List");
  // Stored before the template is checked, so that Hide can remove the copy when the content or
  // its row is missing.
  list_ = Ref<GameObject>(list);
  list->SetActive(true);
  Transform* content = list->transform().Find("Viewport/Content");
  if (!content || content->childCount() == 0) {
    Log::Warning("[Debug] Drop-down " + gameObject()->Path() +
                 ": the template has no \"Viewport/Content\" with a row in it");
    Hide();
    return;
  }
  if (!list->GetComponent<Canvas>()) {
    auto* c = list->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = kListOrder;
  }
  GameObject* row = content->GetChild(0).gameObject();
  const GameObject* tmplRow =
      tmpl->transform().Find("Viewport/Content")
          ? tmpl->transform().Find("Viewport/Content")->GetChild(0).gameObject()
          : nullptr;
  // The item references point into the template's row, so they are turned into paths that can be
  // followed inside each copied row.
  const auto textPath = itemText ? PathBelow(itemText->gameObject(), tmplRow) : std::nullopt;
  const auto imagePath = itemImage ? PathBelow(itemImage->gameObject(), tmplRow) : std::nullopt;
  // The first row stays as a hidden pattern; its copies are switched on one by one.
  row->SetActive(false);
  auto* rowRect = row->GetComponent<RectTransform>();
  const float rowHeight = rowRect ? rowRect->size().y : 40;
  const Vec2 rowPos = rowRect ? rowRect->anchoredPosition() : Vec2{};
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    GameObject* item = e.Instantiate(*row, content, true);
    item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    item->SetActive(true);
    if (auto* rt = item->GetComponent<RectTransform>())
      rt->SetAnchoredPosition({rowPos.x, rowPos.y - rowHeight * static_cast<float>(i)});
    if (GameObject* t = At(item, textPath))
      if (auto* l = t->GetComponent<Label>()) l->text = options[i].text;
    if (GameObject* im = At(item, imagePath))
      if (auto* img = im->GetComponent<Image>()) img->sprite = options[i].image;
    // Marks the current option without raising the toggle's own change event.
    if (auto* toggle = item->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(i == value);
    auto* pick = item->AddComponent<DropdownItem>();
    pick->owner = this;
    pick->index = i;
  }
  // The anchors already give the content part of its parent's height, so that part is subtracted.
  // Five rows of 40 in a parent 150 high need 200: sizeDelta.y is 50 with anchors from 0 to 1, and
  // 200 with equal anchors.
  if (auto* crt = content->gameObject()->GetComponent<RectTransform>())
    crt->sizeDelta.y = rowHeight * static_cast<float>(options.size()) -
                       (crt->anchorMax.y - crt->anchorMin.y) * crt->parentRect().height;

  // A full-screen catch behind the list closes it.
  if (auto* canvas = gameObject()->GetComponentInParent<Canvas>()) {
    GameObject* root = canvas->rootCanvas()->gameObject();
    GameObject* blocker = e.CreateObject("Blocker", &root->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One step below the list, so rows get their clicks first and the blocker takes the rest.
    bc->sortingOrder = kListOrder - 1;
    auto* img = blocker->AddComponent<Image>();
    img->color = {0, 0, 0, 0};
    auto* close = blocker->AddComponent<DropdownItem>();
    close->owner = this;
    close->index = -1;
    blocker_ = Ref<GameObject>(blocker);
  }
}

void Dropdown::Hide() {
  // Does nothing for a reference that is already empty, so it can be called whether or not a list
  // is open.
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* g = r->get()) {
      g->SetActive(false);
      Object::Destroy(g);
    }
    *r = nullptr;
  }
}

// Listeners run while the list still counts as open, so a Show called from one of them returns
// early and the list closes afterwards.
void Dropdown::Select(int index) {
  SetValue(index);
  Hide();
}

}  // namespace engine
