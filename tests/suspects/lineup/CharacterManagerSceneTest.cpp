/*
 * Runs CharacterManager inside an engine harness to check where the manager and its presets come
 * from and when a line-up is drawn. Calling Instance either finds a manager the scene already
 * placed or creates a persistent one, and a full line-up is there as soon as it returns. The
 * harness therefore has to exist before the first Instance call, and a scene's own manager must be
 * placed before it too. The fixture clears the static line-up between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/DocumentLoader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "suspects/CharacterManager.h"
#include "suspects/PackageDataPreset.h"
#include "suspects/Suspect.h"
#include "tests/support/suspects/LineupFixture.h"

namespace {

using CM = CharacterManager;

// Checks totals and not contents, so it holds with stored presets, authored ones or none.
void ExpectFullLineup() {
  EXPECT_TRUE(CM::isCreated);
  EXPECT_EQ(CM::packageDatas.size(), 12u);
  EXPECT_EQ(CM::GetFirstGameCriminals().size(), 5u);
  EXPECT_EQ(CM::GetCriminal().size(), 1u);
}

using CharacterManagerSceneTest = LineupTest;

TEST_F(CharacterManagerSceneTest, FirstAccessCreatesAPersistentManagerWithTheStoredPresets) {
  engine::testing::Harness h;
  CM* manager = CM::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "CharacterManager");
  EXPECT_EQ(manager->gameObject()->scene(), h.engine().persistentScene());
  // A second access must return the same object and not create another manager.
  EXPECT_EQ(CM::Instance(), manager);

  ExpectFullLineup();
  ASSERT_TRUE(manager->suspectPreset);
  const auto& presets = manager->suspectPreset->presets;
  ASSERT_EQ(presets.size(), 5u);
  // Presets take the first places as the very same objects, not copies. Index 0 must be named
  // Preset_01 and index 4 Preset_05.
  for (std::size_t i = 0; i < presets.size(); ++i) {
    EXPECT_EQ(CM::packageDatas[i], presets[i]);
    EXPECT_EQ(presets[i]->item_character->packageName, "Preset_0" + std::to_string(i + 1));
  }
  // The stored template is only read: nothing of it is placed in the scene.
  EXPECT_EQ(h.Find("Preset"), nullptr);

  PackageDataPreset* holder = PackageDataPreset::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject()->scene(), h.engine().persistentScene());
}

TEST_F(CharacterManagerSceneTest, EnablingAgainKeepsTheLineup) {
  engine::testing::Harness h;
  CM* manager = CM::Instance();
  ASSERT_NE(manager, nullptr);
  const CM::Records first = CM::packageDatas;

  manager->SetEnabled(false);
  manager->SetEnabled(true);
  h.RunFrames(2);
  // The lists compare by pointer, so they match only if no record was replaced.
  EXPECT_EQ(CM::packageDatas, first);

  manager->CreateCharacter(true);
  ExpectFullLineup();
  // Places 0 to 4 hold the same preset objects after each draw, so 5 is the first that can show a
  // new record. The copy in first keeps the old records alive, so a new one cannot reuse an old
  // address.
  EXPECT_NE(CM::packageDatas[5], first[5]);
}

TEST_F(CharacterManagerSceneTest, AHolderGivenByTheSceneIsUsed) {
  engine::testing::Harness h;
  // The "." makes the manager use the preset holder on its own object.
  const nlohmann::json doc = nlohmann::json::parse(R"({"root": {
    "name": "Suspects",
    "components": [
      {"type": "CharacterManager", "suspectPreset": "."},
      {"type": "PackageDataPreset", "presets": [
        {"item_character": {"packageName": "Authored", "type": "PRESET"},
         "item_unit": {"topNumber": 4}}
      ]}
    ]}})");
  auto tree = engine::DocumentLoader::BuildPrefab(doc, "test");
  ASSERT_NE(tree, nullptr);
  // Placed before the first Instance call, so that call finds this manager and creates none; the
  // object name checked below tells the two apart.
  h.engine().Place(tree, nullptr);

  CM* manager = CM::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "Suspects");
  ExpectFullLineup();
  EXPECT_EQ(CM::packageDatas[0]->item_character->packageName, "Authored");
  EXPECT_EQ(CM::packageDatas[0], manager->suspectPreset->presets[0]);
}

TEST_F(CharacterManagerSceneTest, WithoutAPresetResourceTheLineupHasNoPresets) {
  auto config = engine::testing::Harness::DefaultConfig();
  // The folder is never created here, so the preset lookup finds nothing. The path has to be set
  // before the harness is built from the config.
  config.resourceDir = (std::filesystem::temp_directory_path() / "pd-no-resources-here").string();
  engine::testing::Harness h(config);

  CM* manager = CM::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->suspectPreset);
  ExpectFullLineup();
  // With no presets in front, the first place goes to the criminal's own record.
  EXPECT_EQ(CM::packageDatas[0]->item_character->packageName, "Criminal");
  EXPECT_TRUE(engine::Log::Contains("no preset holder"));
}

TEST_F(CharacterManagerSceneTest, FiguresThatAreGoneAreSkipped) {
  engine::testing::Harness h;
  ASSERT_NE(CM::Instance(), nullptr);
  // A Ref turns false once its object is gone, which a plain pointer could not report.
  std::vector<engine::Ref<Suspect>> figures;
  for (int i = 0; i < 3; ++i) {
    figures.emplace_back(
        engine::GameObject::Create("Suspect_0" + std::to_string(i))->AddComponent<Suspect>());
  }
  engine::Object::Destroy(figures[1]->gameObject());
  // The destroyed figure is gone after this frame; the assertion below makes sure of it before the
  // real check.
  h.RunFrames(1);
  ASSERT_FALSE(figures[1]);

  CM::ActiveSuspsects(figures, false);
  // Three figures stand for the second game, and the flags come from the stage after it. Figure 2
  // keeps record 2 although figure 1 is missing.
  const CM::Records stage = CM::GetSecondGameCriminals();
  EXPECT_EQ(figures[0]->data, stage[0]);
  EXPECT_EQ(figures[2]->data, stage[2]);
  const CM::Records picked = CM::GetThirdGameCriminals();
  const auto isPicked = [&](const auto& r) {
    return std::find(picked.begin(), picked.end(), r) != picked.end();
  };
  EXPECT_EQ(figures[0]->IsCriminal(), isPicked(stage[0]));
  EXPECT_EQ(figures[2]->IsCriminal(), isPicked(stage[2]));
}

}  // namespace
