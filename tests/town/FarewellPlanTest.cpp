// What the farewell says and offers at each counter, on each day, for the single and the
// married hero; and the reply list's captions, marker and heights.
#include <gtest/gtest.h>

#include "town/TownTest.h"
#include "town/ReplyModes.h"

namespace town_test {
namespace {

// The first draw Random(2) of this seed picks the first (true) or the second of a pair.
bool FirstOfPair(std::uint32_t seed) {
  // Looks ahead one draw and then seeds again, so the caller finds the generator as if nothing had
  // been drawn. PlanFarewell must come next, with no other draw between, or the peeked choice no
  // longer applies.
  SeedRandom(seed);
  const bool first = Random(2) == 0;
  SeedRandom(seed);
  return first;
}

// One farewell and what is expected of it. The leave button has two captions, one of which is
// drawn at random; the stay button has a fixed one for the case.
struct FarewellCase {
  const char* name;
  // A married value of 0 means a single hero, otherwise it is the number of the wife. The hour may
  // run past 24: hour 25 is one in the night after an evening.
  int place, married, weekday, hour;
  bool unentered;
  const char* line;
  const char* leave1;
  const char* leave2;
  const char* stay;
  bool reminder;
};

class FarewellTest : public TownTest, public ::testing::WithParamInterface<FarewellCase> {};

TEST_P(FarewellTest, SaysTheLineAndOffersTheButtonsOfThePlaceAndDay) {
  const FarewellCase& c = GetParam();
  GameState.MarriedGirl = static_cast<std::uint8_t>(c.married);
  for (int g = 1; g <= 3; ++g) GameState.Girls[g].Level = static_cast<std::uint8_t>(g + 1);
  SetClock(c.hour, 0, c.weekday);
  // The two hooks answer with different lines, so the text of the plan tells which of them was
  // asked.
  hooks_.girlLine = "また来てくださいね";
  hooks_.clerkLine = "ありがとうございました";
  hooks_.unentered = c.unentered;
  TFM_map map;
  // Several seeds, so that either caption of the pair can come up; the expected one is worked out
  // anew for each seed.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const bool first = FirstOfPair(seed);
    const FarewellPlan plan = map.PlanFarewell(static_cast<std::uint8_t>(c.place));
    EXPECT_EQ(plan.line, c.line);
    EXPECT_EQ(plan.leave, first ? c.leave1 : c.leave2);
    EXPECT_EQ(plan.stay, c.stay);
    EXPECT_EQ(plan.reminder, c.reminder);
  }
}

// The stay caption of all cases but the reminder, which brings its own.
constexpr const char* kStay = "まだやる事があった";
// The line break inside the text is a carriage return and line feed, and the comparison includes
// it.
constexpr const char* kReminder = "今日は金曜だけど、\r\nエントリーは忘れてないか？";

// Places 1 to 3 speak with the girl's line, unless the hero is married to the girl of that number:
// then the clerk speaks and the second pair of captions is used. Place 4 has a fixed line, even on
// a Friday with a party not entered. Place 5 reminds only when a party is not entered and it is
// Friday evening, which includes weekday 6 at hour 25; on Thursday, or with all entered, it says
// its usual line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarewellTest,
    ::testing::Values(
        FarewellCase{"GirlsCounter", 1, 0, 2, 18, false, "また来てくださいね", "バイバイ", "じゃあね", kStay, false},
        FarewellCase{"WifesFormerCounter", 3, 3, 2, 18, false, "ありがとうございました", "さいなら", "じゃまた", kStay,
                     false},
        FarewellCase{"AnotherGirlOfAMarriedHero", 2, 3, 2, 18, false, "また来てくださいね", "バイバイ", "じゃあね",
                     kStay, false},
        FarewellCase{"IrregularOffice", 4, 0, 5, 18, true, "じゃ、がんばって", "さいなら", "じゃまた", kStay, false},
        FarewellCase{"ArenaFridayUnentered", 5, 0, 5, 20, true, kReminder, "いーの", "だいじょーぶ", "忘れてた！", true},
        FarewellCase{"ArenaFridayAfterMidnight", 5, 0, 6, 25, true, kReminder, "いーの", "だいじょーぶ", "忘れてた！",
                     true},
        FarewellCase{"ArenaFridayAllEntered", 5, 0, 5, 20, false, "またな", "さいなら", "じゃまた", kStay, false},
        FarewellCase{"ArenaThursday", 5, 0, 4, 20, true, "またな", "さいなら", "じゃまた", kStay, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TownTest, AGirlsFarewellLineIsAskedForHerLevel) {
  GameState.Girls[2].Level = 5;
  TFM_map map;
  hooks_.calls.clear();
  map.PlanFarewell(2);
  // The whole log is compared: girl 2 is asked once, with her level of 5, and neither the clerk
  // nor the parties are consulted.
  EXPECT_EQ(hooks_.calls, (Calls{"GirlFarewellLine 2 5"}));
}

TEST(ReplyCaptionTest, CaptionsByMode) {
  // The second argument is the caption the dialog has now; modes with a fixed caption ignore it.
  EXPECT_EQ(ReplyCaptionFor(0, "x"), "   返答");
  EXPECT_EQ(ReplyCaptionFor(311, "x"), "   返答");
  EXPECT_EQ(ReplyCaptionFor(100, "x"), "   プレゼント");
  EXPECT_EQ(ReplyCaptionFor(130, "x"), "   プレゼント");
  EXPECT_EQ(ReplyCaptionFor(200, "x"), "   プレゼント");
  // Mode 301 has a single blank, not three, and no word after it.
  EXPECT_EQ(ReplyCaptionFor(301, "x"), " ");
  // Modes without a caption of their own hand the current one back, marked or not. 99 lies just
  // below the first present mode tested, 100.
  EXPECT_EQ(ReplyCaptionFor(401, "   返答"), "   返答");
  EXPECT_EQ(ReplyCaptionFor(99, "▼返答"), "▼返答");
}

TEST(ReplyCaptionTest, TheMarkerTakesThePlaceOfTheBlanks) {
  // The marker replaces the three leading blanks and is not put in front of them.
  EXPECT_EQ(MarkedCaption("   返答", true), "▼返答");
  EXPECT_EQ(MarkedCaption("   プレゼント", true), "▼プレゼント");
  EXPECT_EQ(MarkedCaption(" ", true), "▼");
  // Marking a marked caption, or unmarking a plain one, changes nothing, so the call can be
  // repeated at each tick.
  EXPECT_EQ(MarkedCaption("▼返答", true), "▼返答");
  EXPECT_EQ(MarkedCaption("▼返答", false), "   返答");
  // Taking the marker away always puts three blanks back, so the single blank of mode 301 comes
  // back as three.
  EXPECT_EQ(MarkedCaption("▼", false), "   ");
  EXPECT_EQ(MarkedCaption("   返答", false), "   返答");
}

TEST(ReplyHeightTest, HeightsByLinesAndFont) {
  struct Case {
    int lines, h;
    bool large;
    int want;
  };
  // Large font: up to five lines take lines times height plus 2, so 2 lines of 19 give 40 and 5
  // give 97. Small font: 3 and 4 lines get 12 more pixels (3 times 15 plus 12 is 57), 5 lines get
  // 2. From six lines on, in either font, the height is four lines exactly: 76 or 60. An empty
  // list keeps the 2 pixels.
  const Case cases[] = {{2, 19, true, 40}, {5, 19, true, 97},  {6, 19, true, 76}, {9, 19, true, 76},
                        {3, 15, false, 57}, {4, 15, false, 72}, {5, 15, false, 77}, {6, 15, false, 60},
                        {0, 19, true, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(ReplyListHeight(c.lines, c.h, c.large), c.want) << c.lines << " lines of " << c.h;
}

// A handler that would leave the dialog open. The registry test never calls it; only the addresses
// of its two objects matter.
class StayOpen : public ReplyModeHandler {
 public:
  bool FollowUp(ReplyDialog&) override { return true; }
};

TEST(ReplyModeRegistryTest, EachModeHasOneHandlerAndModeZeroNone) {
  ReplyModeRegistry registry;
  StayOpen a, b;
  // Both ends of the range belong to it, as the lookups of 401 and 435 below confirm.
  EXPECT_TRUE(registry.Register(401, 435, a));
  // Only 430 to 435 overlap, but the range is refused as a whole; that is why 436 has no handler
  // further down.
  EXPECT_FALSE(registry.Register(430, 440, b));
  // Refused because it includes mode 0, which never has a follow-up.
  EXPECT_FALSE(registry.Register(0, 5, b));
  // A range that ends before it begins is refused too.
  EXPECT_FALSE(registry.Register(10, 9, b));
  EXPECT_TRUE(registry.Register(301, 311, b));
  EXPECT_EQ(registry.Find(401), &a);
  EXPECT_EQ(registry.Find(435), &a);
  EXPECT_EQ(registry.Find(311), &b);
  EXPECT_EQ(registry.Find(436), nullptr);
  EXPECT_EQ(registry.Find(0), nullptr);
  // Removal goes by handler, not by range, and frees all of 401 to 435, so the range refused above
  // is now accepted.
  registry.Unregister(a);
  EXPECT_EQ(registry.Find(401), nullptr);
  EXPECT_TRUE(registry.Register(430, 440, b));
}

}  // namespace
}  // namespace town_test
