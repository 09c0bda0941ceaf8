// Screen cursors. The standard ones have negative numbers (Types.h); the program's own are
// numbers 1 and up, installed at start from the program's resources:
//   ui::Screen().SetCursors(1, ui::LoadCursorResource("NEWCURSOR"));
// A cursor resource is the picture resources/cursors/<NAME>.png compiled into the program.
// Its hot spot is given in resources/cursors/hotspots.txt, one line "NAME x y" per cursor;
// a cursor not listed there has its hot spot at the centre of its picture. A resource that
// does not exist loads as the arrow.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/platform/Types.h"

namespace ui {

class CursorShape {
 public:
  CursorShape() = default;  // the arrow
  // A picture was loaded (false: the arrow stands in).
  bool IsPicture() const { return picture_ != nullptr; }
  int Width() const;
  int Height() const;
  Point HotSpot() const;

  struct Picture;  // inside the layer
  const Picture* GetPicture() const { return picture_.get(); }

 private:
  friend CursorShape LoadCursorResource(std::string_view name);
  std::shared_ptr<const Picture> picture_;
};

// Loads the cursor resource of that name (upper case, as the program names them).
CursorShape LoadCursorResource(std::string_view name);

}  // namespace ui
