/*
 * Builds the terms popup from a layout and lets the player confirm only once enough boxes are
 * ticked. Open instantiates the layout; SetPopup finds its children by name, fills in the texts
 * and hooks up the listeners. From then on the toggles move nCheckCount, which switches the
 * confirm button. Confirming stores the agreement, calls the callback and destroys the popup.
 */
#include "scenes/policy/PolicyPopup.h"

#include "account/zid/QmZIDWrapper.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/native/QmResourceLoader.h"
#include "platform/Platform.h"
#include "scenes/policy/PolicyScene.h"

PD_COMPONENT(PolicyPopup);

namespace {

// A null parent is accepted and logged like a missing child, so lookups can be chained without a
// test at each step.
engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
  engine::Transform* t = parent ? parent->transform().Find(path) : nullptr;
  if (!t) engine::Log::Error("[Error] PolicyPopup: the layout has no " + path);
  return t ? t->gameObject() : nullptr;
}

void SetText(engine::GameObject* parent, const std::string& path, const std::string& key) {
  engine::GameObject* o = Child(parent, path);
  if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr)
    label->SetText(platform::Platform::Get().localization().Text(key));
}

struct Item {
  const char* name;
  const char* messageKey;
  PolicyPage page;
};
// The names are children of the checklist node. A row added here brings one more box, but the
// confirm button still goes by nMaxCheckCount, so the two must change together.
constexpr Item kItems[] = {{"privacy", "agree_policy", PolicyPage::Privacy},
                           {"terms", "agree_terms", PolicyPage::Terms},
                           {"terms_app", "agree_terms_app", PolicyPage::TermsApp}};

}  // namespace

// On false the callback is never called, so the caller has to carry on by itself. After true it is
// called on confirming, with true; there is no call for a refusal.
bool PolicyPopup::Open(std::function<void(bool)> callback) {
  auto layout = QmResourceLoader::Load<engine::GameObject>(kLayout);
  if (!layout) {
    engine::Log::Error(std::string("[Error] PolicyPopup: no layout at ") + kLayout);
    return false;
  }
  engine::GameObject* obj = engine::Engine::Current().Instantiate(*layout, nullptr);
  auto* popup = obj->GetComponent<PolicyPopup>();
  if (!popup) {
    engine::Log::Error(std::string("[Error] PolicyPopup: ") + kLayout + " carries no PolicyPopup");
    engine::Object::Destroy(obj);
    return false;
  }
  Instacne = popup;
  popup->SetPopup();
  popup->result = std::move(callback);
  return true;
}

void PolicyPopup::SetPopup() {
  engine::GameObject* root = Child(gameObject(), "root");
  rootPopup = root;
  nCheckCount = 0;
  SetChild(root);
  SetCheckList(Child(root, "checklist"));
  SetText(root, "ok_btn/txt_ok", "check");
}

void PolicyPopup::SetChild(engine::GameObject* root) {
  engine::GameObject* ok = Child(root, "ok_btn");
  confirmButton = ok ? ok->GetComponent<engine::Button>() : nullptr;
  if (auto* b = confirmButton.get()) {
    b->interactable = false;
    // The listener holds a Ref and tests it, so a click after the popup is gone does nothing.
    engine::Ref<PolicyPopup> self(this);
    b->onClick.AddListener([self] {
      if (auto* p = self.get()) p->OnClickConfirm();
    });
  }
  SetText(root, "txt_title", "terms_and_policy");
}

void PolicyPopup::SetCheckList(engine::GameObject* checklist) {
  engine::Ref<PolicyPopup> self(this);
  for (const Item& item : kItems) {
    engine::GameObject* row = Child(checklist, item.name);
    if (!row) continue;
    SetText(row, "message", item.messageKey);
    if (engine::GameObject* link = Child(row, "link_btn")) {
      if (auto* b = link->GetComponent<engine::Button>()) {
        const PolicyPage page = item.page;
        b->onClick.AddListener([page] { OpenLink(page); });
      }
      SetText(link, "txt", "read_more");
    }
    engine::GameObject* check = Child(row, "check_btn");
    if (auto* toggle = check ? check->GetComponent<engine::Toggle>() : nullptr) {
      toggle->onValueChanged.AddListener([self](bool on) {
        if (auto* p = self.get()) p->OnClickCheck(on);
      });
    }
  }
}

void PolicyPopup::OpenLink(PolicyPage page) {
  // When set, openPage takes the page in place of the plug-in.
  if (openPage) {
    openPage(page);
    return;
  }
  // Each page opens in the browser behind the account plug-in's parental gate.
  switch (page) {
    case PolicyPage::Privacy:
      QmZIDWrapper::OpenPrivacyPolicy();
      break;
    case PolicyPage::Terms:
      QmZIDWrapper::OpenTerms();
      break;
    case PolicyPage::TermsApp:
      QmZIDWrapper::OpenTermsApp();
      break;
  }
}

void PolicyPopup::PlayMover() {
  if (auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>())
    audio->PlayOneShot(kSound, kSoundVolume, 1.0f);
}

void PolicyPopup::OnClickCheck(bool isCheck) {
  PlayMover();
  // Counts changes, not states, so the boxes must start unticked. Three ticks take it from 0 to 3
  // and turn the button on; clearing one gives 2 and turns it off.
  nCheckCount += isCheck ? 1 : -1;
  if (auto* b = confirmButton.get()) b->interactable = nCheckCount >= nMaxCheckCount;
}

void PolicyPopup::OnClickConfirm() {
  // The button is the gate; a call from elsewhere before all three are ticked changes nothing.
  if (confirmed_ || nCheckCount < nMaxCheckCount) return;
  // Set before the work below, so a second click cannot save and call back again.
  confirmed_ = true;
  PlayMover();
  // Saved at once: a child who agrees and quits before the next save is not asked again.
  engine::Prefs::SetInt(PolicyScene::kAgreeKey, 1);
  engine::Prefs::Save();
  // Called through a copy, so the callback may clear or replace result while it runs.
  if (auto done = result) done(true);
  engine::Object::Destroy(gameObject());
}
