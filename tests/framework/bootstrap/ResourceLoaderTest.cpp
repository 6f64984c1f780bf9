/*
 * Checks the order in which a resource is looked up: the folder of the wanted language, then the
 * English folder, then the plain path. A temporary tree holds text files whose contents tell which
 * folder they came from, so the loaded string shows which candidate won. The tests start the
 * engine on that tree with a device of a chosen language before they ask the loader. The bundle
 * test loads from a fake that records the names it is asked for, while the tree still decides
 * which language folder is tried.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/native/QmResourceLoader.h"
#include "tests/support/framework/FrameworkFixture.h"

using L = engine::SystemLanguage;

class ResourceLoaderTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The cases rely on the gaps in this tree: the canvas has no Korean file and the banner has
    // neither a Japanese nor an English one, so those lookups have to fall through.
    tree.Write("PolicyScene/Prefabs/res-ja/PolicyCanvas.txt", "ja canvas");
    tree.Write("PolicyScene/Prefabs/res-en/PolicyCanvas.txt", "en canvas");
    tree.Write("PolicyScene/Prefabs/PolicyCanvas.txt", "plain canvas");
    tree.Write("res-ko/Banner.txt", "ko banner");
    tree.Write("Banner.txt", "plain banner");
    tree.Write("Intro/OnlyPlain.txt", "plain only");
  }
  std::string Loaded(const std::string& path, std::optional<L> language = std::nullopt) {
    auto t = QmResourceLoader::Load<engine::TextAsset>(path, language);
    return t ? t->text : "<none>";
  }
  TempTree tree;
};

TEST_F(ResourceLoaderTest, TheLanguageFolderComesFirstThenEnglishThenThePlainPath) {
  struct Case {
    L device;
    const char* path;
    std::optional<L> language;
    const char* expected;
  };
  // An explicit language wins over the device's: a Korean phone asking for Japanese gets "ja
  // canvas", but with no language given it finds no res-ko beside the canvas and gets "en canvas".
  const Case cases[] = {
      {L::Japanese, "PolicyScene/Prefabs/PolicyCanvas", std::nullopt, "ja canvas"},
      {L::Korean, "PolicyScene/Prefabs/PolicyCanvas", std::nullopt, "en canvas"},
      {L::SerboCroatian, "PolicyScene/Prefabs/PolicyCanvas", std::nullopt, "en canvas"},
      {L::Korean, "PolicyScene/Prefabs/PolicyCanvas", L::Japanese, "ja canvas"},
      {L::Korean, "Banner", std::nullopt, "ko banner"},  // no "/": the folder is "res-ko/"
      {L::Japanese, "Banner", std::nullopt, "plain banner"},
      {L::Korean, "Intro/OnlyPlain", std::nullopt, "plain only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::ToString(c.device)) + " " + c.path);
    Start(Device("XX", "xx", c.device), tree.path());
    EXPECT_EQ(Loaded(c.path, c.language), c.expected);
  }
}

TEST_F(ResourceLoaderTest, CandidatesAndTheMissingLine) {
  Start(Device("KR", "ko", L::Korean), tree.path());
  EXPECT_EQ(QmResourceLoader::LanguageCandidate("PolicyScene/Prefabs/PolicyCanvas", std::nullopt),
            "PolicyScene/Prefabs/res-en/PolicyCanvas");
  EXPECT_EQ(QmResourceLoader::LanguageCandidate("Banner", std::nullopt), "res-ko/Banner");
  // No check is made that the English candidate exists: neither res-ja nor res-en holds a Banner,
  // yet res-en/Banner is the answer. Falling back to the plain path is therefore left to Load.
  EXPECT_EQ(QmResourceLoader::LanguageCandidate("Banner", L::Japanese), "res-en/Banner");

  EXPECT_EQ(Loaded("PermissionNotice/Prefabs/PermissionCanvas"), "<none>");
  EXPECT_TRUE(
      engine::Log::Contains("PermissionNotice/Prefabs/PermissionCanvas 이(가) 존재하지 않습니다."));
  // A language folder that is not there is no error: only the plain path's absence is.
  EXPECT_FALSE(engine::Log::Contains("res-en/PermissionCanvas"));
}

namespace {
struct FakeBundle {
  std::map<std::string, std::string> assets;
  std::vector<std::string> asked;
  template <class T>
  std::shared_ptr<T> Load(const std::string& name) {
    // The name is noted before the lookup, so misses appear in the list as well.
    asked.push_back(name);
    auto it = assets.find(name);
    if (it == assets.end()) return nullptr;
    auto t = std::make_shared<T>();
    t->text = it->second;
    return t;
  }
};
}  // namespace

TEST_F(ResourceLoaderTest, BundlesUseTheirPrefixButProbeTheBuiltInFolders) {
  Start(Device("JP", "ja", L::Japanese), tree.path());
  FakeBundle bundle;
  // The bundle holds only the plain name while res-ja exists in the tree, so the loader asks for
  // the res-ja name, misses, and asks again with the plain one. English is not asked for in
  // between.
  bundle.assets["assets/resources/PolicyScene/Prefabs/PolicyCanvas"] = "bundle plain";
  auto t = QmResourceLoader::LoadFormAssetBundle<engine::TextAsset>(
      bundle, "PolicyScene/Prefabs/PolicyCanvas");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "bundle plain");
  EXPECT_EQ(bundle.asked,
            (std::vector<std::string>{"assets/resources/PolicyScene/Prefabs/res-ja/PolicyCanvas",
                                      "assets/resources/PolicyScene/Prefabs/PolicyCanvas"}));

  EXPECT_FALSE(QmResourceLoader::LoadFormAssetBundle<engine::TextAsset>(bundle, "Nothing/Here"));
  bool errorLine = false;
  // Level and whole text are both compared: the line has to be an error and has to name the path
  // with the bundle prefix.
  for (auto& e : engine::Log::Entries())
    if (e.level == engine::LogLevel::Error &&
        e.text == "assets/resources/Nothing/Here 이(가) 존재하지 않습니다.")
      errorLine = true;
  EXPECT_TRUE(errorLine);
}
