#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// The start-up notice of the permissions the app requires and may use, one picture each,
// confirmed once per install.
class QmPermissionNotice : public engine::Component {
 public:
  static constexpr const char* kNoticeKey = "permissionNotice";
  static constexpr const char* kImageFolder = "PermissionNotice/Images/";
  static constexpr float kRowHeight = 221;
  static constexpr float kListMargin = 30;

  int nRequire = 0;
  int nOptional = 0;
  int nPermissionCount = 0;
  engine::Ref<engine::GameObject> sourceObj;
  std::array<std::string, 5> lstPermissionImage{
      "qmpermission_internet", "qmpermission_network_state", "qmpermission_camera",
      "qmpermission_record", "qmpermission_write_external"};

  // The name beside each picture, in the layout's language (bit order, like the pictures).
  std::vector<std::string> lstPermissionLabel;

  engine::Ref<engine::RectTransform> contents;
  engine::Ref<engine::RectTransform> requiredList;
  engine::Ref<engine::RectTransform> optionalList;
  engine::Ref<engine::GameObject> noticeImage;
  engine::Ref<engine::GameObject> noticeText;
  engine::Ref<engine::Button> button;

  template <class V>
  void Fields(V& v) {
    v("sourceObj", sourceObj);
    v("lstPermissionLabel", lstPermissionLabel);
    v("contents", contents);
    v("requiredList", requiredList);
    v("optionalList", optionalList);
    v("noticeImage", noticeImage);
    v("noticeText", noticeText);
    v("button", button);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClickConfirm", &QmPermissionNotice::OnClickConfirm);
  }

  void Awake() override;
  void Start() override;
  void OnClickConfirm();

 private:
  void SettingPermission(engine::RectTransform* root, int mask);
  // Puts the contents' shown parts (anchored at its top) one under another, so a list's new
  // height pushes the rest down.
  void StackContents();
  bool confirmed_ = false;
  bool stackDue_ = false;
};
