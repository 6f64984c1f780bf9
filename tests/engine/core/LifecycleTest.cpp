/*
 * Checks the order of component callbacks from scene load through activation, destruction and
 * quitting. Recorder components write each callback into a common list, and TakeCalls hands that
 * list over and empties it, so a test calls it once to drop the noise of loading and again to see
 * what its own action caused. Calls such as SetActive and AddComponent wake components at once,
 * whereas Start, Update and destruction wait for a frame to run.
 */
#include "engine/Log.h"
#include "tests/support/engine/EngineFixture.h"

using engine::GameObject;
using testing::ElementsAre;

TEST_F(EngineTest, SceneLoadAwakensPerComponentThenStartsAllBeforeAnyUpdate) {
  for (auto* name : {"A1", "A2", "C", "T", "P1"}) (void)name;
  h->LoadScene("Basic");
  auto calls = TakeCalls();
  // Awake and OnEnable go per component, in document order; nothing inactive wakes.
  std::vector<std::string> awake(calls.begin(), calls.begin() + 10);
  EXPECT_THAT(awake, ElementsAre("A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "C.Awake",
                                 "C.OnEnable", "T.Awake", "T.OnEnable", "P1.Awake", "P1.OnEnable"));
  // Every Start comes before the first Update.
  auto firstUpdate =
      std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.ends_with(".Update"); });
  auto lastStart =
      std::find_if(calls.rbegin(), calls.rend(), [](auto& c) { return c.ends_with(".Start"); });
  ASSERT_NE(firstUpdate, calls.end());
  // base() of a reverse iterator points one past the element found, so the left side is the last
  // Start's index plus one; the + 1 on the right evens that out. With the last Start at 14 and the
  // first Update at 15, it compares 15 < 16.
  EXPECT_LT(std::distance(calls.begin(), lastStart.base()),
            std::distance(calls.begin(), firstUpdate) + 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "H.Awake"), 0);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
  h->LoadScene("Basic");
  TakeCalls();
  GameObject* a = h->Find("A");
  GameObject* hidden = a->transform().Find("Hidden")->gameObject();
  EXPECT_FALSE(hidden->activeInHierarchy());
  hidden->SetActive(true);
  // Waking happens inside SetActive, before any frame; Start is held back until the next one.
  EXPECT_THAT(TakeCalls(), ElementsAre("H.Awake", "H.OnEnable"));
  // Turns update logging off for the other recorders, so the exact list below holds H's calls
  // only.
  for (auto* r : E().FindObjectsOfType<Recorder>()) r->logUpdates = r->label == "H";
  h->RunFrames(1);
  EXPECT_THAT(TakeCalls(), ElementsAre("H.Start", "H.Update"));
  // Deactivating the parent disables the child; reactivating does not Awake or Start again.
  a->SetActive(false);
  auto off = TakeCalls();
  // Looked up and not matched as a whole list, since other components under A may be disabled
  // along with it.
  EXPECT_NE(std::find(off.begin(), off.end(), "H.OnDisable"), off.end());
  a->SetActive(true);
  h->RunFrames(1);
  auto on = TakeCalls();
  EXPECT_EQ(std::count(on.begin(), on.end(), "H.Awake"), 0);
  EXPECT_EQ(std::count(on.begin(), on.end(), "H.Start"), 0);
  EXPECT_NE(std::find(on.begin(), on.end(), "H.OnEnable"), on.end());
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndRefsReadAsNone) {
  h->LoadScene("Basic");
  GameObject* b = h->Find("B");
  // A Ref notices when its object is gone, unlike the raw pointer b, which must not be used after
  // the frame below.
  engine::Ref<GameObject> ref(b);
  engine::Ref<Recorder> child(h->Find("Child")->GetComponent<Recorder>());
  TakeCalls();
  engine::Object::Destroy(b);
  EXPECT_TRUE(ref);  // still there until the frame ends
  h->RunFrames(1);
  EXPECT_FALSE(ref);
  // The child went with its parent, although only B was passed to Destroy.
  EXPECT_FALSE(child);
  EXPECT_TRUE(ref == nullptr);
  auto calls = TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "C.OnDisable"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "C.OnDestroy"), calls.end());
  EXPECT_EQ(h->Find("B"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledTime) {
  h->LoadScene("Basic");
  engine::Ref<GameObject> b(h->Find("B"));
  engine::Object::Destroy(b.get(), 0.5f);
  // 0.45 s is short of the delay of 0.5 s; the further 0.1 s brings the total to 0.55 s and past
  // it.
  h->RunSeconds(0.45);
  EXPECT_TRUE(b);
  h->RunSeconds(0.1);
  EXPECT_FALSE(b);
}

TEST_F(EngineTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  h->LoadScene("Basic");
  GameObject::Create("T")->AddComponent<Thrower>();
  TakeCalls();
  h->RunFrames(2);
  // Two frames, two entries: a component that throws is not switched off and is updated again in
  // the next frame. The other component's count below shows that neither frame was cut short.
  EXPECT_EQ(engine::Log::Count("[Exception] boom"), 2);
  auto calls = TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A1.Update"), 2);
}

TEST_F(EngineTest, QuitNotifiesEveryLiveComponentOnceThenTearsDown) {
  h->LoadScene("Basic");
  TakeCalls();
  // Only files the request; the notices and the teardown come with the next frame.
  E().RequestQuit();
  h->RunFrames(1);
  auto calls = TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A1.Quit"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "P1.Quit"), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "A1.OnDestroy"), calls.end());
  EXPECT_TRUE(E().quitRequested());
}

TEST_F(EngineTest, AddComponentOnLiveObjectWakesAtOnceAndInstantiateCopiesWithRemappedRefs) {
  h->LoadScene("Basic");
  TakeCalls();
  GameObject* thing = h->Find("ThingOne");
  // The original's callbacks were cleared above, so what is logged from here on comes from the
  // copy, which wakes before Instantiate returns.
  GameObject* copy = E().Instantiate(*thing, nullptr);
  EXPECT_EQ(copy->name(), "ThingOne(Clone)");
  auto* rec = copy->GetComponent<Recorder>();
  ASSERT_NE(rec->other.get(), nullptr);
  // The reference points into the copy, not the original.
  EXPECT_EQ(rec->other.get(), copy->transform().Find("Part")->gameObject());
  // Plain values on child objects are copied too, not only those on the top object.
  EXPECT_EQ(copy->transform().Find("Part")->gameObject()->GetComponent<Recorder>()->number, 42);
  auto calls = TakeCalls();
  EXPECT_THAT(calls, ElementsAre("T.Awake", "T.OnEnable", "P1.Awake", "P1.OnEnable"));
  auto* added = h->Find("B")->AddComponent<Recorder>();
  // Comes too late for the log: the recorder woke inside AddComponent, when it had no label yet,
  // so its calls appear under the object's name B.
  added->label = "late";
  EXPECT_THAT(TakeCalls(), ElementsAre("B.Awake", "B.OnEnable"));
}
