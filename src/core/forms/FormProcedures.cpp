/*
 * Works out pixel positions for forms, popups and text, and gives memos, lists and images a fresh
 * content. The form functions read the form's and the screen's size at the moment of the call, so
 * a form needs its final size beforehand. Nothing is remembered between calls.
 */
#include "core/forms/FormProcedures.h"

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Screen.h"

namespace {

// A point of the control's parent converted to the screen (a control without a parent lies
// on the screen itself).
ui::Point FromParent(const ui::Control& control, ui::Point p) {
  return control.Parent() ? control.Parent()->ClientToScreen(p) : p;
}

}  // namespace

void CenterForm(ui::Form& form) {
  form.SetLeft(ui::Screen().Width() / 2 - form.Width() / 2);
  form.SetTop(ui::Screen().Height() / 2 - form.Height() / 2);
}

// The right edge is tested after the left, so a form 1000 wide on a screen of 800 ends at -200,
// with its right edge flush.
void KeepFormOnScreen(ui::Form& form) {
  if (form.Left() < 0) form.SetLeft(0);
  if (form.Left() + form.Width() > ui::Screen().Width()) form.SetLeft(ui::Screen().Width() - form.Width());
  if (form.Top() < 0) form.SetTop(0);
  if (form.Top() + form.Height() > ui::Screen().Height()) form.SetTop(ui::Screen().Height() - form.Height());
}

void PlaceFormAt(ui::Form& form, int x, int y) {
  const int sw = ui::Screen().Width(), sh = ui::Screen().Height();
  // A negative x gives 0 without a test of the right edge. Otherwise x = 700 with a form 286 wide
  // on a screen of 800 becomes 514.
  form.SetLeft(x < 0 ? 0 : x + form.Width() > sw ? sw - form.Width() : x);
  form.SetTop(y < 0 ? 0 : y + form.Height() > sh ? sh - form.Height() : y);
}

ui::Point ListItemScreenPoint(ui::ListBox& box) {
  return FromParent(box, {box.Left(), box.Top() + box.ItemIndex() * box.Font().Height()});
}

ui::Point ControlBottomLeft(const ui::Control& control) {
  return FromParent(control, {control.Left(), control.Top() + control.Height() - 1});
}

void SetMemoText(ui::Memo& memo, std::uint8_t maxLines, const std::string& text) {
  memo.SetCaption(text);
  // Counted after the text is set, so the bar suits the new text.
  memo.SetScrollBars(memo.Lines().Count() > maxLines ? ui::ScrollStyle::Vertical : ui::ScrollStyle::None);
}

void ResetListRows(ui::ListView& view, std::int16_t rows) {
  view.Items().Clear();
  for (int r = 0; r < rows; ++r) {
    ui::ListItem* item = view.Items().Add();
    // Starts at 1 because the first column is the item's own caption: 4 columns need 3 sub-items.
    // The columns must exist before this call.
    for (int c = 1; c < view.Columns().Count(); ++c) item->SubItems().Add("");
  }
}

void DrawTextInRect(ui::Canvas& canvas, const std::string& text, const ui::Rect& rect, int x) {
  int top = rect.top + (rect.bottom - rect.top - canvas.TextHeight(text)) / 2;
  canvas.TextRect(rect, rect.left + x, top, text);
}

void DrawTextCentered(ui::Canvas& canvas, const std::string& text, const ui::Rect& rect) {
  // The offset is relative to the rectangle, as DrawTextInRect adds rect.left. Text 40 wide in a
  // rectangle of 100 starts at 50 - 20 = 30; text wider than the rectangle gets a negative offset
  // and is cut on both sides.
  DrawTextInRect(canvas, text, rect, (rect.right - rect.left) / 2 - canvas.TextWidth(text) / 2);
}

void BlankImage(ui::Image& image, ui::TColor colour, int size) {
  ui::Bitmap blank(size, size);
  blank.Canvas().Brush().SetStyle(ui::BrushStyle::Solid);
  blank.Canvas().Brush().SetColor(colour);
  blank.Canvas().FillRect({0, 0, size, size});
  image.Picture().Assign(blank);
}
