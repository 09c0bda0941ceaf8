/*
 * Pins the rules of the robot roster: codes, colours, names, fitted parts with their stock, head
 * counts and the parts icon. RosterTest resets the global GameState and points gareg_rb at a
 * compositor over blank images; a test then prepares records and counts, calls the roster and
 * reads back what changed. Robots sit in slots from 1 up, owned ones before rented ones, and slot
 * 0 is the blank record. PartsIconTest sets up neither global and compares pixels of the drawn
 * icon.
 */
#include "factory/Roster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/SaveValidation.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"

namespace {

std::string NameOf(const TGareg_Rec& r) { return base::sjis::DecodeField(r.Name); }

// A compositor over blank lists: the roster rules need it for pictures and colours only.
class RosterTest : public ::testing::Test {
 protected:
  RosterTest() : pictures_(nullptr, 32, 32), parts_(nullptr, 32, 32), mask_(256, 320) {
    GameState = TGameState{};
    // One frame in entry 0 of each recipe means that composing a robot adds exactly one picture.
    // The tests rely on this when they expect Sprite 0 for the first robot and 1 for the second.
    TSpriteRecipe recipes[3] = {};
    for (auto& r : recipes) r.Entries[0].FrameCount = 1;
    ui::Bitmap blank(32, 32);
    parts_.AddMasked(blank, ui::clWhite);
    rb_ = std::make_unique<TGareg_Rb>(recipes, pictures_, parts_, mask_);
    gareg_rb = rb_.get();
  }
  // rb_ is destroyed right after this body, so gareg_rb would dangle if it were not cleared.
  ~RosterTest() override { gareg_rb = nullptr; }

  ui::ImageList pictures_, parts_;
  ui::Bitmap mask_;
  std::unique_ptr<TGareg_Rb> rb_;
};

// The code can be split again only while slots stay below 10: 23 / 10 gives kind 2, the remainder
// slot 3. The address comparison shows that RobotByCode yields the record inside GameState, so a
// write through it changes the game.
TEST_F(RosterTest, RobotCodesAreKindTimesTenPlusSlot) {
  EXPECT_EQ(RobotCode(0, 1), 1);
  EXPECT_EQ(RobotCode(1, 5), 15);
  EXPECT_EQ(RobotCode(2, 3), 23);
  EXPECT_EQ(RobotKindOf(23), 2);
  EXPECT_EQ(RobotSlotOf(23), 3);
  EXPECT_EQ(&RobotByCode(14), &GameState.Robots[1][4]);
}

// Records store a colour as an index into this table, so swapping two entries would repaint the
// robots of existing saves.
TEST_F(RosterTest, ColourTableInTheGamesOrder) {
  const ui::TColor expected[11] = {ui::clRed,    ui::clBlue,   ui::clYellow, ui::clGreen,
                                   ui::clFuchsia, ui::clPurple, ui::clBlack,  ui::clWhite,
                                   ui::clTeal,    ui::clAqua,   ui::clOlive};
  for (int c = 0; c < 11; ++c) EXPECT_EQ(RobotColours[c], expected[c]) << c;
}

// In the byte string the digit is written \x33 because a hex escape takes in every hex digit after
// it: \x7B followed by a plain 3 would be read as one escape.
TEST_F(RosterTest, DefaultNamesByteForByte) {
  struct Case {
    int kind;
    int serial;
    const char* name;
  };
  const Case cases[] = {{0, 3, "作業ロボ3号"}, {1, 1, "運搬ロボ1号"}, {2, 12, "万能ロボ12号"}};
  for (const auto& c : cases) {
    const std::string sjis = base::sjis::Encode(DefaultRobotName(c.kind, c.serial));
    EXPECT_EQ(sjis, base::sjis::Encode(c.name)) << c.name;
  }
  // 作業ロボ3号 in Shift-JIS: 作 8DEC 業 8BC6 ロ 838D ボ 837B 3 33 号 8D86.
  EXPECT_EQ(base::sjis::Encode(DefaultRobotName(0, 3)),
            std::string("\x8D\xEC\x8B\xC6\x83\x8D\x83\x7B\x33\x8D\x86"));
  EXPECT_STREQ(RentalRobotName(0), "レンタ作業ロボ");
  EXPECT_STREQ(RentalRobotName(1), "レンタ運搬ロボ");
  EXPECT_STREQ(RentalRobotName(2), "レンタ万能ロボ");
}

// AddNewRobot fills the slot numbered by OwnedRobots[kind], so the count must be raised before the
// call: with 2 it writes Robots[0][2]. The serial is a counter of its own, raised first and then
// used in the name, which is why slot 2 gets number 3.
TEST_F(RosterTest, AddNewRobotCountsTheSerialAndNamesIt) {
  GameState.RobotSerial[0] = 2;
  GameState.OwnedRobots[0] = 2;  // the caller has counted the new robot already
  gareg_rb->AddNewRobot(0, 4);
  const TGareg_Rec& r = GameState.Robots[0][2];
  EXPECT_EQ(NameOf(r), "作業ロボ3号");
  EXPECT_EQ(GameState.RobotSerial[0], 3);
  EXPECT_EQ(r.Colour, 4);
  EXPECT_EQ(r.Sprite, 0);
  EXPECT_EQ(pictures_.Count(), 1);
  EXPECT_EQ(r.InUse, 0);  // the caller decides

  GameState.OwnedRobots[0] = 3;
  gareg_rb->AddNewRobot(0, 7);
  EXPECT_EQ(NameOf(GameState.Robots[0][3]), "作業ロボ4号");
  EXPECT_EQ(GameState.Robots[0][3].Sprite, 1);
}

// The new slot's colour is 0 after the reset, the same as robot 1's, so the automatic choice has
// to step on to 1.
TEST_F(RosterTest, ASecondRobotAfterARedOneIsBlue) {
  GameState.OwnedRobots[0] = 1;
  GameState.Robots[0][1].Colour = 0;
  GameState.OwnedRobots[0] = 2;
  gareg_rb->AddNewRobot(0, kAutoColour);
  EXPECT_EQ(GameState.Robots[0][2].Colour, 1);
}

TEST_F(RosterTest, AutomaticColoursStayUniqueWithinAKind) {
  for (int n = 1; n <= 5; ++n) {
    GameState.OwnedRobots[2] = static_cast<std::uint8_t>(n);
    GameState.Robots[2][n] = GameState.Robots[2][0];
    gareg_rb->AddNewRobot(2, kAutoColour);
  }
  for (int a = 1; a <= 5; ++a)
    for (int b = a + 1; b <= 5; ++b) EXPECT_NE(GameState.Robots[2][a].Colour, GameState.Robots[2][b].Colour);
  // Another kind is not compared: its first robot takes red again.
  GameState.OwnedRobots[1] = 1;
  gareg_rb->AddNewRobot(1, kAutoColour);
  EXPECT_EQ(GameState.Robots[1][1].Colour, 0);
}

// The last argument is the slot to recolour. PickColour stores its choice in that record as well
// as returning it, so the second call goes on from 1.
TEST_F(RosterTest, RecolouringSkipsOtherOwnRobotsAndWraps) {
  GameState.OwnedRobots[0] = 3;
  GameState.Robots[0][1].Colour = 9;
  GameState.Robots[0][2].Colour = 10;
  GameState.Robots[0][3].Colour = 0;
  // Robot 1 (aqua) moves on: olive and red are taken, so it wraps to blue.
  EXPECT_EQ(gareg_rb->PickColour(0, false, 1), 1);
  EXPECT_EQ(GameState.Robots[0][1].Colour, 1);
  // A rented robot wearing the next colour is not compared.
  GameState.RentedRobots[0] = 1;
  // Rented robots follow the owned ones, so with three owned the rental is in slot 4. Comparing
  // with it would have pushed the result from 2 to 3.
  GameState.Robots[0][4].Colour = 2;
  GameState.Robots[0][4].Rented = 1;
  EXPECT_EQ(gareg_rb->PickColour(0, false, 1), 2);
}

TEST_F(RosterTest, NextFreeColourAlwaysMovesAndSkipsTheList) {
  TGareg_Rec r{};
  r.Colour = 3;
  gareg_rb->NextFreeColour(r, nullptr, 0);
  EXPECT_EQ(r.Colour, 4);
  // The list need not be sorted. From 3 the search must pass 4, 5 and 6; a single walk down this
  // list would leave 4 only at its end and stop on 5, which is taken.
  const std::uint8_t used[] = {5, 6, 4};
  r.Colour = 3;
  gareg_rb->NextFreeColour(r, used, 3);
  EXPECT_EQ(r.Colour, 7);
  const std::uint8_t wrap[] = {0};
  r.Colour = 10;
  gareg_rb->NextFreeColour(r, wrap, 1);
  EXPECT_EQ(r.Colour, 1);
  // Its own colour listed is no reason to stay.
  const std::uint8_t own[] = {8};
  r.Colour = 8;
  gareg_rb->NextFreeColour(r, own, 1);
  EXPECT_EQ(r.Colour, 9);
}

// With all 11 indices listed, a search that ran until it found a free one would never return.
// Which colour comes out is left open, as long as it is a valid index and not the 5 it began with.
TEST_F(RosterTest, NextFreeColourWithEveryColourListedEnds) {
  std::uint8_t all[11];
  for (int c = 0; c < 11; ++c) all[c] = static_cast<std::uint8_t>(c);
  TGareg_Rec r{};
  r.Colour = 5;
  gareg_rb->NextFreeColour(r, all, 11);
  EXPECT_LT(r.Colour, 11);
  EXPECT_NE(r.Colour, 5);
}

// InUse and AiChip are set beforehand to show that InitRentalRobot fills in single fields and does
// not wipe the record. The parts are blank here, so the overlay's pixels are left to the
// compositor's tests.
TEST_F(RosterTest, RentalRobotGetsOverlaidPictureColourAndName) {
  TGareg_Rec r{};
  r.InUse = 1;
  r.AiChip = 1;
  InitRentalRobot(r, 1, 3);
  EXPECT_EQ(NameOf(r), "レンタ運搬ロボ");
  EXPECT_EQ(r.Rented, 1);
  EXPECT_EQ(r.Colour, 3);
  EXPECT_EQ(r.Sprite, 0);
  EXPECT_EQ(pictures_.Count(), 1);
  EXPECT_EQ(r.InUse, 1);  // left as the caller prepared it
  EXPECT_EQ(r.AiChip, 1);
}

TEST_F(RosterTest, SetRobotNameWritesTheNameAndAZero) {
  TGareg_Rec r{};
  // Without zeros in the field, a name written without its terminator would read on into the x
  // bytes.
  std::memset(r.Name, 'x', sizeof r.Name);
  SetRobotName(r, "ポチ");
  EXPECT_EQ(std::string(r.Name), base::sjis::Encode("ポチ"));
  SetRobotName(r, "ロボロボロボロボ");  // 16 bytes: the whole field but its zero
  EXPECT_EQ(std::string(r.Name), base::sjis::Encode("ロボロボロボロボ"));
  EXPECT_EQ(r.Name[16], '\0');
}

TEST_F(RosterTest, ItemsByKind) {
  struct Case {
    RobotItem item;
    bool work, carrier, universal;
  };
  const Case cases[] = {{RobotItem::Arm, true, false, true},
                        {RobotItem::Foot, true, false, true},
                        {RobotItem::Turbo, false, true, true},
                        {RobotItem::AiChip, true, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(KindTakesItem(0, c.item), c.work) << FittedListText(c.item);
    EXPECT_EQ(KindTakesItem(1, c.item), c.carrier) << FittedListText(c.item);
    EXPECT_EQ(KindTakesItem(2, c.item), c.universal) << FittedListText(c.item);
  }
}

TEST_F(RosterTest, ItemListTexts) {
  EXPECT_EQ(StockListText(RobotItem::Arm, 1), "アームパーツ");
  EXPECT_EQ(StockListText(RobotItem::Arm, 2), "アームパーツ ×2");
  EXPECT_EQ(StockListText(RobotItem::Foot, 12), "フットパーツ ×12");
  EXPECT_EQ(StockListText(RobotItem::Turbo, 1), "ターボエンジン");
  EXPECT_EQ(StockListText(RobotItem::AiChip, 3), "ＡＩチップ ×3");
  EXPECT_STREQ(FittedListText(RobotItem::Turbo), "ターボエンジン");
  EXPECT_STREQ(FittedListText(RobotItem::AiChip), "ＡＩチップ");
}

// Each fitted item adds one to its own counter, so ArmParts goes from 1 to 2, while FootParts
// stays 0 because no foot is fitted. Reserved3 is cleared with the items, but none of the four
// counters rises for it.
TEST_F(RosterTest, StrippingReturnsEveryFittedItemToTheStock) {
  GameState.ArmParts = 1;
  GameState.FootParts = 0;
  GameState.TurboEngines = 2;
  GameState.AiChips = 0;
  TGareg_Rec r{};
  r.Arm = 1;
  r.Reserved3 = 1;
  r.Turbo = 1;
  r.AiChip = 1;
  r.Colour = 5;
  StripRobotEquipment(r);
  EXPECT_EQ(GameState.ArmParts, 2);
  EXPECT_EQ(GameState.FootParts, 0);
  EXPECT_EQ(GameState.TurboEngines, 3);
  EXPECT_EQ(GameState.AiChips, 1);
  EXPECT_EQ(r.Arm + r.Foot + r.Reserved3 + r.Turbo + r.AiChip, 0);
  EXPECT_EQ(r.Colour, 5);
}

// The rows are filled by position, so moving a field would shift their numbers, and among the
// std::uint8_t fields without a compile error. kindCode counts from 1 (work, carrier, universal),
// unlike the kinds 0 to 2 elsewhere.
struct PartsCase {
  const char* what;
  int kindCode;
  bool fit;
  std::uint8_t armBefore, footBefore, turboBefore;  // fitted before
  std::uint8_t arms, feet, turbos;                  // stock before
  std::uint8_t armAfter, footAfter, turboAfter;
  std::uint8_t armsAfter, feetAfter, turbosAfter;
};

// Fitting moves one unit from stock to robot for each item that its kind takes, that it lacks and
// that is in stock; removing moves it back. In the first row the arm stock falls from 2 to 1 and
// the foot stock from 1 to 0, while the 5 turbos stay. Removal goes by kind too, so the last row's
// turbo stays on the work robot and the turbo stock stays 0.
const PartsCase kPartsCases[] = {
    {"work robot fits arm and foot, not turbo", 1, true, 0, 0, 0, 2, 1, 5, 1, 1, 0, 1, 0, 5},
    {"carrier fits only the turbo", 2, true, 0, 0, 0, 2, 1, 5, 0, 0, 1, 2, 1, 4},
    {"universal fits all three", 3, true, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {"nothing in stock, nothing fitted", 3, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"already fitted keeps the stock", 1, true, 1, 0, 0, 3, 3, 3, 1, 1, 0, 3, 2, 3},
    {"removing from a universal robot", 3, false, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {"removing from a work robot leaves a stray turbo", 1, false, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0},
};

TEST_F(RosterTest, ApplyRobotPartsByKindWithStockCounts) {
  for (const auto& c : kPartsCases) {
    TGareg_Rec r{};
    r.Arm = c.armBefore;
    r.Foot = c.footBefore;
    r.Turbo = c.turboBefore;
    r.AiChip = 1;
    std::uint8_t arms = c.arms, feet = c.feet, turbos = c.turbos;
    // The result gives the direction, -1 for fitting and 1 for removing, even when nothing could
    // move. The three counts are changed in place, hence the copies made for each row.
    EXPECT_EQ(ApplyRobotParts(r, c.fit, c.kindCode, arms, feet, turbos), c.fit ? -1 : 1) << c.what;
    EXPECT_EQ(r.Arm, c.armAfter) << c.what;
    EXPECT_EQ(r.Foot, c.footAfter) << c.what;
    EXPECT_EQ(r.Turbo, c.turboAfter) << c.what;
    EXPECT_EQ(r.AiChip, 1) << c.what;
    EXPECT_EQ(arms, c.armsAfter) << c.what;
    EXPECT_EQ(feet, c.feetAfter) << c.what;
    EXPECT_EQ(turbos, c.turbosAfter) << c.what;
  }
}

TEST_F(RosterTest, CountsOfRobots) {
  GameState.OwnedRobots[0] = 2;
  GameState.RentedRobots[0] = 1;
  GameState.OwnedRobots[2] = 3;
  GameState.RentedRobots[1] = 2;
  EXPECT_EQ(gareg_rb->CountRobotsOfKind(0), 3);
  EXPECT_EQ(gareg_rb->CountRobotsOfKind(1), 2);
  EXPECT_EQ(gareg_rb->TotalRobots(), 8);
}

// SaveFault names the field at fault, or returns an empty string. It checks slots beyond the robot
// counts, which are all 0 here, so colour 11 is refused even in an unused slot.
TEST_F(RosterTest, SaveValidationRefusesAColourOutsideTheTable) {
  TGameState s{};
  for (auto& g : s.Girls.At) g.Level = 1;
  ASSERT_EQ(SaveFault(s), "");
  s.Robots[1][5].Colour = 10;
  EXPECT_EQ(SaveFault(s), "");
  s.Robots[1][5].Colour = 11;
  EXPECT_EQ(SaveFault(s), "Robots[1][5].Colour");
  s.Robots[1][5].Colour = 0;
  s.Robots[2][0].Colour = 200;  // the blank record is copied into new slots
  EXPECT_EQ(SaveFault(s), "Robots[2][0].Colour");
}

// The source bars: arm red, foot green, turbo blue, AI chip yellow, each 40 x 8.
class PartsIconTest : public ::testing::Test {
 protected:
  PartsIconTest() : source_(256, 200) {
    const ui::TColor bars[4] = {ui::clRed, ui::clGreen, ui::clBlue, ui::clYellow};
    ui::Canvas& c = source_.Canvas();
    for (int i = 0; i < 4; ++i) {
      c.Brush().SetColor(bars[i]);
      c.FillRect({208, 160 + 8 * i, 248, 168 + 8 * i});
    }
  }
  ui::Bitmap source_, image_;
};

// Four bars of 8 rows and five lines make 37 rows, with the lines on 0, 9, 18, 27 and 36; a bar of
// 40 between two side lines makes 42 columns. Checking opposite corners of the arm bar (rows 1 to
// 8) and the chip bar (28 to 35) catches a copy that is off by one.
TEST_F(PartsIconTest, OwnRobotShowsFrameLinesAndFittedBars) {
  TGareg_Rec r{};
  r.Arm = 1;
  r.AiChip = 1;
  DrawRobotPartsIcon(r, image_, source_);
  ASSERT_EQ(image_.Width(), 42);
  ASSERT_EQ(image_.Height(), 37);
  // clBtnFace stands for a system colour, while a pixel holds a real one, so it is resolved before
  // comparing.
  const ui::TColor face = ui::ResolveColor(ui::clBtnFace);
  EXPECT_EQ(image_.Pixel(0, 0), ui::clBlack);
  EXPECT_EQ(image_.Pixel(41, 36), ui::clBlack);
  EXPECT_EQ(image_.Pixel(20, 9), ui::clBlack);
  EXPECT_EQ(image_.Pixel(20, 18), ui::clBlack);
  EXPECT_EQ(image_.Pixel(20, 27), ui::clBlack);
  EXPECT_EQ(image_.Pixel(1, 1), ui::clRed);
  EXPECT_EQ(image_.Pixel(40, 8), ui::clRed);
  EXPECT_EQ(image_.Pixel(10, 12), face);  // no foot part
  EXPECT_EQ(image_.Pixel(10, 21), face);  // no turbo
  EXPECT_EQ(image_.Pixel(1, 28), ui::clYellow);
  EXPECT_EQ(image_.Pixel(40, 35), ui::clYellow);
}

// A rental's arm is ignored, and without a chip even the frame is left out. With a chip only the
// bottom box appears, between the lines on rows 27 and 36.
TEST_F(PartsIconTest, RentedRobotShowsOnlyItsAiChip) {
  TGareg_Rec r{};
  r.Rented = 1;
  r.Arm = 1;
  DrawRobotPartsIcon(r, image_, source_);
  const ui::TColor face = ui::ResolveColor(ui::clBtnFace);
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 42; ++x) ASSERT_EQ(image_.Pixel(x, y), face) << x << "," << y;
  r.AiChip = 1;
  DrawRobotPartsIcon(r, image_, source_);
  EXPECT_EQ(image_.Pixel(1, 1), face);
  EXPECT_EQ(image_.Pixel(0, 27), ui::clBlack);
  EXPECT_EQ(image_.Pixel(41, 36), ui::clBlack);
  EXPECT_EQ(image_.Pixel(0, 26), face);
  EXPECT_EQ(image_.Pixel(5, 30), ui::clYellow);
}

}  // namespace
