// Inside the platform layer only: a form's frame, client area, menu bar and modal state, and
// what the test driver needs to find a form's widgets and to give them the player's input.
#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "ui/internal/ControlInternal.h"
#include "ui/Form.h"

namespace ui {

// Puts a menu bar widget into the form's non-client area, between the caption bar and the
// client area; the bar counts into the outer size (outer = client + frame + bar). The client
// size stays as it was. nullptr (or height 0) takes the bar off; the bar widget is handed back
// parentless and hidden, never deleted by the form.
void AttachMenuBar(Form& form, QWidget* bar, int height);
int MenuBarHeight(const Form& form);

namespace internal {

QWidget* FrameWidget(const Form& form);   // the outer widget (frame, caption, bar, client)
QWidget* ClientWidget(const Form& form);  // the client area: the form's controls lie in it
Form* FormOfWidget(const QWidget* w);     // the form whose frame holds w, or nullptr

// Where the caption bar's close box lies, in frame coordinates (empty when there is none).
QRect CloseBoxRect(const Form& form);
QRect CaptionRect(const Form& form);

// The modal run a form is in (nullptr: none) and its modal result.
bool InModalRun(const Form& form);
// The form is being freed (its own part is gone already).
bool Destroying(const Form& form);

// Called once each time a modal run has shown its form, before the run waits for input.
// Tests and the scenario runner drive modal forms through it. Returns the previous hook.
using ModalHook = std::function<void(Form&)>;
ModalHook SetModalHook(ModalHook hook);
const ModalHook& CurrentModalHook();
// Called when the form of a modal run has refused a close, before the run waits again (the
// test driver goes on with its script there). Returns the previous hook.
ModalHook SetModalResumeHook(ModalHook hook);
const ModalHook& CurrentModalResumeHook();
// Ends the form's modal run at once with that result, asking neither OnCloseQuery nor
// OnClose (a script that leaves a modal form open must not hang the test).
void AbandonModalRun(Form& form, int result);

// The focus went to control c of the form (nullptr: the form itself): runs OnExit of the
// control that had it before and OnEnter of c.
void NoteFocusIn(Form& form, Control* c);
// A control of the form is going away: the form forgets it as its active or focused control.
void ControlGoing(Form& form, Control* c);

// Frees a form the way Release does, at once: OnDestroy first, then the delete.
void DestroyForm(Form* form);

// The player's input, delivered through Qt as a real event would be (so disabled forms,
// modal runs and handlers behave as for the player). Points are in the widget's coordinates.
void SendMousePress(QWidget* w, QPoint p, MouseButton b = MouseButton::Left, ShiftState shift = 0);
void SendMouseRelease(QWidget* w, QPoint p, MouseButton b = MouseButton::Left, ShiftState shift = 0);
void SendMouseMove(QWidget* w, QPoint p, ShiftState shift = 0);
void SendDoubleClick(QWidget* w, QPoint p);
void SendClick(QWidget* w, QPoint p, MouseButton b = MouseButton::Left);
// A key press (and release) to the widget that has the focus (or the given one).
void SendKey(std::uint16_t vk, ShiftState shift = 0, QWidget* to = nullptr);
void SendKeyPress(std::uint16_t vk, ShiftState shift = 0, bool repeat = false, QWidget* to = nullptr);
void SendKeyRelease(std::uint16_t vk, ShiftState shift = 0, QWidget* to = nullptr);
void SendText(const std::string& utf8, QWidget* to = nullptr);
// Control-level conveniences: the control's own input widget, a point in control coordinates.
void ClickControl(Control& c, Point p = {-1, -1}, MouseButton b = MouseButton::Left);

}  // namespace internal
}  // namespace ui
