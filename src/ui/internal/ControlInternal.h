// Inside the platform layer only: what every control keeps behind its public face, and what
// the kinds share (Qt fonts and colours, guarded handler calls, finding the control of a widget).
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/Control.h"

class QPainter;

namespace ui {

class ControlPrivate {
 public:
  explicit ControlPrivate(Control& owner) : control(owner) {}

  static ControlPrivate& Of(const Control& c) { return *c.d_; }
  static std::vector<Control*>& ChildrenOf(Control& c) { return c.children_; }

  Control& control;
  // The outer widget (for a form: its frame) and the widget that takes the control's mouse
  // input and whose coordinates are the control's own (for a form: its client area).
  QPointer<QWidget> widget;
  QPointer<QWidget> eventWidget;
  bool isForm = false;

  std::string caption;
  std::optional<TColor> color;  // unset: parent's colour (parentColor) or defaultColor
  TColor defaultColor = clBtnFace;
  bool parentColor = false;
  ui::Font font;
  bool parentFont = true;
  bool applyingParentFont = false;
  bool visible = true;
  bool enabled = true;
  Align align = Align::None;
  bool aligning = false;
  std::string hint;
  std::optional<bool> showHint;  // unset: as the parent says
  int cursor = crDefault;
  ui::PopupMenu* popupMenu = nullptr;
  int dragCursor = crDrag;

  // How the kind takes input.
  bool clickOnMouseUp = true;  // a left press and release inside is a click (Click())
  bool wantsReturn = false;    // Enter stays with the control instead of the default button
  bool wantsEscape = false;    // Escape stays with the control instead of the cancel button
  bool canFocus = false;       // the kind can hold the keyboard focus

  // Destroyed with the control: lets deferred work tell whether the control still lives.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Hooks of the kinds.
  std::function<void()> changed;            // caption, colour or font changed
  std::function<void()> layout;             // the outer size changed (a form lays out its frame)
  std::function<Rect(Rect)> adjustClient;   // the area aligned children share (a panel's bevels)
};

namespace internal {

// Qt's picture of the game's colours and fonts.
QColor QtColor(TColor c);
QFont QtFont(const Font& f);

// The control a widget belongs to: the widget itself or its nearest ancestor that is a
// control's input widget; nullptr when none (a form's caption bar, the desktop).
Control* ControlOf(const QWidget* w);
void RegisterWidget(QWidget* w, Control* c);
void UnregisterWidget(QWidget* w);

// Lets deferred work tell whether the control is still alive.
inline std::weak_ptr<bool> AliveToken(const Control& c) { return ControlPrivate::Of(c).alive; }

// Reports an exception escaping a handler (error box with its message); the program goes on.
void ReportCurrentException();

// Calls a game handler if set. An exception escaping it is reported and stops that handler
// only; returns false when it did so (callers then drop the rest of that action).
template <class F, class... Args>
bool CallHandler(const F& handler, Args&&... args) {
  if (!handler) return true;
  try {
    handler(std::forward<Args>(args)...);
    return true;
  } catch (...) {
    ReportCurrentException();
    return false;
  }
}

// Runs a piece of layer work that calls into game code, with the same reporting.
template <class F>
bool Guarded(F&& work) {
  try {
    work();
    return true;
  } catch (...) {
    ReportCurrentException();
    return false;
  }
}

// The plain widget behind a control that draws itself: the kind draws through `paint`.
class ControlWidget : public QWidget {
 public:
  ControlWidget();
  std::function<void(QPainter&)> paint;
  QRegion exposed;  // while paint runs: the area being painted

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

// Draws text as the game's controls do: single line or word-wrapped, aligned, with "&" marking
// an accelerator ("&&" for a plain "&").
void DrawControlText(QPainter& p, const QRect& r, const std::string& text, int qtAlignFlags, bool wrap);

// Windows virtual key codes and Qt's keys.
std::uint16_t VirtualKeyOf(int qtKey, bool keypad);
int QtKeyOf(std::uint16_t vk);
ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

}  // namespace internal
}  // namespace ui
