// Inside the platform layer only: the screen's widgets, stacking, cursors and input routing.
// Popups, menus, hints and drop-downs are created inside DesktopWidget(), like the forms, so
// they stay inside the screen and behave the same headless.
#pragma once

#include <QCursor>
#include <QWidget>

#include "ui/platform/Types.h"

namespace ui {

class Control;
class Form;

// The desktop: the main window's client area, parent of every form's frame.
QWidget* DesktopWidget();

// Puts a widget of the desktop (a pop-up menu, a drop-down list, the hint) above every form,
// stay-on-top and modal forms included, and keeps it there while it is shown.
void RaiseOverlay(QWidget* w);

namespace internal {

// The main window (the screen); created with the first form or on first use.
QWidget* MainWindow();
void ShowMainWindow();
void DestroyScreen();

// Forms in creation order, stacking and activation.
void RegisterForm(Form* f);
void UnregisterForm(Form* f);
void RestackForms();
void BringFormToFront(Form* f);
void ActivateForm(Form* f);
void FormHidden(Form* f);
void SetActiveFormNone();

// Modal runs: forms that existed when a modal run began take no input until it ends.
void BeginModal(Form* f);
void EndModal(Form* f);
bool IsBlockedByModal(const Form* f);
Form* CurrentModalForm();

// The cursor shown for a cursor number (standard negative numbers, the program's own 1..).
QCursor QtCursor(int number);
// The cursor number the layer shows now at the mouse (drag, screen override, control).
int CurrentCursorNumber();
// Applies the screen-wide cursor (Screen().Cursor(), or the drag cursor while dragging).
void UpdateOverrideCursor();

// Input: installed once on the Qt application.
void InstallInputRouter();
// Forgets a control that is going away (hover, hint, drag, pressed button).
void ForgetControl(Control* c);
// Hides the hint at once (a press, a key, a form going away).
void CancelHint();
// Whether the hint is up now, and its text.
bool HintShowing();
std::string HintText();
// Drag and drop of controls inside the screen.
void StartDrag(Control* source, bool immediate);
bool IsDragSource(const Control* c);
void FinishDrag(bool drop);

// Screen coordinates (the desktop's) of a point of a widget, and back.
Point ToScreen(const QWidget* w, QPoint p);
QPoint FromScreen(const QWidget* w, Point p);

// The control under a screen point, as the mouse would find it (nullptr: none).
Control* ControlAtScreen(Point p);

// Puts the layer back as it was at start (tests): no terminate, no drag, no hint, no modal,
// no active form, no screen cursor, no keys down.
void ResetForTests();
void ResetScreenForTests();

}  // namespace internal
}  // namespace ui
