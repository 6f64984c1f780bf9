#include "engine/Scene.h"
#include "foundation/CameraFade.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "scenes/IntroPlaceholder.h"
#include "tests/support/framework/NetworkFixture.h"

// Until the intro is built, its scene runs the start-up services and the patch step, fades to
// black and moves on; nothing moves on before the patch step has ended.
TEST_F(NetworkTest, IntroSceneRunsThePatchStepThenLoadsTheNextScene) {
  server.ApplyScenario({{"faults", {{"list", {{"delay_ms", 300}}}}}});
  h->LoadScene("IntroScene");
  ASSERT_NE(h->Find("IntroPlaceholder"), nullptr);
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::joAppInfo.has_value(); }));
  EXPECT_FALSE(CameraFade::Exists()) << "the fade waits for the content list";
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::lstDLCInfo.has_value(); }));
  h->RunFrames(2);
  EXPECT_TRUE(CameraFade::Exists());
  EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), "IntroScene");
  const std::string next = IntroPlaceholder::NextScene();
  EXPECT_EQ(next, engine::Scenes::Exists("PolicyScene") ? "PolicyScene" : "MainScene");
  ASSERT_TRUE(h->RunUntil([&] { return engine::Scenes::GetActiveScene()->name() == next; }, 5));
}
