/*
 * Checks the name tables that engine::EnumMembers holds for the engine's enums, and the
 * conversions built on them. ExpectOneNameEach walks one table and sends every entry from member
 * to name and back, so a duplicate or a mismatch shows up under the enum's own trace label. The
 * later tests cover what a table walk can't reach: numbers with no member, where each conversion
 * has its own fallback, and text that matches no name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Reflect.h"
#include "engine/anim/AnimatorController.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DragDropItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGrid.h"
#include "engine/ui/PlaySound.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TweenPosition.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Each member once, each name once and non-empty, and every name reads back as its member:
// a copied line in a table would make a document's value read as the wrong member.
template <engine::DeclaredEnum E>
void ExpectOneNameEach(const char* what) {
  SCOPED_TRACE(what);
  std::set<std::string_view> names;
  // Widening to long long lets one set type hold the members of any of these enums, whatever their
  // underlying type.
  std::set<long long> values;
  for (const auto& [v, n] : engine::EnumMembers<E>::members) {
    EXPECT_FALSE(n.empty());
    EXPECT_TRUE(names.insert(n).second) << "name twice: " << n;
    EXPECT_TRUE(values.insert(static_cast<long long>(v)).second) << "member twice: " << n;
    // It starts as the zero value, so for a member numbered 0 the comparison below would pass even
    // if nothing had been parsed; the check on the returned bool covers that case.
    E back{};
    EXPECT_TRUE(engine::EnumFromName(n, back)) << n;
    EXPECT_EQ(back, v) << n;
    EXPECT_EQ(engine::EnumName(v), n);
  }
}

}  // namespace

TEST(EnumMembersTest, EveryEngineEnumHasOneNameForEachMember) {
  using namespace engine;
  ExpectOneNameEach<Ease>("Ease");
  ExpectOneNameEach<TextAnchor>("TextAnchor");
  ExpectOneNameEach<SoundTrigger>("SoundTrigger");
  ExpectOneNameEach<ImageType>("ImageType");
  ExpectOneNameEach<FillMethod>("FillMethod");
  ExpectOneNameEach<ScaleMode>("ScaleMode");
  ExpectOneNameEach<GridArrangement>("GridArrangement");
  ExpectOneNameEach<TweenStyle>("TweenStyle");
  ExpectOneNameEach<DragRestriction>("DragRestriction");
  ExpectOneNameEach<MovementType>("MovementType");
  ExpectOneNameEach<RigidbodyType2D>("RigidbodyType2D");
  ExpectOneNameEach<VideoRenderMode>("VideoRenderMode");
  ExpectOneNameEach<SystemLanguage>("SystemLanguage");
  ExpectOneNameEach<LogLevel>("LogLevel");
  ExpectOneNameEach<WebRequest::Result>("WebRequest::Result");
  ExpectOneNameEach<InputScript::Event::Type>("InputScript::Event::Type");
  ExpectOneNameEach<AnimatorParameter::Type>("AnimatorParameter::Type");
}

// The language numbers run from Afrikaans to Unknown without a gap; each has its name, and a
// number beyond them falls back to "Unknown".
TEST(EnumMembersTest, EverySystemLanguageNumberHasItsNameAndOthersFallBack) {
  using engine::SystemLanguage;
  const int last = static_cast<int>(SystemLanguage::Unknown);
  // The table size must be one more than the highest number, because counting starts at 0. A
  // mismatch stops the test before the loop.
  ASSERT_EQ(engine::EnumMembers<SystemLanguage>::members.size(), static_cast<size_t>(last + 1));
  for (int i = 0; i <= last; ++i)
    EXPECT_FALSE(engine::EnumName(static_cast<SystemLanguage>(i)).empty()) << i;
  EXPECT_STREQ(engine::ToString(SystemLanguage::Korean), "Korean");
  EXPECT_STREQ(engine::ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_STREQ(engine::ToString(static_cast<SystemLanguage>(last + 5)), "Unknown");
  SystemLanguage parsed = SystemLanguage::Unknown;
  EXPECT_TRUE(engine::ParseSystemLanguage("SerboCroatian", parsed));
  EXPECT_EQ(parsed, SystemLanguage::SerboCroatian);
  // Matching is case-sensitive, and a failed parse leaves the output as it was: parsed still holds
  // SerboCroatian from the successful call.
  EXPECT_FALSE(engine::ParseSystemLanguage("serbocroatian", parsed));
  EXPECT_EQ(parsed, SystemLanguage::SerboCroatian);
}

TEST(EnumMembersTest, NamesOutsideTheMembersFallBackAsEachCallerChose) {
  EXPECT_STREQ(engine::ToString(engine::LogLevel::Warning), "warning");
  EXPECT_STREQ(engine::ToString(static_cast<engine::LogLevel>(9)), "info");
  EXPECT_STREQ(engine::ToString(engine::WebRequest::Result::ProtocolError), "ProtocolError");
  EXPECT_STREQ(engine::ToString(static_cast<engine::WebRequest::Result>(9)), "?");
  // For a number without a member, EnumToString writes the number itself, while EnumName returns
  // an empty view that a caller can test for.
  EXPECT_EQ(engine::EnumToString(static_cast<engine::TweenStyle>(7)), "7");
  EXPECT_EQ(engine::EnumName(static_cast<engine::TweenStyle>(7)), "");
}
