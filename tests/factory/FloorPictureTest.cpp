// The floor's pictures with the sample art: where the line's pictures go, what the pallets
// show, the marks, and a rendered floor of a sample order in several states, written to
// /tmp/korvat-floor.png to look at.
#include "factory/FloorPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/CoreTest.h"
#include "core/Random.h"
#include "factory/FloorLineView.h"
#include "factory/FloorRobot.h"
#include "factory/Line.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Canvas.h"
#include "support/ManualTicks.h"

namespace {

namespace fs = std::filesystem;
using order_test::Sig;

// Fixture for the floor pictures. The constructor loads the art, then builds the draw lists, the
// painter and the line's view on top of it. OpenDay adds the parts that depend on an order: the
// scene, the painted floor and a running line. A test that compares floor pixels or moves the line
// calls OpenDay first; one that only reads the art can do without it.
class FloorPictureTest : public core_test::CoreTest {
 protected:
  FloorPictureTest() {
    // The copy must come before the loaders below. The overwrite option matters because fs::copy
    // reports an error for a file that already exists at the target.
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // This loader is expected to return false on success, the reverse of the two checked after it.
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    EXPECT_TRUE(LoadFloorArt(art_, DataError));
    EXPECT_TRUE(mask_.LoadFromResource("pictures/robomask.bmp"));
    // These objects are made in the body and not in an initialiser list because they read
    // art_.layout, which LoadFloorArt has only just filled.
    lists_ = std::make_unique<TDrawLists>(art_.layout.Templates);
    painter_ = std::make_unique<TFloorPainter>(art_, tags_, *lists_);
    view_ = std::make_unique<TFloorLineView>(*painter_, tags_);
    rb_ = std::make_unique<TGareg_Rb>(art_.layout.Recipes, art_.robots, art_.parts, mask_);
  }

  // A 糸綴 order of three folds on machines 2, 1 and 4 of five, with 1, 0, 2, 1 and 0 holders.
  void OpenDay(std::initializer_list<Sig> sigs = {Sig{3, 1, 0, 24}, Sig{2, 2, 0, 13}, Sig{5, 1, 0, 6}},
               std::array<std::uint8_t, 8> columns = {2, 1, 4}) {
    base_ = std::make_unique<Tjb_chu>(order_test::Hon(1, 2, sigs, 10, 3));
    order_ = std::make_unique<Tsg_chu>(*base_, 0, 17);
    scene_.bindingKind = 3;
    scene_.folds = order_->Folds;
    scene_.foldColumns = columns;
    scene_.gatherers = 5;
    scene_.holders = {1, 0, 2, 1, 0};
    scene_.MarkFoldMachinesPresent();
    tags_.BindPlaceTags(scene_.folds, columns);
    painter_->PaintFloor(false, scene_);
    painter_->BuildPalletImages(order_->Folds, order_->BundlesOnHand);
    painter_->PaintFloor(true, scene_);
    // The scene's arrays count from 0 and the line's column tables from 1, so the values shift by
    // one. With the default columns, cols[1] is 2, cols[2] is 1 and cols[3] is 4, and holders[3]
    // takes scene_.holders[2], which is 2.
    ColumnTable holders{}, wear{}, cols{};
    for (int e = 1; e <= 8; ++e) holders[e] = scene_.holders[static_cast<std::size_t>(e - 1)];
    wear[4] = 9;
    for (int k = 1; k <= scene_.folds; ++k) cols[k] = columns[static_cast<std::size_t>(k - 1)];
    line_ = std::make_unique<Tal_sg>(*order_, *view_, holders, wear, cols);
    line_->SetSpeed(true, 1);
  }

  // Composes the sprite for this kind and colour, then collects the first frame of each pose into
  // the table the robot keeps. Pose works from that table. The robots made here all get floor
  // index 0.
  std::unique_ptr<TPatDt> Robot(int kind, int colour, bool rented, std::int32_t x, std::int32_t y) {
    TGareg_Rec rec{};
    rec.Colour = static_cast<std::uint8_t>(colour);
    rec.Rented = rented;
    rb_->ComposeSpriteAt(kind, colour, rented);
    std::array<std::int16_t, floor_rules::kPoses> first{};
    for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = rb_->FirstFrameOf(e);
    auto r = std::make_unique<TPatDt>(rec, 0, 1, static_cast<std::uint8_t>(kind), first);
    r->X = x;
    r->Y = y;
    return r;
  }
  // The frame number counts from the start of the pose, so Pose(r, 10, 1) shows the second frame
  // of pose 10.
  void Pose(TPatDt& r, int pose, int frame = 0) {
    r.Frame = static_cast<std::int16_t>(r.Frames[static_cast<std::size_t>(pose)] + frame);
  }
  // Adds the robot to the lists at its present position and frame. It appears in art_.frame once
  // DrawLists runs, so position and pose have to be set before this call.
  void Queue(const TPatDt& r) { lists_->AddSortedObject(r.X, r.Y, r.Frame); }

  // Collects the second marks of the pallet places, where fold k has place 20 + k. The result is
  // indexed by fold, so entry 0 stays false. A mark set on place 22 comes out as w[2].
  std::array<bool, 9> Waiting() {
    std::array<bool, 9> w{};
    for (int k = 1; k <= scene_.folds; ++k) w[static_cast<std::size_t>(k)] = line_->GetSecondMark(20 + k) != 0;
    return w;
  }

  // Expected colours are read from the object sheet itself, so the tests compare where a picture
  // lands and do not fix its colours.
  ui::TColor Object(int x, int y) const { return art_.object.Pixel(x, y); }

  support::ManualTicks ticks_{1000};
  // The order of the members follows what is built from what: the painter from the art, tags and
  // lists, the view from the painter, the line from the order and the view. C++ destroys members
  // in reverse, so a user goes before the things it was built from. Keep this order when adding a
  // member.
  TFloorArt art_;
  ui::Bitmap mask_;
  TPlaceTags tags_;
  std::unique_ptr<TDrawLists> lists_;
  std::unique_ptr<TFloorPainter> painter_;
  std::unique_ptr<TFloorLineView> view_;
  std::unique_ptr<TGareg_Rb> rb_;
  FloorScene scene_;
  std::unique_ptr<Tjb_chu> base_;
  std::unique_ptr<Tsg_chu> order_;
  std::unique_ptr<Tal_sg> line_;
};

TEST_F(FloorPictureTest, TheBackgroundHasItsFloorWallAndProbedColours) {
  OpenDay();
  const ui::Bitmap& bg = art_.background;
  // This spot is a sample of open floor. The lamp test reads it again to notice a fill that has
  // spread.
  EXPECT_EQ(bg.Pixel(10, 150), ui::clLime);
  EXPECT_EQ(bg.Pixel(16, 18), ui::clSilver) << "the side wall";
  EXPECT_EQ(bg.Pixel(120, 10), ui::clSilver) << "the back wall, joined to the side wall above the corner line";
  EXPECT_EQ(bg.Pixel(50, 40), ui::clBlack);
  EXPECT_EQ(bg.Pixel(300, 72), ui::clBlack);
  EXPECT_EQ(bg.Pixel(300, 200), Object(25, 30)) << "the lower aisle's band";
  EXPECT_EQ(bg.Pixel(300, 190), ui::clWhite);
  EXPECT_EQ(bg.Pixel(300, 209), ui::clWhite);
  EXPECT_EQ(bg.Pixel(180, 20), Object(16, 30)) << "a frame on the back wall";
  EXPECT_EQ(bg.Pixel(161, 20), ui::clBlack);
  EXPECT_EQ(bg.Pixel(210, 20), ui::clBlack) << "its divider";
  // Machines 3 and 5 work no fold: their lamps are grey; machine 2 works fold 1: unlit.
  EXPECT_EQ(bg.Pixel(48 * 3 + 154, 70), ui::clGray);
  EXPECT_EQ(bg.Pixel(48 * 5 + 178, 70), ui::clGray);
  // Machine m has its lamps at x 48 * m + 154 and 48 * m + 178. For machine 2 the first is at 250.
  EXPECT_EQ(bg.Pixel(48 * 2 + 154, 70), Object(10, 86));
  EXPECT_EQ(painter_->UnlitLampColour(), Object(10, 86));
  // Station bases under the folds' columns only.
  EXPECT_EQ(bg.Pixel(48 * 3 + 144 + 20, 150), ui::clLime);
  // A station base starts at x 48 * m + 144, so this looks 20 pixels into the base of machine 2,
  // at x 260. Machine 3 has no fold, and the same offset there still shows the floor.
  EXPECT_EQ(bg.Pixel(48 * 2 + 144 + 20, 150), Object(96 + 20, 6));
}

TEST_F(FloorPictureTest, PaletteColoursAreTheSheetsWallpaperPixels) {
  // Wallpaper w is sampled at x 191 + 2 * w, from 193 for the first to 203 for the sixth.
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(painter_->PaletteColor(w), Object(191 + 2 * w, 143)) << w;
  // The loop would also pass if both sides read blank white, so one colour is checked to be
  // something else.
  EXPECT_NE(painter_->PaletteColor(1), ui::clWhite);
}

TEST_F(FloorPictureTest, TheOutputStackAndTheStackUpPalletFillTheirSpots) {
  OpenDay();
  for (int k = 1; k <= 8; ++k) painter_->AddOutputBundle(k);
  ui::Bitmap tile;
  art_.tiles.GetBitmap(2, tile);
  // Bundle k lies at x 138 - 10 * k, so the stack grows to the left, from 128 for the first to 58
  // for the eighth. The two ends are sampled, in both bitmaps.
  for (int k : {1, 8})
    for (const ui::Bitmap* b : {&art_.background, &art_.frame})
      EXPECT_EQ(b->Pixel(138 - 10 * k + 10, 77 + 8), tile.Pixel(10, 8)) << k;
  // Taking the eighth bundle away puts tile 1 where tile 2 was, at x 58.
  painter_->RemoveOutputBundle(8);
  art_.tiles.GetBitmap(1, tile);
  EXPECT_EQ(art_.frame.Pixel(58 + 10, 85), tile.Pixel(10, 8));
  // The stack-up pallet: a bundle from (144, 2) for an even count, the second from (192, 128).
  struct Case {
    // The count is the number of bundles already there, x and y are the corner of the new one on
    // the floor, and sx and sy its corner on the object sheet.
    int count, x, y, sx, sy;
  };
  // The table follows one pattern: pairs step 11 pixels to the right, four pairs make a layer, a
  // layer is 13 higher, and the odd bundle of a pair sits 2 higher. For count 23 the pair is 11,
  // the fourth in its layer, so x is 66 + 33 = 99, and two full layers lie below, so y is 140 - 26
  // - 2 = 112.
  for (const Case& c : {Case{0, 66, 140, 144, 2}, Case{1, 66, 138, 192, 128}, Case{2, 77, 140, 144, 2},
                        Case{7, 99, 138, 192, 128}, Case{8, 66, 127, 144, 2}, Case{22, 99, 114, 144, 2},
                        Case{23, 99, 112, 192, 128}}) {
    painter_->AddStackBundle(c.count);
    for (const ui::Bitmap* b : {&art_.background, &art_.frame}) {
      EXPECT_EQ(b->Pixel(c.x, c.y), Object(c.sx, c.sy)) << c.count;
      EXPECT_EQ(b->Pixel(c.x + 10, c.y + 3), Object(c.sx + 10, c.sy + 3)) << c.count;
    }
  }
}

TEST_F(FloorPictureTest, GaugesAndLampsOfAStationColumn) {
  OpenDay();
  // The top of a gauge is at 85 minus its level. Level 21 on machine 4 puts it at x 352, y 64.
  painter_->RaiseGauge(4, 21);
  for (const ui::Bitmap* b : {&art_.background, &art_.frame}) {
    EXPECT_EQ(b->Pixel(48 * 4 + 160 + 3, 85 - 21), Object(144 + 3, 113));
    EXPECT_EQ(b->Pixel(48 * 4 + 160 + 3, 85 - 21 + 15), Object(144 + 3, 113 + 15));
  }
  // Going from 21 to 18 uncovers rows 64 to 66 with the sheet's background strip. The gauge
  // picture itself does not move: row 67 still shows its row 3, as the last check expects, and not
  // its top row again.
  painter_->LowerGauge(4, 21, 18);
  for (int y = 85 - 21; y < 85 - 18; ++y)
    EXPECT_EQ(art_.frame.Pixel(48 * 4 + 160 + 5, y), Object(205, 86 + y - (85 - 21))) << y;
  EXPECT_EQ(art_.frame.Pixel(48 * 4 + 160 + 5, 85 - 18), Object(144 + 5, 113 + 3));
  // Lamps are filled on each machine that has a fold, and the open floor is looked at after each
  // one, so the message names the lamp whose fill got out.
  for (int c : {1, 2, 4}) {
    painter_->PaintStockLamp(c, ui::clBlue);
    EXPECT_EQ(art_.background.Pixel(10, 150), ui::clLime) << "stock " << c;
    painter_->PaintJamLamp(c, ui::clBlue);
    EXPECT_EQ(art_.background.Pixel(10, 150), ui::clLime) << "jam " << c;
  }
  EXPECT_EQ(art_.background.Pixel(10, 150), ui::clLime) << "a lamp's fill stays inside its ring";
  EXPECT_EQ(art_.frame.Pixel(420, 20), Object(16, 30));
  painter_->PaintStockLamp(2, ui::clRed);
  painter_->PaintJamLamp(2, ui::clYellow);
  painter_->PaintStatusLamp(ui::clFuchsia);
  // A lamp has to be in both bitmaps. Erasing brings the frame back to the background, so a colour
  // painted only into the frame would be lost after the next erase.
  for (const ui::Bitmap* b : {&art_.background, &art_.frame}) {
    EXPECT_EQ(b->Pixel(48 * 2 + 154, 70), ui::clRed);
    EXPECT_EQ(b->Pixel(48 * 2 + 154 + 1, 70 + 1), ui::clRed) << "the whole lamp, up to its black ring";
    EXPECT_EQ(b->Pixel(48 * 2 + 178, 70), ui::clYellow);
    EXPECT_EQ(b->Pixel(154, 52), ui::clFuchsia);
    EXPECT_EQ(b->Pixel(157, 58), ui::clFuchsia);
    EXPECT_NE(b->Pixel(158, 58), ui::clFuchsia);
  }
}

TEST_F(FloorPictureTest, SignaturePalletsShowLayersOfEight) {
  OpenDay();
  // Fold 1 has 24 bundles (the full pallet), fold 2 13, fold 3 6.
  auto entry = [&](int k) {
    // Entry 0 is the full pallet and entry k the pallet of fold k.
    auto b = std::make_unique<ui::Bitmap>(44, 24);  // white: what a transparent pixel shows
    art_.pallets.GetBitmap(k, *b);
    return b;
  };
  // The full pallet is the yardstick for the rest. It has three layers of eight, and each missing
  // layer lowers the drawing by 7 pixels. Thirteen bundles need two layers, so 7 lower with 3
  // taken from the top one; six need one layer, so 14 lower with 2 taken away.
  const auto full = entry(0);
  auto same = [&](const ui::Bitmap& pic) {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 44; ++x)
        if (pic.Pixel(x, y) != full->Pixel(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(same(*entry(1)));
  // Fold 2: 13 on hand: drawn 7 lower, bundles 14..16 taken away.
  auto pic = entry(2);
  EXPECT_EQ(pic->Pixel(5, 0), ui::clWhite) << "nothing above the lowered pallet";
  EXPECT_EQ(pic->Pixel(5, 6), ui::clWhite);
  EXPECT_EQ(pic->Pixel(38, 9), full->Pixel(38, 2)) << "bundle 9 is still there";
  EXPECT_EQ(pic->Pixel(5, 8), ui::clWhite) << "bundle 15's spot";
  // Because of the shift by 7, row 15 here corresponds to row 8 of the full picture.
  EXPECT_EQ(pic->Pixel(5, 15), full->Pixel(5, 8)) << "shows the layer below";
  EXPECT_EQ(pic->Pixel(16, 8), ui::clWhite) << "bundle 13's spot";
  // Fold 3: 6 on hand: drawn 14 lower, bundles 7 and 8 (the left stack) taken away.
  pic = entry(3);
  EXPECT_EQ(pic->Pixel(5, 13), ui::clWhite);
  EXPECT_EQ(pic->Pixel(5, 20), ui::clWhite) << "the base shows where the bottom layer's bundle was";
  EXPECT_EQ(pic->Pixel(16, 16), full->Pixel(16, 2)) << "bundle 5";
  // Taking bundle 13 of fold 2 away: its spot shows the layer below.
  line_->TakeFromPallet(4);
  // Place 4 is the station of fold 2, as stations count from 3 up. The line is told to take the
  // bundle, and the change reaches the picture through view_ and the painter.
  EXPECT_EQ(line_->GetPalletCount(4), 12);
  pic = entry(2);
  EXPECT_EQ(pic->Pixel(16, 8), ui::clWhite);
  EXPECT_EQ(pic->Pixel(27, 8), full->Pixel(27, 1)) << "bundle 11 is still there";
  // A new pallet pushed up makes the picture full again.
  line_->ResetPlace(22);
  // ResetPlace took the pallet place, 22, where TakeFromPallet took the station place, 4. Both
  // belong to fold 2.
  EXPECT_TRUE(same(*entry(2)));
}

TEST_F(FloorPictureTest, ErasingAFrameRestoresEveryDrawnRectangle) {
  OpenDay();
  auto r = Robot(0, 1, false, 300, 92);
  Pose(*r, 0);
  Queue(*r);
  lists_->AddTileObject(64, 112, 0);
  painter_->MarkPlace(1);
  painter_->DrawLists(Waiting());
  // Without this check the comparison below would also pass if nothing had been drawn at all.
  EXPECT_NE(art_.frame.Pixel(316, 110), art_.background.Pixel(316, 110)) << "the robot was drawn";
  painter_->EraseLists();
  for (int y = 0; y < 248; ++y)
    for (int x = 0; x < 640; ++x) {
      if (x >= 146 && y >= 128 && y < 152) continue;  // the signature pallets are drawn each frame
      // ASSERT stops at the first differing pixel; EXPECT could report up to 158720 of them.
      ASSERT_EQ(art_.frame.Pixel(x, y), art_.background.Pixel(x, y)) << x << "," << y;
    }
  // EraseLists also empties the lists, so the next picture starts without leftovers.
  EXPECT_TRUE(lists_->Empty());
}

TEST_F(FloorPictureTest, MarksGoToTheCornersOfPlacesAndRobots) {
  OpenDay();
  painter_->MarkPlace(3);
  const PlaceRect m = tags_.Tag(3).MarkRect;
  // One mark is four corner overlays with consecutive ids. Entry 0 is at the left and top, entry 3
  // at the right and bottom. Here the ids run from 7 to 10.
  ASSERT_EQ(lists_->Overlays().size(), 4u);
  EXPECT_EQ(lists_->Overlays()[0].x, m.left);
  EXPECT_EQ(lists_->Overlays()[1].x, m.right);
  EXPECT_EQ(lists_->Overlays()[2].y, m.bottom);
  EXPECT_EQ(lists_->Overlays()[3].id, 10);
  lists_->Clear();
  auto r = Robot(1, 0, false, 100, 172);
  painter_->MarkRobot(*r, 0, 0);
  // The corners follow the robot's body box, which for a carrier reaches from -7 to 23 across and
  // from -2 to 20 down. With a second argument of 0 they stand 2 pixels further out, so the left
  // one is at 91 and the right one at 125.
  EXPECT_EQ(lists_->Overlays()[0].x, 100 - 7 - 2);
  EXPECT_EQ(lists_->Overlays()[3].x, 100 + 23 + 2);
  EXPECT_EQ(lists_->Overlays()[3].y, 172 + 20 + 2);
  EXPECT_EQ(lists_->Overlays()[0].id, 7);
  lists_->Clear();
  // A second argument of 1 drops the extra 2 pixels. The third is the first overlay id, so entry 2
  // has 27 + 2 = 29, while the 0 used above gave ids from 7.
  painter_->MarkRobot(*r, 1, 27);
  EXPECT_EQ(lists_->Overlays()[0].x, 100 - 7);
  EXPECT_EQ(lists_->Overlays()[0].y, 172 - 2);
  EXPECT_EQ(lists_->Overlays()[2].id, 29);
  lists_->Clear();
  // Two places give eight overlays: first the target, place 3, with ids from 11, then the place
  // being worked, 21, with ids from 19.
  painter_->MarkRobotPlaces({true, 21, 3, 11, 23});
  ASSERT_EQ(lists_->Overlays().size(), 8u);
  EXPECT_EQ(lists_->Overlays()[0].id, 11);
  EXPECT_EQ(lists_->Overlays()[0].x, tags_.Tag(3).MarkRect.left);
  EXPECT_EQ(lists_->Overlays()[4].id, 19);
  EXPECT_EQ(lists_->Overlays()[4].y, tags_.Tag(21).MarkRect.top);
}

TEST_F(FloorPictureTest, ARobotIsQueuedWithWhatItCarriesAndMarkedUnlessItChoosesAgain) {
  OpenDay();
  auto r = Robot(1, 2, false, 120, 172);
  Pose(*r, 6);
  TSpriteRec pallet{};
  pallet.Frames[0] = 4;
  pallet.Frames[1] = 3;
  // The last argument picks the entry of Frames to show, here Frames[1], so the pallet is expected
  // with id 3.
  SpriteInit(pallet, r->X + 24, 156, draw_rules::kDepthList, 1);
  r->InsertDrawOrder(*lists_, &pallet);
  EXPECT_EQ(lists_->Depth().size(), 1u) << "it carries nothing yet";
  r->CarriedPlace = 23;
  // The lists are not cleared between the two calls, so the three entries are the robot from the
  // first call, and the robot and its pallet from the second.
  r->InsertDrawOrder(*lists_, &pallet);
  ASSERT_EQ(lists_->Depth().size(), 3u);
  // The pallet held up before the carrier (its foot at 156 + 32) is drawn behind it (172 + 32).
  EXPECT_EQ(lists_->Depth()[0].id, 3);
  EXPECT_EQ(lists_->Depth()[1].id, r->Frame);
  EXPECT_EQ(lists_->Depth()[2].id, r->Frame);
  lists_->Clear();
  // The second argument says that the robot is choosing again, and then no place is marked.
  painter_->MarkRobotPlaces({true, 3, 21, 11, 23}, true);
  EXPECT_TRUE(lists_->Overlays().empty());
}

TEST_F(FloorPictureTest, TheStepIconShowsTheFittedItems) {
  ui::Bitmap icon;
  // The two zeros stand for a robot that is not rented and has no arm. The item pictures lie 8
  // rows apart on the sheet, from 129 for the arm to 153 for the AI chip, and each has its own
  // cell in the icon.
  painter_->DrawStepIcon({0, 0, 1, 1}, 1, icon);
  EXPECT_EQ(icon.Width(), 42);
  EXPECT_EQ(icon.Height(), 19);
  EXPECT_EQ(icon.Pixel(0, 0), ui::clBlack);
  EXPECT_EQ(icon.Pixel(41, 18), ui::clBlack);
  EXPECT_EQ(icon.Pixel(30, 9), ui::clBlack);
  EXPECT_EQ(icon.Pixel(20, 4), ui::clBlack);
  EXPECT_NE(icon.Pixel(2, 2), Object(225, 129)) << "no arm";
  EXPECT_EQ(icon.Pixel(22, 2), Object(225, 137)) << "foot";
  EXPECT_EQ(icon.Pixel(2, 11), Object(225, 145)) << "turbo";
  EXPECT_EQ(icon.Pixel(22, 11), Object(225, 153)) << "AI chip";
  // The same bitmap is used again on purpose: a corner that is no longer black shows that the old
  // icon was cleared. The chip now takes the lower left cell, where the turbo was.
  painter_->DrawStepIcon({1, 1, 1, 1}, 1, icon);
  EXPECT_NE(icon.Pixel(0, 0), ui::clBlack) << "a rented robot shows only its AI chip";
  EXPECT_EQ(icon.Pixel(0, 9), ui::clBlack);
  EXPECT_EQ(icon.Pixel(2, 11), Object(225, 153));
}

// The floor of a sample order three times: the morning, work in full swing, and trouble.
TEST_F(FloorPictureTest, FloorOfASampleOrderInSeveralStates) {
  // A fixed seed makes the random choices, and with them the pictures, the same on every run.
  SeedRandom(7);
  OpenDay();
  auto work = Robot(0, 0, false, 200, 92);
  auto carrier = Robot(1, 1, false, 72, 172);
  auto universal = Robot(2, 3, true, 112, 92);
  // Three floors of 248 rows with two black gaps of 4 rows give 752 rows. The floors start at rows
  // 0, 252 and 504.
  ui::Bitmap shot(640, 3 * 248 + 8);
  shot.Canvas().Brush().SetColor(ui::clBlack);
  shot.Canvas().FillRect({0, 0, shot.Width(), shot.Height()});
  // Copies the finished frame into its row and erases afterwards. The other way round the robots
  // and marks would be gone from the copy. The erase also leaves the lists empty for the next
  // state.
  auto take = [&](int row) {
    shot.Canvas().CopyRect({0, row * 252, 640, row * 252 + 248}, art_.frame.Canvas(), {0, 0, 640, 248});
    painter_->EraseLists();
  };

  // Morning: the line runs, robots at their places, the work robot selected.
  Pose(*work, 1);
  Pose(*carrier, 3);
  Pose(*universal, 0);
  for (auto* r : {work.get(), carrier.get(), universal.get()}) Queue(*r);
  painter_->MarkRobot(*work, 1, 23);
  painter_->MarkRobotPlaces({false, 0, 3, 11, 23});
  painter_->DrawPress(3, 0);
  painter_->DrawLists(Waiting());
  take(0);

  // Work in full swing: the stations have used sheets, bundles are on the output stack and the
  // stack-up pallet, a robot loads fold 1, the carrier brings fold 3 a pallet.
  for (int i = 0; i < 400; ++i) line_->Step();
  while (line_->OutputLevel > 3) line_->TakeFromOutput(), line_->PutOnStackPallet();
  // These nine go onto the pallet without being taken from the output stack, just to fill the
  // picture.
  for (int i = 0; i < 9; ++i) line_->PutOnStackPallet();
  line_->TakeFromPallet(3);
  line_->TakeFromPallet(4);
  line_->LoadStation(4);
  // Machine 2, where fold 1 is worked, is centred at x 248. The robot's sprite is 32 wide, so it
  // starts 16 to the left, at 232.
  work->X = 200 + 48 - 16;
  work->Y = 84;
  Pose(*work, 10, 1);
  carrier->X = 200 + 48 * 3 - 24;
  carrier->Y = 172;
  Pose(*carrier, 7);
  universal->X = 112;
  universal->Y = 120;
  Pose(*universal, 11);
  TSpriteRec bundle{}, pallet{}, finished{};
  bundle.Frames[0] = bundle.Frames[1] = 5;
  SpriteInit(bundle, work->X + 9, work->Y - 2, draw_rules::kDepthList, 0);
  pallet.Frames[0] = 4;
  pallet.Frames[1] = 3;
  SpriteInit(pallet, carrier->X + 24, 156, draw_rules::kDepthList, 1);
  finished.Frames[0] = finished.Frames[1] = 6;
  SpriteInit(finished, universal->X - 2, 120, draw_rules::kDepthList, 0);
  for (auto* r : {work.get(), carrier.get(), universal.get()}) Queue(*r);
  for (const TSpriteRec* s : {&bundle, &pallet, &finished}) SpriteDraw(*s, *lists_);
  painter_->MarkRobot(*carrier, 0, 0);
  painter_->MarkRobot(*work, 1, 23);
  painter_->MarkRobotPlaces({true, 3, 4, 11, 23});
  painter_->DrawPress(3, 1);
  painter_->DrawLists(Waiting());
  take(1);

  // Trouble: fold 3's station has run empty and the line stopped; a jam on machine 4; a full
  // pallet waits below fold 2; the stack-up pallet is full and being carried out.
  for (int i = 0; i < 2000 && line_->LineState != line_rules::kStopped; ++i) line_->Step();
  // The lamp is painted directly and the line knows of no jam, so this does not change LineState.
  painter_->PaintJamLamp(4, ui::clYellow);
  // The mark on the line and the picture are set separately: Waiting reads the mark for DrawLists,
  // while DrawPalletState draws the pallet.
  line_->SetSecondMark(22, 1);
  painter_->DrawPalletState(22, true, 2, 1);
  for (int i = 0; i < 12; ++i) line_->PutOnStackPallet();
  painter_->DrawPalletState(20, true, 0, 0);
  TSpriteRec stack{};
  stack.Frames[0] = 0;
  stack.Frames[1] = 1;
  SpriteInit(stack, 64, 112, draw_rules::kDepthList, 0);
  SpriteMove(stack, draw_rules::kDown, 20);
  carrier->X = 72;
  carrier->Y = 160;
  Pose(*carrier, 5);
  work->X = 152;
  work->Y = 92;
  Pose(*work, 1, 2);
  universal->X = 390;
  universal->Y = 172;
  Pose(*universal, 2, 1);
  for (auto* r : {work.get(), carrier.get(), universal.get()}) Queue(*r);
  SpriteDraw(stack, *lists_);
  painter_->MarkPlace(2);
  painter_->MarkRobot(*work, 1, 27);
  painter_->MarkRobotPlaces({false, 0, 2, 15, 27});
  painter_->DrawPress(3, 0);
  painter_->DrawLists(Waiting());
  take(2);

  const auto path = fs::temp_directory_path() / "korvat-floor.png";
  std::string error;
  ASSERT_TRUE(shot.SaveToPng(path, &error)) << error;
  // The status lamp shows the line's state in the last picture.
  const ui::TColor lamps[] = {ui::clBlack, ui::clRed, ui::clFuchsia, ui::clBlue, ui::clYellow};
  // The point is (155, 55) of the third floor, inside the status lamp. The table is indexed by
  // LineState, so its order has to match the numbering of the states. The step loop above has a
  // limit, and this check holds whichever state the line ended in.
  EXPECT_EQ(shot.Pixel(155, 2 * 252 + 55), lamps[line_->LineState]);
}

}  // namespace
