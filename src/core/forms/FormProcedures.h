// Placing forms and popups on the screen, memo text, list rows and text in rectangles: the
// procedures shared by every window of the game.
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform/Color.h"
#include "ui/platform/Types.h"

namespace ui {
class Canvas;
class Control;
class Form;
class Image;
class ListBox;
class ListView;
class Memo;
}  // namespace ui

// Centres the form on the screen.
void CenterForm(ui::Form& form);
// Moves the form back onto the screen: left, then right, then top, then bottom edge.
void KeepFormOnScreen(ui::Form& form);
// Places the form's top-left corner at (x, y), moved so that it stays on the screen.
void PlaceFormAt(ui::Form& form, int x, int y);

// The screen position of the list box's selected line, its top-left corner: popups open there.
ui::Point ListItemScreenPoint(ui::ListBox& box);
// The screen position of the control's bottom-left pixel.
ui::Point ControlBottomLeft(const ui::Control& control);

// Sets the memo's text, with a vertical scroll bar only when it has more than maxLines lines.
void SetMemoText(ui::Memo& memo, std::uint8_t maxLines, const std::string& text);
// Empties the list view and gives it `rows` rows with an empty sub-item for each further column.
void ResetListRows(ui::ListView& view, std::int16_t rows);

// The image becomes a size x size picture of one colour (a robot's place with nobody in it).
void BlankImage(ui::Image& image, ui::TColor colour, int size = 32);

// The text clipped to the rectangle, x pixels from its left, centred from top to bottom.
void DrawTextInRect(ui::Canvas& canvas, const std::string& text, const ui::Rect& rect, int x);
// The text centred in the rectangle.
void DrawTextCentered(ui::Canvas& canvas, const std::string& text, const ui::Rect& rect);
