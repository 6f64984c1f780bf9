/*
 * Exercises the registry that pairs each waiting callback with an identifier and later routes a
 * JSON answer to it. The callback tests register a lambda through an Add function, pass answer
 * text to the entry point of the same kind and check what the lambda received. An answer carries
 * its payload as JSON text inside a JSON object, so both layers can be malformed on their own. The
 * registry is static, which is why the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/membership/CallbackManager.h"
#include "account/membership/ErrorCode.h"

namespace {

using nlohmann::json;

// `value.dump()` turns the payload into a string before it goes into the outer object: id "x" with
// status 7 gives {"identifier":"x","value":"{\"status\":7}"}.
std::string Answer(const std::string& id, const json& value) {
  return json{{"identifier", id}, {"value", value.dump()}}.dump();
}

class CallbackManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { CallbackManager::Clear(); }
  void TearDown() override { CallbackManager::Clear(); }
};

TEST_F(CallbackManagerTest, IdentifiersAreDistinctGuidsAndAnswersReachTheirCallbacksInAnyOrder) {
  std::vector<std::string> got;
  const std::string first = CallbackManager::AddAction(
      ZIDResultAction([&](const ZIDCallbackResult& r) { got.push_back("first:" + r.Error()); }));
  const std::string second = CallbackManager::AddAction(
      ZIDResultAction([&](const ZIDCallbackResult& r) { got.push_back("second:" + r.Error()); }));
  EXPECT_NE(first, second);
  // A GUID in text form has 32 hex digits and four hyphens, 36 characters in all. Index 14 opens
  // the third group and holds the version, so '4' means a randomly generated one.
  for (const auto& id : {first, second}) {
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
  }
  // Answered in reverse order on purpose: a registry that matched by arrival would hand "b" to the
  // first callback and record "first:b".
  CallbackManager::ZIDCallback(Answer(second, {{"success", false}, {"error", "b"}}));
  CallbackManager::ZIDCallback(Answer(first, {{"success", true}, {"error", "a"}}));
  EXPECT_EQ(got, (std::vector<std::string>{"second:b", "first:a"}));
  EXPECT_TRUE(CallbackManager::actions.empty());
}

TEST_F(CallbackManagerTest, ARepeatedAnswerCallsItsCallbackOnce) {
  int calls = 0;
  bool available = false;
  const std::string id = CallbackManager::AddAction(ZIDGeoIPAction(
      [&](const ZIDCheckGeoIPCallbackResult& r) { ++calls, available = r.Available(); }));
  const std::string answer = Answer(id, {{"available", true}, {"countryCode", "KR"}});
  CallbackManager::ZIDGeoIPCallback(answer);
  // The first delivery used up the registration, so this one finds nothing to call.
  CallbackManager::ZIDGeoIPCallback(answer);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(available);
}

TEST_F(CallbackManagerTest, BadAnswersCallNothingAndBreakNothing) {
  int calls = 0;
  const std::string id =
      CallbackManager::AddAction(ZIDResultAction([&](const ZIDCallbackResult&) { ++calls; }));
  const std::string good = Answer(id, {{"success", true}});
  // In turn: not JSON, no value, no identifier, an unknown identifier, a broken inner payload, and
  // an array instead of an object. The second and fifth carry the registered identifier, so they
  // also show that a malformed answer must not use up the registration.
  for (const std::string& bad :
       {std::string("not json"), std::string("{\"identifier\": \"") + id + "\"}",
        json{{"value", json{{"success", true}}.dump()}}.dump(),
        Answer("00000000-0000-4000-8000-000000000000", {{"success", true}}),
        json{{"identifier", id}, {"value", "{broken"}}.dump(), std::string("[1,2]")}) {
    CallbackManager::ZIDCallback(bad);
    EXPECT_EQ(calls, 0) << bad;
  }
  // Still waiting: the right answer gets through once.
  CallbackManager::ZIDCallback(good);
  CallbackManager::ZIDCallback(good);
  EXPECT_EQ(calls, 1);
  // An unregistered geo-IP answer is parsed and dropped.
  CallbackManager::ZIDGeoIPCallback(Answer("nobody", {{"available", true}}));
}

TEST_F(CallbackManagerTest, BooleanAnswersReadPropertiesInAnyOrderAndNeedTwo) {
  std::vector<bool> results;
  const std::string id = CallbackManager::AddBooleanResultAction(
      [&](const BooleanResultData& d) { results.push_back(d.Result()); });
  CallbackManager::OnBooleanResultCallback("{");
  // One property is too few, even with the right identifier. The registration survives it, as the
  // complete answer further down still gets through.
  CallbackManager::OnBooleanResultCallback(json{{"identifier", id}}.dump());
  EXPECT_TRUE(results.empty());
  // "value" before "identifier" in the document.
  CallbackManager::OnBooleanResultCallback(
      "{\"value\": \"{\\\"result\\\": true}\", \"identifier\": \"" + id + "\"}");
  EXPECT_EQ(results, std::vector<bool>{true});
  // With fewer than two properties the maker returns its defaults, and the default identifier is
  // the literal word "identifier".
  const BooleanResultData defaults = CallbackManager::BooleanResultMaker("{\"a\":1}");
  EXPECT_EQ(defaults.Identifier(), "identifier");
  EXPECT_FALSE(defaults.Result());
}

TEST_F(CallbackManagerTest, StatusAnswersCarryTheRequestType) {
  std::vector<RequestType> got;
  const std::string id = CallbackManager::AddStatusResultAction(
      [&](const StatusResultData& d) { got.push_back(d.Status()); });
  // Both answers carry the same identifier but different statuses, and just one of them may reach
  // the callback.
  CallbackManager::OnStatusResultCallback(Answer(id, {{"status", 7}}));
  CallbackManager::OnStatusResultCallback(Answer(id, {{"status", 2}}));
  EXPECT_EQ(got, std::vector<RequestType>{RequestType::SIGN_OUT});
  // The status has to be a JSON number; the string "7" is not converted and reads as UNKNOWN.
  EXPECT_EQ(CallbackManager::StatusResultMaker(Answer("x", {{"status", "7"}})).Status(),
            RequestType::UNKNOWN);
}

TEST(ErrorConverterTest, NamesTheCodes) {
  EXPECT_EQ(ErrorConverter::GetErrorMessage(ErrorCode::NOT_CONNECTED_TO_INTERNET),
            "NOT_CONNECTED_TO_INTERNET");
  EXPECT_EQ(ErrorConverter::GetErrorMessage(50002), "ZID_AccessToken_Fresh_FAIL");
  // A code without a name gets a shared fallback text, not an empty string.
  EXPECT_EQ(ErrorConverter::GetErrorMessage(12345), "UnkownError");
}

}  // namespace
