#pragma once

// An open settings popup, as the back key sees it: the account layer's popup derives from this.
class SettingsPopupLink {
 public:
  virtual ~SettingsPopupLink() = default;
  virtual void ClosePopup() = 0;
};
