// Checks the shipped content: localisation table, suspect catalogue, figure prefab, scene
// documents (animated objects, labels, the contact sheet, the stand-ins), sprites,
// sounds and videos. Reads the files as the game will, from the resource folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Content refers to its sprites, prefabs, controllers and clips by paths relative to this folder
// and without an extension, so each lookup below joins the folder, the path and an extension such
// as ".json".
const fs::path kRes = PD_RESOURCE_DIR;
// The key list lives beside the resource folder, not in it. PD_RESOURCE_DIR must not end in a
// slash: parent_path() would then strip just the slash and the list would be sought inside the
// resource folder.
const fs::path kKeys = fs::path(PD_RESOURCE_DIR).parent_path() / "tools" / "gen" / "loc_keys.txt";
const std::vector<std::string> kLanguages = {"ko", "en", "ja", "zh", "es", "pt", "ru"};

// Reads in binary so that byte offsets in sound and video files hold on every platform. A file
// that can't be opened gives an empty string, which the WAV and MP4 readers turn down by their
// size checks.
std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Never throws on bad content: a missing file gives null and a malformed one a discarded value.
// Both fail is_object(), which is what callers test before they index into the result.
json ReadJson(const fs::path& p) {
  std::ifstream f(p);
  if (!f) return json();
  return json::parse(f, nullptr, /*allow_exceptions=*/false);
}

bool SpriteExists(const std::string& path) {
  return fs::is_regular_file(kRes / (path + ".svg")) || fs::is_regular_file(kRes / (path + ".png"));
}

// Every "sprite" value anywhere below a JSON value.
void CollectSprites(const json& j, std::vector<std::string>& out) {
  // Duplicates stay in the list. A "sprite" value that isn't a string isn't recorded itself, but
  // the search still goes on inside it.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sprite" && it.value().is_string())
        out.push_back(it.value().get<std::string>());
      CollectSprites(it.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectSprites(e, out);
  }
}

// The extension includes the dot and is compared case for case. Directory iteration has no set
// order, so the list is sorted to make failures appear in the same order on each run.
std::vector<fs::path> FilesWithExtension(const std::string& ext) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(kRes)) {
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ---- localisation -----------------------------------------------------------

std::vector<std::string> ListedKeys() {
  std::vector<std::string> keys;
  std::ifstream f(kKeys);
  std::string line;
  while (std::getline(f, line)) {
    // Blank lines and lines starting with # carry no key.
    if (line.empty() || line[0] == '#') continue;
    // The key ends at the first space or tab, so a note may follow it: "exit  a button" gives
    // "exit". Without either, find_first_of returns npos and substr takes the whole line.
    keys.push_back(line.substr(0, line.find_first_of(" \t")));
  }
  return keys;
}

TEST(Localization, EveryLookedUpKeyHasTextInEveryLanguage) {
  const json table = ReadJson(kRes / "Localization" / "terms.json");
  ASSERT_TRUE(table.is_object()) << "terms.json missing or malformed";
  ASSERT_TRUE(table["languages"].is_array());
  for (const auto& lang : kLanguages) {
    EXPECT_NE(std::find(table["languages"].begin(), table["languages"].end(), lang),
              table["languages"].end())
        << "language " << lang << " not listed";
  }
  const auto keys = ListedKeys();
  // An unreadable list comes back empty, and the loop below would then pass without having checked
  // a thing.
  ASSERT_GE(keys.size(), 20u) << "loc_keys.txt unreadable: " << kKeys;
  const json& terms = table["terms"];
  for (const auto& key : keys) {
    // This has to be an ASSERT: operator[] on a const json must not be given an absent key, and
    // the lines below index the term.
    ASSERT_TRUE(terms.contains(key)) << "missing term " << key;
    for (const auto& lang : kLanguages) {
      const json& t = terms[key];
      ASSERT_TRUE(t.contains(lang) && t[lang].is_string()) << key << " has no " << lang;
      const std::string text = t[lang].get<std::string>();
      EXPECT_FALSE(text.empty()) << key << "/" << lang;
      // This looks for a real newline in the parsed text. A backslash followed by the letter n
      // passes, so the JSON source has to escape the backslash itself.
      EXPECT_EQ(text.find('\n'), std::string::npos)
          << key << "/" << lang << ": line breaks are written as \\n";
    }
    // A copy of the English text in another language is a placeholder, not a translation.
    const std::string en = terms[key]["en"].get<std::string>();
    // One of the four may match the English, as a term can be spelled alike in two languages; two
    // matches fail the key. Spanish and Portuguese aren't compared.
    int same = 0;
    for (const auto& lang : {"ko", "ja", "zh", "ru"})
      same += terms[key][lang].get<std::string>() == en ? 1 : 0;
    EXPECT_LE(same, 1) << key << " looks untranslated";
  }
}

// ---- catalogue ------------------------------------------------------------------

const json& SuspectDataComponent(const json& doc) {
  // The function returns a reference, so the "not found" value needs static lifetime. It is null,
  // and the caller's is_object() check catches it.
  static const json none;
  for (const auto& c : doc["root"]["components"]) {
    if (c.value("type", "") == "SuspectData") return c;
  }
  return none;
}

TEST(Catalogue, HasTheCountsGenerationNeedsAndEverySpriteExists) {
  const json doc = ReadJson(kRes / "Data.json");
  ASSERT_TRUE(doc.is_object()) << "Data.json missing or malformed";
  const json& sd = SuspectDataComponent(doc);
  ASSERT_TRUE(sd.is_object()) << "no SuspectData component on the root";
  const json& ch = sd["character"];
  EXPECT_EQ(ch["skins"].size(), 4u);
  EXPECT_EQ(ch["hairs"].size(), 12u);
  EXPECT_EQ(ch["tops"].size(), 20u);
  EXPECT_EQ(ch["bottoms"].size(), 3u);
  const json& acc = ch["accessory"];
  const std::vector<std::pair<std::string, size_t>> slots = {
      {"muss", 3}, {"bags", 2}, {"hats", 11}, {"eyeWears", 10}, {"ties", 6}};
  for (const auto& [name, n] : slots) EXPECT_EQ(acc[name].size(), n) << name;

  for (const auto& s : ch["skins"]) {
    for (const char* f : {"face", "neck", "ear"}) EXPECT_TRUE(s[f].is_string()) << f;
  }
  for (const auto& h : ch["hairs"]) {
    // Four colour components, each from 0 to 1. The size is asserted first because the opacity
    // check reads index 3.
    ASSERT_TRUE(h["eyeBrowColor"].is_array() && h["eyeBrowColor"].size() == 4);
    for (const auto& c : h["eyeBrowColor"]) EXPECT_TRUE(c.is_number() && c >= 0.0 && c <= 1.0);
    EXPECT_DOUBLE_EQ(h["eyeBrowColor"][3].get<double>(), 1.0) << "eyebrows must be opaque";
  }
  for (const auto& t : ch["tops"]) {
    for (const char* f : {"armL", "armR", "body"}) EXPECT_TRUE(t[f].is_string()) << f;
  }
  for (const auto& b : ch["bottoms"]) {
    EXPECT_TRUE(b["hip"].is_string());
    for (const char* f : {"legLong", "legMid", "legShort"})
      EXPECT_TRUE(b["legs"][f].is_string()) << f;
  }

  std::vector<std::string> paths;
  // Gathers every string below "character" whatever its key, so any string added there has to be
  // the path of an existing sprite. It is a std::function because a lambda needs a name to call
  // itself.
  std::function<void(const json&)> strings = [&](const json& j) {
    if (j.is_string()) paths.push_back(j.get<std::string>());
    if (j.is_array() || j.is_object()) {
      for (const auto& e : j) strings(e);
    }
  };
  strings(ch);
  // The set drops repeats, so a smaller set means a path was used twice: three paths with one
  // repeated give 2 against 3.
  std::set<std::string> unique(paths.begin(), paths.end());
  EXPECT_EQ(unique.size(), paths.size()) << "two catalogue entries share a sprite";
  for (const auto& p : paths) EXPECT_TRUE(SpriteExists(p)) << p;
}

// ---- figure prefab ------------------------------------------------------------------

const json* FindPath(const json& root, const std::string& path) {
  // An empty path or "." means the start object itself. Otherwise the path is split at slashes and
  // walked one level of children per part, so "a/b" is child b of child a. The result points into
  // root and lives no longer than it does.
  if (path == "." || path.empty()) return &root;
  const json* cur = &root;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    const json* next = nullptr;
    if (cur->contains("children")) {
      for (const auto& c : (*cur)["children"]) {
        // There is no break here, so among siblings of one name the last one wins. Expand resolves
        // override paths by the same rule.
        if (c.value("name", "") == part) next = &c;
      }
    }
    // One missing part ends the search with null; callers have to check before they dereference.
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

// Pointers stay valid: they point into the document, never into a temporary copy.
const json* Component(const json& obj, const std::string& type) {
  // Gives the first component of the type, or null when the object has no component list or no
  // match.
  if (!obj.contains("components")) return nullptr;
  for (const auto& c : obj["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

// The Suspect component names its slots by path from the root. Each path is resolved with
// FindPath, and the object found must carry a SpriteRenderer.
TEST(FigurePrefab, EverySlotReferenceIsARendererAndTheLegHangsAtMidHeight) {
  const json doc = ReadJson(kRes / "Suspect" / "Suspect.json");
  ASSERT_TRUE(doc.is_object()) << "Suspect.json missing or malformed";
  const json& root = doc["root"];
  EXPECT_EQ(root.value("name", ""), "Suspect");
  const json* suspect = Component(root, "Suspect");
  ASSERT_NE(suspect, nullptr);
  ASSERT_NE(Component(root, "SortingGroup"), nullptr);
  const json* animator = Component(root, "Animator");
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->value("controller", ""), "Suspect/SuspectController");
  EXPECT_EQ(suspect->value("sortingGroup", ""), ".");

  // Sorting orders taken so far. insert().second is false for a number already present, and a
  // renderer without a sortingOrder counts as 0, so two such slots collide as well.
  std::set<int> orders;
  for (const char* slot :
       {"crFace", "crNeck", "crEar", "crHair", "crArmR", "crArmL", "crBody", "crHip", "crLeg",
        "accMus", "accBag", "accHat", "accEyeWear", "accNeck"}) {
    ASSERT_TRUE(suspect->contains(slot) && (*suspect)[slot].is_string()) << slot;
    const json* obj = FindPath(root, (*suspect)[slot].get<std::string>());
    ASSERT_NE(obj, nullptr) << slot << " -> " << (*suspect)[slot];
    const json* r = Component(*obj, "SpriteRenderer");
    ASSERT_NE(r, nullptr) << slot;
    EXPECT_TRUE(orders.insert(r->value("sortingOrder", 0)).second)
        << slot << " shares a sorting order";
  }
  const json* leg = FindPath(root, (*suspect)["crLeg"].get<std::string>());
  // Index 1 is the y coordinate. The leg was already resolved in the loop above, whose ASSERTs end
  // the test on a null result, so it can be dereferenced here.
  EXPECT_NEAR((*leg)["transform"]["position"][1].get<double>(), -3.3, 1e-6);

  const json* face = FindPath(root, (*suspect)["crFace"].get<std::string>());
  for (const char* brow : {"cr_eyebrowL", "cr_eyebrowR"}) {
    // The search starts at the face, and a path of one part reaches direct children only: a brow
    // placed elsewhere in the figure isn't found.
    const json* b = FindPath(*face, brow);
    ASSERT_NE(b, nullptr) << brow << " must sit below the face";
    ASSERT_NE(Component(*b, "SpriteRenderer"), nullptr);
  }
  std::vector<std::string> sprites;
  CollectSprites(root, sprites);
  for (const auto& s : sprites) EXPECT_TRUE(SpriteExists(s)) << s;
}

// ---- scene and prefab documents ---------------------------------------------------------

// An object tree as the loader builds it: a prefab instance becomes the prefab's root, renamed,
// with the instance's components and children added and its controller overrides applied.
json Expand(const json& obj) {
  // Works on a copy and returns it; the object passed in stays as it was. An object without
  // "prefab" keeps its own fields and just has its children expanded.
  json out = obj;
  if (obj.contains("prefab")) {
    const json doc = ReadJson(kRes / (obj["prefab"].get<std::string>() + ".json"));
    if (!doc.is_object() || !doc["root"].is_object())
      ADD_FAILURE() << "prefab " << obj["prefab"] << " missing or malformed";
    // After a reported failure the work goes on with an empty object where the document can't be
    // used, so one bad prefab doesn't stop the remaining checks.
    out = doc.is_object() ? doc.value("root", json::object()) : json::object();
    // The instance's name replaces the prefab's, because animation and override paths are matched
    // against names.
    if (obj.contains("name")) out["name"] = obj["name"];
    // Instance entries are appended after the prefab's own. If the prefab lacks the list,
    // out[list] creates it as null and push_back turns that into an array.
    for (const char* list : {"components", "children"})
      for (const auto& e : obj.value(list, json::array())) out[list].push_back(e);
    for (const auto& o : obj.value("overrides", json::array())) {
      // Just the Animator's controller matters to these tests, so overrides of other components or
      // fields are passed over.
      if (o.value("component", "") != "Animator" || !o["fields"].contains("controller")) continue;
      json* at = &out;
      // The path starts at the instance's root. Empty parts and "." are skipped, so "" and "."
      // both leave `at` on the root itself, while "a/b" goes down two levels.
      std::stringstream ss(o.value("path", ""));
      for (std::string part; at && std::getline(ss, part, '/');) {
        if (part.empty() || part == ".") continue;
        json* next = nullptr;
        // Indexing a non-const object that has no "children" adds a null entry. Looping over null
        // does nothing, so `next` stays null and the walk ends.
        for (auto& c : (*at)["children"])
          if (c.value("name", "") == part) next = &c;
        at = next;
      }
      // A path that leads nowhere drops the override without a failure.
      if (!at) continue;
      for (auto& c : (*at)["components"])
        if (c.value("type", "") == "Animator") c["controller"] = o["fields"]["controller"];
    }
  }
  // Children come last so that those of the prefab and those added by the instance are both
  // expanded. A prefab must not contain itself, directly or through another: the recursion would
  // have no end.
  if (out.contains("children"))
    for (auto& c : out["children"]) c = Expand(c);
  return out;
}

// Scene documents by name, each root object expanded.
std::vector<std::pair<std::string, json>> Scenes() {
  std::vector<std::pair<std::string, json>> out;
  for (const auto& f : FilesWithExtension(".json")) {
    // The search covers the whole resource folder; only files directly in "scenes" are kept.
    if (f.parent_path() != kRes / "scenes") continue;
    json doc = ReadJson(f);
    if (!doc.is_object() || !doc["objects"].is_array()) {
      ADD_FAILURE() << f << " is no scene document";
      continue;
    }
    // Replaces each root in place, which is why the document isn't const here.
    for (auto& o : doc["objects"]) o = Expand(o);
    out.emplace_back(f.stem().string(), std::move(doc));
  }
  return out;
}

// Every object path a controller's clips animate ("" is the animator's own object).
std::set<std::string> AnimatedPaths(const std::string& controller) {
  // Collects track paths from the controller's inline clips and from clip documents its states
  // refer to. A set, because several clips often animate the same object.
  std::set<std::string> out;
  const json c = ReadJson(kRes / (controller + ".json"));
  if (!c.is_object()) {
    ADD_FAILURE() << "controller " << controller << " missing or malformed";
    return out;
  }
  // An inline clip and a clip document both hold a "tracks" array, so one helper serves both. A
  // track without a path counts as "".
  auto tracks = [&](const json& clip) {
    for (const auto& t : clip.value("tracks", json::array())) out.insert(t.value("path", ""));
  };
  const json clips = c.value("clips", json::object());
  for (const auto& [name, clip] : clips.items()) tracks(clip);
  for (const auto& layer : c.value("layers", json::array()))
    for (const auto& state : layer.value("states", json::array())) {
      const std::string clip = state.value("clip", "");
      // A state's clip is either the name of an inline clip, already collected above, or the path
      // of a separate document. Inline names must be ruled out first, or they would be looked up
      // as files and reported missing.
      if (clip.empty() || clips.contains(clip)) continue;
      const json doc = ReadJson(kRes / (clip + ".json"));
      if (doc.is_object())
        tracks(doc);
      else
        ADD_FAILURE() << controller << ": clip " << clip << " missing or malformed";
    }
  return out;
}

// Visits the parent before its children. The path is for messages and is built from names joined
// by slashes. value() returns a copy of the child list that lives just for the loop, so fn must
// not keep references or pointers to what it is given.
void ForEachObject(const json& obj, const std::string& path,
                   const std::function<void(const json&, const std::string&)>& fn) {
  fn(obj, path);
  for (const auto& c : obj.value("children", json::array()))
    ForEachObject(c, path + "/" + c.value("name", "?"), fn);
}

// An animator whose controller keys an object that is not there logs an error on every load; the
// object belongs to the document (a hidden one where it shows only sometimes).
TEST(Documents, AnimatorsAnimateOnlyObjectsBelowThem) {
  std::vector<std::pair<std::string, json>> docs = Scenes();
  const json figure = ReadJson(kRes / "Suspect" / "Suspect.json");
  // Wraps the figure prefab as a document with one root, so that the loop below treats it like a
  // scene.
  docs.emplace_back("Suspect/Suspect", json{{"objects", {Expand(figure["root"])}}});
  int animators = 0;
  for (const auto& [name, doc] : docs)
    for (const auto& root : doc["objects"])
      ForEachObject(root, root.value("name", "?"), [&](const json& obj, const std::string& path) {
        const json* a = Component(obj, "Animator");
        // An animator without a controller has nothing to check and isn't counted.
        if (!a || !a->contains("controller")) return;
        ++animators;
        const std::string controller = (*a)["controller"].get<std::string>();
        // Paths are resolved from the animator's own object, not from the scene root. "" is that
        // object and needs no lookup.
        for (const auto& p : AnimatedPaths(controller))
          EXPECT_TRUE(p.empty() || FindPath(obj, p))
              << name << ": " << path << " runs " << controller << ", which animates '" << p
              << "', not below it";
      });
  // Guards the test itself: if the walk found no animators, the checks above would pass unseen.
  EXPECT_GE(animators, 20);
}

// World space draws sprites only: a label outside a canvas never shows.
TEST(Documents, EveryLabelOfASceneIsBelowACanvas) {
  for (const auto& [name, doc] : Scenes()) {
    // inCanvas is passed by value, so a canvas covers its own object and everything below it but
    // not its siblings.
    std::function<void(const json&, const std::string&, bool)> walk =
        [&](const json& o, const std::string& path, bool inCanvas) {
          inCanvas = inCanvas || Component(o, "Canvas");
          if (Component(o, "Label")) {
            EXPECT_TRUE(inCanvas) << name << ": " << path;
          }
          for (const auto& c : o.value("children", json::array()))
            walk(c, path + "/" + c.value("name", "?"), inCanvas);
        };
    for (const auto& root : doc["objects"]) walk(root, root.value("name", "?"), false);
  }
}

// Every label text of a document.
std::vector<std::string> LabelTexts(const json& doc) {
  // Reads the document as it stands: labels that come from a prefab appear only if the caller has
  // expanded it. A label without text adds an empty string.
  std::vector<std::string> out;
  for (const auto& root : doc["objects"])
    ForEachObject(root, "", [&](const json& o, const std::string&) {
      if (const json* l = Component(o, "Label")) out.push_back(l->value("text", ""));
    });
  return out;
}

TEST(ContactSheet, ShowsEveryTopAccessoryAndLanguageAndVariedFigures) {
  const json doc = ReadJson(kRes / "scenes" / "ContactSheet.json");
  ASSERT_TRUE(doc.is_object() && doc["objects"].is_array());
  // The result is dropped on purpose; the call is made for the failures Expand reports. `doc`
  // keeps its "prefab" and "overrides" fields, which the count of figures below reads.
  for (const auto& root : doc["objects"]) Expand(root);  // every prefab it names exists
  std::vector<std::string> sprites;
  CollectSprites(doc, sprites);
  EXPECT_GT(sprites.size(), 100u);
  for (const auto& s : sprites) EXPECT_TRUE(SpriteExists(s)) << s;
  const std::set<std::string> shown(sprites.begin(), sprites.end());
  // Pads to two digits as in the sprite names: 7 gives "07", 12 gives "12".
  auto n = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i); };
  for (int i = 1; i <= 20; ++i) EXPECT_TRUE(shown.count("Suspect/Top/hint_" + n(i))) << "top " << i;
  for (const auto& [folder, count] : std::vector<std::pair<std::string, int>>{
           {"mus", 3}, {"bag", 2}, {"hat", 11}, {"eyewear", 10}, {"neck", 6}})
    for (int i = 1; i <= count; ++i)
      EXPECT_TRUE(shown.count("Suspect/Icon/" + folder + "_" + n(i))) << folder << " " << i;

  // The game's texts in every language of the table, as the table has them.
  const json table = ReadJson(kRes / "Localization" / "terms.json");
  const auto texts = LabelTexts(doc);
  // Languages come from the table rather than from kLanguages, so a language added there must also
  // appear on the sheet.
  for (const auto& lang : table["languages"]) {
    for (const char* key : {"game_title", "exit"}) {
      const std::string want = table["terms"][key][lang.get<std::string>()].get<std::string>();
      EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end())
          << key << " in " << lang << " is not on the sheet";
    }
  }

  // The figures: prefab instances whose records between them wear every skin, hair and leg.
  std::set<int> skins, hairs, tops;
  // Sets, so repeats don't count: the sizes checked below are the numbers of different values
  // worn.
  std::set<std::string> legs;
  int figures = 0;
  for (const auto& root : doc["objects"])
    for (const auto& o : root.value("children", json::array())) {
      // Figures are looked for among the direct children of the root objects; one nested deeper
      // wouldn't be counted.
      if (o.value("prefab", "") != "Suspect/Suspect") continue;
      ++figures;
      for (const auto& ov : o["overrides"])
        if (ov.value("component", "") == "Suspect") {
          const json& unit = ov["fields"]["data"]["item_unit"];
          skins.insert(unit["skinNumber"].get<int>());
          hairs.insert(unit["hairNumber"].get<int>());
          tops.insert(unit["topNumber"].get<int>());
          legs.insert(unit["legType"].get<std::string>());
        }
    }
  // With one hair per figure, showing 12 different hairs already takes 12 figures. Tops need just
  // 10 here, since the icons above cover all 20.
  EXPECT_GE(figures, 12);
  EXPECT_EQ(skins.size(), 4u);
  EXPECT_EQ(hairs.size(), 12u);
  EXPECT_EQ(legs.size(), 3u);
  EXPECT_GE(tops.size(), 10u);
}

// ---- sprites --------------------------------------------------------------------

TEST(Sprites, UseOnlyWhatTheSvgRasteriserDrawsAndDeclareTheirPixelSize) {
  const auto files = FilesWithExtension(".svg");
  ASSERT_GT(files.size(), 150u);
  // Matched as plain substrings anywhere in the file: "href=" also catches "xlink:href=", and a
  // mention inside an XML comment counts too.
  const std::vector<std::string> forbidden = {
      "<text",  "<filter", "<mask", "<clipPath",      "<style",
      "<image", "<use",    "href=", "<foreignObject", "<pattern"};
  for (const auto& f : files) {
    const std::string s = ReadFile(f);
    for (const auto& bad : forbidden)
      EXPECT_EQ(s.find(bad), std::string::npos) << f << " uses " << bad;
    double vx = 0, vy = 0, vw = 0, vh = 0;
    int w = 0, h = 0;
    const auto vb = s.find("viewBox=\"");
    ASSERT_NE(vb, std::string::npos) << f;
    ASSERT_EQ(std::sscanf(s.c_str() + vb, "viewBox=\"%lf %lf %lf %lf\"", &vx, &vy, &vw, &vh), 4)
        << f;
    // The first match counts, so the root's width must stand before any attribute such as
    // stroke-width="2", which contains the same text.
    ASSERT_EQ(std::sscanf(s.c_str() + s.find("width=\""), "width=\"%d\"", &w), 1) << f;
    ASSERT_EQ(std::sscanf(s.c_str() + s.find("height=\""), "height=\"%d\"", &h), 1) << f;
    // 100 SVG units are one world unit; the texture must come out at the viewBox size.
    EXPECT_EQ(w, static_cast<int>(vw)) << f;
    EXPECT_EQ(h, static_cast<int>(vh)) << f;
    // The limit is on area, not on either side: 2000 by 1000 is 2,000,000 and passes, as 1920 by
    // 1080 is 2,073,600.
    EXPECT_LE(vw * vh, 1920.0 * 1080.0) << f << " is larger than a screen";
  }
}

// ---- sounds -----------------------------------------------------------------------

struct Wav {
  // Stays false until a 16-bit data chunk has been read, so an early return from ReadWav reports
  // failure by itself.
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  // Interleaved: in stereo, left and right alternate, so the size is frames times channels.
  std::vector<int16_t> samples;
};

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, or 44100. The casts to uint8_t keep a signed
// char above 0x7F from filling the higher bits, and the last byte is widened before its shift so
// that it can't run into an int's sign bit. The caller must make sure four bytes are there.
uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

Wav ReadWav(const fs::path& p) {
  Wav w;
  const std::string s = ReadFile(p);
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return w;
  bool fmt = false;
  // Walks the chunks that follow the 12-byte header; each is a 4-byte id, a 4-byte length and the
  // payload. Unknown ids are stepped over.
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const uint32_t len = U32(s, at + 4);
    // A length reaching past the end of the file stops the read before any payload byte is
    // touched.
    if (at + 8 + len > s.size()) return w;
    if (id == "fmt " && len >= 16) {
      w.format = U16(s, at + 8);
      w.channels = U16(s, at + 10);
      w.rate = static_cast<int>(U32(s, at + 12));
      w.bits = U16(s, at + 22);
      fmt = true;
    } else if (id == "data" && fmt && w.bits == 16) {
      // Samples can only be decoded once the format is known, so a data chunk ahead of "fmt " is
      // ignored. An odd last byte is dropped: a length of 5 gives 2 samples.
      w.samples.resize(len / 2);
      for (size_t i = 0; i < w.samples.size(); ++i)
        w.samples[i] = static_cast<int16_t>(U16(s, at + 8 + 2 * i));
      w.ok = true;
    }
    // RIFF pads chunks to an even size without counting the pad byte: a length of 5 moves on by 8
    // + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  return w;
}

TEST(Sounds, AreCleanShortPcmWithSoftEdges) {
  for (const char* needed : {"Common/mover", "Common/tap", "Game/right_01", "Game/right_02",
                             "Game/right_03", "Game/wrong", "Game/stamp", "Music/menu_loop"}) {
    EXPECT_TRUE(fs::is_regular_file(kRes / "Sound" / (std::string(needed) + ".wav"))) << needed;
  }
  const auto files = FilesWithExtension(".wav");
  ASSERT_GE(files.size(), 8u);
  for (const auto& f : files) {
    const Wav w = ReadWav(f);
    ASSERT_TRUE(w.ok) << f << " is not a readable WAV";
    EXPECT_EQ(w.format, 1) << f << ": PCM";
    EXPECT_EQ(w.bits, 16) << f;
    EXPECT_EQ(w.rate, 44100) << f;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << f;
    ASSERT_FALSE(w.samples.empty()) << f;
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 doesn't fit in 16 bits.
    for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Decibels relative to full scale: a peak of 16384 is half and gives about -6, inside the
    // allowed range. A silent file gives minus infinity and fails as too quiet.
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_LT(peakDb, -1.0) << f << " clips or comes too close to full scale";
    EXPECT_GT(peakDb, -12.0) << f << " is too quiet";
    // Divides by the channels because samples are interleaved: 88200 samples in stereo at 44100
    // last one second.
    const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
    const bool music = f.parent_path().filename() == "Music";
    EXPECT_LE(seconds, music ? 20.0 : 3.0) << f;
    if (music) {
      EXPECT_GE(seconds, 8.0) << f << " is too short to loop pleasantly";
      // A seamless loop: the last sample leads straight into the first one.
      EXPECT_LT(std::abs(w.samples.back() - w.samples.front()), 3000)
          << f << " clicks at the loop point";
    } else {
      // A sound that begins or ends far from zero makes the speaker jump, which is heard as a
      // click. The bound is about 3 percent of full scale.
      EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 1000) << f << " starts with a click";
      EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 1000) << f << " ends with a click";
    }
  }
}

// ---- videos -------------------------------------------------------------------------

// Duration in seconds from the movie header of an MP4, or a negative value.
double Mp4Seconds(const fs::path& p) {
  // An MP4 is a chain of boxes, each with a 4-byte big-endian size that counts its own header and
  // a 4-byte type. The search goes through the top level to "moov" and inside it to "mvhd".
  const std::string s = ReadFile(p);
  if (s.size() < 16 || s.compare(4, 4, "ftyp") != 0) return -1;
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
           static_cast<uint8_t>(s[at + 1]) << 16 | static_cast<uint8_t>(s[at + 2]) << 8 |
           static_cast<uint8_t>(s[at + 3]);
  };
  for (size_t at = 0; at + 8 <= s.size();) {
    const uint32_t len = be32(at);
    // A size below 8 can't cover the header, and 0 would keep the loop in place for ever. The
    // special sizes 0 (to the end of the file) and 1 (64-bit size follows) are thus turned down
    // too.
    if (len < 8 || at + len > s.size()) return -1;
    if (s.compare(at + 4, 4, "moov") == 0) {
      for (size_t in = at + 8; in + 8 <= at + len;) {
        const uint32_t l2 = be32(in);
        if (l2 < 8) return -1;
        // Only version 0 of the header is read; its 32-bit times put the timescale at offset 20
        // and the duration at 24. Version 1 has 64-bit times and other offsets.
        if (s.compare(in + 4, 4, "mvhd") == 0 && s[in + 8] == 0) {
          const double scale = be32(in + 20);
          // Duration is counted in timescale units: 5000 at a scale of 1000 is 5 seconds. A scale
          // of zero gives -1 instead of a division by zero.
          return scale > 0 ? be32(in + 24) / scale : -1;
        }
        in += l2;
      }
    }
    at += len;
  }
  return -1;
}

TEST(Videos, IntroInEveryLanguageAndAnOpeningThatOutlastsTheMenuCut) {
  for (const char* lang : {"ko", "ja", "zh", "en"}) {
    const fs::path p = kRes / "Intro" / "Videos" / (std::string("Intro_16_9_") + lang + ".mp4");
    // A missing or unreadable video gives -1, which fails the lower bound, so no separate check
    // for the file is needed.
    const double d = Mp4Seconds(p);
    EXPECT_GE(d, 3.0) << p;
    EXPECT_LE(d, 8.0) << p;
  }
  EXPECT_GE(Mp4Seconds(kRes / "MainScene" / "Videos" / "Opening.mp4"), 36.0);
}

TEST(Media, StaysSmall) {
  // One budget of 20 MiB (20,971,520 bytes) for all these formats together, not per file. JSON
  // documents don't count towards it.
  uintmax_t total = 0;
  for (const char* ext : {".svg", ".png", ".wav", ".ogg", ".mp4"}) {
    for (const auto& f : FilesWithExtension(ext)) total += fs::file_size(f);
  }
  EXPECT_LT(total, 20u * 1024 * 1024);
}

}  // namespace
