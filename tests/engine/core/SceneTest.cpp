/*
 * Loads scene documents and checks the objects, log lines and scene list that come of them. A
 * scene loaded through h can be examined straight away, while one asked for through Scenes shows
 * its effect only after frames have been run. Recorder components note the messages they get in a
 * list that TakeCalls hands over and empties. Many checks compare the game's own lookup with that
 * of h, so the two confirm each other.
 */
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "tests/support/engine/EngineFixture.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scenes;

TEST_F(EngineTest, DocumentBuildsObjectsTransformsFieldsReferencesAndPrefabInstances) {
  h->LoadScene("Basic");
  ASSERT_EQ(Scenes::GetActiveScene()->name(), "Basic");
  GameObject* a = h->Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(a->transform().localRotation(), 90);
  auto recs = a->GetComponents<Recorder>();
  // The order matters below: recs[0] is the one with the fields set, and the peer reference of
  // recs[1] must lead back to it.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0]->number, 7);
  EXPECT_EQ(recs[0]->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(recs[0]->other.get(), h->Find("B/Child"));
  EXPECT_EQ(recs[1]->peer.get(), recs[0]);  // a component reference takes the first of its type
  EXPECT_EQ(h->Find("B")->tag(), "Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), h->Find("B"));

  // World placement of a child under a rotated, scaled parent.
  GameObject* thing = h->Find("ThingOne");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->transform().Find("Part")->gameObject()->GetComponent<Recorder>()->label, "P1");
  // The instance's internal reference points at its own part.
  EXPECT_EQ(thing->GetComponent<Recorder>()->other.get(),
            thing->transform().Find("Part")->gameObject());
  EXPECT_EQ(E().FindObjectsOfType<Recorder>().size(), 5u);
  // Passing true raises the count from five to six, since it takes in a Recorder that the default
  // search leaves out.
  EXPECT_EQ(E().FindObjectsOfType<Recorder>(true).size(), 6u);
}

TEST_F(EngineTest, BadDocumentsAreReportedWithTheirPlaceAndTheRestLoads) {
  // Faults inside a document cost only the part they are in: each one is logged, while object Bad
  // keeps its readable Recorder and Good is built as well.
  h->LoadScene("BadParts");
  EXPECT_TRUE(engine::Log::Contains("Document 'scenes/BadParts', object 'Bad'"));
  EXPECT_TRUE(engine::Log::Contains("unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(engine::Log::Contains("unknown field 'nosuchfield'"));
  EXPECT_TRUE(engine::Log::Contains("reference 'Missing/Path' names no object"));
  ASSERT_NE(h->Find("Bad"), nullptr);
  EXPECT_EQ(h->Find("Bad")->GetComponent<Recorder>()->label, "R");
  EXPECT_NE(h->Find("Good"), nullptr);

  // Text that isn't JSON fails the load as a whole, so the scene loaded before stays active.
  h->LoadScene("Broken");
  EXPECT_TRUE(engine::Log::Contains("Scene 'Broken' couldn't be loaded"));
  EXPECT_TRUE(engine::Log::Contains("malformed JSON"));
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "BadParts");  // nothing replaced

  h->LoadScene("NoSuchScene");
  EXPECT_TRUE(engine::Log::Contains("Scene 'NoSuchScene' couldn't be loaded"));
}

TEST_F(EngineTest, DirectLoadTakesEffectNextFrameAndSingleReplacesAllButPersistent) {
  h->LoadScene("Basic");
  GameObject* keep = GameObject::Create("Keeper");
  engine::Object::DontDestroyOnLoad(keep);
  Scenes::LoadScene("Other", LoadSceneMode::Additive);
  EXPECT_EQ(h->Find("O"), nullptr);  // not yet
  h->RunFrames(1);
  EXPECT_NE(h->Find("O"), nullptr);
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "Basic");  // additive does not take over
  EXPECT_EQ(Scenes::sceneCount(), 2);

  Scenes::LoadScene("Other", LoadSceneMode::Single);
  h->RunFrames(1);
  // Keeper is still found although one scene is counted, so an object marked to persist does not
  // keep its old scene in the count.
  EXPECT_EQ(Scenes::sceneCount(), 1);
  EXPECT_EQ(h->Find("A"), nullptr);
  EXPECT_NE(h->Find("Keeper"), nullptr);
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "Other");
}

TEST_F(EngineTest, BackgroundLoadSpreadsOverFramesAndHoldsAtNinetyPercent) {
  h->LoadScene("Other");
  auto op = Scenes::LoadSceneAsync("Big", LoadSceneMode::Single);
  // Must be set before frames are run, or the load could activate by itself once it is ready.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 10; ++i) {
    h->RunFrames(1);
    progress.push_back(op->progress());
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // At least three of the ten frames must end below 0.9, which a load done in one go could not
  // give. The last reading is then exactly 0.9, where the load waits for permission.
  EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p < 0.9f; }), 2);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(h->Find("r1"), nullptr);  // built but not activated
  EXPECT_NE(h->Find("O"), nullptr);
  op->allowSceneActivation = true;
  // One frame is enough here because the objects are already built; activation brings in r8 and,
  // as the mode is Single, removes O.
  h->RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(h->Find("r8"), nullptr);
  EXPECT_EQ(h->Find("O"), nullptr);
}

TEST_F(EngineTest, FindByNamePathTagAndTypeSeesActiveObjectsOnly) {
  h->LoadScene("Basic");
  EXPECT_EQ(GameObject::Find("Child"), h->Find("B/Child"));
  EXPECT_EQ(GameObject::Find("/B/Child"), h->Find("Child"));
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // Looking down from a parent's transform does find Hidden, so the null above comes from its
  // being inactive, not from its being absent.
  EXPECT_NE(h->Find("A")->transform().Find("Hidden"), nullptr);
  // Switching B off also hides Child beneath it, and the search by tag no longer sees B.
  h->Find("B")->SetActive(false);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(EngineTest, MessagesByNameReachDeclaringComponents) {
  h->LoadScene("Basic");
  // Throws away the calls recorded while the scene loaded, which would otherwise come first in the
  // list compared below.
  TakeCalls();
  std::string arg = "hello";
  EXPECT_TRUE(h->Find("A")->SendMessage("Ping"));
  EXPECT_TRUE(h->Find("A")->SendMessage("Say", &arg));
  EXPECT_FALSE(h->Find("A")->SendMessage("Nothing"));
  // Both Recorders on A get each message, in component order, before the next message is sent.
  // "Nothing" leaves no entry, in line with its false result.
  EXPECT_THAT(TakeCalls(),
              testing::ElementsAre("A1.Ping", "A2.Ping", "A1.Say:hello", "A2.Say:hello"));
}
