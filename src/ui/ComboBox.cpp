/*
 * Joins one widget that paints the shown line and arrow button, a line editor that exists just in
 * the editable style, and a list that floats on the desktop widget. Impl holds the state they
 * share: the text, the items, the list pointer and two drawing surfaces. A row clicked, Enter on
 * the open list, and wheel or key steps all end in Pick, which closes the list, stores the index
 * and then runs the handlers. Drop and CloseUp show and hide the list and keep the
 * application-wide press filter pointed at it. Item edits adjust the selected index directly, so
 * the selection follows its line.
 */
#include "ui/ComboBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {

using internal::CallHandler;
using kinds::Q;
using kinds::U;

class ComboWidget;
class DropList;

class ComboBox::Impl {
 public:
  explicit Impl(ComboBox& c) : combo(c) {}
  ComboBox& combo;
  // Set by the ComboBox constructor once Impl exists, so code that can run earlier tests it for
  // null.
  ComboWidget* widget = nullptr;
  QWidget* host = nullptr;  // the same widget, as Qt sees it
  kinds::SjisLineEdit* edit = nullptr;  // the editable style's line
  // Created by the first Drop and then hidden and shown again. Its Qt parent is the desktop
  // widget, so the pointer turns null by itself if Qt deletes the list first.
  QPointer<DropList> list;
  kinds::Surface editSurface, listSurface;
  // The surface that ComboBox::Canvas() hands out. DrawItem switches it while OnDrawItem runs; at
  // other times it is the shown line's.
  kinds::Surface* current = &editSurface;
  // Kept current in the editable style too, so the text carries over when SetStyle creates or
  // deletes the editor.
  std::string text;  // the shown text of the list styles
  // True while code changes the editor's text. The textChanged handler then returns early;
  // otherwise it would reset itemIndex_ to -1 and run OnChange.
  bool settingText = false;

  class Items : public Strings {
   public:
    explicit Items(Impl& i) : impl(i) {}
    Impl& impl;
    void Put(int index, const std::string& t) override {
      Strings::Put(index, t);
      if (index == impl.combo.itemIndex_) impl.ShowText(t);
      impl.Repaint();
    }
    void Insert(int index, const std::string& t) override {
      Strings::Insert(index, t);
      if (impl.combo.itemIndex_ >= index && impl.combo.itemIndex_ >= 0) ++impl.combo.itemIndex_;
      impl.Repaint();
    }
    void Delete(int index) override {
      Strings::Delete(index);
      int& sel = impl.combo.itemIndex_;
      if (sel == index) {
        sel = -1;
        impl.ShowText({});
      } else if (sel > index) {
        --sel;
      }
      impl.Repaint();
    }
    void Clear() override {
      Strings::Clear();
      impl.combo.itemIndex_ = -1;
      // Typed text outlives the clearing of the lines; ComboBox::Clear empties it separately.
      if (impl.combo.style_ != ComboBoxStyle::DropDown) impl.ShowText({});
      impl.Repaint();
    }
  };
  Items items{*this};

  bool Editable() const { return combo.style_ == ComboBoxStyle::DropDown; }
  int ButtonWidth() const { return kinds::kScrollBarSize; }
  QRect EditRect() const;    // the shown line's area inside the edge, left of the button
  QRect ButtonRect() const;
  void ShowText(const std::string& t) {
    text = t;
    if (edit) {
      settingText = true;
      edit->setText(Q(t));
      settingText = false;
    }
  }
  void Repaint();
  void Layout();
  void Drop();
  void CloseUp();
  void Pick(int index);
  void Step(int delta);
  void DrawItem(kinds::Surface& s, int index, Rect r, OwnerDrawState state);
};

// The drop-down: a list inside the screen, above every form.
class DropList : public QWidget {
 public:
  explicit DropList(ComboBox::Impl& impl) : impl_(impl) {
    setParent(DesktopWidget());
    setMouseTracking(true);
    // The focus stays with the combo, so keys still arrive at HandleKey and showing the list
    // causes no focus loss that would close it.
    setFocusPolicy(Qt::NoFocus);
    // Registered without a control, so ControlOf stops here with null instead of searching on
    // through the desktop widget's parents.
    internal::RegisterWidget(this, nullptr);
    bar_ = new kinds::ScrollBarWidget(true, this);
    // The list owns the scroll position: it takes the bar's new one, then hands the whole range
    // back so that both agree.
    bar_->onAction = [this](ScrollCode, int pos) {
      top = pos;
      bar_->SetValues(0, MaxTop(), top, Lines());
      update();
    };
  }
  ~DropList() override { internal::UnregisterWidget(this); }

  // The highlighted line, or -1. Mouse and arrow keys move it without touching ItemIndex, which
  // changes when the line is picked.
  int hot = -1;
  int top = 0;

  // Rows shown at once. With a DropDownCount of 8, 20 items give 8 rows and 3 items give 3; an
  // empty list still gets one blank row.
  int Lines() const { return std::max(1, std::min(impl_.combo.DropDownCount(), impl_.items.Count())); }
  int MaxTop() const { return std::max(0, impl_.items.Count() - Lines()); }
  // The rows' area inside the one-pixel border and left of the bar. Qt reports the bar as not
  // visible while the list itself is hidden, so the result holds for a list on screen.
  QRect Inner() const {
    QRect r = rect().adjusted(1, 1, -1, -1);
    if (bar_->isVisible()) r.setRight(r.right() - kinds::kScrollBarSize);
    return r;
  }
  // Runs before each showing, so changes to items, row height or combo width since the last one
  // are taken in.
  void Place() {
    const int ih = std::max(1, impl_.combo.ItemHeight());
    const int n = impl_.items.Count();
    const bool bar = n > Lines();
    const int h = Lines() * ih + 2;
    Point below = impl_.combo.ClientToScreen({0, impl_.combo.Height()});
    int y = below.y;
    // Flips above the combo if the list would pass the screen's bottom and there is room. On a
    // 600-pixel screen, with the combo's lower edge at 560, its height 21 and a list of 130, 690
    // is too low, so y becomes 409. If neither side fits, it stays below.
    if (y + h > Screen().Height() && below.y - impl_.combo.Height() - h >= 0) y = below.y - impl_.combo.Height() - h;
    setGeometry(below.x, y, impl_.combo.Width(), h);
    bar_->setVisible(bar);
    bar_->setGeometry(width() - 1 - kinds::kScrollBarSize, 1, kinds::kScrollBarSize, h - 2);
    hot = impl_.combo.ItemIndex();
    top = std::clamp(hot < 0 ? 0 : hot - Lines() + 1, 0, MaxTop());
    if (hot >= 0 && hot < top) top = hot;
    bar_->SetValues(0, MaxTop(), top, Lines());
  }
  void MakeVisible(int index) {
    if (index < top) top = index;
    else if (index >= top + Lines()) top = index - Lines() + 1;
    top = std::clamp(top, 0, MaxTop());
    bar_->SetValues(0, MaxTop(), top, Lines());
    update();
  }
  int IndexAt(QPoint p) const {
    QRect in = Inner();
    if (!in.contains(p)) return -1;
    int i = top + (p.y() - in.top()) / std::max(1, impl_.combo.ItemHeight());
    return i < impl_.items.Count() ? i : -1;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect in = Inner();
    const int ih = std::max(1, impl_.combo.ItemHeight());
    // Rows are drawn on a surface first, because OnDrawItem handlers draw through a Canvas and not
    // a QPainter.
    kinds::Surface& s = impl_.listSurface;
    s.Resize(in.width(), in.height());
    s.Canvas().Brush().SetColor(impl_.combo.Color());
    s.Canvas().Brush().SetStyle(BrushStyle::Solid);
    s.Canvas().FillRect({0, 0, in.width(), in.height()});
    for (int i = top, y = 0; i < impl_.items.Count() && y < in.height(); ++i, y += ih)
      impl_.DrawItem(s, i, {0, y, in.width(), y + ih}, i == hot ? odSelected : 0);
    // Black goes over the whole widget and the rows' image on top, which leaves a one-pixel frame.
    p.fillRect(rect(), Qt::black);
    p.drawImage(in.topLeft(), s.Image());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    int i = IndexAt(e->position().toPoint());
    // Leaving the rows keeps the last highlight, so Enter can still pick it.
    if (i >= 0 && i != hot) {
      hot = i;
      update();
    }
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  // The choice falls on release, not on press. A release outside the rows leaves the list open.
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    int i = IndexAt(e->position().toPoint());
    if (i >= 0) impl_.Pick(i);
  }
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    // One wheel notch is 120 units and scrolls three lines; smaller turns divide to 0 and do
    // nothing. The highlight stays on its line.
    int steps = e->angleDelta().y() / 120;
    top = std::clamp(top - 3 * steps, 0, MaxTop());
    bar_->SetValues(0, MaxTop(), top, Lines());
    update();
  }

 private:
  ComboBox::Impl& impl_;
  kinds::ScrollBarWidget* bar_;
};

namespace {

// Closes an open drop-down when the player presses anywhere else (the press is used up, as
// the platform's captured combo box does).
class DropCloser : public QObject {
 public:
  QPointer<DropList> open;
  ComboBox::Impl* owner = nullptr;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!open || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)) return false;
    // An application filter also sees the press on its way to the native window object; that one
    // passes, and the widget's own event is judged.
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    // Presses on the list or its scroll bar go through to them.
    if (w == open || open->isAncestorOf(w)) return false;
    QWidget* comboWidget = owner ? owner->host : nullptr;
    // Presses on the combo pass as well, because its press hook decides whether to close the list.
    if (comboWidget && (w == comboWidget || comboWidget->isAncestorOf(w))) return false;
    if (owner) owner->CloseUp();
    return true;
  }
};

// Qt runs the latest application filter first, so DesktopWidget() is called beforehand to put this
// one ahead of any installed there. The application object must already exist.
DropCloser& Closer() {
  static DropCloser* closer = [] {
    DesktopWidget();
    auto* c = new DropCloser;
    qApp->installEventFilter(c);
    return c;
  }();
  return *closer;
}

}  // namespace

class ComboWidget : public kinds::FocusWidget {
 public:
  // Null until the ComboBox constructor sets it and again once its destructor has run, while this
  // widget still exists; the handlers test it for that reason.
  ComboBox::Impl* impl = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!impl) return;
    QPainter p(this);
    ComboBox& c = impl->combo;
    QRect all = rect();
    QRect er = impl->EditRect();
    const bool enabled = c.Enabled();
    p.fillRect(all.adjusted(2, 2, -2, -2), enabled ? internal::QtColor(c.Color()) : kinds::FaceColor());
    if (!impl->Editable()) {
      OwnerDrawState state = odComboBoxEdit;
      // While the list is open the shown line loses its highlight and focus frame, and the list
      // carries the highlight instead.
      const bool focused = hasFocus() && !(impl->list && impl->list->isVisible());
      if (focused) state |= odSelected | odFocused;
      if (!enabled) state |= odDisabled;
      kinds::Surface& s = impl->editSurface;
      s.Resize(er.width(), er.height());
      s.Canvas().Brush().SetColor(c.Color());
      s.Canvas().Brush().SetStyle(BrushStyle::Solid);
      s.Canvas().FillRect({0, 0, er.width(), er.height()});
      Rect r{0, 0, er.width(), er.height()};
      if (c.Style() == ComboBoxStyle::OwnerDrawFixed && c.OnDrawItem) {
        // With no line chosen there is nothing for the handler to draw: only the background.
        if (c.ItemIndex() >= 0) {
          impl->DrawItem(s, c.ItemIndex(), r, state);
        } else {
          s.Canvas().Brush().SetColor(focused ? clHighlightBack : c.Color());
          s.Canvas().FillRect(r);
        }
      } else {
        // Index -1 makes DrawItem use the stored text instead of a line from the items.
        impl->DrawItem(s, -1, r, state);
      }
      p.drawImage(er.topLeft(), s.Image());
      if (focused) kinds::DrawFocusRect(p, er.adjusted(0, 0, -1, -1));
    }
    kinds::DrawSunkenEdge(p, all);
    const bool down = impl->list && impl->list->isVisible();
    kinds::DrawArrowButton(p, impl->ButtonRect(), kinds::Arrow::Down, enabled, down);
  }
  void resizeEvent(QResizeEvent*) override {
    if (impl) impl->Layout();
  }
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    // Without the focus the wheel is used up but changes nothing. hasFocus() follows the focus
    // proxy, so focus in the editor counts.
    if (!impl || !hasFocus()) return;
    int steps = e->angleDelta().y() / 120;
    if (steps) impl->Step(-steps);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!impl || !HandleKey(e)) QWidget::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QWidget::focusOutEvent(e);
    // A popup that takes the focus leaves the list open; any other loss closes it.
    if (impl && e->reason() != Qt::PopupFocusReason) impl->CloseUp();
    update();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // The list is not a child of this widget, so hiding the combo would otherwise leave it on
    // screen.
    if (impl) impl->CloseUp();
  }

 public:
  // Keys of the combo (also those that reach its editable line); true when used.
  bool HandleKey(QKeyEvent* e) {
    const bool open = impl->list && impl->list->isVisible();
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (e->key() == Qt::Key_F4 || (alt && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))) {
      if (open) impl->CloseUp();
      else impl->Drop();
      e->accept();
      return true;
    }
    if (open) {
      DropList* l = impl->list;
      switch (e->key()) {
        case Qt::Key_Escape: impl->CloseUp(); e->accept(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          if (l->hot >= 0) impl->Pick(l->hot);
          else impl->CloseUp();
          e->accept();
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
          int n = impl->items.Count();
          if (n == 0) return true;
          int h = std::clamp(l->hot + (e->key() == Qt::Key_Up ? -1 : 1), 0, n - 1);
          l->hot = h;
          l->MakeVisible(h);
          e->accept();
          return true;
        }
        default: break;
      }
    }
    // In the editable style only Up and Down are taken; Left, Right, Home and End go on to the
    // editor to move its cursor.
    if (!impl->Editable() || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)) {
      if (!impl->Editable()) {
        switch (e->key()) {
          case Qt::Key_Up: case Qt::Key_Left: impl->Step(-1); e->accept(); return true;
          case Qt::Key_Down: case Qt::Key_Right: impl->Step(1); e->accept(); return true;
          // A step of the full count reaches the end from anywhere. With 5 lines and none
          // selected, Home goes from 5 to 0 and End from -1 to 4.
          case Qt::Key_Home: impl->Step(-impl->items.Count()); e->accept(); return true;
          case Qt::Key_End: impl->Step(impl->items.Count()); e->accept(); return true;
          default: break;
        }
      }
      return false;
    }
    impl->Step(e->key() == Qt::Key_Up ? -1 : 1);
    e->accept();
    return true;
  }
};

namespace {
// The editable style's line: the combo's keys come first.
class ComboEdit : public kinds::SjisLineEdit {
 public:
  explicit ComboEdit(ComboWidget* owner) : SjisLineEdit(owner), owner_(owner) { setFrame(false); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (owner_->impl && owner_->HandleKey(e)) return;
    SjisLineEdit::keyPressEvent(e);
  }

 private:
  ComboWidget* owner_;
};
}  // namespace

QRect ComboBox::Impl::EditRect() const {
  QRect r = widget->rect().adjusted(kinds::kEdge + 1, kinds::kEdge + 1, -kinds::kEdge - 1, -kinds::kEdge - 1);
  r.setRight(r.right() - ButtonWidth());
  return r;
}

QRect ComboBox::Impl::ButtonRect() const {
  QRect r = widget->rect().adjusted(kinds::kEdge, kinds::kEdge, -kinds::kEdge, -kinds::kEdge);
  // QRect::right() is the last pixel inside, hence the + 1: for a right of 142 and a width of 16
  // the button covers 127 to 142.
  return QRect(r.right() - ButtonWidth() + 1, r.top(), ButtonWidth(), r.height());
}

void ComboBox::Impl::Repaint() {
  if (widget) widget->update();
  if (list) list->update();
}

void ComboBox::Impl::Layout() {
  if (!edit) return;
  edit->setGeometry(EditRect());
}

// Draws both list rows and the shown line, each on the surface it is given. An index outside the
// items draws the stored text.
void ComboBox::Impl::DrawItem(kinds::Surface& s, int index, Rect r, OwnerDrawState state) {
  ui::Canvas& cv = s.Canvas();
  kinds::PrepareItemCanvas(cv, combo.Font(), combo.Color(), state & odSelected, state & odDisabled);
  if (combo.style_ == ComboBoxStyle::OwnerDrawFixed && combo.OnDrawItem) {
    current = &s;
    CallHandler(combo.OnDrawItem, &combo, index, r, state);
    current = &editSurface;
    return;
  }
  cv.FillRect(r);
  const std::string t = index >= 0 && index < items.Count() ? items.Get(index) : text;
  // A clear brush keeps TextOut from painting a background over the row just filled.
  cv.Brush().SetStyle(BrushStyle::Clear);
  // Centres the text vertically, 2 pixels down for a height of 12 in a row of 16. Empty text is
  // measured as "0" so there is a height to work with.
  cv.TextOut(r.left + 2, r.top + (r.Height() - cv.TextHeight(t.empty() ? std::string("0") : t)) / 2, t);
}

void ComboBox::Impl::Drop() {
  if (list && list->isVisible()) return;
  if (!combo.IsEffectivelyEnabled()) return;
  // OnDropDown may delete the combo, so the token is checked before any member is touched again.
  // It runs before Place, so lines it adds are counted in the list's size.
  std::weak_ptr<bool> alive = internal::AliveToken(combo);
  CallHandler(combo.OnDropDown, &combo);
  if (alive.expired()) return;
  if (!list) list = new DropList(*this);
  list->Place();
  list->show();
  RaiseOverlay(list);
  Closer().open = list;
  Closer().owner = this;
  Repaint();
}

void ComboBox::Impl::CloseUp() {
  if (!list || !list->isVisible()) return;
  list->hide();
  // Another combo may have taken over the filter since; its entry must then stay.
  if (Closer().owner == this) {
    Closer().open = nullptr;
    Closer().owner = nullptr;
  }
  Repaint();
}

// The player's choice: the list closes first, even for a bad index, then index and text change
// silently, then handlers run. The token stops the sequence if OnClick deletes the combo. Picking
// the line already selected still runs them.
void ComboBox::Impl::Pick(int index) {
  CloseUp();
  if (index < 0 || index >= items.Count()) return;
  std::weak_ptr<bool> alive = internal::AliveToken(combo);
  combo.SetItemIndex(index);
  if (edit) edit->selectAll();
  if (!CallHandler(combo.OnClick, &combo) || alive.expired()) return;
  if (combo.OnSelect) CallHandler(combo.OnSelect, &combo);
  else CallHandler(combo.OnChange, &combo);
}

void ComboBox::Impl::Step(int delta) {
  const int n = items.Count();
  if (n == 0) return;
  int i = combo.itemIndex_ < 0 ? (delta > 0 ? -1 : n) : combo.itemIndex_;
  int to = std::clamp(i + delta, 0, n - 1);
  if (to == combo.itemIndex_) return;
  Pick(to);
}

// --- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(Control* parent) : Control(parent, new ComboWidget), impl_(std::make_unique<Impl>(*this)) {
  auto* w = static_cast<ComboWidget*>(Widget());
  w->impl = impl_.get();
  impl_->widget = w;
  impl_->host = w;
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.defaultColor = clWindow;
  d.canFocus = true;
  d.clickOnMouseUp = false;
  // The editor paints itself from its palette, so colour and font colour have to be copied into it
  // on each change.
  d.changed = [this] {
    if (impl_->edit) {
      QPalette pal = impl_->edit->palette();
      pal.setColor(QPalette::Base, internal::QtColor(Color()));
      pal.setColor(QPalette::Text, internal::QtColor(Font().Color()));
      impl_->edit->setPalette(pal);
    }
    impl_->Repaint();
  };
  // A left press toggles the list. The list styles open from anywhere on the combo, the editable
  // one from its button.
  kinds::SetPressHook(w, this, [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const bool open = impl_->list && impl_->list->isVisible();
    if (open) impl_->CloseUp();
    else if (!impl_->Editable() || impl_->ButtonRect().contains(e->position().toPoint())) impl_->Drop();
  });
  w->resize(145, 21);
  // The style is already DropDown, but this call creates the editor. It has to follow the setting
  // of d.changed, which SetStyle calls.
  SetStyle(ComboBoxStyle::DropDown);
  // Filters go in before any event is being filtered (one put in during that would see it).
  Closer();
}

ComboBox::~ComboBox() {
  impl_->CloseUp();
  // The list belongs to the desktop widget, so it would outlive the combo and keep a dangling
  // reference to Impl.
  delete impl_->list.data();
  kinds::ClearPressHook(Widget());
  static_cast<ComboWidget*>(Widget())->impl = nullptr;
}

Strings& ComboBox::Items() { return impl_->items; }
const Strings& ComboBox::Items() const { return impl_->items; }

void ComboBox::Clear() {
  impl_->items.Clear();
  impl_->ShowText({});
  impl_->Repaint();
}

// Runs no handler, because ShowText silences the editor. That also keeps the index just stored
// from being reset by textChanged.
void ComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= impl_->items.Count()) index = -1;
  itemIndex_ = index;
  impl_->ShowText(index >= 0 ? impl_->items.Get(index) : std::string());
  impl_->Repaint();
}

std::string ComboBox::Caption() const {
  if (impl_->edit) return U(impl_->edit->text());
  return impl_->text;
}

void ComboBox::SetCaption(const std::string& text) {
  if (impl_->Editable()) {
    impl_->ShowText(text);
    // Set after the text; text that no line has stays shown with no line selected.
    itemIndex_ = impl_->items.IndexOf(text);
  } else {
    // A list style shows only its lines: the text selects the line that has it.
    SetItemIndex(impl_->items.IndexOf(text));
  }
  impl_->Repaint();
}

void ComboBox::SetStyle(ComboBoxStyle style) {
  style_ = style;
  auto* w = static_cast<ComboWidget*>(Widget());
  if (style == ComboBoxStyle::DropDown && !impl_->edit) {
    auto* edit = new ComboEdit(w);
    impl_->edit = edit;
    edit->maxBytes = maxLength_;
    kinds::UseClassicPalette(edit);
    // Filled before textChanged is connected, so creating the editor runs no OnChange.
    edit->setText(Q(impl_->text));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& t) {
      if (impl_->settingText) return;
      impl_->text = U(t);
      // Typing drops the selection, even if the result equals one of the lines.
      itemIndex_ = -1;
      CallHandler(OnChange, this);
    });
    // Focus given to the combo goes on to the editor; the proxy is removed before the editor is
    // deleted.
    w->setFocusProxy(edit);
    edit->show();
    ControlPrivate::Of(*this).changed();
  } else if (style != ComboBoxStyle::DropDown && impl_->edit) {
    w->setFocusProxy(nullptr);
    delete impl_->edit;
    impl_->edit = nullptr;
  }
  impl_->Layout();
  impl_->Repaint();
}

void ComboBox::SetMaxLength(int bytes) {
  // Kept here as well as in the editor, so that an editor created later by SetStyle gets the
  // limit.
  maxLength_ = std::max(0, bytes);
  if (impl_->edit) impl_->edit->maxBytes = maxLength_;
}

int ComboBox::ItemHeight() const {
  // The set height counts for the owner-drawn style alone, with 16 when none is set; the others
  // follow the font.
  if (style_ == ComboBoxStyle::OwnerDrawFixed) return itemHeight_ > 0 ? itemHeight_ : 16;
  return QFontMetrics(internal::QtFont(const_cast<ComboBox*>(this)->Font())).height() + 2;
}

void ComboBox::SetItemHeight(int pixels) {
  itemHeight_ = std::max(0, pixels);
  impl_->Repaint();
}

void ComboBox::SetColor(TColor color) { Control::SetColor(color); }

void ComboBox::SetEnabled(bool on) {
  // Closes first, since Drop refuses a disabled combo but does not hide a list already open.
  if (!on) impl_->CloseUp();
  Control::SetEnabled(on);
}

int ComboBox::SelStart() const {
  if (!impl_->edit) return 0;
  // With text selected the cursor may sit at the selection's end, so the selection's own start is
  // used.
  return impl_->edit->hasSelectedText() ? impl_->edit->selectionStart() : impl_->edit->cursorPosition();
}

int ComboBox::SelLength() const { return impl_->edit ? static_cast<int>(impl_->edit->selectedText().size()) : 0; }

void ComboBox::SetSelStart(int start) {
  if (!impl_->edit) return;
  impl_->edit->deselect();
  impl_->edit->setCursorPosition(std::clamp(start, 0, static_cast<int>(impl_->edit->text().size())));
}

void ComboBox::SetSelLength(int length) {
  if (!impl_->edit) return;
  int start = SelStart();
  // The length is cut at the text's end: in 10 characters from position 7, a length of 5 becomes
  // 3. Call SetSelStart first, as this measures from the present start.
  impl_->edit->setSelection(start, std::clamp(length, 0, static_cast<int>(impl_->edit->text().size()) - start));
}

void ComboBox::SelectAll() {
  if (impl_->edit) impl_->edit->selectAll();
}

bool ComboBox::DroppedDown() const { return impl_->list && impl_->list->isVisible(); }

void ComboBox::SetDroppedDown(bool on) {
  if (on) impl_->Drop();
  else impl_->CloseUp();
}

bool ComboBox::PickItem(int index) {
  // Checked here because Pick would close an open list before turning down the index.
  if (index < 0 || index >= impl_->items.Count()) return false;
  impl_->Pick(index);
  return true;
}

bool ComboBox::TypeText(const std::string& text) {
  if (!impl_->edit) return false;
  // Counts as typing: settingText is false, so a change to the text reaches OnChange.
  return impl_->edit->InsertChecked(Q(text));
}

Canvas& ComboBox::Canvas() { return impl_->current->Canvas(); }

}  // namespace ui
