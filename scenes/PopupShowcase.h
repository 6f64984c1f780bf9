#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Opens the app's popups from a development screen or the main menu stand-in: the
// promotional event popup of the version file (fetching it first when this run has not) and
// a sample simple popup.
class PopupShowcase : public engine::Component {
 public:
  void OnShowEventPopup();
  void OnShowSimplePopup();

  template <class M>
  static void Messages(M& m) {
    m("OnShowEventPopup", &PopupShowcase::OnShowEventPopup);
    m("OnShowSimplePopup", &PopupShowcase::OnShowSimplePopup);
  }

 private:
  engine::Routine ShowEventPopup();
  bool fetching_ = false;
};
