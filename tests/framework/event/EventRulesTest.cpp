/*
 * Checks when an event may appear: how often, between which dates, for which users, how soon after
 * installation, and which one of several. Most tests take the whole path, from a list given to
 * Show, through the dialog and the button pressed, to the history file that the next visit is
 * judged by. The Rules suite instead asks QmEventPopupConditionChecker directly, with a user made
 * up by hand. The tables of cases run as parameterised tests, each case on a freshly booted
 * fixture, so no case sees the history of another.
 */
#include "EventPopupFixture.h"
#include "framework/event/QmEventPopupConditionChecker.h"

namespace {

// One visit to the menu: the clock, whether the event shows, and the button then pressed.
struct Visit {
  // Hours after kBase, in rising order within a case, because each visit builds on the history
  // left by the earlier ones.
  double hours;
  bool shown;
  // True presses "OK", false "Later". For a visit where nothing shows, neither this nor valueAfter
  // is read, so their values there mean nothing.
  bool ok;
  int valueAfter;  // the stored count once a shown event is answered
};

struct ExposeCase {
  const char* name;
  Json expose;
  std::vector<Visit> visits;
};

class ExposeOverTime : public EventPopupTest, public ::testing::WithParamInterface<ExposeCase> {};

}  // namespace

TEST_P(ExposeOverTime, ShowsAsOftenAsTheRuleSays) {
  Boot();
  const ExposeCase& c = GetParam();
  const Json events = Json::array({Alert("promo", c.expose)});
  for (const Visit& v : c.visits) {
    SCOPED_TRACE("at " + std::to_string(v.hours) + " h");
    SetClock(v.hours);
    Show(events);
    // An ASSERT rather than an EXPECT: after a wrong visit the stored history differs from what
    // the later visits assume. AlertTitle is empty without a dialog, so one comparison covers both
    // shown and hidden.
    ASSERT_EQ(AlertTitle() == "Title promo", v.shown);
    if (!v.shown) continue;
    Press(v.ok ? "OK" : "Later");
    // StoredValue returns an optional, so a missing history entry fails here even where 0 is
    // expected.
    EXPECT_EQ(StoredValue("promo"), v.valueAfter);
  }
}

// TimesTwo: "Later" at 0 h brings the count from 2 to 1; at 0.5 h the event stays hidden although
// one showing is left, because an hour has to pass; "OK" at 1 h brings it to 0 and it is gone,
// even at 500 h. UntilOk keeps its 1 on "Later" and returns after an hour, hidden at 0.9 and shown
// at 1, until "OK" stores 0. Period ignores which button was pressed: shown at 3 and 6 h, hidden
// at 7, shown again at 9. An unknown type such as "weekly" sets no limit, so it shows twice at the
// same moment.
INSTANTIATE_TEST_SUITE_P(
    EventPopup, ExposeOverTime,
    ::testing::Values(ExposeCase{"TimesTwo",
                                 {{"type", "times"}, {"value", 2}},
                                 {{0, true, false, 1},
                                  {0.5, false, false, 0},
                                  {1, true, true, 0},
                                  {5, false, false, 0},
                                  {500, false, false, 0}}},
                      ExposeCase{"UntilOkComesBackHourlyUntilOk",
                                 {{"type", "until_ok"}, {"value", 1}},
                                 {{0, true, false, 1},
                                  {0.9, false, false, 0},
                                  {1, true, false, 1},
                                  {2, true, true, 0},
                                  {3, false, false, 0},
                                  {300, false, false, 0}}},
                      ExposeCase{"PeriodEveryThreeHoursUntilTheEnd",
                                 {{"type", "period"}},
                                 {{0, true, true, 0},
                                  {2.9, false, false, 0},
                                  {3, true, false, 0},
                                  {6, true, true, 0},
                                  {7, false, false, 0},
                                  {9, true, true, 0}}},
                      ExposeCase{"NoRuleShowsEveryVisit",
                                 {{"type", "weekly"}},
                                 {{0, true, true, 0}, {0, true, false, 0}, {0.1, true, true, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The period ends: an event past its "end_date" never shows, whatever its rule.
TEST_F(EventPopupTest, NoEventOutsideItsWindow) {
  Boot();
  Json e = Alert("promo", {{"type", "period"}});
  // The clock is set to exactly this moment below, so the test fixes the end as exclusive: at
  // "end_date" itself the event is already over.
  e["end_date"] = Stamp(2);
  SetClock(2);
  Show(Json::array({e}));
  EXPECT_EQ(TopDialog(), nullptr);
  // 8760 hours back is 1 March 2026. The end date still lies ahead and the first-open time from
  // Boot, 1 January 2026, is more than two hours past, so only the start date can hide the event.
  SetClock(-24 * 365);  // long before "start_date"
  Show(Json::array({e}));
  EXPECT_EQ(TopDialog(), nullptr);
}

namespace {

// The defaults describe a Korean user without the partner app who sees the event. The fields are
// filled by position, so a case that changes a later one must also spell out those before it.
struct RuleCase {
  const char* name;
  Json change;  // merged into the event
  std::string country = "KR";
  // Matched against the event's "language" list. A user with plain "zh" is admitted by the entry
  // "zh-Hant", while an entry of a single letter, "k", turns the list into no limit at all.
  std::string language = "ko";
  std::vector<std::string> installed = {};
  bool shown = true;
};

class Rules : public EventPopupTest, public ::testing::WithParamInterface<RuleCase> {};

}  // namespace

TEST_P(Rules, JudgeTheEventForThisUser) {
  Boot();
  const RuleCase& c = GetParam();
  platform::Platform::Get().device().installedSchemes = c.installed;
  Json event = Alert("promo", {{"type", "times"}, {"value", 1}});
  // A merge patch adds or replaces single keys and leaves the rest of the alert alone; a null
  // removes its key, which is how NoEndDateNeverShows gets an event without "end_date".
  event.merge_patch(c.change);
  QmEventPopupInfo info(event);
  QmEventPopupUserData user = QmEventPopupUserData::Make();
  user.countryCode = c.country;
  user.languageCode = c.language;
  // No dialog is opened and no answer stored here, so the "times" rule still has its one showing
  // left and the changed field alone decides.
  EXPECT_EQ(QmEventPopupConditionChecker(info, user).IsValidShow(), c.shown);
}

// An allow list that is present settles the country by itself: KR on both lists is admitted. Codes
// compare exactly, so "kr" does not admit KR. The value that demands the app is "intalled", and
// "not" demands its absence; "installed" is no known value and so limits nobody, nor does "not"
// without a "check_scheme". A date that cannot be read counts as the earliest one, which works in
// opposite ways: as an end it is long past and hides the event, as a start, like month 13 in
// "20271301000000", it has long begun and lets the event show.
INSTANTIATE_TEST_SUITE_P(
    EventPopup, Rules,
    ::testing::Values(
        RuleCase{"AllowListAdmits", {{"condition", {{"allowed_country", {"KR"}}}}}},
        RuleCase{"AllowListKeepsOut",
                 {{"condition", {{"allowed_country", {"KR"}}}}},
                 "JP",
                 "ja",
                 {},
                 false},
        RuleCase{"AllowListIsCaseSensitive",
                 {{"condition", {{"allowed_country", {"kr"}}}}},
                 "KR",
                 "ko",
                 {},
                 false},
        RuleCase{"AllowWinsOverRestrict",
                 {{"condition", {{"allowed_country", {"KR"}}, {"restricted_country", {"KR"}}}}}},
        RuleCase{"RestrictKeepsOut",
                 {{"condition", {{"restricted_country", {"JP"}}}}},
                 "JP",
                 "ja",
                 {},
                 false},
        RuleCase{"RestrictLetsOthersIn", {{"condition", {{"restricted_country", {"JP"}}}}}},
        RuleCase{"IntalledWithTheApp",
                 {{"condition", {{"installed", "intalled"}, {"check_scheme", "qmpartner://"}}}},
                 "KR",
                 "ko",
                 {"qmpartner"}},
        RuleCase{"IntalledWithoutTheApp",
                 {{"condition", {{"installed", "intalled"}, {"check_scheme", "qmpartner://"}}}},
                 "KR",
                 "ko",
                 {},
                 false},
        RuleCase{"NotWithTheApp",
                 {{"condition", {{"installed", "not"}, {"check_scheme", "qmpartner://"}}}},
                 "KR",
                 "ko",
                 {"qmpartner"},
                 false},
        RuleCase{"NotWithoutTheApp",
                 {{"condition", {{"installed", "not"}, {"check_scheme", "qmpartner://"}}}}},
        RuleCase{"InstalledSpelledRightRestrictsNobody",
                 {{"condition", {{"installed", "installed"}, {"check_scheme", "qmpartner://"}}}}},
        RuleCase{"InstalledWithoutSchemeRestrictsNobody",
                 {{"condition", {{"installed", "not"}}}},
                 "KR",
                 "ko",
                 {"qmpartner"}},
        RuleCase{
            "TraditionalChineseEntryMatchesEveryChinese", {{"language", {"zh-Hant"}}}, "TW", "zh"},
        RuleCase{"LanguageListKeepsOthersOut", {{"language", {"en", "ja"}}}, "KR", "ko", {}, false},
        RuleCase{"TooShortLanguageEntryShowsToAll", {{"language", {"k"}}}, "KR", "ko"},
        RuleCase{"NoEndDateNeverShows", {{"end_date", nullptr}}, "KR", "ko", {}, false},
        RuleCase{
            "UnparsableEndIsTheEarliestDate", {{"end_date", "2027-12-31"}}, "KR", "ko", {}, false},
        RuleCase{"UnparsableStartIsTheEarliestDate", {{"start_date", "20271301000000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Describes the first-open time in one of three states: a real time, a text that is no time, or,
// with both fields empty, nothing stored.
struct FirstOpenCase {
  const char* name;
  std::optional<double> installedHoursAgo;  // none: no first-open time stored
  std::string storedText;                   // used when set instead
  bool testMode;
  bool shown;
};

class FirstOpen : public EventPopupTest, public ::testing::WithParamInterface<FirstOpenCase> {};

}  // namespace

TEST_P(FirstOpen, NoEventInTheFirstTwoHoursOutsideTestMode) {
  const FirstOpenCase& c = GetParam();
  platform::DeviceProfile d = Device("KR", "ko", engine::SystemLanguage::Korean);
  d.testMode = c.testMode;
  Boot(false, d);
  // Boot stores a first-open time of its own; without the deletion the case with no time would be
  // judged by that one.
  engine::Prefs::DeleteKey(QmApplication::kFirstOpenTimeKey);
  if (c.installedHoursAgo)
    engine::Prefs::SetString(QmApplication::kFirstOpenTimeKey, Stamp(-*c.installedHoursAgo));
  else if (!c.storedText.empty())
    engine::Prefs::SetString(QmApplication::kFirstOpenTimeKey, c.storedText);
  // The event has a showing left and no conditions, so only the first-open rule can keep it
  // hidden.
  Show(Json::array({Alert("promo", {{"type", "times"}, {"value", 1}})}));
  EXPECT_EQ(TopDialog() != nullptr, c.shown);
}

// With the clock at 12:00, 1.5 hours ago is stored as 20270301103000 and hides the event unless
// test mode is on. Exactly 2.0 hours is already enough, so the limit itself counts as past. A
// missing or unreadable time does not hold events back.
INSTANTIATE_TEST_SUITE_P(
    EventPopup, FirstOpen,
    ::testing::Values(FirstOpenCase{"JustInstalled", 1.5, "", false, false},
                      FirstOpenCase{"JustInstalledInTestMode", 1.5, "", true, true},
                      FirstOpenCase{"TwoHoursLater", 2.0, "", false, true},
                      FirstOpenCase{"NoFirstOpenTime", std::nullopt, "", false, true},
                      FirstOpenCase{"UnreadableFirstOpenTime", std::nullopt, "yesterday", false,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The app's own sign-up and log-in links are for users who have no account yet.
TEST_F(EventPopupTest, AccountLinksAreHiddenFromASignedInUser) {
  Boot();
  bool signedIn = true;
  // Captured by reference, so changing the local variable signs the user in or out without
  // installing the callback again.
  QmEventPopupAction::isSignedIn = [&] { return signedIn; };
  for (const char* action : {"loginpopup", "signuppopup"}) {
    SCOPED_TRACE(action);
    const Json events = Json::array({Alert(
        action, {{"type", "period"}}, std::string("qmpolicedetective://open?action=") + action)});
    signedIn = true;
    Show(events);
    EXPECT_EQ(TopDialog(), nullptr);
    signedIn = false;
    Show(events);
    ASSERT_EQ(AlertTitle(), std::string("Title ") + action);
    // Closes the dialog, since the next round begins by expecting none. A hidden event gets no
    // answer, so the signed-in pass leaves the signed-out one a fresh event to show.
    Press("Later");
  }
  // Another in-app link is for everyone.
  signedIn = true;
  // Same scheme and host as the account links but no such action, which shows that the action, not
  // the app's own scheme, is what hides them.
  Show(Json::array({Alert("open", {{"type", "period"}}, "qmpolicedetective://open?stage=2")}));
  EXPECT_EQ(AlertTitle(), "Title open");
}

// The first event that passes is the one shown, one per call; the trace tells its story.
TEST_F(EventPopupTest, ShowsTheFirstPassingEventAndTracesIt) {
  Boot();
  Json hidden = Alert("elsewhere", {{"type", "period"}});
  hidden["condition"] = {{"allowed_country", {"US"}}};
  auto* module = Show(Json::array(
      {hidden, Alert("first", {{"type", "period"}}), Alert("second", {{"type", "period"}})}));
  EXPECT_EQ(AlertTitle(), "Title first");
  // The two events that pass land in this list, and the one turned away by its country goes to
  // lstPromoEventPopup. The size checks are ASSERTs because the next line reads element 0.
  ASSERT_EQ(module->lstEventPopup.size(), 2u);
  ASSERT_EQ(module->lstPromoEventPopup.size(), 1u);
  EXPECT_EQ(module->lstPromoEventPopup[0].eventId, "elsewhere");
  EXPECT_EQ(platform->dialogOverlay()->open().size(), 1u);
  // "second" passes as well, yet answering "first" does not bring it up: it would take another
  // ShowPopup.
  Press("OK");
  EXPECT_EQ(TopDialog(), nullptr);

  std::vector<std::string> states;
  for (auto& p : Traced("popup")) {
    EXPECT_EQ(p["kind"], "alert");
    EXPECT_EQ(p["id"], "first");
    states.push_back(p["state"]);
  }
  // The full list is compared, so a trace entry for the hidden or the waiting event, or a repeated
  // state, would fail the test.
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "ok"}));
}
