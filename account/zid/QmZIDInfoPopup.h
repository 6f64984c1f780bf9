#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "foundation/SettingsPopupLink.h"

// The settings popup: whether a ZibboID account is signed in, sign-in and sign-up or the
// account page and log-out, the links behind the plug-in's parental gate, the language list.
// Made from the resource "Prefabs/PopupLoginInfo"; the layout's objects are found by name.
class QmZIDInfoPopup : public engine::Component, public SettingsPopupLink {
 public:
  static constexpr const char* kPrefab = "Prefabs/PopupLoginInfo";
  static constexpr int kLinkFontSize = 28;  // the layout's link texts

  engine::Ref<engine::GameObject> groupLogin, groupLogout, groupLabel, groupWeblink;

  // Puts a popup into the current scene; null, with a log line, when the layout is missing.
  static QmZIDInfoPopup* Open();
  // Readies the popup a piece per frame in the frames that follow: loads the layout and the
  // localisation table, opens the faces of its texts at their sizes and has its pictures
  // rasterised at theirs, so neither opening nor the first drawing pays for any of it.
  static void Prepare();
  // The texts the popup may put in the label of that name (none: the layout's own).
  static std::vector<std::string> TextsFor(std::string_view label);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pause) override;

  void ChangeStatusLogin();
  void ChangeDropdownArrowStatus(bool state);
  void ClosePopup() override;

 private:
  // Queues a piece per text of the layout: its faces opened at its size.
  static void PrepareTexts();
  engine::GameObject* Child(engine::GameObject* group, const char* name) const;
  void SetText(engine::GameObject* obj, const char* child, const std::string& text) const;
  void Wire(engine::GameObject* button, void (*action)()) const;
  void SetTitleAndLabel(bool signedIn);
  void ShieldInput(bool shield);

  bool closing_ = false;
};
