#pragma once
#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

// The three pages behind the panel's "read more" links.
enum class PolicyPage { Privacy, Terms, TermsApp };

// The agreement panel: three boxes that must all be ticked before confirm works.
class PolicyPopup : public engine::Component {
 public:
  static constexpr const char* kLayout = "PolicyScene/Prefabs/PolicyCanvas";
  static constexpr const char* kSound = "Sound/Common/mover";
  static constexpr float kSoundVolume = 0.7f;
  static constexpr int nMaxCheckCount = 3;

  // The panel last opened.
  static inline engine::Ref<PolicyPopup> Instacne;
  // Replaces how a page opens (tests); by default it opens behind the account plug-in's
  // parental gate.
  static inline std::function<void(PolicyPage)> openPage;

  std::function<void(bool)> result;
  engine::Ref<engine::GameObject> rootPopup;
  int nCheckCount = 0;
  engine::Ref<engine::Button> confirmButton;
  engine::SystemLanguage language{};

  // Creates the panel in the current scene and builds it; false (logged) when there is no
  // usable layout.
  static bool Open(std::function<void(bool)> callback);

  void OnClickCheck(bool isCheck);
  void OnClickConfirm();

 private:
  void SetPopup();
  void SetChild(engine::GameObject* root);
  void SetCheckList(engine::GameObject* checklist);
  static void OpenLink(PolicyPage page);
  static void PlayMover();
  bool confirmed_ = false;
};
