// The screen: the main window's client area, in which every form, box, menu and hint lives.
// Its size is 1024 x 768 at start and follows the main window when the player resizes it.
#pragma once

#include <string_view>
#include <vector>

#include "ui/Cursors.h"
#include "ui/platform/Types.h"

namespace ui {

class Control;
class Form;

class ScreenObject {
 public:
  int Width() const;
  int Height() const;
  // Sets the screen's size (the main window's client area).
  void SetSize(int width, int height);

  // Every form that exists, in the order of creation.
  const std::vector<Form*>& Forms() const;
  int FormCount() const { return static_cast<int>(Forms().size()); }
  // The first form of that class name ("Topen", "TRoadf"), nullptr when none exists.
  Form* FindForm(std::string_view className) const;

  // The form that has the input focus among the screen's forms (nullptr: none), and its
  // focused control.
  Form* ActiveForm() const;
  Control* ActiveControl() const;

  // The screen-wide cursor: anything but crDefault overrides every control's own cursor.
  int Cursor() const;
  void SetCursor(int cursor);

  // The cursors by number: the program's own (1..) are installed here; a number without a
  // picture shows the arrow.
  const CursorShape& Cursors(int number) const;
  void SetCursors(int number, const CursorShape& shape);
};

ScreenObject& Screen();

}  // namespace ui
