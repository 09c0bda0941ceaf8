// The factory floor's pictures: the object sheet and the robot parts sheet with their image
// lists, data file 1's layout, the background (everything that stands still) and the frame
// (the background plus what moves), and the painter that draws the floor, the machine line's
// pictures and the marks into them. The floor form owns one TFloorArt and shows the frame.
//
// Floor coordinates: 640 x 248, the upper aisle at y 92, the lower at y 172; column c of the
// line (gathering machine c) stands at x 144 + 48 c; the binder at x 144, the output table left
// of it, the stack-up pallet at (64, 112)..(112, 160).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "factory/DrawLists.h"
#include "factory/FloorHooks.h"
#include "factory/FloorLayout.h"
#include "factory/PlaceTags.h"
#include "ui/picture/Bitmap.h"
#include "ui/platform/Color.h"
#include "ui/picture/ImageList.h"

class TPatDt;

namespace floor_picture {
inline constexpr int kFloorWidth = 640;
inline constexpr int kFloorHeight = 248;
inline constexpr ui::TColor kFloorColour = ui::clLime;
inline constexpr ui::TColor kWallColour = ui::clSilver;
inline constexpr int kPalletWidth = 44, kPalletHeight = 24;
inline constexpr int kPalletBundles = 24;
inline constexpr const char* kObjectSheet = "object";
inline constexpr const char* kPartsSheet = "roboto";
// Templates of the marks: four corners each (top-left, top-right, bottom-left, bottom-right).
inline constexpr int kHoverMark = 7;
inline constexpr int kTaskMark = 19;
// The binder's press: tile 55 + 2 (kind - 1) + phase, at (160, 80).
inline constexpr int kPressTile = 55;
// The pet's pictures: templates 31..37.
inline constexpr int kPetFirstTemplate = 31;
}  // namespace floor_picture

// The pictures and lists of the floor.
struct TFloorArt {
  TFloorArt();
  ui::Bitmap object;      // data/object, white transparent
  ui::Bitmap partsSheet;  // data/roboto
  ui::ImageList tiles;    // 71 tiles of 16 x 16 with their masks
  ui::ImageList parts;    // the robot parts, 32 x 32
  ui::ImageList robots;   // composed robot pictures, 32 x 32 (the compositor's picture list)
  ui::ImageList pallets;  // 44 x 24: 0 a full pallet, k fold k's signature pallet
  std::array<ui::Bitmap, 9> palletPictures;  // what pallet list entry k shows
  ui::Bitmap background;
  ui::Bitmap frame;
  TFloorLayout layout{};
  bool loaded = false;
};

// Reads the object sheet, data file 1 and the parts sheet of the program folder into art and
// cuts the tile and parts lists. Each bitmap is read under its own name. Skipped while flag is
// set. A missing picture shows "ファイル <name> が見つかりません"; a picture that is no bitmap,
// or a data file 1 whose tiles lie outside the object sheet, whose templates are too large or
// name tiles past 70, or whose recipes the compositor cannot draw from the parts sheet, shows
// "ファイル読込みエラー"; each sets flag and leaves the art without pictures.
bool LoadFloorArt(TFloorArt& art, std::uint8_t& flag);
// The checks of LoadFloorArt on a layout and the two sheets' sizes: the first fault, or empty.
std::string FloorArtFault(const TFloorLayout& layout, int objectWidth, int objectHeight, int partsWidth,
                          int partsHeight);
// Cuts the tile list from the object sheet at the layout's tile origins.
void CutFloorTiles(TFloorArt& art);

// What the background shows of the working day's line.
struct FloorScene {
  int bindingKind = 1;                   // 1 中綴, 2 貼綴, 3 糸綴
  int folds = 0;                         // the order's folds, 0..8
  std::array<std::uint8_t, 8> foldColumns{};  // column (1..8) of fold k at [k - 1]
  int gatherers = 0;                     // gathering machines of the binding kind, 0..8
  std::array<std::uint8_t, 8> holders{};      // sheet holders on machine e at [e - 1], 0..2
  // Whether machine e (at [e - 1]) works on this line; the stand-in answers whether a fold
  // is on it.
  std::array<bool, 8> machinePresent{};
  // The machines in use: those that work a fold.
  void MarkFoldMachinesPresent();
};

class TFloorPainter {
 public:
  TFloorPainter(TFloorArt& art, const TPlaceTags& tags, TDrawLists& lists);

  // The background: in full (line false) or only the machine part (line true), then with the
  // line the frame is made from it and the draw lists drawn.
  void PaintFloor(bool line, const FloorScene& scene);

  // Copy operations.
  void DrawObjectTile(int tile, std::int32_t x, ui::Bitmap& into, std::int32_t y);
  void CopyFromObjects(int sx, int sy, ui::Bitmap& into, int dy, int dx, int height, int width);
  void BlitObject(int sx, int sy, int height, int width, int dy, int dx);  // into both bitmaps
  void FillFloor(int x, int y, int height, int width);                     // both bitmaps
  ui::TColor PaletteColor(int i) const;
  void DrawTemplate(ui::Bitmap& into, std::int32_t x, std::int32_t y, int templ);

  // One drawn tick: the tile list, the depth list, fold k's signature pallet at its column
  // (and the full pallet waiting below when waitingShown[k]), then the overlays. Notes that a
  // frame was drawn.
  void DrawLists(const std::array<bool, 9>& waitingShown);
  // Restores what the last drawn frame covered from the background, then empties the lists.
  void EraseLists();
  // The binder's press in the frame.
  void DrawPress(int kind, int phase);
  // The rectangles the last DrawLists drew into the frame.
  const std::vector<DrawnRect>& Drawn() const { return drawn_; }

  // The machine line's pictures.
  void PaintStatusLamp(ui::TColor colour);
  void PaintStockLamp(int column, ui::TColor colour);
  void PaintJamLamp(int column, ui::TColor colour);
  ui::TColor UnlitLampColour() const;
  void RaiseGauge(int column, std::int32_t level);
  void LowerGauge(int column, std::int32_t from, std::int32_t to);
  void AddOutputBundle(int level);
  void RemoveOutputBundle(int level);
  void AddStackBundle(int count);
  // Pallet list entry 0 the full pallet; entry k fold k's pallet with bundlesOnHand[k] on it.
  void BuildPalletImages(int folds, const std::array<std::int32_t, 9>& bundlesOnHand);
  // Takes bundle n off fold k's pallet picture; with update, the frame shows it at once.
  void DrawPalletBundles(int n, int fold, bool update, int column);
  // Place 20: the stack lifted away (flag) or an empty pallet set down; a pallet place of
  // `column`: the waiting full pallet drawn at the lower spot (flag), or fold's pallet full.
  void DrawPalletState(int place, bool flag, int fold, int column);
  void ClearPalletSpot(int column);

  // Marks, queued as overlays.
  void MarkPlace(int place);
  void MarkCorners(const PlaceRect& r, int firstTemplate);
  // The selected robot's target place and, while the working indicator is on, its task place;
  // nothing while the robot is to choose again.
  void MarkRobotPlaces(const RobotMarks& marks, bool rechoose = false);
  // style 0 hover (2 pixels outside the robot's box), 1 the selection blink (firstTemplate
  // 23 with a running program, 27 without).
  void MarkRobot(const TPatDt& robot, int style, int firstTemplate);

  // The 42 x 19 item icon of a robot: s0 rented, s1 arm, s2 foot, s3 turbo; kind 1 AI chip.
  void DrawStepIcon(const std::array<std::uint8_t, 4>& state, int kind, ui::Bitmap& image) const;

  bool FrameDrawn() const { return frameDrawn_; }

 private:
  void DrawPiece(int sx, int sy, int width, int height, int dx, int dy);
  void PalletPictureToList(int k);
  void BothBitmaps(const std::function<void(ui::Bitmap&)>& draw);

  TFloorArt& art_;
  const TPlaceTags& tags_;
  TDrawLists& lists_;
  ui::Bitmap work_;
  FloorScene scene_;
  std::vector<DrawnRect> drawn_;
  bool frameDrawn_ = false;
};
