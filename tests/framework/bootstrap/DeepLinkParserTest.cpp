/*
 * Feeds links to the deep link parser and compares its validity flag and query map, then checks
 * the two decoding helpers on their own. Decoding comes before splitting, so an escaped separator
 * acts like a plain one. Building a parser also has a side effect on the dynamic link receiver,
 * which the last test pins down.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/bootstrap/QmDeepLinkParser.h"
#include "framework/remote/QmDynamicLinkReciver.h"
#include "tests/support/framework/FrameworkFixture.h"

using Query = std::map<std::string, std::string>;

class DeepLinkParserTest : public FrameworkTest {
 protected:
  void SetUp() override {
    // The base prepares the harness side before Start puts a device on it.
    FrameworkTest::SetUp();
    Start();
  }
};

TEST_F(DeepLinkParserTest, TheQueryBecomesAMap) {
  struct Case {
    const char* url;
    bool valid;
    Query query;
  };
  // In the row with 50%25off, unescaping gives 50%off. The split at "%" then leaves a=50 and the
  // piece "off", which has no "=" and ends the parsing. For x=y=z only the part between the first
  // two equals signs is kept.
  const Case cases[] = {
      {"", false, {}},
      {"qmpolicedetective://open?event=7&page=2", true, {{"event", "7"}, {"page", "2"}}},
      {"qmpolicedetective://open", false, {}},  // no query
      {"qmpolicedetective://open?", false, {}},
      {"app://x?a=1&amp;b=2", true, {{"a", "1"}, {"b", "2"}}},    // HTML entities first
      {"app://x?a%3D1%26b%3D2", true, {{"a", "1"}, {"b", "2"}}},  // then URL escapes
      {"app://x?name=Kim%20Minji", true, {{"name", "Kim Minji"}}},
      {"app://x??a=1", true, {{"a", "1"}}},
      {"app://x?a=1#top", true, {{"a", "1"}}},
      {"https://example.org/p?id=3&x=y=z", true, {{"id", "3"}, {"x", "y"}}},
      // A piece without "=" or a repeated key ends the parsing; what came before stays.
      {"app://x?a=1&b&c=3", true, {{"a", "1"}}},
      {"app://x?a=1&a=2&c=3", true, {{"a", "1"}}},
      {"app://x?a=50%25off", true, {{"a", "50"}}},  // "%" separates pieces too
      {"not a link", false, {}},
      {"://x?a=1", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    QmDeepLinkParser p(c.url);
    EXPECT_EQ(p.IsVaildAction(), c.valid);
    EXPECT_EQ(p.Query(), c.query);
  }
  QmDeepLinkParser p("app://x?a=1");
  p.SetVaildState(false);
  EXPECT_FALSE(p.IsVaildAction());
}

TEST_F(DeepLinkParserTest, EntitiesAndEscapesDecode) {
  EXPECT_EQ(QmDeepLinkParser::DecodeHtmlEntities("&lt;a&gt; &#65;&#x42; &unknown; &amp"),
            "<a> AB &unknown; &amp");
  EXPECT_EQ(QmDeepLinkParser::DecodeHtmlEntities("&#xD55C;"), "한");
  // The three escapes are the UTF-8 bytes of one Korean letter; the cut-off one at the end stays
  // as it is. A plus sign is not turned into a space either.
  EXPECT_EQ(QmDeepLinkParser::UnescapeUrl("%ED%95%9C%2"), "한%2");
  EXPECT_EQ(QmDeepLinkParser::UnescapeUrl("a+b%zz"), "a+b%zz");
}

TEST_F(DeepLinkParserTest, BuildingAParserClearsTheReceivedDynamicLink) {
  QmDynamicLinkReciver::OnDynamicLinkRecived(nullptr, {"https://example.test/open?case=2"});
  ASSERT_TRUE(QmDynamicLinkReciver::IsRecivedDynamicLink());
  // The address is fetched as an argument, before the constructor clears the received state.
  QmDeepLinkParser parser(QmDynamicLinkReciver::GetDynamicURLString());
  EXPECT_TRUE(parser.IsVaildAction());
  EXPECT_FALSE(QmDynamicLinkReciver::IsRecivedDynamicLink());
}
