/*
 * Drives the account routes over HTTP and checks the status and JSON of the answers. Post and Get
 * wrap the fixture's client and turn each reply into an Answer. The session test is one chain:
 * sign-up creates the account and the refresh token that later steps use, and sign-out comes last
 * because it ends that session. The other tests cover refused sign-ups and availability by
 * country.
 */
#include "tests/support/tools/ServerFixture.h"

namespace makerserver::testing {
namespace {

using nlohmann::json;

class AccountRoutesTest : public ServerFixture {
 protected:
  struct Answer {
    // Zero stands for no reply at all, so a failed connection fails the status checks.
    int status = 0;
    json body;
  };
  Answer Post(const std::string& path, const json& body) {
    auto res = client_->Post(path, body.dump(), "application/json");
    if (!res) return {};
    // With exceptions off, a reply that is not JSON becomes a discarded value, and its status can
    // still be checked.
    return {res->status, json::parse(res->body, nullptr, false)};
  }
  Answer Get(const std::string& path, const httplib::Headers& headers) {
    auto res = client_->Get(path, headers);
    if (!res) return {};
    return {res->status, json::parse(res->body, nullptr, false)};
  }
};

TEST_F(AccountRoutesTest, SignUpSignInRefreshUserInfoAndSignOut) {
  const json who = {{"email", "Parent@Example.com"}, {"password", "sesame-42"}};
  const Answer up = Post("/zid/signup", who);
  ASSERT_EQ(up.status, 200) << up.body.dump();
  // The address is stored in lower case, which is why the sign-in below uses that spelling.
  EXPECT_EQ(up.body["email"], "parent@example.com");
  const std::string refresh = up.body["refresh_token"];
  EXPECT_EQ(refresh.size(), 64u);
  EXPECT_EQ(Post("/zid/signup", who).status, 409);

  const Answer in =
      Post("/zid/signin", {{"email", "parent@example.com"}, {"password", "sesame-42"}});
  ASSERT_EQ(in.status, 200);
  EXPECT_NE(in.body["refresh_token"], refresh);  // every session its own random tokens
  EXPECT_NE(in.body["access_token"], up.body["access_token"]);
  EXPECT_EQ(in.body["user_id"], up.body["user_id"]);
  // A wrong password and an unknown address get the same status.
  EXPECT_EQ(
      Post("/zid/signin", {{"email", "parent@example.com"}, {"password", "sesame-43"}}).status,
      401);
  EXPECT_EQ(
      Post("/zid/signin", {{"email", "nobody@example.com"}, {"password", "sesame-42"}}).status,
      401);

  // The token from sign-up still works after the second sign-in, so sessions exist side by side.
  const Answer fresh = Post("/zid/token", {{"refresh_token", refresh}});
  ASSERT_EQ(fresh.status, 200);
  const std::string access = fresh.body["access_token"];
  const Answer me = Get("/zid/me", {{"Authorization", "Bearer " + access}});
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body["email"], "parent@example.com");
  EXPECT_EQ(Get("/zid/me", {{"Authorization", "Bearer nonsense"}}).status, 401);

  EXPECT_EQ(Post("/zid/signout", {{"refresh_token", refresh}}).status, 200);
  EXPECT_EQ(Post("/zid/token", {{"refresh_token", refresh}}).status, 401);
  // Signing out with the refresh token also ends the access token that was issued from it.
  EXPECT_EQ(Get("/zid/me", {{"Authorization", "Bearer " + access}}).status, 401);
  // Neither the password nor a token reaches the server's log.
  EXPECT_TRUE(LoggedSomething("/zid/signup"));
  // The check above shows that the log is being captured, which gives these absences their
  // meaning.
  EXPECT_FALSE(LoggedSomething("sesame-42"));
  EXPECT_FALSE(LoggedSomething(refresh));
}

TEST_F(AccountRoutesTest, BadRequestsAreRefusedWithAReason) {
  struct Case {
    std::string body;
    int status;
  };
  for (const Case& c : {Case{"not json", 400}, Case{"[1]", 400},
                        Case{R"({"email": "no-at-sign", "password": "sesame-42"})", 400},
                        Case{R"({"email": "a@b.co", "password": "short"})", 400},
                        Case{R"({"email": 7, "password": "sesame-42"})", 400}}) {
    // Post would serialize its argument and turn "not json" into a valid JSON string, so the raw
    // body goes straight to the client.
    auto res = client_->Post("/zid/signup", c.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << c.body;
    EXPECT_TRUE(json::parse(res->body, nullptr, false).contains("error")) << c.body;
  }
}

TEST_F(AccountRoutesTest, TheServiceIsOfferedWhereTheScenarioSays) {
  auto geo = [&](const std::string& country) {
    return Get("/zid/geoip", {{"X-Device-Country", country}}).body;
  };
  EXPECT_EQ(geo("KR")["available"], true);
  // The inner braces make a JSON array of two strings. Its lower-case "us" must match the header
  // "US".
  server_->ApplyScenario({{"account_countries", {"us", "GB"}}});
  EXPECT_EQ(geo("KR")["available"], false);
  EXPECT_EQ(geo("US")["available"], true);
  EXPECT_EQ(geo("KR")["countryCode"], "KR");
  // Null lifts the restriction again, whereas a bare string in place of a list is rejected.
  server_->ApplyScenario({{"account_countries", nullptr}});
  EXPECT_EQ(geo("KR")["available"], true);
  EXPECT_THROW(server_->ApplyScenario({{"account_countries", "KR"}}), std::invalid_argument);
}

}  // namespace
}  // namespace makerserver::testing
