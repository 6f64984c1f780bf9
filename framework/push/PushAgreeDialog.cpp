/*
 * Takes the player from scene start to scheduled reminders. Start launches Run, which waits for
 * the permission check and then either opens the consent popup or goes straight on with a stored
 * or default answer. A popup button leads to ClickAgreeDialogBtn, which confirms and stores the
 * choice. Both paths end in InitOnePush, so the reminders are set up whatever the answer is.
 */
#include "framework/push/PushAgreeDialog.h"

#include <stdexcept>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/native/QmNativeManager.h"
#include "framework/native/QmNativePopupController.h"
#include "framework/push/StringUtils.h"

using engine::Prefs;

PD_COMPONENT(PushAgreeDialog);

void PushAgreeDialog::Start() {
  // A manager assigned before Start is kept; one is created here only when none is set.
  if (!m_pushManager) m_pushManager = std::make_shared<PushNotificationManager>();
  StartRoutine(Run(), "PushAgreeDialog");
}

engine::Routine PushAgreeDialog::Run() {
  co_await m_pushManager->CorCheckPushNotificationPermission();
  ShowPushAgreeDialog();
}

void PushAgreeDialog::ShowPushAgreeDialog() {
  // Only a Korean device without a stored answer gets the popup. Elsewhere a missing key counts as
  // consent; a stored 1 passes true and a stored 0 passes false.
  if (QmNativeManager::GetCountryCodeFromNative() != "KR" || Prefs::HasKey(PushAgreeKey)) {
    InitOnePush(!Prefs::HasKey(PushAgreeKey) || Prefs::GetInt(PushAgreeKey, 0) == 1);
    return;
  }
  // The popup can outlive this component, so the buttons hold a handle that is tested before use.
  engine::Ref<PushAgreeDialog> self(this);
  auto answer = [self](bool agreed) {
    return [self, agreed] {
      if (self) self->ClickAgreeDialogBtn(agreed);
    };
  };
  const std::string message[] = {kMessage[0], kMessage[1]};
  QmNativePopupController::ShowPopupCustom(kTitle, StringUtils::CombinStringWithNewline(message),
                                           kAgree, kRefuse, answer(true), answer(false));
}

void PushAgreeDialog::ClickAgreeDialogBtn(bool isAgree) {
  const std::string lines[] = {
      DateTimeUtils::ConvertDateTimeToText(DateTimeUtils::LocalNow(), "yyyy.MM.dd") + " " +
          PushNotificationManager::AppDisplayName(),
      isAgree ? "의 광고성 정보 알림 수신을 동의하셨습니다."
              : "의 광고성 정보 알림 수신을 거부하셨습니다.",
      "(알림 수신은 설정 > 알림에서 변경 가능합니다.)"};
  QmNativePopupController::ShowToast(StringUtils::CombinStringWithNewline(lines), true);
  // Stored before InitOnePush, so trouble while scheduling cannot lose the answer.
  Prefs::SetInt(PushAgreeKey, isAgree ? 1 : 0);
  Prefs::Save();
  InitOnePush(isAgree);
}

void PushAgreeDialog::InitOnePush(bool isEnabled) {
  if (!m_pushManager) {
    engine::Log::Error("[NullException] push manager is null");
    return;
  }
  m_pushManager->InitRemotePushNotification(isEnabled);
  try {
    m_pushManager->SettingBaseLocalNotification();
  } catch (const std::exception& e) {
    // Reached from a dialog button too, where nothing above would catch it.
    engine::Log::Exception(e.what());
  }
}
