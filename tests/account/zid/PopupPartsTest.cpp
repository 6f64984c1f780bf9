/*
 * Checks two sets of static helpers behind the account popup without booting an engine or server:
 * how many underscores underline a text of a given width, and which languages the dropdown offers
 * and under what names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "account/zid/CustomTextUnderline.h"
#include "account/zid/DropdownContentsLanguage.h"

namespace {

struct UnderlineCase {
  // Text width measured in underscores: 3.5 becomes a 35-wide text over 10-wide underscores.
  // Halves go to the even count (2.5 gives 2, 3.5 gives 4), and 0.2 still gives one.
  float ratio;
  int underscores;
};

class UnderlineTest : public ::testing::TestWithParam<UnderlineCase> {};

TEST_P(UnderlineTest, AsWideAsTheTextToTheNearestUnderscore) {
  EXPECT_EQ(CustomTextUnderline::UnderscoreCount(GetParam().ratio * 10.f, 10.f),
            GetParam().underscores);
}

INSTANTIATE_TEST_SUITE_P(Widths, UnderlineTest,
                         ::testing::Values(UnderlineCase{2.0f, 2}, UnderlineCase{2.5f, 2},
                                           UnderlineCase{3.5f, 4}, UnderlineCase{1.4f, 1},
                                           UnderlineCase{0.2f, 1}, UnderlineCase{7.6f, 8}));

TEST(LanguageListTest, OneChineseEntryAndTheNamesPeopleRead) {
  const auto offered = DropdownContentsLanguage::OfferedLanguages();
  using L = engine::SystemLanguage;
  EXPECT_EQ(std::count(offered.begin(), offered.end(), L::ChineseSimplified), 0);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), L::ChineseTraditional), 0);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), L::Chinese), 1);
  EXPECT_EQ(offered.front(), L::Korean);
  EXPECT_EQ(DropdownContentsLanguage::GetLanguageName(L::Korean), "한국어");
  // ChineseTraditional is absent from the list but still has a name to show.
  EXPECT_EQ(DropdownContentsLanguage::GetLanguageName(L::ChineseTraditional), "中文");
  EXPECT_EQ(DropdownContentsLanguage::GetLanguageName(L::Indonesian), "Bahasa Indonesia");
  EXPECT_EQ(DropdownContentsLanguage::GetLanguageName(L::German), "English");
}

}  // namespace
