// TGareg_Rb, the robot sprite compositor: builds each robot's 32 x 32 pictures from the parts
// sheet in the robot's colour and appends them, with their masks, to the shared robot picture
// list that the hub, the garage, the equipment form, the floor and the battle screens draw
// from. It also chooses robot colours and adds new own robots to the garage.
//
// One picture of frame tile t for a recipe entry e, colour c, rental overlay o: a white
// bitmap; e's base tile at (DX, DY); the white area around (16, 16) filled with the colour;
// with o, e's overlay tile at (DX, DY); tile t at (0, 0); and as its mask the cell of the mask
// sheet at column t mod 9, row t div 9 (a cell outside the eight-column sheet is transparent).
//
// The lists and the mask sheet belong to whoever made the compositor (the factory floor); the
// compositor keeps references to them.
#pragma once

#include <cstdint>

#include "factory/SpriteRecipe.h"

struct TGareg_Rec;
namespace ui {
class Bitmap;
class ImageList;
}  // namespace ui

class TGareg_Rb {
 public:
  TGareg_Rb(const TSpriteRecipe (&recipes)[3], ui::ImageList& pictureList, ui::ImageList& partsList,
            const ui::Bitmap& maskImage);

  // Appends the robot's standing picture; returns its index.
  std::uint8_t ComposeSprite(int kind, int colour, bool overlay);
  // Appends every frame of every used entry of the kind, entry by entry, and notes each
  // entry's first picture (FirstFrameOf); returns the last index.
  std::uint8_t ComposeSpriteAt(int kind, int colour, bool overlay);
  // Redraws the standing picture at index in place, without the overlay.
  void RecomposeSprite(int kind, int colour, int index);
  // The first picture of the entry in the last ComposeSpriteAt.
  std::uint8_t FirstFrameOf(int entry) const;

  std::uint8_t TotalRobots() const;
  std::uint8_t CountRobotsOfKind(int kind) const;

  // The colour for Robots[kind][slot] (a new robot: slot OwnedRobots[kind], its own colour
  // kept when free; else recolouring: the next colour): the first from there on, wrapping from
  // 10 to 0, that no other own robot of the kind wears. Stored in the record and returned.
  std::uint8_t PickColour(int kind, bool newRobot, int slot);
  // Moves the record's colour on by one, and further past every colour in colours[0..count).
  void NextFreeColour(TGareg_Rec& record, const std::uint8_t* colours, int count);
  // Fills Robots[kind][OwnedRobots[kind]] as a new own robot: colour (kAutoColour: picked),
  // standing picture, the next serial number in its default name. The caller has made room,
  // counted the robot and decides InUse.
  void AddNewRobot(int kind, int colour);

  ui::ImageList& PictureList() { return *pictureList_; }
  const TSpriteRecipe& Recipe(int kind) const { return recipes_[kind]; }

 private:
  int ComposeRobot(int kind, int colour, int index, int mode, bool overlay);
  void ComposePicture(int tile, const TSpriteEntry& entry, int colour, bool overlay, int replace);

  ui::ImageList* partsList_;
  ui::ImageList* pictureList_;
  const ui::Bitmap* maskImage_;
  TSpriteRecipe recipes_[3];
  std::int16_t firstFrame_[kSpriteEntries] = {};
};

// Made by the factory floor when it is created, freed with it.
extern TGareg_Rb* gareg_rb;

// Cuts a parts sheet into 32 x 32 cells row by row (width div 32 by height div 32), white
// transparent, appended to the list.
void CutPartsSheet(const ui::Bitmap& sheet, ui::ImageList& parts);
