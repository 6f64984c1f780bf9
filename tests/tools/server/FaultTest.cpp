/*
 * Checks that each kind of fault changes a route's answer in the intended way and leaves the other
 * routes alone. Ask sends one typical request per route and boils the result down to an Answer,
 * which the fault table's checks compare with the answer given before the fault was set. The
 * parameterised test crosses the routes with that table, while the plain tests cover faults that
 * run out and the "*" entry that covers every route.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/tools/ServerFixture.h"

namespace makerserver::testing {
namespace {

using nlohmann::json;

struct Answer {
  bool arrived = false;  // false: transport error (connection cut, no answer)
  int status = 0;
  std::string body;
};

// Sends the one request that stands for the route. A transport error returns a default Answer, so
// arrived is false and status is 0.
Answer Ask(httplib::Client& c, Route route) {
  auto res = [&]() -> httplib::Result {
    switch (route) {
      case Route::Version:
        return c.Get(std::string("/app/version/") + kAppId + "_tablet");
      case Route::List:
        return c.Get("/cdn/list_data.json");
      case Route::EventImage:
        return c.Get("/events/welcome.png");
      case Route::Dlc:
        return c.Get("/dlc/case_story_en.mp4");
      case Route::Log:
        return c.Post("/q.php", LogBody(SampleLog()), kFormType);
      case Route::Subscribe:
        return c.Post(std::string("/") + kAppId + "/subscribe/", SampleRegistration().dump(2),
                      "application/json");
      case Route::Account:
        return c.Get("/zid/geoip");
    }
    // Reached only by a value outside the cases above; it gives the lambda a result on every path.
    return c.Get("/");
  }();
  if (!res) return {};
  return {true, res->status, res->body};
}

bool IsJsonRoute(Route r) {
  return r == Route::Version || r == Route::List;
}

// One row of the table: fault is the JSON put under the route's name in a scenario, and name
// becomes part of the test's name.
struct FaultCase {
  const char* name;
  json fault;
  // Checks the faulty answer against the route's normal one.
  std::function<void(Route, const Answer& normal, const Answer& got)> expect;
};

// Built on the first call and then kept. Tests carry indexes into this list, so it must not change
// during a run.
const std::vector<FaultCase>& FaultCases() {
  static const std::vector<FaultCase> cases = {
      {"status500",
       {{"status", 500}},
       [](Route, const Answer& normal, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 500);
         EXPECT_NE(got.body, normal.body);
       }},
      {"status204",
       {{"status", 204}},
       [](Route, const Answer&, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 204);
         EXPECT_TRUE(got.body.empty());
       }},
      {"slow",
       {{"delay_ms", 200}},
       [](Route, const Answer& normal, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 200);
         EXPECT_EQ(got.body, normal.body);
       }},
      {"truncatedHalf",
       {{"truncate", true}},
       [](Route r, const Answer& normal, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 200);
         // Integer division rounds down: a 101-byte body must arrive as its first 50 bytes.
         EXPECT_EQ(got.body, normal.body.substr(0, normal.body.size() / 2));
         if (IsJsonRoute(r)) {
           // Half of a JSON object has lost its closing brace, so it can't parse. Other routes'
           // bodies are not held to this.
           EXPECT_FALSE(json::accept(got.body));
         }
       }},
      {"truncatedTo7Bytes",
       {{"truncate", 7}},
       [](Route, const Answer& normal, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.body, normal.body.substr(0, 7));
       }},
      {"malformed",
       {{"malformed", true}},
       [](Route, const Answer& normal, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 200);
         EXPECT_NE(got.body, normal.body);
         EXPECT_FALSE(got.body.empty());
         EXPECT_FALSE(json::accept(got.body));
         // rfind with position 0 matches only at the very start, so this says the body doesn't
         // begin like a PNG.
         EXPECT_NE(got.body.rfind("\x89PNG", 0), 0u);
       }},
      {"droppedConnection",
       {{"drop", true}},
       [](Route, const Answer&, const Answer& got) {
         EXPECT_FALSE(got.arrived)
             << "answered " << got.status << " with " << got.body.size() << " bytes";
       }},
      {"serverErrorWithMalformedBody",
       {{"status", 503}, {"malformed", true}},
       [](Route, const Answer&, const Answer& got) {
         ASSERT_TRUE(got.arrived);
         EXPECT_EQ(got.status, 503);
         EXPECT_FALSE(json::accept(got.body));
       }},
  };
  return cases;
}

class FaultTest : public ServerFixture,
                  public ::testing::WithParamInterface<std::tuple<Route, std::size_t>> {};

// Takes a normal answer first, sets the fault, asks again and lets the table row judge the
// difference. Then it checks the other routes, clears the fault and expects the first answer back
// byte for byte.
TEST_P(FaultTest, RouteMisbehavesAsTold) {
  const auto [route, index] = GetParam();
  const FaultCase& fc = FaultCases()[index];
  const Answer normal = Ask(*client_, route);
  ASSERT_TRUE(normal.arrived);
  // The rows compare against this answer, so a failing or empty one would make their checks
  // meaningless.
  ASSERT_EQ(normal.status, 200);
  ASSERT_FALSE(normal.body.empty());

  server_->ApplyScenario({{"faults", {{std::string(RouteName(route)), fc.fault}}}});
  const auto started = std::chrono::steady_clock::now();
  // The faulty request goes through a client of its own, so a cut connection doesn't touch
  // client_, which is used again below.
  const Answer got = Ask(*MakeClient(), route);
  fc.expect(route, normal, got);
  if (fc.fault.contains("delay_ms")) {
    // Only a lower bound is checked, since a busy machine can make the answer later but not
    // earlier.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
  }

  // Other routes are left alone; the fault stays until cleared.
  for (Route other : kAllRoutes) {
    if (other != route) {
      EXPECT_EQ(Ask(*client_, other).status, 200) << RouteName(other);
    }
  }
  server_->ClearFault(route);
  const Answer after = Ask(*client_, route);
  EXPECT_EQ(after.status, 200);
  EXPECT_EQ(after.body, normal.body);

  // What was posted is kept whatever the answer, with the answer given.
  if (route == Route::Log || route == Route::Subscribe) {
    // Asking by route name leaves out the post that the loop above sent to the other posting
    // route, hence three records and not four.
    const auto kept = server_->Received(RouteName(route));
    ASSERT_EQ(kept.size(), 3u);  // normal, faulty, after
    // A cut connection is recorded as the string "dropped". Otherwise the fault's status counts,
    // or 200 if it sets none: 503 for the server error row, 200 for the slow one.
    const json expectedAnswer =
        fc.fault.contains("drop") ? json("dropped") : json(fc.fault.value("status", 200));
    EXPECT_EQ(kept[1]["answer"], expectedAnswer);
    EXPECT_EQ(kept[1]["body"], kept[0]["body"]);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRouteEveryFault, FaultTest,
                         ::testing::Combine(::testing::ValuesIn(kAllRoutes),
                                            ::testing::Range<std::size_t>(0, FaultCases().size())),
                         [](const ::testing::TestParamInfo<FaultTest::ParamType>& info) {
                           std::string route(RouteName(std::get<0>(info.param)));
                           // GoogleTest allows only letters, digits and underscores in these
                           // names. Dropping the route's own underscores leaves one between route
                           // and fault, as in "log_slow".
                           std::erase(route, '_');
                           return route + "_" + FaultCases()[std::get<1>(info.param)].name;
                         });

// The count falls only with requests to the faulty route: version 500, list 200, version 500, then
// version 200. Once used up, the entry is gone from the scenario as well.
TEST_F(ServerFixture, CountedFaultGoesAwayAfterItsRequests) {
  server_->ApplyScenario({{"faults", {{"version", {{"status", 500}, {"count", 2}}}}}});
  EXPECT_EQ(Ask(*client_, Route::Version).status, 500);
  EXPECT_EQ(Ask(*client_, Route::List).status, 200) << "other routes do not use it up";
  EXPECT_EQ(Ask(*client_, Route::Version).status, 500);
  EXPECT_EQ(Ask(*client_, Route::Version).status, 200);
  EXPECT_FALSE(server_->scenario().ToJson()["faults"].contains("version"));
}

// A first usage-log send that fails, then one that succeeds: the pattern the game's retry of
// failed logs is tested with.
TEST_F(ServerFixture, OneOffLogFailureThenSuccess) {
  server_->ApplyScenario({{"faults", {{"log", {{"status", 204}, {"count", 1}}}}}});
  EXPECT_EQ(Ask(*client_, Route::Log).status, 204);
  EXPECT_EQ(Ask(*client_, Route::Log).status, 200);
  const auto kept = server_->Received("log");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]["answer"], 204);
  EXPECT_EQ(kept[1]["answer"], 200);
}

TEST_F(ServerFixture, EveryRouteFaultYieldsToARouteOwnFault) {
  server_->ApplyScenario({{"faults", {{"*", {{"status", 500}}}, {"list", {{"status", 204}}}}}});
  for (Route r : kAllRoutes) {
    EXPECT_EQ(Ask(*client_, r).status, r == Route::List ? 204 : 500) << RouteName(r);
  }
  // A null removes the "*" entry alone. Scenario changes are merged, so the fault set for "list"
  // earlier still answers 204.
  server_->ApplyScenario({{"faults", {{"*", nullptr}}}});
  EXPECT_EQ(Ask(*client_, Route::Version).status, 200);
  EXPECT_EQ(Ask(*client_, Route::List).status, 204);
}

}  // namespace
}  // namespace makerserver::testing
