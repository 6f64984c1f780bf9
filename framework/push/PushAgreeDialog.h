#pragma once
#include <memory>

#include "engine/Component.h"
#include "framework/push/PushNotificationManager.h"

// Asks a player in Korea once for consent to marketing notifications, remembers the answer,
// and then, whatever it was, schedules the two reminders. Placed on an object of the scene
// that should ask (the main menu); it runs by itself when that scene starts.
class PushAgreeDialog : public engine::Component {
 public:
  static constexpr const char* PushAgreeKey = "isPushAgree";
  static constexpr const char* kTitle = "마케팅 정보 수신 동의";
  static constexpr const char* kMessage[] = {"서비스와 관련된 할인 이벤트 안내,",
                                             "고객 혜택 정보를 받으시겠습니까?"};
  static constexpr const char* kAgree = "동의함";
  static constexpr const char* kRefuse = "동의안함";

  std::shared_ptr<PushNotificationManager> m_pushManager;

  void Start() override;

  void ShowPushAgreeDialog();
  void ClickAgreeDialogBtn(bool isAgree);
  // A reminder that cannot be scheduled (a device clock past the year 9999) is logged; the
  // answer is kept either way.
  void InitOnePush(bool isEnabled);

 private:
  engine::Routine Run();
};
