/*
 * Loads the object sheet, the parts sheet and the floor layout, cuts them into image lists, and
 * paints the factory floor into two bitmaps of equal size. The background holds what stands still,
 * and the frame is a copy of it with the queued robots, templates and pallets drawn on top. In a
 * tick, EraseLists puts background pixels back over the rectangles last drawn and empties the
 * lists, new entries are queued, and DrawLists draws them. A change that has to last goes into
 * both bitmaps, because a later restore would wipe it from the frame alone. The art has to be
 * loaded before a painter draws from it, and PaintFloor with line set must run before the frame
 * shows the current background.
 */
#include "factory/FloorPicture.h"

#include <algorithm>

#include "base/FileStore.h"
#include "core/DataLayer.h"
#include "core/ProgramFolder.h"
#include "factory/FloorRobot.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Canvas.h"
#include "ui/platform/Dialogs.h"

namespace fp = floor_picture;

namespace {

constexpr int kFloorDataIndex = 1;

void ErrorBox(const std::string& text) { ui::MessageDlg(text, ui::MsgType::Error, ui::MsgButtons::Ok); }

// Reads data/<name> under its own name (nothing in data/ is ever renamed, so no crash can leave
// the game without its pictures).
bool LoadSheet(const char* name, ui::Bitmap& into) {
  const auto path = ProgramFolder().DataFile(name);
  if (!base::FileExists(path)) {
    ErrorBox(MsgFileNotFound(name));
    return false;
  }
  if (!into.LoadFromFile(path)) {
    ErrorBox(kMsgReadError);
    return false;
  }
  into.SetTransparent(true);
  into.SetTransparentColor(ui::clWhite);
  return true;
}

// Turns a corner and a size into the left, top, right, bottom order that Rect takes: R(64, 144,
// 48, 16) is {64, 144, 112, 160}.
ui::Rect R(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// An offset only: callers add the left edge of column 0 themselves, so column 1 starts at 144 + 48
// = 192.
int Column(int c) { return 48 * c; }

}  // namespace

TFloorArt::TFloorArt()
    : tiles(nullptr, kTileSize, kTileSize),
      parts(nullptr, kSpriteSize, kSpriteSize),
      robots(nullptr, kSpriteSize, kSpriteSize),
      pallets(nullptr, fp::kPalletWidth, fp::kPalletHeight),
      background(fp::kFloorWidth, fp::kFloorHeight),
      frame(fp::kFloorWidth, fp::kFloorHeight) {}

// The layout is checked against the object sheet first, and its recipes only if that passes. Whole
// sprite cells alone count as parts, since both divisions round down: with 32-pixel cells, a sheet
// 100 wide has 3 cells to a row.
std::string FloorArtFault(const TFloorLayout& layout, int objectWidth, int objectHeight, int partsWidth,
                          int partsHeight) {
  if (auto f = FloorLayoutFault(layout, objectWidth, objectHeight); !f.empty()) return f;
  return SpriteRecipesFault(layout.Recipes, (partsWidth / kSpriteSize) * (partsHeight / kSpriteSize));
}

// Cuts in layout order, so a tile's index in the list is its index in layout.Tiles; templates and
// the fixed tile numbers below depend on that. The list is emptied first so that a second load
// does not append behind the old tiles.
void CutFloorTiles(TFloorArt& art) {
  art.tiles.Clear();
  ui::Bitmap tile(kTileSize, kTileSize);
  for (const TTileOrigin& o : art.layout.Tiles) {
    tile.Canvas().CopyRect(R(0, 0, kTileSize, kTileSize), art.object.Canvas(), R(o.X, o.Y, kTileSize, kTileSize));
    art.tiles.AddMasked(tile, ui::clWhite);
  }
}

// Everything is read into locals and moved into art only after all checks pass, so a failed load
// never mixes a new sheet with an old layout. A flag already set on entry returns before
// art.loaded is touched.
bool LoadFloorArt(TFloorArt& art, std::uint8_t& flag) {
  if (flag) return false;
  art.loaded = false;
  ui::Bitmap object, parts;
  TFloorLayout layout{};
  if (!LoadSheet(fp::kObjectSheet, object)) {
    flag = 1;
    return false;
  }
  LoadDataFile(DataCatalogue, layout, flag, kFloorDataIndex);
  // LoadDataFile reports through flag, so it has to be tested before the layout is used.
  if (flag) return false;
  if (!LoadSheet(fp::kPartsSheet, parts)) {
    flag = 1;
    return false;
  }
  // This has to come before the cutting, which copies from whatever origins the layout names.
  if (!FloorArtFault(layout, object.Width(), object.Height(), parts.Width(), parts.Height()).empty()) {
    ErrorBox(kMsgReadError);
    flag = 1;
    return false;
  }
  art.object.Assign(object);
  art.partsSheet.Assign(parts);
  art.layout = layout;
  // Reads art.object and art.layout, so both must be assigned by now.
  CutFloorTiles(art);
  art.parts.Clear();
  CutPartsSheet(art.partsSheet, art.parts);
  art.loaded = true;
  return true;
}

// Turns fold columns, counted from 1, into flags counted from 0: two folds at columns 3 and 5 set
// entries 2 and 4. A column outside 1..8 marks nothing, and two folds on one column set the same
// flag.
void FloorScene::MarkFoldMachinesPresent() {
  machinePresent.fill(false);
  for (int k = 0; k < folds && k < 8; ++k) {
    const int c = foldColumns[static_cast<std::size_t>(k)];
    if (c >= 1 && c <= 8) machinePresent[static_cast<std::size_t>(c - 1)] = true;
  }
}

// The work bitmap is 48 x 64, and DrawPiece assembles its pieces in it, so no piece may be larger
// than that.
TFloorPainter::TFloorPainter(TFloorArt& art, const TPlaceTags& tags, TDrawLists& lists)
    : art_(art), tags_(tags), lists_(lists), work_(48, 64) {
  work_.SetTransparent(true);
  work_.SetTransparentColor(fp::kFloorColour);
}

// ---- Copy operations -------------------------------------------------------------------

void TFloorPainter::DrawObjectTile(int tile, std::int32_t x, ui::Bitmap& into, std::int32_t y) {
  art_.tiles.Draw(into.Canvas(), x, y, tile);
}

// Note the order of the arguments: source x before y, but target y before x and height before
// width. The copy is opaque, so white in the sheet overwrites the target, unlike a tile drawn
// through its mask.
void TFloorPainter::CopyFromObjects(int sx, int sy, ui::Bitmap& into, int dy, int dx, int height, int width) {
  into.Canvas().CopyRect(R(dx, dy, width, height), art_.object.Canvas(), R(sx, sy, width, height));
}

// Draws the same thing into background and frame: the frame shows it now, and the background keeps
// it when EraseLists copies a rectangle back.
void TFloorPainter::BothBitmaps(const std::function<void(ui::Bitmap&)>& draw) {
  draw(art_.background);
  draw(art_.frame);
}

// Takes height before width and y before x for the target, as CopyFromObjects does.
void TFloorPainter::BlitObject(int sx, int sy, int height, int width, int dy, int dx) {
  BothBitmaps([&](ui::Bitmap& b) { CopyFromObjects(sx, sy, b, dy, dx, height, width); });
}

void TFloorPainter::FillFloor(int x, int y, int height, int width) {
  BothBitmaps([&](ui::Bitmap& b) {
    b.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
    b.Canvas().Brush().SetColor(fp::kFloorColour);
    b.Canvas().FillRect(R(x, y, width, height));
  });
}

// The colours sit on every second pixel of row 143 of the object sheet: i = 0 reads x 191, i = 3
// reads x 197.
ui::TColor TFloorPainter::PaletteColor(int i) const { return art_.object.Pixel(2 * i + 191, 143); }

void TFloorPainter::DrawTemplate(ui::Bitmap& into, std::int32_t x, std::int32_t y, int templ) {
  if (!TDrawLists::IsTemplate(templ)) return;
  const TObjectTemplate& t = art_.layout.Templates[templ];
  // Tiles are stored row by row: in a template 3 wide, row 1, column 2 is entry 5, drawn 32 pixels
  // right of and 16 below the template's corner.
  for (int row = 0; row < t.Height; ++row)
    for (int col = 0; col < t.Width; ++col)
      DrawObjectTile(t.Tiles[row * t.Width + col], x + kTileSize * col, into, y + kTileSize * row);
}

// A piece through the lime work bitmap: lime in the piece lets the floor show through.
void TFloorPainter::DrawPiece(int sx, int sy, int width, int height, int dx, int dy) {
  // Draws into the background only; the frame receives the piece when PaintFloor copies the
  // background over. Pixels of the floor colour inside a piece therefore cannot be shown as such,
  // they always let the background through.
  ui::Canvas& w = work_.Canvas();
  w.Brush().SetStyle(ui::BrushStyle::Solid);
  w.Brush().SetColor(fp::kFloorColour);
  w.FillRect(R(0, 0, work_.Width(), work_.Height()));
  w.CopyRect(R(0, 0, width, height), art_.object.Canvas(), R(sx, sy, width, height));
  ui::Bitmap piece(width, height);
  piece.Canvas().CopyRect(R(0, 0, width, height), w, R(0, 0, width, height));
  piece.SetTransparent(true);
  piece.SetTransparentColor(fp::kFloorColour);
  art_.background.Canvas().Draw(dx, dy, piece);
}

// ---- The background --------------------------------------------------------------------

void TFloorPainter::PaintFloor(bool line, const FloorScene& scene) {
  // Kept because DrawLists needs the folds and their columns on later ticks.
  scene_ = scene;
  ui::Canvas& c = art_.background.Canvas();
  c.Pen().SetWidth(1);
  c.Pen().SetColor(ui::clBlack);
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  if (!line) {
    c.Brush().SetColor(fp::kFloorColour);
    c.FillRect(R(0, 0, fp::kFloorWidth, fp::kFloorHeight));
    // The black outline has to be there before the flood fill: the fill spreads over connected
    // floor colour from (16, 18) and stops at these lines. Without them it would turn the whole
    // floor into wall.
    c.MoveTo(0, 106);
    c.LineTo(50, 72);
    c.LineTo(672, 72);
    c.MoveTo(50, 72);
    c.LineTo(50, 0);
    c.Brush().SetColor(fp::kWallColour);
    c.FloodFill(16, 18, fp::kFloorColour, ui::FillStyle::Surface);
    // The lower aisle's band with its white edge lines.
    c.Brush().SetColor(art_.object.Pixel(25, 30));
    // The band fills y 192 to 208 in a colour sampled from the object sheet; the white edges below
    // add 3 rows on either side, 189 to 192 and 208 to 211.
    c.FillRect({0, 192, fp::kFloorWidth, 208});
    c.Brush().SetColor(ui::clWhite);
    c.FillRect({0, 189, fp::kFloorWidth, 192});
    c.FillRect({0, 208, fp::kFloorWidth, 211});
  } else {
    c.Brush().SetColor(fp::kWallColour);
    // Pieces are drawn with transparency, so sheet holders of an earlier scene would still show in
    // this strip if it were not painted over first.
    c.FillRect({100, 0, 680, 60});
  }
  // The three frames on the back wall.
  for (int i = 0; i < 3; ++i) {
    // The frames start at x 160, 360 and 560. Each is a black block 100 x 40 with an inner area
    // inset by 4 pixels at the left, right and bottom, then split by a bar 2 pixels wide; the last
    // runs past the floor's right edge.
    const int x0 = 160 + 200 * i;
    c.Brush().SetColor(ui::clBlack);
    c.FillRect({x0, 0, x0 + 100, 40});
    c.Brush().SetColor(art_.object.Pixel(16, 30));
    c.FillRect({x0 + 4, 0, x0 + 96, 36});
    c.Brush().SetColor(ui::clBlack);
    c.FillRect({x0 + 49, 0, x0 + 51, 40});
  }
  // The output table, the station bases and the stack-up spot.
  for (int i = 0; i < 5; ++i) DrawPiece(176, 112, 16, 32, 64 + 16 * i, 80);
  for (int k = 0; k < scene.folds && k < 8; ++k) {
    const int col = scene.foldColumns[static_cast<std::size_t>(k)];
    if (col >= 1 && col <= 8) DrawPiece(96, 0, 48, 16, 144 + Column(col), 144);
  }
  DrawPiece(96, 0, 48, 16, 64, 144);
  // With line set the floor is not refilled, so a base painted for an earlier scene would remain.
  // Columns without a working machine get their 48 x 16 base area back in floor colour.
  if (line)
    for (int col = 1; col <= 8; ++col)
      if (!scene.machinePresent[static_cast<std::size_t>(col - 1)]) {
        c.Brush().SetColor(fp::kFloorColour);
        c.FillRect(R(144 + Column(col), 144, 48, 16));
      }
  // The status lamp panel and the restart switch, the binder, the gathering machines and
  // their sheet holders.
  DrawPiece(80, 0, 16, 16, 144, 48);
  DrawPiece(64, 0, 16, 16, 160, 48);
  // The clamp keeps the source x at 0, 48 or 96, so an unexpected kind still draws one of the
  // three binders.
  const int kind = std::clamp(scene.bindingKind, 1, 3);
  DrawPiece(48 * (kind - 1), 32, 48, 48, 144, 64);
  for (int e = 1; e <= scene.gatherers && e <= 8; ++e) {
    DrawPiece(0, 80, 48, 48, 144 + Column(e), 64);
    // At most two holders are drawn, the first at y 32 and the second 16 pixels higher at y 16,
    // overlapping the first.
    for (int j = 0; j < scene.holders[static_cast<std::size_t>(e - 1)] && j < 2; ++j)
      DrawPiece(192, 80, 21, 32, 152 + Column(e), 32 - 16 * j);
  }
  // The gauges of the machines in use; the others' lamps go grey.
  for (int e = 1; e <= scene.gatherers && e <= 8; ++e) {
    // A gauge picture is 16 wide and 32 high here. For the others, the two fill points are the
    // ones PaintStockLamp and PaintJamLamp use, so both lamps of that machine turn grey.
    if (scene.machinePresent[static_cast<std::size_t>(e - 1)]) {
      BlitObject(144, 112, 32, 16, 53, 160 + Column(e));
    } else {
      BothBitmaps([&](ui::Bitmap& b) {
        b.Canvas().Brush().SetColor(ui::clGray);
        b.Canvas().FloodFill(Column(e) + 154, 70, ui::clBlack, ui::FillStyle::Border);
        b.Canvas().FloodFill(Column(e) + 178, 70, ui::clBlack, ui::FillStyle::Border);
      });
    }
  }
  if (line) {
    // Replaces the whole frame, along with everything drawn in it before. Painting with line false
    // leaves the frame as it was, so a full repaint needs a second call with line true.
    art_.frame.Canvas().CopyRect(R(0, 0, fp::kFloorWidth, fp::kFloorHeight), art_.background.Canvas(),
                                 R(0, 0, fp::kFloorWidth, fp::kFloorHeight));
    // No waiting pallet is drawn by this call; the next DrawLists with its own flags decides that.
    std::array<bool, 9> none{};
    DrawLists(none);
  }
}

// ---- Each drawn tick -------------------------------------------------------------------

void TFloorPainter::DrawLists(const std::array<bool, 9>& waitingShown) {
  ui::Bitmap& f = art_.frame;
  // Taken at drawing time, so EraseLists later restores the areas that were drawn even if the
  // lists have changed by then.
  drawn_ = lists_.RestoreRects();
  for (const DrawEntry& e : lists_.Tiles()) DrawTemplate(f, e.x, e.y, e.id);
  // Ids from kRobotId up are robot pictures, counted from there in the robots list; lower ids are
  // templates. The order of this list decides who covers whom.
  for (const DrawEntry& e : lists_.Depth()) {
    if (e.id >= draw_rules::kRobotId)
      art_.robots.Draw(f.Canvas(), e.x, e.y, e.id - draw_rules::kRobotId);
    else
      DrawTemplate(f, e.x, e.y, e.id);
  }
  // Pallets come after the depth list, so they cover robots, and before the overlays, so marks
  // stay on top. A fold at column 3 has its pallet at x 144 + 146 = 290, and a waiting one uses
  // image 0, the full pallet, 80 pixels lower.
  for (int k = 1; k <= scene_.folds && k <= 8; ++k) {
    const int col = scene_.foldColumns[static_cast<std::size_t>(k - 1)];
    if (col < 1 || col > 8) continue;
    art_.pallets.Draw(f.Canvas(), Column(col) + 146, 128, k);
    if (waitingShown[static_cast<std::size_t>(k)]) art_.pallets.Draw(f.Canvas(), Column(col) + 146, 208, 0);
  }
  for (const DrawEntry& e : lists_.Overlays()) DrawTemplate(f, e.x, e.y, e.id);
  frameDrawn_ = true;
}

// The lists are emptied even if no frame was drawn. A second call in a row restores nothing, since
// the first one cleared the rectangles and frameDrawn_.
void TFloorPainter::EraseLists() {
  if (frameDrawn_)
    for (const DrawnRect& r : drawn_)
      art_.frame.Canvas().CopyRect(R(r.x, r.y, r.width, r.height), art_.background.Canvas(),
                                   R(r.x, r.y, r.width, r.height));
  drawn_.clear();
  frameDrawn_ = false;
  lists_.Clear();
}

void TFloorPainter::DrawPress(int kind, int phase) {
  // Only the parity of phase counts: kind 2 with phase 3 gives tile 55 + 2 + 1 = 58. It goes into
  // the frame alone, as a moving part.
  DrawObjectTile(fp::kPressTile + 2 * (std::clamp(kind, 1, 3) - 1) + (phase & 1), 160, art_.frame, 80);
}

// ---- The machine line ------------------------------------------------------------------

void TFloorPainter::PaintStatusLamp(ui::TColor colour) {
  // Kept in the background too, so that restoring a mark over it never turns it off.
  BothBitmaps([&](ui::Bitmap& b) {
    b.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
    b.Canvas().Brush().SetColor(colour);
    b.Canvas().FillRect({154, 52, 158, 59});
  });
}

void TFloorPainter::PaintStockLamp(int column, ui::TColor colour) {
  // The fill runs from the lamp's inside to its black outline whatever colour it had, so the
  // outline in both bitmaps must stay closed. Column 1 is filled from (202, 70).
  BothBitmaps([&](ui::Bitmap& b) {
    b.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
    b.Canvas().Brush().SetColor(colour);
    b.Canvas().FloodFill(Column(column) + 154, 70, ui::clBlack, ui::FillStyle::Border);
  });
}

void TFloorPainter::PaintJamLamp(int column, ui::TColor colour) {
  BothBitmaps([&](ui::Bitmap& b) {
    b.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
    b.Canvas().Brush().SetColor(colour);
    b.Canvas().FloodFill(Column(column) + 178, 70, ui::clBlack, ui::FillStyle::Border);
  });
}

// Samples the point from which column 1's stock lamp is filled, 48 + 154 = 202. It returns the
// colour that lamp has now, so it has to be read before the lamp is lit.
ui::TColor TFloorPainter::UnlitLampColour() const { return art_.frame.Pixel(202, 70); }

void TFloorPainter::RaiseGauge(int column, std::int32_t level) {
  // Each level moves the 16 x 16 piece up one pixel, and the source row alternates with the
  // level's parity: level 3 copies from row 113 to y 82.
  BlitObject(144, 112 + (level % 2), 16, 16, 85 - level, Column(column) + 160);
}

void TFloorPainter::LowerGauge(int column, std::int32_t from, std::int32_t to) {
  // Nothing to remove, and the height below would be zero or negative. Otherwise the rows above
  // the new top are covered: from 10 to 4 fills 6 rows from y 75 to 81, which is where level 4
  // begins.
  if (from <= to) return;
  BlitObject(200, 86, from - to, 16, 85 - from, Column(column) + 160);
}

void TFloorPainter::AddOutputBundle(int level) {
  // Bundles line up leftwards, 10 pixels apart: level 0 is at x 138, level 3 at x 108.
  // RemoveOutputBundle draws tile 1 at the same spot, so both must be given the same level.
  BothBitmaps([&](ui::Bitmap& b) { DrawObjectTile(2, 138 - 10 * level, b, 77); });
}

void TFloorPainter::RemoveOutputBundle(int level) {
  BothBitmaps([&](ui::Bitmap& b) { DrawObjectTile(1, 138 - 10 * level, b, 77); });
}

void TFloorPainter::AddStackBundle(int c) {
  // Counts from 0, two bundles to a spot, four spots to a layer, each layer 13 pixels higher. The
  // even one draws 14 rows, the odd one 4 rows near its top: 10 goes to (77, 127) and 11 to (77,
  // 125).
  if (c % 2 == 0)
    BlitObject(144, 2, 14, 11, 140 - 13 * ((c + 1) / 8), 66 + 11 * (((c + 1) / 2) % 4));
  else
    BlitObject(192, 128, 4, 11, 138 - 13 * (c / 8), 66 + 11 * ((c / 2) % 4));
}

// Brings list entry k in line with picture k, with white masked out. A missing entry is appended
// at the end, so new entries must arrive in the order 0, 1, 2 and so on for k to match its index.
void TFloorPainter::PalletPictureToList(int k) {
  ui::Bitmap& pic = art_.palletPictures[static_cast<std::size_t>(k)];
  ui::Bitmap mask;
  mask.Assign(pic);
  mask.Mask(ui::clWhite);
  if (k < art_.pallets.Count())
    art_.pallets.Replace(k, pic, &mask);
  else
    art_.pallets.Add(pic, &mask);
}

void TFloorPainter::BuildPalletImages(int folds, const std::array<std::int32_t, 9>& bundlesOnHand) {
  art_.pallets.Clear();
  auto blank = [](ui::Bitmap& b) {
    b.SetSize(fp::kPalletWidth, fp::kPalletHeight);
    b.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
    b.Canvas().Brush().SetColor(ui::clWhite);
    b.Canvas().FillRect({0, 0, fp::kPalletWidth, fp::kPalletHeight});
  };
  ui::Bitmap& full = art_.palletPictures[0];
  blank(full);
  // Tiles 16 to 21 in two rows of three, at x -2, 14 and 30: tile 20 lands at (14, 16). What
  // sticks out beyond 44 x 24 is cut off.
  for (int i = 0; i < 6; ++i) DrawObjectTile(16 + i, -2 + 16 * (i % 3), full, 16 * (i / 3));
  full.SetTransparent(true);
  full.SetTransparentColor(ui::clWhite);
  PalletPictureToList(0);
  for (int k = 1; k <= 8; ++k) {
    ui::Bitmap& pic = art_.palletPictures[static_cast<std::size_t>(k)];
    blank(pic);
    if (k <= folds) {
      // Limits the count to 0..24, three layers of 8. The full picture is drawn 7 pixels lower for
      // each layer missing, which pushes the surplus off the bottom edge: 5 bundles draw at 14, 11
      // at 7, 20 at 0.
      const int on = std::clamp(bundlesOnHand[static_cast<std::size_t>(k)], 0, fp::kPalletBundles);
      const int lower = on < 9 ? 14 : (on <= 16 ? 7 : 0);
      pic.Canvas().Draw(0, lower, full);
      // A pallet shows layers of 8: what the top layer lacks is taken off one by one.
      const int layerTop = on == 0 ? 8 : (on + 7) / 8 * 8;
      // Adds the entry even when no bundle is to be taken off, and before DrawPalletBundles
      // replaces it.
      PalletPictureToList(k);
      // With 11 on hand the top layer ends at 16, so 12 to 16 come off; with 16 none do. An empty
      // pallet starts as one full layer and loses 1 to 8.
      for (int n = on + 1; n <= layerTop; ++n) DrawPalletBundles(n, k, false, 0);
    } else {
      // Folds not in use still get a blank entry, which keeps list index k equal to fold k.
      PalletPictureToList(k);
    }
  }
}

void TFloorPainter::DrawPalletBundles(int n, int fold, bool update, int column) {
  if (n < 1 || n > fp::kPalletBundles || fold < 1 || fold > 8) return;
  ui::Bitmap& pic = art_.palletPictures[static_cast<std::size_t>(fold)];
  // Bundles go in pairs sharing one spot, and at is the odd one of the pair. For n = 12, at is 11,
  // giving x = 33 - 11 = 22 and y = 7 * (14 / 9) = 7, the middle layer. Bundles 1 to 8 give y 14,
  // and 17 to 24 give y 0.
  const int at = n % 2 ? n : n - 1;
  const int x = 33 - 11 * ((at / 2) % 4);
  const int y = 7 * ((25 - at) / 9);
  if (n % 2)
    pic.Canvas().CopyRect(R(x, y, 11, 10), art_.object.Canvas(), R(16, n < 8 ? 16 : 19, 11, 10));
  else
    pic.Canvas().CopyRect(R(x, y, 11, 3), art_.object.Canvas(), R(192, 136, 11, 3));
  PalletPictureToList(fold);
  // Puts the bundle's strip of the frame back to background, so that the old picture does not
  // remain where the new one is transparent. The changed pallet itself is drawn by the next
  // DrawLists. Fold column 3 with x = 22 clears from x 312.
  if (update) {
    const int fx = Column(column) + 146 + x;
    art_.frame.Canvas().CopyRect(R(fx, 128, 11, 26), art_.background.Canvas(), R(fx, 128, 11, 26));
  }
}

void TFloorPainter::DrawPalletState(int place, bool flag, int fold, int column) {
  // The stack spot is not in a column, so fold and column are ignored here. Clearing covers (64,
  // 112) to (112, 160), including the base that the other branch draws at y 144.
  if (place == place_rules::kCarryOut) {
    if (flag)
      FillFloor(64, 112, 48, 48);
    else
      BlitObject(96, 0, 16, 48, 144, 64);
    return;
  }
  if (flag) {
    // The base covers y 224 to 240 and must go first, because the pallet at y 208 to 232 stands on
    // it.
    BlitObject(96, 0, 16, 48, 224, Column(column) + 144);
    BothBitmaps([&](ui::Bitmap& b) { art_.pallets.Draw(b.Canvas(), Column(column) + 146, 208, 0); });
  } else if (fold >= 1 && fold <= 8) {
    // The fold's picture starts again as a full pallet, from which later DrawPalletBundles calls
    // take bundles off.
    art_.palletPictures[static_cast<std::size_t>(fold)].Assign(art_.palletPictures[0]);
    PalletPictureToList(fold);
  }
}

void TFloorPainter::ClearPalletSpot(int column) {
  // Copies bare floor from x 144 of the same strip, which is column 0, where no pallet waits since
  // columns start at 1. The 48 x 32 area covers both the pallet and the base of DrawPalletState.
  BothBitmaps([&](ui::Bitmap& b) {
    b.Canvas().CopyRect(R(Column(column) + 144, 208, 48, 32), art_.background.Canvas(), R(144, 208, 48, 32));
  });
}

// ---- Marks -----------------------------------------------------------------------------

void TFloorPainter::MarkCorners(const PlaceRect& r, int first) {
  // The four corners use consecutive templates, so first = 7 takes 7 to 10. Being overlays, they
  // vanish with EraseLists and have to be queued again before each DrawLists.
  lists_.AddOverlay(r.left, r.top, first);
  lists_.AddOverlay(r.right, r.top, first + 1);
  lists_.AddOverlay(r.left, r.bottom, first + 2);
  lists_.AddOverlay(r.right, r.bottom, first + 3);
}

void TFloorPainter::MarkPlace(int place) { MarkCorners(tags_.Tag(place).MarkRect, fp::kHoverMark); }

void TFloorPainter::MarkRobotPlaces(const RobotMarks& marks, bool rechoose) {
  if (rechoose) return;
  // Place 0 means that there is no target or task, so it gets no mark.
  if (marks.targetPlace) MarkCorners(tags_.Tag(marks.targetPlace).MarkRect, marks.placeStyle);
  if (marks.working && marks.taskPlace) MarkCorners(tags_.Tag(marks.taskPlace).MarkRect, fp::kTaskMark);
}

void TFloorPainter::MarkRobot(const TPatDt& robot, int style, int firstTemplate) {
  const int out = style == 0 ? 2 : 0;
  // PlaceRect takes left, right, top, bottom, unlike ui::Rect. A robot at (100, 92) with body {-5,
  // 21, -4, 20} and style 0 gets left 93, right 123, top 86, bottom 114.
  const PlaceRect box{robot.X + robot.Body[0] - out, robot.X + robot.Body[1] + out, robot.Y + robot.Body[2] - out,
                      robot.Y + robot.Body[3] + out};
  MarkCorners(box, style == 0 ? fp::kHoverMark : firstTemplate);
}

void TFloorPainter::DrawStepIcon(const std::array<std::uint8_t, 4>& s, int kind, ui::Bitmap& image) const {
  image.SetSize(42, 19);
  ui::Canvas& c = image.Canvas();
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(ui::clBtnFace);
  c.FillRect({0, 0, 42, 19});
  c.Pen().SetColor(ui::clBlack);
  c.Pen().SetWidth(1);
  const ui::Canvas& src = art_.object.Canvas();
  // A robot that is not rented shows a grid of four cells, each filled only if it has that item;
  // the sheet holds the four item pictures one below the other, 8 rows apart.
  if (s[0] == 0) {
    c.Brush().SetColor(ui::clBlack);
    c.FrameRect({0, 0, 42, 19});
    c.MoveTo(0, 9);
    c.LineTo(42, 9);
    c.MoveTo(20, 0);
    c.LineTo(20, 19);
    if (s[1] == 1) c.CopyRect(R(1, 1, 20, 8), src, R(224, 128, 20, 8));
    if (s[2] == 1) c.CopyRect(R(21, 1, 20, 8), src, R(224, 136, 20, 8));
    if (s[3] == 1) c.CopyRect(R(1, 10, 20, 8), src, R(224, 144, 20, 8));
    if (kind == 1) c.CopyRect(R(21, 10, 20, 8), src, R(224, 152, 20, 8));
  } else if (kind == 1) {
    // A rented robot shows just one box at the lower left, for the chip; without a chip the icon
    // stays plain.
    c.Brush().SetColor(ui::clBlack);
    c.FrameRect({0, 9, 22, 19});
    c.CopyRect(R(1, 10, 20, 8), src, R(224, 152, 20, 8));
  }
}
