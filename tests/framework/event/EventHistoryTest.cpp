/*
 * Checks the history of shown events: how the file is written, what happens when it or a part of
 * it cannot be read, and which entries a save keeps. Most tests boot the game, put a history in
 * place, show a list of events, answer the dialog and read what was stored. For a "times" event
 * the stored value is the number of showings left. Bad entries and bad events are dropped one at a
 * time, so the good ones beside them still count.
 */
#include "EventPopupFixture.h"
#include "framework/common/QmJsonFile.h"

namespace fs = std::filesystem;

TEST_F(EventPopupTest, TheHistoryFileIsWrittenIndentedInItsKeyOrderAndWhole) {
  Boot();
  // An event with two showings and no history: the answer uses one up, so expose_value is 1 in the
  // file.
  Show(Json::array({Alert("promo", {{"type", "times"}, {"value", 2}})}));
  Press("OK");
  std::ifstream in(HistoryFile());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const Json expected = {
      {"event_history",
       Json::array({Json{{"event_id", "promo"}, {"next_time", Stamp(1)}, {"expose_value", 1}}})}};
  // The text is compared and not the parsed values, so key order and white space count too.
  EXPECT_EQ(text, QmJsonFile::Dump(expected));
  EXPECT_NE(text.find("\n  \"event_history\""), std::string::npos) << "indented";
  // The file is first written under a temporary name, and nothing may be left there once the save
  // is over.
  EXPECT_FALSE(fs::exists(QmJsonFile::TempPathFor(HistoryFile()))) << "no half-written file";
}

namespace {

// The name becomes the end of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others.
struct BadHistory {
  const char* name;
  std::string text;
};

class UnreadableHistory : public EventPopupTest,
                          public ::testing::WithParamInterface<BadHistory> {};

}  // namespace

TEST_P(UnreadableHistory, IsSetAsideAndANewOneStarted) {
  Boot();
  // The file is written after Boot and before Show, which is where it gets read.
  WriteHistory(GetParam().text);
  std::vector<std::string> lines = Logged([&] {
    Show(Json::array({Alert("promo", {{"type", "times"}, {"value", 2}})}));
  });
  EXPECT_TRUE(AnyContains(lines, "Unreadable event history")) << testing::PrintToString(lines);
  fs::path aside = HistoryFile();
  // This adds to the file name itself; the /= operator would make a folder level of it.
  aside += ".corrupt";
  EXPECT_TRUE(fs::exists(aside));
  ASSERT_EQ(AlertTitle(), "Title promo") << "the events are judged without a history";
  Press("OK");
  // The event began with its full 2 showings and has 1 left, so a new history took the place of
  // the bad one.
  EXPECT_EQ(StoredValue("promo"), 1);
}

// The texts fail for different reasons: one is cut short, one is not an object, and one has an
// object where the array belongs. "Huge" is valid JSON with an empty list, but its 3 x 1,048,576
// spaces make it too large to be accepted.
INSTANTIATE_TEST_SUITE_P(
    EventPopup, UnreadableHistory,
    ::testing::Values(BadHistory{"NotJson", "{\"event_history\": [ {\"event_id\": "},
                      BadHistory{"NotAnObject", "[1, 2, 3]"},
                      BadHistory{"NoHistoryArray", R"({"event_history": {"promo": 1}})"},
                      BadHistory{"Huge",
                                 "{\"event_history\": [" + std::string(3u << 20, ' ') + "]}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventPopupTest, AnEntryOfTheWrongKindIsSkippedAndTheRestKept) {
  Boot();
  // "spent" is a complete entry with nothing left, "odd" has values of the wrong type, and "short"
  // lacks both of its other fields. The last two are the ones counted as skipped.
  WriteHistory(R"({"event_history": [
    {"event_id": "spent", "next_time": "20200101000000", "expose_value": 0},
    {"event_id": "odd", "next_time": 5, "expose_value": "lots"},
    {"event_id": "short"}
  ]})");
  std::vector<std::string> lines = Logged([&] {
    Show(Json::array({Alert("spent", {{"type", "times"}, {"value", 3}}),
                      Alert("odd", {{"type", "times"}, {"value", 1}})}));
  });
  size_t skipped = 0;
  for (auto& l : lines) skipped += l.starts_with("Make event history exception : ");
  EXPECT_EQ(skipped, 2u) << testing::PrintToString(lines);
  // The stored 0 counts for more than the 3 in the event itself. "odd" lost its entry and is
  // judged as if it had not been shown before.
  EXPECT_EQ(AlertTitle(), "Title odd") << "\"spent\" has no showings left";
}

TEST_F(EventPopupTest, ABrokenEventIsLeftOutAndTheRestStillJudged) {
  Boot();
  const Json good = Alert("good", {{"type", "period"}});
  // A merge patch removes a key whose new value is null and merges nested objects. {"expose":
  // {"value": null}} therefore takes out the value alone and leaves the rest of "expose" as it
  // was.
  auto broken = [&](Json patch) {
    Json e = Alert("broken", {{"type", "times"}, {"value", 1}});
    e.merge_patch(patch);
    return e;
  };
  // The good event comes last, so a reader that gave up at the first bad one would show nothing.
  const Json events = Json::array({
      broken({{"event_id", nullptr}}),
      broken({{"url", nullptr}}),
      broken({{"start_date", 20270101}}),
      broken({{"expose", {{"value", "two"}}}}),
      broken({{"expose", {{"value", nullptr}}}}),
      broken({{"language", "ko"}}),
      broken({{"dialog", "alert"}}),
      broken({{"dialog", {{"message", nullptr}}}}),
      broken({{"dialog", {{"type", "image"}, {"image", {{"url", "x"}}}, {"ok_rect", {1, 2}}}}}),
      broken({{"condition", {{"allowed_country", "KR"}}}}),
      Json("not an event"),
      good,
  });
  std::vector<std::string> lines;
  QmEventPopupModule* module = nullptr;
  lines = Logged([&] { module = Show(events); });
  size_t parsing = 0;
  for (auto& l : lines) parsing += l.starts_with("Parsing json error : ");
  // Each bad event gives one line: 12 entries with one good among them make 11.
  EXPECT_EQ(parsing, events.size() - 1) << testing::PrintToString(lines);
  ASSERT_EQ(module->lstEventPopup.size(), 1u);
  EXPECT_EQ(AlertTitle(), "Title good");
}

TEST_F(EventPopupTest, NoEventListShowsNothing) {
  Boot();
  // A missing list and an empty one are both tried. Neither opens a dialog, and with no showing
  // there is no history file either.
  QmPatchDataContainer::joEventListData.reset();
  QmEventPopupModule::Create()->ShowPopup();
  EXPECT_EQ(TopDialog(), nullptr);
  QmPatchDataContainer::joEventListData = Json::array();
  QmEventPopupModule::Create()->ShowPopup();
  EXPECT_EQ(TopDialog(), nullptr);
  EXPECT_FALSE(fs::exists(HistoryFile()));
}

// What the history holds for events still listed survives a showing of another event; events
// no longer listed are dropped.
TEST_F(EventPopupTest, SavingKeepsTheHistoryOfEveryEventStillListed) {
  Boot();
  WriteHistory(R"({"event_history": [
    {"event_id": "waiting", "next_time": "20200101000000", "expose_value": 1},
    {"event_id": "elsewhere", "next_time": "20200101000000", "expose_value": 4},
    {"event_id": "retired", "next_time": "20200101000000", "expose_value": 9}
  ]})");
  // This event is bound to a country. Its count has to survive because the event is listed, not
  // because it was shown.
  Json elsewhere = Alert("elsewhere", {{"type", "times"}, {"value", 5}});
  elsewhere["condition"] = {{"allowed_country", {"US"}}};
  Show(Json::array({Alert("first", {{"type", "times"}, {"value", 3}}),
                    Alert("waiting", {{"type", "times"}, {"value", 2}}), elsewhere}));
  ASSERT_EQ(AlertTitle(), "Title first");
  Press("Later");
  // "Later" uses up a showing just as OK does: 3 becomes 2.
  EXPECT_EQ(StoredValue("first"), 2);
  EXPECT_EQ(StoredValue("waiting"), 1) << "a count dropped here would show it again";
  EXPECT_EQ(StoredValue("elsewhere"), 4);
  // No value means that the entry itself is gone, which is different from a stored 0.
  EXPECT_EQ(StoredValue("retired"), std::nullopt);

  // "waiting" is next, and has one showing left.
  Show(Json::array({Alert("first", {{"type", "times"}, {"value", 3}}),
                    Alert("waiting", {{"type", "times"}, {"value", 2}})}));
  // "first" still has 2 showings but was shown a moment ago and the clock has not moved, so the
  // turn passes to "waiting".
  ASSERT_EQ(AlertTitle(), "Title waiting");
  Press("OK");
  EXPECT_EQ(StoredValue("waiting"), 0);
}

// The stand-in's scenario files for the targeting cases are accepted by the server, and their
// events read as events, except the broken ones kept for the bad-input cases.
TEST(EventScenarioFiles, AreAcceptedAndReadAsEvents) {
  const fs::path folder = fs::path(PD_SOURCE_DIR) / "tools/server/data/scenarios";
  // The count guards against an empty folder, for which the loop would pass without checking
  // anything.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::ifstream in(entry.path());
    const Json scenario = Json::parse(in, nullptr, false);
    ASSERT_TRUE(scenario.is_object());
    // A new scenario for each file, so that no file leans on settings from the one before.
    makerserver::ServerScenario server;
    EXPECT_NO_THROW(server.Apply(scenario));
    ASSERT_TRUE(scenario["events"].is_array());
    size_t readable = 0;
    for (const auto& event : scenario["events"]) {
      try {
        // The constructor throws when an event cannot be read. Only ParseError is caught, so an
        // exception of another type still fails the test.
        QmEventPopupInfo info(event);
        ++readable;
      } catch (const QmEventPopupInfo::ParseError&) {
      }
    }
    // The four events counted here are wrong in content or not wrong at all, but their fields can
    // be read, so the constructor accepts them.
    if (entry.path().filename() == "events_broken.json")
      EXPECT_EQ(readable, 4u)
          << "the missing picture, the area outside, the bad dates, the fine one";
    else
      EXPECT_EQ(readable, scenario["events"].size());
  }
  EXPECT_GE(files, 6u);
}
