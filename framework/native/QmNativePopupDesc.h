#pragma once
#include <functional>
#include <string>

// One native alert: texts and what each button does. The neutral button is carried along
// but never shown.
struct QmNativePopupDesc {
  std::string title;
  std::string msg;
  std::string btnOk;
  std::string btnCancel;
  std::string btnNeutral;
  std::function<void()> okAction;
  std::function<void()> cancelAction;
  std::function<void()> neutralAction;
};
