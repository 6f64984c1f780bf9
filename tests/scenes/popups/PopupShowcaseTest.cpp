/*
 * Taps the two popup buttons of the Gallery scene in turn and checks what each one opens. The
 * first brings up a platform dialog, which is answered before the second button brings up a
 * SimplePopupManager.
 */
#include <gtest/gtest.h>

#include "account/SimplePopupManager.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "tests/support/scenes/EventPopupFixture.h"

namespace {

// The popups as a developer opens them: through the scene's own buttons, tapped on the screen.
using PopupShowcaseTest = scenetest::EventPopupSceneTest;

}  // namespace

TEST_F(PopupShowcaseTest, TheGalleryOpensBothPopups) {
  Open("Gallery");
  TapObject(Obj("Canvas/Popup Buttons/Event Popup Button"));
  h->RunFrames(1);
  EXPECT_EQ(DialogTitle(), "Detective tip");
  // A failed press ends the test here, so the second half runs only after the dialog took its
  // answer.
  ASSERT_TRUE(platform::Platform::Get().dialogOverlay()->PressAt(0));
  h->RunFrames(1);

  TapObject(Obj("Canvas/Popup Buttons/Simple Popup Button"));
  h->RunSeconds(0.6);
  SimplePopupManager* popup = SimplePopupManager::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShown());
  EXPECT_EQ(popup->buttons.size(), 2u);
  EXPECT_NE(E().FindObject(SimplePopupManager::kEventSystemName), nullptr)
      << "the gallery has no input module of its own, so the popup brings one";
}
