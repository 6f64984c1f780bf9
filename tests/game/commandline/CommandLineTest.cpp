/*
 * Runs the game with command-line flags and judges it by what it leaves behind: exit status,
 * printed output, log, screenshot, trace and stored settings. Some tests read the output of a
 * single run, others turn the trace into a list of events and reduce it to the order in which
 * scenes became active. A run that writes files gets a temporary directory, which the test removes
 * at its end. A second run on the same directory acts as the next start of the same install. Where
 * autoplay is used, a fixed seed is passed with it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"
#include "tests/support/scenes/GameRun.h"

using namespace gamerun;

TEST(CommandLineTest, LineupPrintsOneRepeatableJsonObjectWithTheStageSizes) {
  // The sizes must hold with the built-in presets and without any.
  for (const char* presets : {"builtin", "none"}) {
    GameRun a = Game(std::string("--lineup --seed 42 --presets ") + presets);
    GameRun b = Game(std::string("--lineup --seed 42 --presets ") + presets);
    ASSERT_EQ(a.status, 0) << presets;
    EXPECT_EQ(a.out, b.out) << "the same seed gives the same line-up";
    auto j = nlohmann::json::parse(a.out);
    auto& c = j.at("criminal");
    ASSERT_EQ(j.at("suspects").size(), 12u);
    // The two arrays run in parallel: the criminal names its slot, and the same index gives the
    // suspects' field for it, so "HAT" leads to "hatNumber". An unknown name leaves the key empty
    // and ends the test.
    const char* slotKey[] = {"musNumber", "bagNumber", "hatNumber", "eyeWearNumber", "neckNumber"};
    const char* slotName[] = {"MUS", "BAG", "HAT", "EYEWEAR", "NECK"};
    std::string key;
    for (int i = 0; i < 5; ++i)
      if (c.at("accessoryParts") == slotName[i]) key = slotKey[i];
    ASSERT_FALSE(key.empty());
    int top = 0, leg = 0, acc = 0, all = 0;
    for (auto& s : j["suspects"]) {
      // Each flag includes the one before it, so the counts are nested: of 12 suspects 5 share the
      // criminal's top, 3 of those also the legs, 2 of those also the accessory, and a single one
      // the fingerprint too. Counting each trait by itself would not show that every clue narrows
      // the same group.
      bool t = s.at("topNumber") == c.at("topNumber");
      bool l = t && s.at("legType") == c.at("legType");
      bool a2 = l && s.at(key) == c.at("accessoryNumber");
      bool f = a2 && s.at("fingerPrintNumber") == c.at("fingerPrintNumber");
      top += t;
      leg += l;
      acc += a2;
      all += f;
      EXPECT_TRUE(s.contains("motionNumber") && s.contains("skinNumber") && s.contains("type"));
    }
    EXPECT_EQ(top, 5);
    EXPECT_EQ(leg, 3);
    EXPECT_EQ(acc, 2);
    EXPECT_EQ(all, 1);
    if (std::string(presets) == "builtin") {
      EXPECT_EQ(j["suspects"][0]["packageName"], "Preset_01");
    }
  }
  // Guards against a seed that is accepted but ignored, which the repeat check above would not
  // notice.
  EXPECT_NE(Game("--lineup --seed 1").out, Game("--lineup --seed 2").out);
}

TEST(CommandLineTest, BadArgumentsAndUnreadableProfilesFailClearly) {
  // A bad value, an unknown flag, a missing file and a flag without its value all end with status
  // 2.
  EXPECT_EQ(Game("--frames many").status, 2);
  EXPECT_EQ(Game("--no-such-flag").status, 2);
  EXPECT_EQ(Game("--headless --device /nonexistent/profile.json").status, 2);
  std::string dir = TempDir("badprofile");
  // This is valid JSON with a text where a number belongs, so it gets past the parser and has to
  // be refused when the width is read. The temporary stream closes the file before the game is
  // run.
  std::ofstream(dir + "/p.json") << "{ \"screen\": { \"width\": \"wide\" } }";
  EXPECT_EQ(Game("--headless --device " + dir + "/p.json").status, 2);
  EXPECT_NE(Game("--help").out.find("--lineup"), std::string::npos);
  EXPECT_NE(Game("--help").out.find("--country"), std::string::npos);
  EXPECT_EQ(Game("--headless --frames 1 --screen wide").status, 2);
  EXPECT_EQ(Game("--headless --frames 1 --country").status, 2);
  std::filesystem::remove_all(dir);
}

// The device flags reach the running game: a simulated screen size sizes the off-screen frame,
// and the root object is made at load.
TEST(CommandLineTest, DeviceFlagsDescribeTheSimulatedDevice) {
  std::string dir = TempDir("device");
  GameRun r = Game("--headless --country JP --language ja --screen 640x360 --data-dir " + dir +
                   " --start-scene Gallery --screenshot-at Gallery:0.1:" + dir +
                   "/shot.png --log-file " + dir + "/log.txt");
  ASSERT_EQ(r.status, 0);
  std::ifstream png(dir + "/shot.png", std::ios::binary);
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type.
  // Width and height follow at bytes 16 and 20, so 24 bytes are enough.
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  // Fails when the file could not be opened and also when it holds fewer than 24 bytes.
  ASSERT_TRUE(png) << "no screenshot";
  // PNG numbers have their highest byte first: 640 is stored as 0, 0, 2, 128, and 2·256 + 128 =
  // 640.
  auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 360);
  std::ifstream in(dir + "/log.txt");
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("QmApplication is init."), std::string::npos) << log;
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, HeadlessRunWritesATraceOfFramesAndSceneLoads) {
  std::string dir = TempDir("trace");
  GameRun r = Game("--headless --frames 5 --data-dir " + dir + " --trace " + dir + "/t.jsonl");
  ASSERT_EQ(r.status, 0);
  std::ifstream in(dir + "/t.jsonl");
  std::string line;
  bool sawIntro = false;
  int lastFrame = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    // Every line is a JSON object of its own and carries these three fields, whatever the event
    // is.
    ASSERT_TRUE(j.contains("frame") && j.contains("t") && j.contains("ev")) << line;
    lastFrame = j["frame"];
    if (j["ev"] == "scene" && j["name"] == "IntroScene" && j["active"] == true) sawIntro = true;
  }
  EXPECT_TRUE(sawIntro);
  // Holds the frame of the last line, which may not lie beyond the five frames asked for.
  EXPECT_LE(lastFrame, 5);
  std::filesystem::remove_all(dir);
}

// Autoplay plays game one as a child would, goes on through the loading screen, presses its
// way past the games still to come to the ending, and looks at its new trophy on the board.
TEST(CommandLineTest, AutoplayWinsGameOneAndGoesOnToTheEnd) {
  std::string dir = TempDir("autoplay");
  auto trace = RunTrace("--autoplay --seed 3 --start-scene GameScene_01", dir);
  int wrong = 0, right = 0;
  bool loading = false, stamp = false;
  for (auto& e : trace) {
    if (e["ev"] == "sound" && e["clip"] == "wrong") ++wrong;
    if (e["ev"] == "sound" && std::string(e["clip"]).starts_with("right_")) ++right;
    if (e["ev"] == "sound" && e["clip"] == "stamp") stamp = true;
    // The loading screen is looked for among all scene events, because it does not appear in the
    // list of active scenes compared below.
    if (e["ev"] == "scene" && e["name"] == "LoadingScene") loading = true;
  }
  EXPECT_GE(wrong, 1) << "a child guesses wrong now and then";
  EXPECT_GE(right, 6) << "the officer's card, then five arrests";
  EXPECT_TRUE(stamp);
  EXPECT_TRUE(loading);
  // The menu comes twice, once on the way to the trophy board and once after it.
  EXPECT_EQ(ActiveScenes(trace),
            (std::vector<std::string>{"GameScene_01", "GameScene_02", "GameScene_03",
                                      "GameScene_04", "GameScene_05", "EndingScene", "MainScene",
                                      "AwardScene", "MainScene"}));
  std::filesystem::remove_all(dir);
}

// At the ending autoplay opens the gift, touches it again for nothing more, goes on to the menu
// and on the board touches a lit trophy and a locked one, closes the popup and goes home.
TEST(CommandLineTest, AutoplayPlaysOnThroughTheEndingWithOneNewTrophyStored) {
  std::string dir = TempDir("autoplay-ending");
  auto trace = RunTrace("--autoplay --seed 5 --start-scene GameScene_05", dir);
  EXPECT_EQ(ActiveScenes(trace),
            (std::vector<std::string>{"GameScene_05", "EndingScene", "MainScene", "AwardScene",
                                      "MainScene"}));
  int giftOpened = 0, giftTaps = 0, gates = 0;
  std::vector<std::string> board;
  for (auto& e : trace) {
    if (e["ev"] == "sound" && e["clip"] == "gift_open") ++giftOpened;
    // value() returns the default when an event has no such key, so autoplay events without a tap
    // simply do not match.
    if (e["ev"] == "autoplay" && e.value("tap", "") == "GiftBox/Box") ++giftTaps;
    if (e["ev"] == "autoplay" && e.contains("why") &&
        e.value("tap", "").starts_with("Canvas/Popup"))
      board.push_back(e["why"]);
    if (e["ev"] == "autoplay" && e.value("tap", "").starts_with("Canvas/Board/"))
      board.push_back(e["why"]);
    if (e["ev"] == "gate") ++gates;
  }
  EXPECT_EQ(giftTaps, 2);
  EXPECT_EQ(giftOpened, 1) << "the second touch gives nothing";
  // Taps on the board and on its popup go into one list, so their order relative to each other is
  // checked as well.
  EXPECT_EQ(board, (std::vector<std::string>{"touch a trophy", "touch a locked trophy",
                                             "close the popup"}));
  EXPECT_EQ(gates, 0) << "autoplay never meets a parental gate";

  // The run is over by now, so the settings are read straight from the file it left.
  engine::SettingsStore store;
  ASSERT_TRUE(store.Open(dir + "/settings.db"));
  int owned = 0, which = 0;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 7; ++c)
      if (store.GetInt("Trophy_" + std::to_string(r) + "_" + std::to_string(c)) == 1) {
        ++owned;
        // Trophies are numbered row by row, seven to a row: row 2, column 3 is 3 + 7·1 = 10. The
        // game stores the latest trophy under this number, and with exactly one owned there is no
        // doubt which one is meant.
        which = c + 7 * (r - 1);
      }
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(store.GetInt("Trophy_Recently"), which);
  EXPECT_EQ(store.GetInt("game_complete_count"), 1);
  std::filesystem::remove_all(dir);
}

// A fresh Korean install: autoplay confirms the permission notice, plays with the boxes (two
// ticks, one taken back, all three) and agrees; both answers are stored, and the next start
// goes through to the menu without either screen.
TEST(CommandLineTest, AutoplayAgreesOnceAndTheNextStartPassesTheTerms) {
  std::string dir = TempDir("autoplay-terms");
  // Both runs use the same seed and start scene and differ only in length, so what changes in the
  // second run comes from the stored answers.
  const std::string args =
      "--autoplay --seed 3 --country KR --language ko --start-scene PolicyScene";
  auto trace = RunTrace(args + " --seconds 14", dir);
  // The taps on the start-up screens (the notice's and the terms' panels).
  auto onFrontPanels = [](const nlohmann::json& e) {
    return e["ev"] == "autoplay" && e.value("tap", "").find("Canvas(Clone)/") != std::string::npos;
  };
  std::vector<std::string> moves;
  for (auto& e : trace)
    if (onFrontPanels(e)) moves.push_back(e["why"]);
  EXPECT_EQ(moves, (std::vector<std::string>{"confirm the permission notice",
                                             "tick the privacy box", "tick the terms box",
                                             "take the terms tick back", "tick the terms box again",
                                             "tick the app terms box", "agree to the terms"}));
  auto scenes = ActiveScenes(trace);
  // Ends the test before the second entry is read from a list that is too short.
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "MainScene");
  {
    // The inner block closes the settings file before the second run opens it.
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(dir + "/settings.db"));
    EXPECT_EQ(store.GetInt("policy_agree"), 1);
    EXPECT_EQ(store.GetInt("permissionNotice"), 1);
  }

  auto again = RunTrace(args + " --seconds 3", dir);
  // A single tap on either panel would mean that a question was asked again; the event is printed
  // to show which.
  for (auto& e : again) EXPECT_FALSE(onFrontPanels(e)) << e.dump();
  scenes = ActiveScenes(again);
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "PolicyScene");
  EXPECT_EQ(scenes[1], "MainScene");
  std::filesystem::remove_all(dir);
}

// From the menu on, autoplay watches the opening a little, skips it and starts game one; a first
// start without network stops at the fatal dialog, whose OK it presses like a person, and the app
// quits.
TEST(CommandLineTest, AutoplayFindsTheWayOnAndAnswersDialogs) {
  std::string dir = TempDir("autoplay-menu");
  auto scenes =
      ActiveScenes(RunTrace("--autoplay --seed 3 --start-scene MainScene --seconds 14", dir));
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "MainScene");
  EXPECT_EQ(scenes[1], "GameScene_01");
  std::filesystem::remove_all(dir);

  // A new directory makes this a first start, with nothing stored by the run above.
  dir = TempDir("autoplay-offline");
  auto trace = RunTrace("--autoplay --no-network --seconds 30", dir);
  bool dialog = false, tapped = false, quit = false;
  for (auto& e : trace) {
    if (e["ev"] == "dialog") dialog = true;
    if (e["ev"] == "autoplay" && e.value("tap", "") == "dialog") tapped = true;
    // The run is limited to 30 seconds, so a quit before second 29 can only come from the dialog
    // and not from the time running out.
    if (e["ev"] == "quit") quit = e["t"] < 29.0;
  }
  EXPECT_TRUE(dialog);
  EXPECT_TRUE(tapped);
  EXPECT_TRUE(quit) << "OK on the fatal dialog quits before the run's own end";
  std::filesystem::remove_all(dir);
}

// Autoplay plays game four (the magnifier pulled onto the spot, brushing in strokes, one wrong
// arrest) and game five (tapping with pauses) and reaches the ending, on more than one seed.
TEST(CommandLineTest, AutoplayPlaysTheFingerprintsAndTheChaseToTheEnding) {
  // Several seeds are played so that the result does not hang on one lucky course of the game.
  for (int seed : {1, 3, 8}) {
    std::string dir = TempDir("autoplay45-" + std::to_string(seed));
    auto trace =
        RunTrace("--autoplay --seed " + std::to_string(seed) + " --start-scene GameScene_04", dir);
    int strokes = 0, wrong = 0, taps = 0, catches = 0;
    bool dragged = false, tappedSpot = false;
    std::vector<std::string> brushed;
    for (auto& e : trace) {
      // The default is a null JSON value rather than a text, so the comparison also works for an
      // event whose "drag" is present but not a string. With a text as default, value() would
      // throw on a null.
      if (e["ev"] == "autoplay" && e.value("drag", nlohmann::json()) == "magnifier") dragged = true;
      // The key can be present with a null value, which is not counted as a stroke.
      if (e["ev"] == "autoplay" && e.contains("stroke") && e["stroke"] != nullptr) ++strokes;
      if (e["ev"] == "autoplay" && e.value("why", "") == "faster") ++taps;
      // A click on the evidence would mean that the spot was reached by tapping, which the check
      // below rules out.
      if (e["ev"] == "click" && e.value("object", "").find("Evidence") != std::string::npos)
        tappedSpot = true;
      if (e["ev"] == "sound" && e["clip"] == "wrong") ++wrong;
      if (e["ev"] == "sound" && e["clip"] == "catch") ++catches;
    }
    EXPECT_TRUE(dragged) << seed;
    EXPECT_FALSE(tappedSpot) << "the magnifier got there, not a tap; seed " << seed;
    EXPECT_GE(strokes, 7) << "a stroke to the spot and half-second strokes of the brush; seed "
                          << seed;
    EXPECT_EQ(wrong, 1) << seed;
    EXPECT_GE(taps, 15) << seed;
    // One catch ends the chase, however many taps it took.
    EXPECT_EQ(catches, 1) << seed;
    EXPECT_EQ(ActiveScenes(trace),
              (std::vector<std::string>{"GameScene_04", "GameScene_05", "EndingScene", "MainScene",
                                        "AwardScene", "MainScene"}))
        << seed;
    std::filesystem::remove_all(dir);
  }
}
