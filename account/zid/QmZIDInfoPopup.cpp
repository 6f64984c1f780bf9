/*
 * Shows the settings popup and keeps its signed-in and signed-out parts in step with the account.
 * Open() instantiates the layout; Awake finds the groups by name, fills in texts, wires buttons to
 * QmZIDWrapper's static functions and applies the account state through ChangeStatusLogin(), which
 * runs again whenever that state may have changed. ClosePopup() applies the chosen language, hides
 * the popup and destroys it. Prepare() is for an earlier moment: it queues the loading of layout,
 * fonts and pictures. While the popup is enabled, the main camera takes no mouse or touch input.
 */
#include "account/zid/QmZIDInfoPopup.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "account/membership/MembershipManager.h"
#include "account/zid/DropdownContentsLanguage.h"
#include "account/zid/QmMembershipUtils.h"
#include "account/zid/QmZIDPopupTextKey.h"
#include "account/zid/QmZIDWrapper.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "framework/native/QmLanguageManager.h"
#include "platform/Platform.h"
#include "platform/account/ZibboIDPlugin.h"

PD_COMPONENT(QmZIDInfoPopup);

namespace {

std::string Loc(const char* key) {
  return platform::Platform::Get().localization().Text(key);
}

// The first object of that name in the hierarchy below `obj`, depth first.
engine::GameObject* FindBelow(engine::GameObject* obj, std::string_view name) {
  for (const auto& c : obj->transform().children()) {
    if (c->name() == name) return c.get();
    if (auto* found = FindBelow(c.get(), name)) return found;
  }
  return nullptr;
}

// The popup component may sit below the top of its layout, so closing climbs to the topmost parent
// first. Null in gives null out.
engine::GameObject* Root(engine::GameObject* obj) {
  while (obj && obj->transform().parentObject()) obj = obj->transform().parentObject();
  return obj;
}

}  // namespace

QmZIDInfoPopup* QmZIDInfoPopup::Open() {
  auto prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) {
    engine::Log::Info(std::string("[Error] the settings popup's layout is missing: ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* obj = engine::Engine::Current().Instantiate(*prefab, nullptr);
  // Searches the children too, as the component need not sit on the layout's root.
  return obj ? obj->GetComponentInChildren<QmZIDInfoPopup>() : nullptr;
}

// Repeats by hand what Awake, SetTitleAndLabel() and the language list put into the labels. A
// label that gets a different text there needs the same change here, or the wrong text is readied
// in advance.
std::vector<std::string> QmZIDInfoPopup::TextsFor(std::string_view label) {
  using K = QmZIDPopupTextKey;
  static constexpr std::pair<std::string_view, const char*> kKeys[] = {
      {"popup_title", K::settingPopupKey}, {"txt_login", K::loginKey},
      {"txt_signup", K::signupKey},        {"txt_policy", K::policyKey},
      {"txt_license", K::oslKey},          {"txt_terms", K::termsKey},
      {"txt_logout", K::logoutKey},        {"label_language", K::descContentLangKey},
  };
  for (const auto& [name, key] : kKeys)
    if (name == label) return {Loc(key)};
  // This label switches between two texts with the sign-in state, so both are listed.
  if (label == "label_login") return {Loc(K::descLoginKey), Loc(K::myaccountKey)};
  // The account's e-mail is not known ahead of time, so a set of characters common in addresses
  // stands in for it.
  if (label == "txt_id") return {"abcdefghijklmnopqrstuvwxyz0123456789@.-_"};
  if (label == "Label" || label == "Item Label") {
    std::vector<std::string> names;
    for (auto language : DropdownContentsLanguage::OfferedLanguages())
      names.push_back(DropdownContentsLanguage::GetLanguageName(language));
    return names;
  }
  return {};
}

void QmZIDInfoPopup::Prepare() {
  auto& ahead = platform::Platform::Get().prepareAhead();
  // Goes into the keys of the pieces that depend on language, so those of two languages stay
  // distinct.
  const std::string language = platform::Platform::Get().device().language;
  // The results are dropped; the calls are made for what they leave loaded or stored.
  ahead.Add("settings|layout", [] {
    engine::Resources::Load<engine::GameObject>(kPrefab);
    Loc(QmZIDPopupTextKey::settingPopupKey);
    QmLanguageManager::ContentsLanguage();  // chosen and stored on the first start
  });
  // The links measure their text for the underline: the face gets loaded here.
  ahead.Add("settings|underline|" + language, [] {
    engine::Label probe;
    probe.fontSize = kLinkFontSize;
    probe.SetText(Loc(QmZIDPopupTextKey::policyKey) + "_");
    probe.preferredWidth();
  });
  ahead.Add("settings|texts|" + language, &PrepareTexts);
  // Its pictures at their sizes, rasterised on the renderer's worker.
  ahead.Add("settings|drawing", [] {
    auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    if (auto prefab = engine::Resources::Load<engine::GameObject>(kPrefab); prefab && render)
      platform::PrepareAhead::Drawing(*render, *prefab);
  });
}

void QmZIDInfoPopup::PrepareTexts() {
  // The faces of the popup's texts at the sizes they are drawn, a text per frame: opening a
  // face at a size is what makes the popup's first drawing slow.
  auto& ahead = platform::Platform::Get().prepareAhead();
  auto& e = engine::Engine::Current();
  auto* render = e.GetSystem<engine::RenderSystem>();
  auto prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!render || !prefab) return;
  // The prefab is not on a screen, so the canvas scale is worked out here from the screen size;
  // without a scaler it is 1.
  const auto* scaler = prefab->GetComponent<engine::CanvasScaler>();
  const float scale =
      scaler ? scaler->ScaleFor(e.device().screenWidth, e.device().screenHeight) : 1.f;
  const std::string language = platform::Platform::Get().device().language;
  std::function<void(engine::GameObject*, float)> walk = [&](engine::GameObject* obj, float s) {
    // Scales multiply down the tree, and s is a copy, so siblings each start from their parent's
    // value. The sign is dropped because a flipped object has text of the same size. A canvas
    // scale of 1.5 and a local scale of 2 give 3, so font size 28 becomes 84 pixels.
    s *= std::abs(obj->transform().localScale().y);
    if (const auto* label = obj->GetComponent<engine::Label>()) {
      engine::TextStyle style;
      style.family = label->font;
      style.bold = label->bold;
      style.px = static_cast<int>(std::lround(label->fontSize * s));
      style.lineSpacing = label->lineSpacing;
      std::vector<std::string> texts = TextsFor(obj->name());
      if (texts.empty()) texts.push_back(label->text);
      // Each piece runs later, so it takes copies of its text and style. The key includes size,
      // weight and family, so one text at two sizes makes two pieces.
      for (auto& text : texts)
        ahead.Add(
            "settings|" + language + "|" + text + "|" + std::to_string(style.px) +
                (style.bold ? "b" : "r") + style.family,
            [render, text, style] { platform::PrepareAhead::Text(render->fonts(), text, style); });
    }
    for (const auto& c : obj->transform().children()) walk(c.get(), s);
  };
  walk(prefab.get(), scale);
}

// Looks at direct children only, unlike FindBelow(). A null group gives null, so calls can be
// nested without checks between them.
engine::GameObject* QmZIDInfoPopup::Child(engine::GameObject* group, const char* name) const {
  if (!group) return nullptr;
  for (const auto& c : group->transform().children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// A null child name means obj itself. If the object or its label is missing, the call does
// nothing, so a layout lacking one of them just goes without that text.
void QmZIDInfoPopup::SetText(engine::GameObject* obj, const char* child,
                             const std::string& text) const {
  engine::GameObject* holder = child ? Child(obj, child) : obj;
  if (auto* label = holder ? holder->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

// The action is a plain function pointer without state, so the button holds no reference to the
// popup.
void QmZIDInfoPopup::Wire(engine::GameObject* button, void (*action)()) const {
  auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!b) return;
  b->onClick.RemoveAllListeners();  // rebuilding never doubles an action
  b->onClick.AddListener(action);
}

void QmZIDInfoPopup::Awake() {
  auto find = [this](const char* name) {
    return engine::Ref<engine::GameObject>(FindBelow(gameObject(), name));
  };
  // The groups come first, because the calls below reach their buttons through these references.
  groupLogin = find("group_login");
  groupLogout = find("group_logout");
  groupLabel = find("group_label");
  groupWeblink = find("group_weblink");

  SetTitleAndLabel(false);
  SetText(Child(groupLogin.get(), "btn_myinfo"), "txt_id", "");
  Wire(Child(groupLogin.get(), "btn_myinfo"), &QmZIDWrapper::OnShowProfilePage);
  SetText(Child(groupLogout.get(), "btn_login"), "txt_login", Loc(QmZIDPopupTextKey::loginKey));
  Wire(Child(groupLogout.get(), "btn_login"), &QmZIDWrapper::OnLoginPage);
  SetText(Child(groupLogout.get(), "btn_signup"), "txt_signup", Loc(QmZIDPopupTextKey::signupKey));
  Wire(Child(groupLogout.get(), "btn_signup"), &QmZIDWrapper::OnSignupPage);
  struct Link {
    const char *button, *text, *key;
    void (*action)();
  };
  // Each row gives a button under group_weblink, the label inside it, the text key and the action.
  // The log-out button belongs to this group as well, which is where ChangeStatusLogin() looks for
  // it.
  for (const Link& l :
       {Link{"btn_policy", "txt_policy", QmZIDPopupTextKey::policyKey,
             &QmZIDWrapper::OpenPrivacyPolicy},
        Link{"btn_license", "txt_license", QmZIDPopupTextKey::oslKey, &QmZIDWrapper::OpenOLS},
        Link{"btn_terms", "txt_terms", QmZIDPopupTextKey::termsKey, &QmZIDWrapper::OpenTerms},
        Link{"btn_logout", "txt_logout", QmZIDPopupTextKey::logoutKey, &QmZIDWrapper::OnLogout}}) {
    SetText(Child(groupWeblink.get(), l.button), l.text, Loc(l.key));
    Wire(Child(groupWeblink.get(), l.button), l.action);
  }
  // Comes after the texts above, since for a signed-in user it replaces the signed-out label and
  // the empty e-mail.
  ChangeStatusLogin();
  // The close button is asked of the engine by name, not searched below this object. Its listener
  // tests the reference, so a click after the popup is gone does nothing.
  if (auto* close = engine::Engine::Current().FindObject("btn_close"))
    if (auto* b = close->GetComponent<engine::Button>())
      b->onClick.AddListener([ref = engine::Ref<QmZIDInfoPopup>(this)] {
        if (ref) ref->ClosePopup();
      });
  engine::Trace::Emit("popup", {{"kind", "settings"}, {"id", kPrefab}, {"state", "shown"}});
  // The plug-in's pages are a tap away now.
  if (auto* plugin = platform::Platform::Get().accountPlugin()) plugin->PreparePages();
}

void QmZIDInfoPopup::SetTitleAndLabel(bool signedIn) {
  if (auto* title = engine::Engine::Current().FindObject("popup_title"))
    SetText(title, nullptr, Loc(QmZIDPopupTextKey::settingPopupKey));
  SetText(Child(groupLabel.get(), "label_login"), nullptr,
          Loc(signedIn ? QmZIDPopupTextKey::myaccountKey : QmZIDPopupTextKey::descLoginKey));
  if (auto* language = FindBelow(gameObject(), "label_language"))
    SetText(language, nullptr, Loc(QmZIDPopupTextKey::descContentLangKey));
}

// Reads the account state afresh and sets the parts that depend on it, so it can be repeated at
// will. Being offline shows the signed-out layout, because IsAuthorized() also requires a network.
void QmZIDInfoPopup::ChangeStatusLogin() {
  const bool signedIn = QmMembershipUtils::IsAuthorized();
  engine::Log::Info(std::string("[Debug] isAuthorized : ") + (signedIn ? "True" : "False"));
  auto& e = engine::Engine::Current();
  if (groupLogin) e.SetActive(groupLogin.get(), signedIn);
  if (groupLogout) e.SetActive(groupLogout.get(), !signedIn);
  // Log-out and terms take turns: btn_logout shows when signed in, btn_terms when signed out.
  if (auto* logout = Child(groupWeblink.get(), "btn_logout")) e.SetActive(logout, signedIn);
  if (auto* terms = Child(groupWeblink.get(), "btn_terms")) e.SetActive(terms, !signedIn);
  if (signedIn) {
    engine::GameObject* myinfo = Child(groupLogin.get(), "btn_myinfo");
    Wire(myinfo, &QmZIDWrapper::OnShowProfilePage);
    SetText(myinfo, "txt_id", MembershipManager::UserEmail());
  }
  SetTitleAndLabel(signedIn);
}

void QmZIDInfoPopup::ChangeDropdownArrowStatus(bool state) {
  engine::Transform* arrow = nullptr;
  if (auto* list = engine::Engine::Current().FindObject("language_dropdown"))
    arrow = list->transform().Find("Arrow");
  if (!arrow) return;
  // A half turn about x: the arrow upside down.
  engine::Vec3 s = arrow->localScale();
  // Taking the absolute value first makes the call repeatable: from 1, true gives -1 and a second
  // true stays at -1, where plain negation would flip it back.
  s.y = state ? -std::abs(s.y) : std::abs(s.y);
  arrow->SetLocalScale(s);
}

void QmZIDInfoPopup::ClosePopup() {
  // The object lives on for half a second after closing, and a second call in that time would
  // confirm and destroy again.
  if (closing_) return;
  closing_ = true;
  if (auto* list = gameObject()->GetComponentInChildren<DropdownContentsLanguage>(true))
    list->Confirm();
  engine::Trace::Emit("popup", {{"kind", "settings"}, {"id", kPrefab}, {"state", "close"}});
  engine::GameObject* root = Root(gameObject());
  // Switched off at once so that it disappears, while the object itself goes 0.5 seconds later.
  engine::Engine::Current().SetActive(root, false);
  Destroy(root, 0.5f);
}

// Sets the flags outright instead of counting, so releasing twice, from OnDisable and then
// OnDestroy, ends in the same state. Without a main camera nothing happens.
void QmZIDInfoPopup::ShieldInput(bool shield) {
  if (auto* cam = engine::Camera::main()) {
    cam->useMouse = !shield;
    cam->useTouch = !shield;
  }
}

void QmZIDInfoPopup::OnEnable() {
  ShieldInput(true);
}
void QmZIDInfoPopup::OnDisable() {
  ShieldInput(false);
}
void QmZIDInfoPopup::OnDestroy() {
  ShieldInput(false);
}

void QmZIDInfoPopup::OnApplicationPause(bool pause) {
  if (!pause) ChangeStatusLogin();  // back from the background: signed out elsewhere?
}
