/*
 * Shows the start-up permission notice and holds scaled time still until it is confirmed. Awake
 * confirms at once when an earlier run did so or when there is nothing to list. Otherwise it turns
 * the project settings into two bit masks and builds a list of rows from each. Start then stacks
 * the finished parts, and OnClickConfirm restores time, records the agreement and removes the
 * notice.
 */
#include "account/permission/QmPermissionNotice.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Label.h"
#include "foundation/PolicySceneLink.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/native/QmResourceLoader.h"

PD_COMPONENT(QmPermissionNotice);

namespace {

// Where a picture's name sits on its row: right of the round badge, in the outline colour.
constexpr float kLabelOffset = 70;
constexpr float kLabelWidth = 600;
// The channels are byte values divided by 255, so the red 59 becomes about 0.23.
constexpr engine::Color kLabelColor{59 / 255.0f, 42 / 255.0f, 63 / 255.0f, 1};

// Bit n selects entry n of lstPermissionImage and lstPermissionLabel, so the argument order must
// follow those lists. Internet and camera alone give 1 | 4 = 5.
int Mask(bool b0, bool b1, bool b2, bool b3, bool b4) {
  return (b0 ? 1 : 0) | (b1 ? 2 : 0) | (b2 ? 4 : 0) | (b3 ? 8 : 0) | (b4 ? 16 : 0);
}

void Hide(const char* name) {
  if (engine::GameObject* o = engine::GameObject::Find(name)) o->SetActive(false);
}

}  // namespace

void QmPermissionNotice::Awake() {
  // Goes through OnClickConfirm instead of just destroying the object, because
  // PolicySceneLink::IsAgree has to be set in this run too.
  if (engine::Prefs::GetInt(kNoticeKey, 0) != 0) {
    OnClickConfirm();
    return;
  }
  // The comparison is strict, so a square screen gets 0.38 like a portrait one.
  if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? 1.0f : 0.38f;
  if (auto* b = button.get()) {
    // The listener holds a Ref rather than a bare pointer, so a click that comes after the notice
    // is gone finds null and does nothing.
    engine::Ref<QmPermissionNotice> self(this);
    b->onClick.AddListener([self] {
      if (auto* n = self.get()) n->OnClickConfirm();
    });
  }
  const QmProjectAppSettings& s = QmSettingAppInfomation::Instance();
  nRequire = Mask(s.RequireInternet, s.RequireNetworkState, s.RequireCamera, s.RequireRecord,
                  s.RequireWriteExternal);
  nOptional = Mask(s.OptionalInternet, s.OptionalNetworkState, s.OptionalCamera, s.OptionalRecord,
                   s.OptionalWriteExternal);
  if (nRequire == 0 && nOptional == 0) {
    OnClickConfirm();
    return;
  }
  // StackContents gives inactive parts no room, so hiding these lets whatever follows them move
  // up.
  if (nOptional == 0) {
    Hide("Optional_title");
    Hide("Optional_desc");
    Hide("Optional_offset");
  }
  // OnClickConfirm is what sets this back to 1; removing the notice by another route would leave
  // the game halted.
  engine::Time::SetTimeScale(0);
  SettingPermission(requiredList.get(), nRequire);
  SettingPermission(optionalList.get(), nOptional);
  // Stays false on the early returns above, so Start does not lay out a notice that is already on
  // its way out.
  stackDue_ = true;
  if (auto* o = noticeImage.get()) o->SetActive(true);
  if (auto* o = noticeText.get()) o->SetActive(false);
  // The drag threshold is half a centimetre in pixels, so a slightly unsteady tap is not taken for
  // a drag. At 254 dpi it comes to about 50 pixels.
  if (engine::GameObject* es = engine::GameObject::Find("PermissionEventSystem"))
    if (auto* input = es->GetComponent<engine::InputModule>())
      input->pixelDragThreshold = static_cast<int>(engine::Screen::dpi() * 0.5f / 2.54f);
}

// Adds a row for each set bit, then fits the list and the contents to them. It is meant to run
// once per list: a repeat would add the rows again and enlarge the contents further.
void QmPermissionNotice::SettingPermission(engine::RectTransform* root, int mask) {
  if (!root) return;
  // Begins with the margin and gains kRowHeight per row, so two rows give 30 + 2 * 221 = 472. An
  // empty mask still leaves a list 30 high.
  float height = kListMargin;
  auto& engine = engine::Engine::Current();
  for (int i = 0; i < static_cast<int>(lstPermissionImage.size()); ++i) {
    if ((mask & (1 << i)) == 0) continue;
    engine::GameObject* row = engine.CreateObject(lstPermissionImage[i], &root->transform());
    auto* rect = row->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    // Half the margin goes above the first row. Rows are anchored at the top and placed downwards,
    // at -15, -236 and -457 for the first three.
    rect->SetAnchoredPosition({0, -(kListMargin / 2 + (height - kListMargin))});
    auto* image = row->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // A picture that cannot be loaded leaves its row empty; the loader says so in the log.
    if (auto sprite =
            QmResourceLoader::Load<engine::Sprite>(kImageFolder + lstPermissionImage[i])) {
      image->SetSprite(sprite);
      image->SetNativeSize();
    }
    row->transform().SetLocalScale({1, 1, 1});
    // The names come from the layout and may be fewer than the pictures; a missing or empty one
    // leaves the picture on its own.
    if (i < static_cast<int>(lstPermissionLabel.size()) && !lstPermissionLabel[i].empty()) {
      engine::GameObject* name = engine.CreateObject("Name", &row->transform());
      auto* nameRect = name->AddComponent<engine::RectTransform>();
      nameRect->anchorMin = nameRect->anchorMax = {0.5f, 0.5f};
      nameRect->SetAnchoredPosition({kLabelOffset, 0});
      nameRect->sizeDelta = {kLabelWidth, kRowHeight - 40};
      auto* label = name->AddComponent<engine::Label>();
      label->SetText(lstPermissionLabel[i]);
      label->fontSize = 46;
      label->bold = true;
      label->color = kLabelColor;
      label->alignment = engine::TextAnchor::MiddleLeft;
      label->raycastTarget = false;
    }
    // Counts rows over both lists, so a permission that is both required and optional counts
    // twice.
    ++nPermissionCount;
    height += kRowHeight;
  }
  root->SetSize({root->size().x, height});
  // Added to the current height rather than assigned, so the required and the optional list both
  // enlarge the contents.
  if (auto* c = contents.get()) c->SetSize({c->size().x, c->size().y + height});
}

void QmPermissionNotice::Start() {
  // After every part of the layout has taken its place from the document.
  if (stackDue_) StackContents();
}

void QmPermissionNotice::StackContents() {
  engine::RectTransform* c = contents.get();
  if (!c) return;
  float y = 0;
  for (int i = 0; i < c->transform().childCount(); ++i) {
    engine::GameObject* part = c->transform().GetChild(i).gameObject();
    auto* rect = part->GetComponent<engine::RectTransform>();
    // A skipped part adds nothing to y, so it leaves no gap.
    if (!rect || !part->activeSelf()) continue;
    // y is the height used so far, negated to go downwards. Parts 100 and 472 high sit at 0 and
    // -100, and a third would start at -572.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
    y += rect->size().y;
  }
}

void QmPermissionNotice::OnClickConfirm() {
  // The button, the message and Awake can all lead here, so a repeat after the first confirmation
  // is ignored.
  if (confirmed_) return;
  confirmed_ = true;
  engine::Time::SetTimeScale(1);
  PolicySceneLink::IsAgree = true;
  // This record is what lets Awake skip the notice at the next start.
  engine::Prefs::SetInt(kNoticeKey, 1);
  engine::Prefs::Save();
  engine::Object::Destroy(gameObject());
}
