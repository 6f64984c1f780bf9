/*
 * Checks how the two singleton bases find, create, replace and drop their instance, and how the
 * local database writes and reads typed values under string keys. The tests share the fixture's
 * harness h, and run a frame after asking for a destruction or a quit before they look at the
 * result. Scene loads serve to tell persistent instances from those that belong to a scene.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "foundation/LocalDatabase.h"
#include "foundation/ServiceSingleton.h"
#include "foundation/Singleton.h"
#include "tests/support/foundation/FoundationFixture.h"

// Both classes are empty, so what the tests see comes from the base templates alone.
class GameService : public Singleton<GameService> {};
PD_COMPONENT(GameService);
class FrameworkService : public ServiceSingleton<FrameworkService> {};
PD_COMPONENT(FrameworkService);

using SingletonTest = FoundationTest;

TEST_F(SingletonTest, FirstAccessCreatesOneObjectNamedAfterTheClass) {
  GameService* a = GameService::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "GameService");
  EXPECT_EQ(GameService::Instance(), a);
  EXPECT_EQ(h->engine().FindObjectsOfType<GameService>().size(), 1u);
}

TEST_F(SingletonTest, AnObjectAlreadyNamedAfterTheClassReceivesTheInstance) {
  auto* named = engine::GameObject::Create("GameService");
  GameService* s = GameService::Instance();
  EXPECT_EQ(s->gameObject(), named);
}

TEST_F(SingletonTest, TwoInstancesInTheScenesLogOneErrorAndOneIsAlwaysReturned) {
  auto* first = engine::GameObject::Create("One")->AddComponent<GameService>();
  engine::GameObject::Create("Two")->AddComponent<GameService>();
  EXPECT_EQ(GameService::Instance(), first);
  EXPECT_EQ(GameService::Instance(), first);
  // Two lookups but one entry: the second call returns the instance already chosen without
  // reporting the duplicate again.
  EXPECT_EQ(engine::Log::Count("There is more than one GameService in the scene."), 1);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedAndQuitMakesInstanceNone) {
  GameService* a = GameService::Instance();
  engine::Object::Destroy(a->gameObject());
  h->RunFrames(1);
  // A stale pointer would also be non-null, which is why the id is checked as well.
  GameService* b = GameService::Instance();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->GetInstanceID(), 0u);
  h->engine().RequestQuit();
  h->RunFrames(1);
  EXPECT_EQ(GameService::Instance(), nullptr);
}

TEST_F(SingletonTest, ServiceSingletonIsPersistentAndFixesFramePacing) {
  // Start values that differ from the expected ones, so 1 turning into 0 and 30 into 60 can only
  // come from creating the service.
  engine::QualitySettings::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(30);
  FrameworkService* s = FrameworkService::Instance();
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  h->LoadScene("Basic");
  EXPECT_EQ(FrameworkService::Instance(), s);
  EXPECT_EQ(s->gameObject()->scene(), h->engine().persistentScene());
}

// The opposite of the plain Singleton, which takes an instance it finds in the scenes.
TEST_F(SingletonTest, ServiceSingletonIgnoresAnAuthoredInstance) {
  auto* authored = engine::GameObject::Create("Authored")->AddComponent<FrameworkService>();
  EXPECT_NE(FrameworkService::Instance(), authored);
}

TEST_F(SingletonTest, LocalDatabaseStoresBoolsAsOneAndZero) {
  LocalDatabase* db = LocalDatabase::Instance();
  struct Case {
    const char* key;
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
  };
  // A missing key reads as false even when the default is true. A stored 1 or 0 decides by itself,
  // while another number such as 5 gives back the default, hence the two rows for 5.
  const Case cases[] = {{"missing", std::nullopt, true, false},
                        {"one", 1, true, true},
                        {"zero", 0, true, false},
                        {"five", 5, true, true},
                        {"fiveNoDefault", 5, false, false}};
  for (auto& c : cases) {
    if (c.stored) db->SaveData(c.key, *c.stored);
    EXPECT_EQ(db->LoadData_TypeBool(c.key, c.defaultValue), c.expected) << c.key;
  }
  db->SaveData("flag", true);
  EXPECT_EQ(db->LoadData_TypeInt("flag"), 1);
  db->SaveData("name", "police");
  EXPECT_EQ(db->LoadData_TypeString("name"), "police");
  EXPECT_EQ(db->LoadData_TypeString("nothing"), "");
  EXPECT_EQ(db->LoadData_TypeInt("nothing", -999), -999);
  db->SaveData("f", 1.5f);
  EXPECT_FLOAT_EQ(db->LoadData_TypeFloat("f"), 1.5f);
  h->LoadScene("Basic");
  EXPECT_EQ(LocalDatabase::Instance(), db);  // it made itself persistent
}
