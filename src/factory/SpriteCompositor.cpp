/*
 * Draws robot pictures into the shared list and looks after the colours they are drawn in. The
 * public compose methods all go through ComposeRobot, which picks the recipe entries and the
 * target index, and then ComposePicture, which builds one picture and its mask. AddNewRobot joins
 * the two halves: it settles the colour first, then composes the picture from it and names the
 * robot. Colour choice looks only at the records or list it is given and draws nothing, so after a
 * recolouring the caller still has to redraw the picture.
 */
#include "factory/SpriteCompositor.h"

#include <cstring>

#include "core/GameState.h"
#include "factory/Roster.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"

TGareg_Rb* gareg_rb = nullptr;

namespace {

// The first mode appends all frames of a kind; the other two handle just the standing picture,
// either appended or drawn over an existing index.
enum Mode { kAllFrames = 0, kAppendStanding = 1, kReplaceStanding = 2 };

// Stands in for a list index; real ones start at 0, so -1 cannot be mistaken for one.
constexpr int kAppend = -1;

}  // namespace

TGareg_Rb::TGareg_Rb(const TSpriteRecipe (&recipes)[3], ui::ImageList& pictureList, ui::ImageList& partsList,
                     const ui::Bitmap& maskImage)
    : partsList_(&partsList), pictureList_(&pictureList), maskImage_(&maskImage) {
  std::memcpy(recipes_, recipes, sizeof recipes_);
}

// The order of drawing matters. The fill needs the base tile's outline to stop it, and it spreads
// only over white, starting at (16, 16). The overlay and the frame tile come after it so that they
// neither block the fill nor get coloured by it.
void TGareg_Rb::ComposePicture(int tile, const TSpriteEntry& e, int colour, bool overlay, int replace) {
  ui::Bitmap work(kSpriteSize, kSpriteSize);  // new pictures are white
  ui::Canvas& c = work.Canvas();
  partsList_->Draw(c, e.DX, e.DY, e.BaseTile);
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(RobotColours[colour]);
  c.FloodFill(16, 16, ui::clWhite, ui::FillStyle::Surface);
  if (overlay) partsList_->Draw(c, e.DX, e.DY, e.OverlayTile);
  partsList_->Draw(c, 0, 0, tile);

  // Nine tiles a row count the mask cells, although the sheet has eight columns: a cell beyond
  // the sheet reads as white, all transparent, rather than as whatever lies past the sheet.
  ui::Bitmap mask(kSpriteSize, kSpriteSize);
  // Tile 10 takes the cell at (32, 32). Tile 8 would start at x 256, past the edge of a sheet 256
  // pixels wide, so its mask stays white.
  const int left = (tile % kMaskRowStride) * kSpriteSize;
  const int top = (tile / kMaskRowStride) * kSpriteSize;
  const bool inSheet = left + kSpriteSize <= maskImage_->Width() && top + kSpriteSize <= maskImage_->Height();
  if (inSheet)
    for (int y = 0; y < kSpriteSize; ++y)
      for (int x = 0; x < kSpriteSize; ++x) mask.SetPixel(x, y, maskImage_->Pixel(left + x, top + y));

  if (replace == kAppend)
    pictureList_->Add(work, &mask);
  else
    pictureList_->Replace(replace, work, &mask);
}

int TGareg_Rb::ComposeRobot(int kind, int colour, int index, int mode, bool overlay) {
  const TSpriteRecipe& r = recipes_[kind];
  if (mode == kAllFrames) {
    for (int i = 0; i < kSpriteEntries; ++i) {
      const TSpriteEntry& e = r.Entries[i];
      if (e.FrameCount == 0) continue;
      // Noted before the entry's frames are appended, so it is the index the first of them will
      // get. With 12 pictures in the list and entries of 4, 0 and 2 frames, the first starts at 12
      // and the third at 16, and 17 is returned. An unused entry keeps its earlier value.
      firstFrame_[i] = static_cast<std::int16_t>(pictureList_->Count());
      for (int j = 0; j < e.FrameCount; ++j) ComposePicture(e.FirstTile + j, e, colour, overlay, kAppend);
    }
  } else {
    // The remainder keeps the index within the recipe's entries.
    const TSpriteEntry& e = r.Entries[r.DefaultEntry % kSpriteEntries];
    ComposePicture(e.FirstTile, e, colour, mode == kAppendStanding && overlay,
                   mode == kAppendStanding ? kAppend : index);
  }
  // The index of the picture just added in the appending modes. After a replacement it is simply
  // the list's last index, which RecomposeSprite ignores.
  return pictureList_->Count() - 1;
}

// The index is returned as a byte, so it is exact only while the list holds at most 256 pictures.
std::uint8_t TGareg_Rb::ComposeSprite(int kind, int colour, bool overlay) {
  return static_cast<std::uint8_t>(ComposeRobot(kind, colour, 0, kAppendStanding, overlay));
}

std::uint8_t TGareg_Rb::ComposeSpriteAt(int kind, int colour, bool overlay) {
  return static_cast<std::uint8_t>(ComposeRobot(kind, colour, 0, kAllFrames, overlay));
}

void TGareg_Rb::RecomposeSprite(int kind, int colour, int index) {
  ComposeRobot(kind, colour, index, kReplaceStanding, false);
}

// The values are shared by all kinds: composing another kind with ComposeSpriteAt overwrites them,
// so read them before that.
std::uint8_t TGareg_Rb::FirstFrameOf(int entry) const { return static_cast<std::uint8_t>(firstFrame_[entry]); }

std::uint8_t TGareg_Rb::TotalRobots() const {
  int n = 0;
  for (int k = 0; k < kRobotKinds; ++k) n += CountRobotsOfKind(k);
  return static_cast<std::uint8_t>(n);
}

// Counts robots in the garage whether or not they are in use, unlike the counters of CountRobots.
std::uint8_t TGareg_Rb::CountRobotsOfKind(int kind) const {
  return static_cast<std::uint8_t>(GameState.OwnedRobots[kind] + GameState.RentedRobots[kind]);
}

// For a new robot the slot argument is ignored and the last own slot is used, so OwnedRobots must
// already include it. If own robots wear 0 and 1 and the one with 0 is recoloured, 1 is taken and
// 2 is chosen. Rented robots are not compared.
std::uint8_t TGareg_Rb::PickColour(int kind, bool newRobot, int slot) {
  const int count = GameState.OwnedRobots[kind];
  if (newRobot) slot = count;
  TGareg_Rec& record = GameState.Robots[kind][slot];
  int c = record.Colour;
  if (!newRobot) c = (c + 1) % kRobotColourCount;
  auto taken = [&](int colour) {
    for (int s = 1; s <= count; ++s)
      if (s != slot && GameState.Robots[kind][s].Colour == colour) return true;
    return false;
  };
  // At most five own robots of a kind: a free colour is always found.
  while (taken(c)) c = (c + 1) % kRobotColourCount;
  record.Colour = static_cast<std::uint8_t>(c);
  return record.Colour;
}

void TGareg_Rb::NextFreeColour(TGareg_Rec& record, const std::uint8_t* colours, int count) {
  auto listed = [&](int colour) {
    for (int i = 0; i < count; ++i)
      if (colours[i] == colour) return true;
    return false;
  };
  // The colour moves at least one step, even with an empty list. From colour 3 with 4 and 5 listed
  // the result is 6; from 10 the search goes on at 0.
  const int first = (record.Colour + 1) % kRobotColourCount;
  int c = first;
  for (int tries = 0; listed(c); ++tries) {
    // A list that holds every colour leaves the colour one step on instead of searching forever.
    if (tries == kRobotColourCount) {
      c = first;
      break;
    }
    c = (c + 1) % kRobotColourCount;
  }
  record.Colour = static_cast<std::uint8_t>(c);
}

void TGareg_Rb::AddNewRobot(int kind, int colour) {
  const int slot = GameState.OwnedRobots[kind];
  TGareg_Rec& record = GameState.Robots[kind][slot];
  if (colour == kAutoColour)
    PickColour(kind, true, slot);
  else
    record.Colour = static_cast<std::uint8_t>(colour);
  record.Sprite = ComposeSprite(kind, record.Colour, false);
  // Raised before the name is built, so a counter at 0 names the first robot with 1.
  ++GameState.RobotSerial[kind];
  SetRobotName(record, DefaultRobotName(kind, GameState.RobotSerial[kind]));
}

void CutPartsSheet(const ui::Bitmap& sheet, ui::ImageList& parts) {
  // Whole cells only: pixels left over at the right or bottom edge of the sheet are dropped.
  const int columns = sheet.Width() / kSpriteSize;
  const int rows = sheet.Height() / kSpriteSize;
  ui::Bitmap row(columns * kSpriteSize, kSpriteSize);
  for (int r = 0; r < rows; ++r) {
    for (int y = 0; y < kSpriteSize; ++y)
      for (int x = 0; x < columns * kSpriteSize; ++x) row.SetPixel(x, y, sheet.Pixel(x, r * kSpriteSize + y));
    // With an empty list and a sheet of eight columns, the cell in row 1, column 2 becomes tile
    // 10. Recipes refer to tiles by these numbers, so the order of the rows must be kept.
    parts.AddMasked(row, ui::clWhite);
  }
}
