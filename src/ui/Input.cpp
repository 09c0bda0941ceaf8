// The screen's input: every mouse and key event of the program passes here first. Input to a
// form that a modal run blocks, or to a disabled control or form, goes nowhere; the rest is
// turned into the controls' events (mouse, click, keys with the form's key preview, the
// default and cancel buttons), hints, pop-up menus and drag and drop.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cstdlib>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/internal/FormInternal.h"
#include "ui/KeyState.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {
namespace internal {

// Turns a Qt key into a Windows virtual key code. Qt uses the same key for both digit rows, so the
// keypad flag decides: Key_5 gives 0x65 from the keypad and '5' (0x35) otherwise. A key without an
// entry gives 0, and HandleKey then runs no key-down or key-up handlers for it, though its text
// still reaches OnKeyPress.
std::uint16_t VirtualKeyOf(int k, bool keypad) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint16_t>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<std::uint16_t>(keypad ? 0x60 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<std::uint16_t>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Asterisk: return keypad ? 0x6A : 0;
    case Qt::Key_Plus: return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus: return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period: return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash: return keypad ? 0x6F : 0xBF;
    case Qt::Key_Comma: return 0xBC;
    default: return 0;
  }
}

// The way back, for synthesized keys. Keypad digits fold into Qt's ordinary digit keys, 0x65
// becoming Key_5, since Qt tells them apart by a modifier and not by the key. A code without an
// entry gives 0.
int QtKeyOf(std::uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= 0x60 && vk <= 0x69) return Qt::Key_0 + (vk - 0x60);
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case 0x12: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    default: return 0;
  }
}

// Qt's buttons() holds the state after the event, so the flag of the button just let go is not set
// on its release.
ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  ShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

namespace {

// Only the keyboard flags are carried over; the mouse button flags travel separately as
// Qt::MouseButtons.
Qt::KeyboardModifiers ModifiersOf(ShiftState s) {
  Qt::KeyboardModifiers m;
  if (s & ssShift) m |= Qt::ShiftModifier;
  if (s & ssAlt) m |= Qt::AltModifier;
  if (s & ssCtrl) m |= Qt::ControlModifier;
  return m;
}

Qt::MouseButton QtButton(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return Qt::LeftButton;
    case MouseButton::Right: return Qt::RightButton;
    case MouseButton::Middle: return Qt::MiddleButton;
  }
  return Qt::LeftButton;
}

// Returns false for Qt's further buttons and leaves b untouched; HandleMouse raises no button
// events for those.
bool ButtonOf(Qt::MouseButton q, MouseButton& b) {
  switch (q) {
    case Qt::LeftButton: b = MouseButton::Left; return true;
    case Qt::RightButton: b = MouseButton::Right; return true;
    case Qt::MiddleButton: b = MouseButton::Middle; return true;
    default: return false;
  }
}

// A control and whether it still lives.
struct Held {
  Control* control = nullptr;
  // Expires with the control. The raw pointer beside it stays set, so code that follows the
  // pointer goes through Get(), while ForgetControl compares the bare address.
  std::weak_ptr<bool> alive;
  void Set(Control* c) {
    control = c;
    alive = c ? AliveToken(*c) : std::weak_ptr<bool>();
  }
  Control* Get() const { return control && !alive.expired() ? control : nullptr; }
  void Clear() { Set(nullptr); }
};

// The hint window: a small yellow box inside the screen that the mouse passes through.
class HintWidget : public QWidget {
 public:
  HintWidget() {
    // A move over a widget that belongs to no control clears the hover, which would take the hint
    // away as soon as it came under the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  QString text;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xE1));
    p.setPen(QColor(0, 0, 0));
    // A one-pixel outline reaches one pixel past the rectangle's size, so the rectangle is made
    // one smaller each way to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    p.drawText(rect().adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, text);
  }
};

// The one record shared by the router, the hints, the drag and the cursor code. Handlers can
// destroy controls at nearly every step, so controls are kept here as Held and asked for again
// after a handler has run.
struct InputState {
  Held hover;
  // The last known pointer place in screen coordinates; hints and a starting drag take their
  // position from it.
  Point mouse;
  // Pending timers; 0 means none.
  Clock::Id hintShow = 0, hintHide = 0;
  QPointer<HintWidget> hint;
  bool hintShowing = false;
  std::string hintText;

  Held pressed;  // a left press went down on it: its release inside is a click
  // Set by a left press on a control that clicks on release, and taken back by a double click so
  // that the second release gives no further click.
  bool clickArmed = false;

  // Drag and drop.
  Held dragSource;
  // False while the drag is only pending, that is until the pointer has moved far enough.
  bool dragStarted = false;
  Point dragStart;
  Held dragTarget;
  bool dragAccepted = false;
  // The pointer in the drag target's client coordinates, kept for OnDragDrop.
  Point dragTargetPos;
  // Whether a cursor of this code lies on Qt's override stack; at most one does.
  bool overrideSet = false;

  // The last mouse event dispatched, so that Qt's handing it on to a parent widget is not
  // taken as a second event.
  QEvent::Type lastType = QEvent::None;
  quint64 lastStamp = 0;
  QPointF lastGlobal;
  Qt::MouseButton lastButton = Qt::NoButton;
};

InputState& In() {
  static InputState s;
  return s;
}

// Keeps the part before the first bar: "Save|Saves the game" gives "Save".
std::string ShortHint(const std::string& hint) {
  const auto bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

// The nearest control up the parent chain with a hint decides. A hint such as "|Long text" is not
// empty, so it ends the search, yet its short part is, so nothing is shown.
std::string HintOf(const Control* c) {
  for (; c; c = c->Parent())
    if (!c->Hint().empty()) return ShortHint(c->Hint());
  return {};
}

void HideHintNow() {
  InputState& s = In();
  // Stops only the hiding timer; a hint still waiting to appear is stopped by CancelHint.
  if (s.hintHide) Clock::Cancel(s.hintHide);
  s.hintHide = 0;
  if (s.hint) s.hint->hide();
  s.hintShowing = false;
}

void ShowHintNow() {
  InputState& s = In();
  // The timer has fired, so its id is forgotten before anything can try to cancel it.
  s.hintShow = 0;
  // Time has passed since the timer was set, so the control may be gone or hidden by now.
  Control* c = s.hover.Get();
  if (!c || !c->IsShowing()) return;
  const std::string text = HintOf(c);
  if (text.empty()) return;
  // Made on first use. The QPointer turns null if the desktop widget takes the hint down with its
  // children, and the next hint makes a new one.
  if (!s.hint) {
    s.hint = new HintWidget;
    s.hint->setParent(DesktopWidget());
    s.hint->setFont(QtFont(ui::Font()));
  }
  s.hint->text = QString::fromStdString(text);
  const QFontMetrics fm(s.hint->font());
  // The extra 6 and 4 pixels leave room for the margins that paintEvent keeps around the text.
  const int w = fm.horizontalAdvance(s.hint->text) + 6, h = fm.height() + 4;
  int x = s.mouse.x, y = s.mouse.y + 21;
  const int sw = Screen().Width(), sh = Screen().Height();
  // Pushed left to fit: with a screen 640 wide, x = 600 and w = 80, the hint moves to 560.
  if (x + w > sw) x = std::max(0, sw - w);
  // At the bottom it goes above the pointer instead of being pushed up under it: with a screen 480
  // high, the mouse at 470 and h = 16, y becomes 452.
  if (y + h > sh) y = std::max(0, s.mouse.y - h - 2);
  s.hint->setGeometry(x, y, w, h);
  s.hint->show();
  RaiseOverlay(s.hint);
  s.hintShowing = true;
  s.hintText = text;
  s.hintHide = Clock::Schedule(Application().HintHidePause(), [] {
    // Cleared first, so that HideHintNow does not cancel the timer that is just running.
    In().hintHide = 0;
    HideHintNow();
  });
}

void SetHover(Control* c, Point mouse) {
  InputState& s = In();
  // Stored even when the control stays the same, so that the hint opens where the pointer has come
  // to rest. Moves within one control do not restart the timer.
  s.mouse = mouse;
  if (c == s.hover.Get()) return;
  CancelHint();
  // Set whether or not there is a hint to show, because CurrentCursorNumber reads the hover as
  // well.
  s.hover.Set(c);
  if (!c || !Application().ShowHint() || !c->ShowHint() || HintOf(c).empty()) return;
  s.hintShow = Clock::Schedule(Application().HintPause(), [] { ShowHintNow(); });
}

// --- drag and drop ---------------------------------------------------------------------

Control* DropTargetAt(Point p) {
  // A disabled control cannot take a drop, so its nearest enabled ancestor stands in for it; null
  // when there is none.
  Control* t = ControlAtScreen(p);
  while (t && !t->IsEffectivelyEnabled()) t = t->Parent();
  return t;
}

// Asks the control under the pointer whether it takes the drag and records the answer for the
// cursor and for FinishDrag. A control without OnDragOver refuses.
void DragOverAt(Point p) {
  InputState& s = In();
  Control* source = s.dragSource.Get();
  if (!source) return;
  Control* t = DropTargetAt(p);
  bool accept = false;
  Point local;
  if (t) {
    local = t->ScreenToClient(p);
    if (t->OnDragOver) {
      // The handler starts from a yes and refuses by setting accept to false; a call that
      // CallHandler reports as false counts as a refusal too.
      accept = true;
      if (!CallHandler(t->OnDragOver, t, source, local.x, local.y, accept)) accept = false;
    }
  }
  s.dragTarget.Set(t);
  s.dragAccepted = accept && s.dragTarget.Get();
  s.dragTargetPos = local;
  UpdateOverrideCursor();
}

// Mouse input while a drag is pending or running; true when the event is used up.
bool DragMouse(QEvent::Type type, Qt::MouseButton button, Point p) {
  InputState& s = In();
  // The source died in the meantime: the drag is dropped and the event goes its normal way.
  if (!s.dragSource.Get()) {
    s.dragSource.Clear();
    return false;
  }
  switch (type) {
    case QEvent::MouseMove:
      if (!s.dragStarted) {
        // The drag starts once either direction reaches 5 pixels: from (100, 100), a move to (104,
        // 104) is still part of a click, while (105, 100) starts it. Until then the moves reach
        // the control as usual.
        if (std::abs(p.x - s.dragStart.x) < 5 && std::abs(p.y - s.dragStart.y) < 5) return false;
        s.dragStarted = true;
      }
      DragOverAt(p);
      return true;
    case QEvent::MouseButtonRelease:
      // Letting go of another button does not end the drag, and the event is used up.
      if (button != Qt::LeftButton) return true;
      if (!s.dragStarted) {
        // Let go before it moved: no drag, and the press and release stay a click.
        Control* source = s.dragSource.Get();
        // Cleared before OnEndDrag runs, so that the handler finds no drag pending and may begin
        // one.
        s.dragSource.Clear();
        s.dragTarget.Clear();
        UpdateOverrideCursor();
        CallHandler(source->OnEndDrag, source, nullptr, 0, 0);
        return false;
      }
      // Asks once more at the place of release, as the last move may have been over another
      // control.
      DragOverAt(p);
      FinishDrag(true);
      return true;
    default:
      return true;
  }
}

// --- mouse -----------------------------------------------------------------------------

bool SameAsLast(QMouseEvent* me) {
  InputState& s = In();
  return s.lastType == me->type() && s.lastStamp == me->timestamp() && s.lastGlobal == me->globalPosition() &&
         s.lastButton == me->button() && me->type() != QEvent::MouseMove;
}

void NoteLast(QMouseEvent* me) {
  InputState& s = In();
  s.lastType = me->type();
  s.lastStamp = me->timestamp();
  s.lastGlobal = me->globalPosition();
  s.lastButton = me->button();
}

// Opens the nearest menu up the parent chain. A menu with AutoPopup off ends the search, so a
// parent's menu does not open in its place. The menu is told which control was clicked, even when
// the menu belongs to one of its parents.
void OpenPopupMenu(Control* c, Point at) {
  for (Control* p = c; p; p = p->Parent()) {
    ui::PopupMenu* menu = p->PopupMenu();
    if (!menu) continue;
    if (!menu->AutoPopup()) return;
    menu->SetPopupComponent(c);
    Guarded([&] { menu->PopupAt(at); });
    return;
  }
}

// Returns true when Qt must not deliver the event itself: it was used up, or the widget is gone.
// The order matters: the form is activated, then a drag gets its chance, then a disabled control
// swallows the event, and only then do the control's handlers run.
bool HandleMouse(QWidget* w, QMouseEvent* me) {
  if (SameAsLast(me)) return false;
  NoteLast(me);
  InputState& s = In();
  // Any handler below may destroy the widget, so it is checked after each step that can run one.
  QPointer<QWidget> guard(w);
  const QPoint pos = me->position().toPoint();
  const Point screen = ToScreen(w, pos);
  const QEvent::Type type = me->type();
  s.mouse = screen;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    CancelHint();
    Form* f = FormOfWidget(w);
    if (f && f != Screen().ActiveForm()) ActivateForm(f);
    if (!guard) return true;
  }
  // Tests the bare pointer and not Get(), so that DragMouse also gets to clear a source that has
  // died.
  if (s.dragSource.control) {
    if (DragMouse(type, me->button(), screen)) return true;
    if (!guard) return true;
  }
  Control* c = ControlOf(w);
  if (!c) {
    if (type == QEvent::MouseMove) SetHover(nullptr, screen);
    return false;
  }
  if (!c->IsEffectivelyEnabled()) return true;
  // The event may arrive at another widget than the control's event widget; handlers get the
  // position relative to the event widget.
  QWidget* ew = ControlPrivate::Of(*c).eventWidget;
  const QPoint local = (ew && ew != w) ? ew->mapFromGlobal(w->mapToGlobal(pos)) : pos;
  const ShiftState shift = ShiftOf(me->modifiers(), me->buttons());
  std::weak_ptr<bool> alive = AliveToken(*c);
  MouseButton button = MouseButton::Left;
  switch (type) {
    case QEvent::MouseMove:
      SetHover(c, screen);
      CallHandler(c->OnMouseMove, c, shift, local.x(), local.y());
      break;
    case QEvent::MouseButtonPress:
      if (!ButtonOf(me->button(), button)) break;
      if (button == MouseButton::Left) {
        // Remembered as Held, since the control can die before the button is let go.
        s.pressed.Set(c);
        s.clickArmed = ControlPrivate::Of(*c).clickOnMouseUp;
      }
      // A control that can hold the focus takes it when clicked.
      if (ControlPrivate::Of(*c).canFocus && !ControlPrivate::Of(*c).isForm && ew &&
          (ew->focusPolicy() & Qt::ClickFocus) && c->CanFocus() && !ew->hasFocus())
        c->SetFocus();
      // Taking the focus can run exit and enter handlers, and one of them may have destroyed the
      // control.
      if (alive.expired()) break;
      CallHandler(c->OnMouseDown, c, button, shift, local.x(), local.y());
      break;
    case QEvent::MouseButtonDblClick:
      if (!ButtonOf(me->button(), button)) break;
      if (button == MouseButton::Left) {
        s.pressed.Set(c);
        // With clickOnMouseUp a double click gives OnMouseDown, Click, OnMouseUp, then OnDblClick,
        // OnMouseDown with ssDouble and OnMouseUp, without a second Click.
        s.clickArmed = false;
        CallHandler(c->OnDblClick, c);
      }
      if (!alive.expired()) CallHandler(c->OnMouseDown, c, button, static_cast<ShiftState>(shift | ssDouble), local.x(), local.y());
      break;
    case QEvent::MouseButtonRelease: {
      if (!ButtonOf(me->button(), button)) break;
      bool click = false;
      if (button == MouseButton::Left) {
        // Qt sends the release to the widget that was pressed even if the pointer has left it, so
        // the position is checked too: dragging off before letting go gives no click.
        click = s.clickArmed && s.pressed.Get() == c && ew && ew->rect().contains(local);
        // Cleared before Click, which may open a modal form and handle many further presses before
        // it returns.
        s.pressed.Clear();
        s.clickArmed = false;
      }
      if (click) Guarded([&] { c->Click(); });
      if (!alive.expired()) CallHandler(c->OnMouseUp, c, button, shift, local.x(), local.y());
      // Comes last, after OnMouseUp, and is skipped when a handler has destroyed the control.
      if (!alive.expired() && button == MouseButton::Right) OpenPopupMenu(c, screen);
      break;
    }
    default:
      break;
  }
  // With the widget gone Qt has nobody left to deliver to, so the event is reported as used up.
  return !guard;
}

// --- keys ------------------------------------------------------------------------------

Button* DialogButton(Form* form, Control* focused, bool enter) {
  if (enter)
    if (auto* b = dynamic_cast<Button*>(focused); b && b->CanFocus()) return b;
  for (Component* comp : form->Components()) {
    auto* b = dynamic_cast<Button*>(comp);
    if (!b || !b->IsShowing() || !b->IsEffectivelyEnabled()) continue;
    if (enter ? b->Default() : b->Cancel()) return b;
  }
  return nullptr;
}

// Runs one key event through the form's preview, the focused control, the dialog buttons and the
// character handlers, in that order. A handler stops the key by setting it to 0. True means Qt
// does not deliver the event.
bool HandleKey(QWidget* w, QKeyEvent* ke) {
  QWidget* focus = QApplication::focusWidget();
  if (focus && w != focus) return false;  // Qt handing an unused key on to a parent
  Form* form = FormOfWidget(w);
  // Without a focused control, keys arrive at the main window or the desktop and are meant for the
  // active form.
  if (!form && (w == MainWindow() || w == DesktopWidget())) form = Screen().ActiveForm();
  if (!form) return false;
  // The router has checked only the form of the widget; this also covers the active form found
  // just above.
  if (IsBlockedByModal(form) || !form->Enabled()) return true;
  Control* c = ControlOf(w);
  // With no control of this form to take it, the key goes to the form itself.
  if (!c || FormOfWidget(ControlPrivate::Of(*c).eventWidget) != form) c = form;
  QPointer<QWidget> guard(w);
  std::weak_ptr<bool> alive = AliveToken(*c);
  std::weak_ptr<bool> formAlive = AliveToken(*form);
  const std::uint16_t vk = VirtualKeyOf(ke->key(), ke->modifiers() & Qt::KeypadModifier);
  const ShiftState shift = ShiftOf(ke->modifiers(), Qt::NoButton);
  const bool repeat = ke->isAutoRepeat();

  if (ke->type() == QEvent::KeyRelease) {
    if (!vk) return false;
    std::uint16_t key = vk;
    // Preview is skipped when the form is itself the receiver, otherwise its handler would run
    // twice for one key.
    if (form->KeyPreview() && c != form) CallHandler(form->OnKeyUp, form, key, shift, repeat);
    if (key && !alive.expired() && c->IsEffectivelyEnabled()) CallHandler(c->OnKeyUp, c, key, shift, repeat);
    return key == 0 || !guard;
  }

  CancelHint();
  // Escape gives up a pending or running drag and does nothing else, so it does not also press the
  // cancel button.
  if (vk == VK_ESCAPE && In().dragSource.Get()) {
    FinishDrag(false);
    return true;
  }
  if (vk) {
    std::uint16_t key = vk;
    if (form->KeyPreview() && c != form) CallHandler(form->OnKeyDown, form, key, shift, repeat);
    // The handler may have closed and freed the form or the widget; nothing of theirs may be
    // touched after that.
    if (!guard || formAlive.expired()) return true;
    if (key && !alive.expired() && c->IsEffectivelyEnabled()) CallHandler(c->OnKeyDown, c, key, shift, repeat);
    if (!guard || formAlive.expired()) return true;
    // A key stopped in OnKeyDown gives no button press and no OnKeyPress either.
    if (key == 0) return true;
    // Tests key and not vk, so a key that a handler turned into Enter or Escape acts as such. With
    // Shift, Ctrl or Alt held the dialog buttons do not react.
    if ((key == VK_RETURN || key == VK_ESCAPE) && shift == 0 && !alive.expired()) {
      const ControlPrivate& cd = ControlPrivate::Of(*c);
      const bool enter = key == VK_RETURN;
      // A control that needs Enter or Escape for itself keeps it from the dialog buttons.
      if (enter ? !cd.wantsReturn : !cd.wantsEscape) {
        if (Button* b = DialogButton(form, c, enter)) {
          Guarded([&] { b->Click(); });
          return true;
        }
      }
    }
  }
  const QString text = ke->text();
  if (!text.isEmpty() && !alive.expired()) {
    // Read as a whole code point, so a character outside the 16-bit range is not split into its
    // two halves.
    const char32_t original = text.toUcs4().value(0);
    char32_t ch = original;
    if (form->KeyPreview() && c != form) CallHandler(form->OnKeyPress, form, ch);
    if (!guard || formAlive.expired()) return true;
    if (ch && !alive.expired() && c->IsEffectivelyEnabled()) CallHandler(c->OnKeyPress, c, ch);
    if (!guard) return true;
    if (ch == 0) return true;
    if (ch != original) {
      // The handler changed the character: the control gets the new one instead.
      const char32_t one[1] = {ch};
      // The new event passes the router again. Key 0 maps to no virtual key, so no key-down
      // handler runs; OnKeyPress sees the new character, and once that is left unchanged the
      // widget receives it.
      QKeyEvent changed(QEvent::KeyPress, 0, ke->modifiers(), QString::fromUcs4(one, 1), repeat);
      QApplication::sendEvent(w, &changed);
      return true;
    }
  }
  return false;
}

// Installed on the application, so it sees events before their widgets do; returning true keeps an
// event from its widget. It records the key state, drops input to blocked forms and passes the
// rest to HandleMouse and HandleKey.
class InputRouter : public QObject {
 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::Leave:
      case QEvent::WindowDeactivate:
        break;
      default:
        return false;
    }
    // Qt also sends input to the native window object before the widget; taking widgets alone
    // keeps one event from being handled twice.
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
      case QEvent::Leave: {
        Control* h = In().hover.Get();
        // Leaving a child widget inside the control does not end the hover; leaving the control's
        // event widget or the main window does.
        if (h && (ControlPrivate::Of(*h).eventWidget == w || w == MainWindow())) SetHover(nullptr, In().mouse);
        return false;
      }
      case QEvent::WindowDeactivate:
        // Keys let go while another window is active send no release here and would otherwise stay
        // down.
        if (w == MainWindow()) ReleaseAllKeys();
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const std::uint16_t vk = VirtualKeyOf(ke->key(), ke->modifiers() & Qt::KeypadModifier);
        // A held key can arrive as repeated releases and presses; the repeated releases are
        // skipped so that it counts as down until really let go. This comes before the modal
        // check, so the key state is right even for blocked forms.
        if (vk && !(e->type() == QEvent::KeyRelease && ke->isAutoRepeat()))
          SetKeyDown(vk, e->type() == QEvent::KeyPress);
        break;
      }
      default:
        break;
    }
    Form* form = FormOfWidget(w);
    // Stops every event type that gets this far, the wheel and shortcut overrides included.
    if (form && IsBlockedByModal(form)) return true;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return HandleMouse(w, static_cast<QMouseEvent*>(e));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return HandleKey(w, static_cast<QKeyEvent*>(e));
      case QEvent::Wheel:
        // Qt scrolls the control itself; only a disabled one has its wheel events taken away.
        if (Control* c = ControlOf(w)) return !c->IsEffectivelyEnabled();
        return false;
      case QEvent::ContextMenu:
        // Pop-up menus open from the right button's release, as the game's platform does.
        return ControlOf(w) != nullptr;
      default:
        return false;
    }
  }
};

}  // namespace

void InstallInputRouter() {
  static InputRouter* router = nullptr;
  // A second filter would handle each event twice, so further calls do nothing. The QApplication
  // must exist by the first call.
  if (router) return;
  router = new InputRouter;
  qApp->installEventFilter(router);
}

// Drops each reference to a control. Bare addresses are compared because the control's token may
// have expired already. Losing the drag source ends the drag without OnEndDrag; losing only the
// target lets it go on, with nothing accepted until the next move.
void ForgetControl(Control* c) {
  InputState& s = In();
  if (s.hover.control == c) {
    CancelHint();
    s.hover.Clear();
  }
  if (s.pressed.control == c) s.pressed.Clear();
  if (s.dragSource.control == c) {
    s.dragSource.Clear();
    s.dragTarget.Clear();
    s.dragStarted = false;
    UpdateOverrideCursor();
  }
  if (s.dragTarget.control == c) {
    s.dragTarget.Clear();
    s.dragAccepted = false;
  }
}

void CancelHint() {
  InputState& s = In();
  if (s.hintShow) Clock::Cancel(s.hintShow);
  s.hintShow = 0;
  HideHintNow();
}

bool HintShowing() { return In().hintShowing; }
std::string HintText() { return In().hintShowing ? In().hintText : std::string(); }

// Begins a drag from the last known pointer place; while another drag has a living source the call
// is ignored. With immediate the target is asked at once, otherwise DragMouse waits for the
// pointer to move.
void StartDrag(Control* source, bool immediate) {
  InputState& s = In();
  if (s.dragSource.Get()) return;
  CancelHint();
  s.dragSource.Set(source);
  s.dragStarted = immediate;
  s.dragStart = s.mouse;
  s.dragTarget.Clear();
  s.dragAccepted = false;
  if (immediate) DragOverAt(s.mouse);
}

// Get() is null when nothing is dragged, so a null c must be ruled out first.
bool IsDragSource(const Control* c) { return c && In().dragSource.Get() == c; }

// Ends the drag: OnDragDrop on the target if the drop was accepted, then OnEndDrag on the source,
// with a null target and 0, 0 when nothing was dropped.
void FinishDrag(bool drop) {
  InputState& s = In();
  Control* source = s.dragSource.Get();
  if (!source) return;
  Control* target = s.dragTarget.Get();
  const bool dropped = drop && s.dragStarted && s.dragAccepted && target;
  const Point p = s.dragTargetPos;
  // All drag state is copied and cleared before the handlers run, so they see no drag and may
  // start a new one. Clearing the press keeps the release from becoming a click.
  s.pressed.Clear();
  s.clickArmed = false;
  s.dragSource.Clear();
  s.dragTarget.Clear();
  s.dragStarted = false;
  s.dragAccepted = false;
  UpdateOverrideCursor();
  std::weak_ptr<bool> sourceAlive = AliveToken(*source);
  std::weak_ptr<bool> targetAlive = target ? AliveToken(*target) : std::weak_ptr<bool>();
  if (dropped) CallHandler(target->OnDragDrop, target, source, p.x, p.y);
  // The drop handler may have destroyed the source, and then nobody is left to be told.
  if (sourceAlive.expired()) return;
  const bool targetLives = dropped && !targetAlive.expired();
  CallHandler(source->OnEndDrag, source, targetLives ? target : nullptr, targetLives ? p.x : 0, targetLives ? p.y : 0);
}

// A running drag comes first, then the screen's cursor, then the nearest control up from the hover
// that sets its own.
int CurrentCursorNumber() {
  InputState& s = In();
  if (Control* src = s.dragSource.Get(); src && s.dragStarted) return s.dragAccepted ? src->DragCursor() : crNoDrop;
  if (Screen().Cursor() != crDefault) return Screen().Cursor();
  for (Control* c = s.hover.Get(); c; c = c->Parent())
    if (c->Cursor() != crDefault) return c->Cursor();
  return crDefault;
}

// Handles only the cursors that hold over the whole program, those of a running drag and of the
// screen; a hovered control's cursor needs no override.
void UpdateOverrideCursor() {
  InputState& s = In();
  int n = crDefault;
  if (Control* src = s.dragSource.Get(); src && s.dragStarted) n = s.dragAccepted ? src->DragCursor() : crNoDrop;
  else n = Screen().Cursor();
  if (n == crDefault) {
    if (s.overrideSet) QGuiApplication::restoreOverrideCursor();
    s.overrideSet = false;
    return;
  }
  // Qt keeps override cursors on a stack. Changing the top one instead of adding another means a
  // single restore is enough.
  if (s.overrideSet) QGuiApplication::changeOverrideCursor(QtCursor(n));
  else QGuiApplication::setOverrideCursor(QtCursor(n));
  s.overrideSet = true;
}

// --- the player's input, synthesized --------------------------------------------------

namespace {
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, ShiftState shift) {
  if (!w) return;
  // Counts up so that two equal synthesized clicks at one place differ, and SameAsLast does not
  // take the second for the first one handed on.
  static quint64 stamp = 0;
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, ModifiersOf(shift));
  e.setTimestamp(++stamp);
  QApplication::sendEvent(w, &e);
}

// The given widget, else the focused one, else the main window, whose keys HandleKey passes to the
// active form.
QWidget* KeyTarget(QWidget* to) {
  if (to) return to;
  if (QWidget* f = QApplication::focusWidget()) return f;
  return MainWindow();
}

QString KeyText(std::uint16_t vk, ShiftState shift) {
  // Ctrl and Alt combinations carry no text, so they cause no OnKeyPress.
  if (shift & (ssCtrl | ssAlt)) return {};
  // Letter codes are the capitals; adding 32 gives the small letter, 65 becoming 97.
  if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift & ssShift ? vk : vk + 32));
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  if (vk >= 0x60 && vk <= 0x69) return QString(QChar('0' + vk - 0x60));
  switch (vk) {
    case VK_SPACE: return QStringLiteral(" ");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QString(QChar(0x1B));
    case VK_BACK: return QString(QChar(0x08));
    case VK_TAB: return QStringLiteral("\t");
    default: return {};
  }
}
}  // namespace

void SendMousePress(QWidget* w, QPoint p, MouseButton b, ShiftState shift) {
  SendMouse(w, QEvent::MouseButtonPress, p, QtButton(b), QtButton(b), shift);
}
void SendMouseRelease(QWidget* w, QPoint p, MouseButton b, ShiftState shift) {
  // On a release Qt no longer counts the button as held, hence NoButton here.
  SendMouse(w, QEvent::MouseButtonRelease, p, QtButton(b), Qt::NoButton, shift);
}
void SendMouseMove(QWidget* w, QPoint p, ShiftState shift) {
  // Held buttons come in as shift flags and go out as Qt buttons, from which ShiftOf sets the
  // flags again.
  Qt::MouseButtons held;
  if (shift & ssLeft) held |= Qt::LeftButton;
  if (shift & ssRight) held |= Qt::RightButton;
  SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, held, static_cast<ShiftState>(shift & (ssShift | ssAlt | ssCtrl)));
}
void SendDoubleClick(QWidget* w, QPoint p) {
  // Sends what Qt sends for a real double click: press, release, double click, release. A handler
  // may destroy the widget at any of them, so it is checked before each next one.
  QPointer<QWidget> g(w);
  SendMousePress(w, p);
  if (g) SendMouseRelease(w, p);
  if (g) SendMouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, 0);
  if (g) SendMouseRelease(w, p);
}
void SendClick(QWidget* w, QPoint p, MouseButton b) {
  QPointer<QWidget> g(w);
  SendMousePress(w, p, b);
  if (g) SendMouseRelease(w, p, b);
}

void SendKeyPress(std::uint16_t vk, ShiftState shift, bool repeat, QWidget* to) {
  QKeyEvent e(QEvent::KeyPress, QtKeyOf(vk), ModifiersOf(shift), KeyText(vk, shift), repeat);
  QApplication::sendEvent(KeyTarget(to), &e);
}
void SendKeyRelease(std::uint16_t vk, ShiftState shift, QWidget* to) {
  QKeyEvent e(QEvent::KeyRelease, QtKeyOf(vk), ModifiersOf(shift), KeyText(vk, shift));
  QApplication::sendEvent(KeyTarget(to), &e);
}
void SendKey(std::uint16_t vk, ShiftState shift, QWidget* to) {
  // The target is settled once, so the release goes to the widget that got the press even if the
  // press moved the focus; it is left out if that widget is gone.
  QPointer<QWidget> target(KeyTarget(to));
  SendKeyPress(vk, shift, false, target);
  if (target) SendKeyRelease(vk, shift, target);
}
void SendText(const std::string& utf8, QWidget* to) {
  const QString s = QString::fromStdString(utf8);
  // One press per code point with key 0, so OnKeyPress runs but OnKeyDown does not. Without a
  // given widget the focus is looked up for each character, so text follows a focus that moves.
  for (char32_t ch : s.toUcs4()) {
    const char32_t one[1] = {ch};
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(one, 1));
    QApplication::sendEvent(KeyTarget(to), &e);
  }
}

void ClickControl(Control& c, Point p, MouseButton b) {
  QWidget* w = ControlPrivate::Of(c).eventWidget;
  if (!w) return;
  // A negative coordinate means the middle: (-1, -1) on a 72 x 24 button clicks at (36, 12).
  QPoint q = (p.x < 0 || p.y < 0) ? QPoint(w->width() / 2, w->height() / 2) : QPoint(p.x, p.y);
  SendClick(w, q, b);
}

void ResetForTests() {
  InputState& s = In();
  CancelHint();
  s.hover.Clear();
  s.pressed.Clear();
  s.dragSource.Clear();
  s.dragTarget.Clear();
  s.dragStarted = false;
  s.dragAccepted = false;
  s.lastType = QEvent::None;
  ReleaseAllKeys();
  ResetScreenForTests();
  // Comes after the drag is cleared and the screen is reset, because it reads the cursor from
  // both.
  UpdateOverrideCursor();
  Application().ResetTerminated();
  Application().CatchUncaught();
}

}  // namespace internal
}  // namespace ui
