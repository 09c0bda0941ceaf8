/*
 * Implements check boxes, radio buttons and group boxes. The first two share CheckWidget, which
 * paints them from the owner's state and tracks presses by mouse and Space, while the owner's
 * Click changes the state and then runs OnClick. The flags pressing and cancelled link the two:
 * Click reads them to drop a press that lost its focus. State set from code repaints but runs no
 * OnClick. GroupBox paints its frame through a callback and insets the area its aligned children
 * share.
 */
#include "ui/StdControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

// The widget of check boxes and radio buttons: the box (or circle) and the caption beside it.
class CheckWidget : public QWidget {
 public:
  CheckWidget(Control& owner, bool radio) : owner_(owner), radio_(radio) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

  // A press is under way, and whether its focus was taken away again at once (then the
  // release toggles nothing, as on the platform).
  bool pressing = false;
  // Meaningful while pressing is set; Click ignores it otherwise, so clicks by Space or from code
  // still work.
  bool cancelled = false;
  bool down = false;  // drawn pressed

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kinds::BackColorOf(owner_));
    const bool enabled = owner_.Enabled();
    const int box = radio_ ? kinds::kRadioSize : kinds::kCheckSize;
    const TextAlignment side =
        radio_ ? static_cast<RadioButton&>(owner_).Alignment() : static_cast<CheckBox&>(owner_).Alignment();
    // The alignment names the side of the text, so Left puts the box at the right edge.
    const bool boxRight = side == TextAlignment::Left;
    const int bx = boxRight ? width() - box : 0;
    const int by = (height() - box) / 2;
    if (radio_)
      kinds::DrawRadio(p, QPoint(bx, by), static_cast<RadioButton&>(owner_).Checked(), enabled, down);
    else
      kinds::DrawCheckBox(p, QPoint(bx, by), static_cast<CheckBox&>(owner_).State(), enabled, down);
    const std::string text = owner_.Caption();
    if (text.empty()) return;
    QFont font = kinds::FontOf(owner_);
    QFontMetrics fm(font);
    const int gap = 4;
    QRect textArea = boxRight ? QRect(0, 0, bx - gap, height()) : QRect(box + gap, 0, width() - box - gap, height());
    kinds::DrawCaption(p, textArea, text, font, kinds::TextColorOf(owner_), Qt::AlignLeft | Qt::AlignVCenter, enabled);
    if (hasFocus()) {
      // The & marks are left out of the measured width, and the focus frame is capped at the text
      // area when the caption is too long.
      QString shown = QString::fromStdString(text).remove('&');
      int w = std::min(fm.horizontalAdvance(shown) + 3, textArea.width());
      int h = std::min(fm.height() + 2, height());
      QRect focus(textArea.left() - 1, (height() - h) / 2, w, h);
      kinds::DrawFocusRect(p, focus);
    }
  }

  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    pressing = true;
    // The focus was given before this press reached us; if it is gone already, a handler of
    // the focus's arrival moved it on, and the press is no click.
    cancelled = (focusPolicy() & Qt::ClickFocus) && isActiveWindow() && !hasFocus();
    down = !cancelled;
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (!pressing || cancelled) return;
    // Dragging off the control draws it released, and dragging back draws it pressed again; a
    // cancelled press stays undrawn.
    bool inside = rect().contains(e->position().toPoint());
    if (inside != down) {
      down = inside;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    // This just ends the press and its drawing. Click is not called here, unlike in
    // keyReleaseEvent.
    EndPress();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
      down = true;
      update();
      e->accept();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    // Requiring down means that a Space pressed in another control and released here clicks
    // nothing. Auto-repeat is skipped so that holding the key gives one click.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && down) {
      down = false;
      update();
      e->accept();
      if (owner_.IsEffectivelyEnabled()) owner_.Click();
      return;
    }
    QWidget::keyReleaseEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QWidget::focusInEvent(e);
    update();
    // A radio button that gains the focus is chosen, as the platform's are.
    if (radio_ && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
      auto& rb = static_cast<RadioButton&>(owner_);
      if (!rb.Checked() && !pressing) rb.Click();
    }
  }
  void focusOutEvent(QFocusEvent* e) override {
    QWidget::focusOutEvent(e);
    // Losing the focus halfway drops the press: a Space release no longer finds down set, and
    // Click sees cancelled for a mouse press.
    if (down) {
      down = false;
      cancelled = true;
    }
    update();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // A hidden widget may never get its release, so the press is ended here and does not linger
    // when it is shown again.
    EndPress();
  }

 private:
  void EndPress() {
    pressing = false;
    cancelled = false;
    if (down) {
      down = false;
      update();
    }
  }

  Control& owner_;
  bool radio_;
};

namespace {
// The cast holds because the CheckBox and RadioButton constructors both create a CheckWidget.
CheckWidget* CheckOf(const Control& c) { return static_cast<CheckWidget*>(c.Widget()); }

void InitCheckLike(Control& c) {
  ControlPrivate& d = ControlPrivate::Of(c);
  d.parentColor = true;
  d.clickOnMouseUp = true;
  d.canFocus = true;
  c.Widget()->resize(97, 17);
}
}  // namespace

// --- CheckBox ---------------------------------------------------------------------------------

CheckBox::CheckBox(Control* parent) : Control(parent, new CheckWidget(*this, false)) { InitCheckLike(*this); }
CheckBox::~CheckBox() = default;

void CheckBox::SetState(CheckBoxState state) {
  if (state_ == state) return;
  state_ = state;
  Invalidate();
}

void CheckBox::SetAlignment(TextAlignment a) {
  alignment_ = a;
  Invalidate();
}

void CheckBox::SetCaption(const std::string& text) {
  Control::SetCaption(text);
  Invalidate();
}

void CheckBox::Click() {
  CheckWidget* w = CheckOf(*this);
  // A press whose focus was moved on at once is no click.
  if (w && w->pressing && w->cancelled) return;
  // With allowGrayed_ the cycle is Unchecked, Checked, Grayed, Unchecked; without it a second
  // click returns to Unchecked. A box set to Grayed from code still leaves that state on a click.
  // The state changes before OnClick, so the handler reads the new one.
  switch (state_) {
    case CheckBoxState::Unchecked: state_ = CheckBoxState::Checked; break;
    case CheckBoxState::Checked: state_ = allowGrayed_ ? CheckBoxState::Grayed : CheckBoxState::Unchecked; break;
    case CheckBoxState::Grayed: state_ = CheckBoxState::Unchecked; break;
  }
  Invalidate();
  CallHandler(OnClick, this);
}

// --- RadioButton ------------------------------------------------------------------------------

RadioButton::RadioButton(Control* parent) : Control(parent, new CheckWidget(*this, true)) {
  InitCheckLike(*this);
  Widget()->resize(113, 17);
}
RadioButton::~RadioButton() = default;

// Checking a button clears the other radio buttons with the same parent, so each container forms
// its own group. Unchecking one chooses no other, which can leave the group with none checked. The
// buttons cleared here run no OnClick.
void RadioButton::SetChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  Invalidate();
  if (!on || !Parent()) return;
  for (Control* c : Parent()->Controls()) {
    auto* other = dynamic_cast<RadioButton*>(c);
    if (other && other != this && other->checked_) {
      other->checked_ = false;
      other->Invalidate();
    }
  }
}

void RadioButton::SetAlignment(TextAlignment a) {
  alignment_ = a;
  Invalidate();
}

void RadioButton::SetCaption(const std::string& text) {
  Control::SetCaption(text);
  Invalidate();
}

void RadioButton::Click() {
  CheckWidget* w = CheckOf(*this);
  if (w && w->pressing && w->cancelled) return;
  // Only a button that becomes checked runs OnClick.
  if (checked_) return;
  // The rest of the group is already cleared when OnClick runs.
  SetChecked(true);
  CallHandler(OnClick, this);
}

// --- GroupBox ---------------------------------------------------------------------------------

GroupBox::GroupBox(Control* parent) : Control(parent) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.parentColor = true;
  d.clickOnMouseUp = true;
  auto* w = static_cast<internal::ControlWidget*>(Widget());
  w->paint = [this](QPainter& p) {
    QWidget* self = Widget();
    p.fillRect(self->rect(), kinds::BackColorOf(*this));
    QFont font = kinds::FontOf(*this);
    QFontMetrics fm(font);
    const std::string text = Caption();
    // The frame's top line runs through the middle of the caption: with a font height of 16 it
    // starts at 8. Without a caption it starts at 0.
    const int top = text.empty() ? 0 : fm.height() / 2;
    kinds::DrawEtchedFrame(p, QRect(0, top, self->width(), self->height() - top));
    if (text.empty()) return;
    QString shown = QString::fromStdString(text).remove('&');
    int tw = fm.horizontalAdvance(shown);
    QRect textRect(8, 0, std::min(tw + 4, std::max(0, self->width() - 10)), fm.height());
    // Blanks the stretch of frame line behind the caption, so it must come after the frame and
    // before the text.
    p.fillRect(textRect, kinds::BackColorOf(*this));
    kinds::DrawCaption(p, textRect.adjusted(2, 0, 0, 0), text, font, kinds::TextColorOf(*this),
                       Qt::AlignLeft | Qt::AlignVCenter, Enabled());
  };
  // Aligned children share the inside of the frame, below the caption.
  d.adjustClient = [this](Rect r) {
    const int top = QFontMetrics(kinds::FontOf(*this)).height();
    // With a font height of 16, a client area of 0,0,185,105 becomes 2,16,183,103. The max calls
    // keep a very small box from giving a negative width or height. The caption's height is kept
    // free even when the caption is empty.
    return Rect{r.left + 2, r.top + top, std::max(r.left + 2, r.right - 2), std::max(r.top + top, r.bottom - 2)};
  };
  Widget()->resize(185, 105);
}

GroupBox::~GroupBox() = default;

void GroupBox::SetCaption(const std::string& text) {
  Control::SetCaption(text);
  Invalidate();
}

void GroupBox::SetColor(TColor color) { Control::SetColor(color); }

}  // namespace ui
