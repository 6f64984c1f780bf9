#pragma once
#include "framework/event/QmEventPopupInfo.h"
#include "framework/event/QmEventPopupUserData.h"

// Whether one event may be shown now to this user, judged against the show history as
// QmEventPopupHistoryFileManager last read it.
class QmEventPopupConditionChecker {
 public:
  // Hours after the first open before any event shows (test builds show at once).
  static constexpr int kFirstOpenDelayHours = 2;

  QmEventPopupConditionChecker(const QmEventPopupInfo& info, const QmEventPopupUserData& userData);

  // Every rule is judged, so each one writes its own log lines.
  bool IsValidShow() const;

  bool CheckPeriod() const;
  bool CheckLanguage() const;
  bool CheckExpose() const;
  bool CheckFirstOpen() const;
  bool CheckSignedIn() const;
  bool CheckCountry() const;
  bool CheckAppInstalled() const;

 private:
  const QmEventPopupInfo& info_;
  const QmEventPopupUserData& user_;
};
