/*
 * Fills a dropdown with the contents languages and remembers the row picked. Start builds the rows
 * and the row-to-language map from one list, so a row index is also the key in the map. Picking a
 * row changes only nSelectValue; the language manager learns of it in Confirm(), which the
 * settings popup calls while closing. A click also collects the rows of the opened list, so that
 * their animators can be driven.
 */
#include "account/zid/DropdownContentsLanguage.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "framework/native/QmLanguageManager.h"

PD_COMPONENT(DropdownContentsLanguage);

using engine::SystemLanguage;

std::string DropdownContentsLanguage::GetLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Korean:
      return "한국어";
    // These three share one name, so listing them separately would show the same row three times;
    // OfferedLanguages() keeps the plain one.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return "中文";
    case SystemLanguage::Japanese:
      return "日本語";
    case SystemLanguage::Spanish:
      return "Español";
    case SystemLanguage::Portuguese:
      return "Português";
    case SystemLanguage::Russian:
      return "Русский";
    case SystemLanguage::Indonesian:
      return "Bahasa Indonesia";
    default:
      return "English";
  }
}

std::vector<SystemLanguage> DropdownContentsLanguage::OfferedLanguages() {
  std::vector<SystemLanguage> out = QmLanguageManager::usableLanguages;
  std::erase_if(out, [](SystemLanguage l) {
    return l == SystemLanguage::ChineseSimplified || l == SystemLanguage::ChineseTraditional;
  });
  return out;
}

void DropdownContentsLanguage::Start() {
  image = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
  languageDropDown = engine::Ref<engine::Dropdown>(gameObject()->GetComponent<engine::Dropdown>());
  const auto languages = OfferedLanguages();
  std::vector<std::string> names;
  dicLanguageInfo.clear();
  for (size_t i = 0; i < languages.size(); ++i) {
    dicLanguageInfo[static_cast<int>(i)] = languages[i];
    names.push_back(GetLanguageName(languages[i]));
  }
  names.emplace_back();  // the empty row at the end
  const SystemLanguage current = QmLanguageManager::ContentsLanguage();
  engine::Log::Info("[Debug] langCode" + GetLanguageName(current));
  // A current language outside the offered list falls back to row 0.
  auto at = std::find(languages.begin(), languages.end(), current);
  nSelectValue = at == languages.end() ? 0 : static_cast<int>(at - languages.begin());
  engine::Log::Info("[Debug] nSelectValue : " + std::to_string(nSelectValue));
  if (!languageDropDown) return;
  languageDropDown->ClearOptions();
  languageDropDown->AddOptions(names);
  // Setting the value silently and adding the listener last keeps this set-up from reaching
  // OnChangeValue().
  languageDropDown->SetValueWithoutNotify(nSelectValue);
  languageDropDown->RefreshShownValue();
  languageDropDown->onValueChanged.AddListener(
      [ref = engine::Ref<DropdownContentsLanguage>(this)](int id) {
        if (ref) ref->OnChangeValue(id);
      });
}

void DropdownContentsLanguage::OnEnable() {
  // Fetches the image here if Start has not stored it yet.
  if (!image) image = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
  if (image && offImage) image->sprite = offImage;
}

void DropdownContentsLanguage::OnChangeValue(int id) {
  if (image && offImage) image->sprite = offImage;
  // The empty last row is no language: keep the one chosen before.
  if (dicLanguageInfo.count(id)) {
    nSelectValue = id;
  } else if (languageDropDown) {
    // With five languages the keys are 0 to 4 and the empty row is 5, which lands here. The old
    // row is restored silently, since a notifying set would call this method again.
    languageDropDown->SetValueWithoutNotify(nSelectValue);
  }
}

void DropdownContentsLanguage::OnPointerClick(engine::PointerEventData&) {
  if (image && onImage) image->sprite = onImage;
  // Cleared before the lookup, so a failed lookup leaves no rows from an earlier list.
  lstItem.clear();
  engine::Transform* content = gameObject()->transform().Find("Dropdown List/Viewport/Content");
  if (!content) return;
  const auto& rows = content->children();
  // Leaves out the first and the last child: of seven children, 1 to 5 are kept and rows[1]
  // becomes lstItem[0]. Writing the bound as i + 1 also holds for an empty list, where size() - 1
  // would wrap around.
  for (size_t i = 1; i + 1 < rows.size(); ++i)
    lstItem.push_back(engine::Ref<engine::GameObject>(rows[i].get()));
  if (nSelectValue >= 0 && nSelectValue < static_cast<int>(lstItem.size()))
    if (auto* a = lstItem[static_cast<size_t>(nSelectValue)]->GetComponent<engine::Animator>())
      a->Play("Highlighted");
}

void DropdownContentsLanguage::SendMessageChangeValue(std::string aniName) {
  // lstItem dates from the last click and may outlast the list, so each reference is tested.
  for (auto& row : lstItem)
    if (row)
      if (auto* a = row->GetComponent<engine::Animator>()) a->Play(aniName);
}

void DropdownContentsLanguage::Confirm() {
  auto it = dicLanguageInfo.find(nSelectValue);
  // Stops when the selected row has no language, as before Start, or when that language is already
  // in force.
  if (it == dicLanguageInfo.end() || it->second == QmLanguageManager::ContentsLanguage()) return;
  QmLanguageManager::SetContentsLanguage(it->second);
}
