#include "scenes/policy/PolicyScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "framework/native/QmNativePopupController.h"
#include "scenes/policy/PolicyPopup.h"

PD_COMPONENT(PolicyScene);

void PolicyScene::Start() {
  QmNativePopupController::ShowPermissionNotice([] { IsAgree = true; });
  StartRoutine(WaitAgree(), "PolicyScene.WaitAgree");
}

engine::Routine PolicyScene::WaitAgree() {
  while (!IsAgree) co_await engine::NextFrame();
  auto goOn = [this](bool) {
    if (leaving_) return;
    leaving_ = true;
    engine::Scenes::LoadScene(kNextScene, engine::LoadSceneMode::Single);
  };
  if (engine::Prefs::GetInt(kAgreeKey, 0) == 1) {
    goOn(true);
    co_return;
  }
  // Without a panel there is nothing the child could do here: go on rather than stay stuck.
  if (!PolicyPopup::Open(goOn)) goOn(false);
}
