/*
 * Ties each control to a Qt widget and keeps its settings in ControlPrivate, with a registry that
 * leads from a widget back to its control. Setters store the value, call the control's changed
 * hook if there is one, and request a repaint. Font and colour changes travel down to children
 * that still follow their parent. Position and size live in the widget alone: SetBounds changes
 * them and then triggers layout, alignment and OnResize. Realign places children through
 * SetBounds, and the aligning flag keeps the two from calling each other without end.
 */
#include "ui/Control.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/FontBuild.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {
namespace internal {
namespace {

// Keys are raw addresses, so a widget has to be unregistered before it is deleted; a later widget
// at the same address would otherwise find the old control.
QHash<const QWidget*, Control*>& Registry() {
  static QHash<const QWidget*, Control*> registry;
  return registry;
}

}  // namespace

QColor QtColor(TColor c) {
  const TColor v = ResolveColor(c);
  return QColor(GetRValue(v), GetGValue(v), GetBValue(v));
}

QFont QtFont(const Font& f) { return BuildQFont(f, Smoothing::Default); }

// Finds the nearest registered widget, starting with w itself, so inner parts of a control lead to
// that control. An entry registered with null ends the search with null.
Control* ControlOf(const QWidget* w) {
  const auto& reg = Registry();
  for (; w; w = w->parentWidget()) {
    auto it = reg.constFind(w);
    if (it != reg.constEnd()) return it.value();
  }
  return nullptr;
}

void RegisterWidget(QWidget* w, Control* c) { Registry().insert(w, c); }
void UnregisterWidget(QWidget* w) { Registry().remove(w); }

ControlWidget::ControlWidget() {
  setMouseTracking(true);
  setAttribute(Qt::WA_NoMousePropagation);
}

void ControlWidget::paintEvent(QPaintEvent* e) {
  // Stored before the paint callback runs, so that it can ask which region needs drawing.
  exposed = e->region();
  QPainter p(this);
  if (paint) {
    Guarded([&] { paint(p); });
  } else if (Control* c = ControlOf(this)) {
    // With no paint callback the widget is a plain area in the control's colour.
    p.fillRect(rect(), QtColor(c->Color()));
  }
}

// The control's input goes through the screen's router; the widget only keeps Qt from handing
// the press on to the container below.
void ControlWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }
void ControlWidget::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
void ControlWidget::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

// An ampersand underlines the next character instead of being printed. Without wrap, line breaks
// count as spaces and all text goes on one line.
void DrawControlText(QPainter& p, const QRect& r, const std::string& text, int qtAlignFlags, bool wrap) {
  int flags = qtAlignFlags | Qt::TextShowMnemonic | Qt::TextExpandTabs;
  if (wrap) flags |= Qt::TextWordWrap;
  else flags |= Qt::TextSingleLine;
  p.drawText(r, flags, QString::fromStdString(text));
}

}  // namespace internal

using internal::CallHandler;

Control::Control(Control* parent) : Control(parent, new internal::ControlWidget) {}

// Takes over the widget, which the destructor deletes. The Component owner is the parent's form
// where there is one, else the parent itself, while the Qt parent is the parent's child area or,
// with no parent, the desktop widget.
Control::Control(Control* parent, QWidget* widget)
    : Component(parent ? (parent->ParentForm() ? static_cast<Component*>(parent->ParentForm())
                                               : static_cast<Component*>(parent))
                       : nullptr),
      parent_(parent),
      d_(std::make_unique<ControlPrivate>(*this)) {
  d_->widget = widget;
  // Input and drawing start on the same widget. Code below compares the two, since they may differ
  // later.
  d_->eventWidget = widget;
  widget->setParent(parent ? parent->ChildArea() : DesktopWidget());
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  internal::RegisterWidget(widget, this);
  if (parent) {
    parent->children_.push_back(this);
    // Copied before OnChange is installed, so taking the parent's font does not count as setting
    // an own one.
    d_->font.Assign(parent->Font());
  }
  // A direct change to the font ends following the parent; a change handed down by the parent is
  // marked by applyingParentFont and does not. Assigning to a child fires its own OnChange, which
  // carries the font on to its children.
  d_->font.OnChange = [this] {
    if (!d_->applyingParentFont) d_->parentFont = false;
    if (d_->widget) d_->widget->setFont(internal::QtFont(d_->font));
    if (d_->changed) d_->changed();
    if (d_->widget) d_->widget->update();
    for (Control* c : children_) {
      ControlPrivate& cd = *c->d_;
      if (!cd.parentFont) continue;
      cd.applyingParentFont = true;
      cd.font.Assign(d_->font);
      cd.applyingParentFont = false;
    }
  };
  widget->setFont(internal::QtFont(d_->font));
  // Qt hides a widget when its parent is set, so it has to be shown again here.
  widget->setVisible(true);
}

Control::~Control() {
  // Comes first, while the control, its children and its widget are all still whole.
  internal::ForgetControl(this);
  *d_->alive = false;
  // Child controls go first, so that no widget is deleted twice: each takes its own widget
  // away and leaves our list.
  while (!children_.empty()) delete children_.back();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (Form* f = parent_->ParentForm()) internal::ControlGoing(*f, this);
  }
  // Often the same widget as below; removing a key twice does no harm.
  if (d_->eventWidget) internal::UnregisterWidget(d_->eventWidget);
  if (d_->widget) {
    internal::UnregisterWidget(d_->widget);
    delete d_->widget.data();
  }
}

Form* Control::ParentForm() const {
  // The search starts with the control itself, so a form returns itself. The result is null when
  // no form is above.
  const Control* c = this;
  while (c) {
    if (c->d_->isForm) return static_cast<Form*>(const_cast<Control*>(c));
    c = c->parent_;
  }
  return nullptr;
}

std::string Control::Caption() const { return d_->caption; }

void Control::SetCaption(const std::string& text) {
  if (d_->caption == text) return;
  d_->caption = text;
  if (d_->changed) d_->changed();
  if (d_->widget) d_->widget->update();
}

// An own colour wins, then the parent's if this control follows it, then the default. The parent
// is asked each time, so nothing has to be copied when its colour changes.
TColor Control::Color() const {
  if (d_->color) return *d_->color;
  if (d_->parentColor && parent_) return parent_->Color();
  return d_->defaultColor;
}

namespace {
void RepaintParentColoured(Control* c) {
  for (Control* child : c->Controls()) {
    ControlPrivate& cd = ControlPrivate::Of(*child);
    // A child with its own colour, or one that does not follow, is skipped with everything below
    // it, as the change cannot reach them through it.
    if (cd.color || !cd.parentColor) continue;
    if (cd.changed) cd.changed();
    if (cd.widget) cd.widget->update();
    RepaintParentColoured(child);
  }
}
}  // namespace

void Control::SetColor(TColor color) {
  // Setting a colour, even the present one, makes it the control's own and ends following the
  // parent.
  d_->color = color;
  if (d_->changed) d_->changed();
  if (d_->widget) d_->widget->update();
  if (d_->eventWidget && d_->eventWidget != d_->widget) d_->eventWidget->update();
  RepaintParentColoured(this);
}

ui::Font& Control::Font() { return d_->font; }
bool Control::ParentFont() const { return d_->parentFont; }

void Control::SetParentFont(bool on) {
  d_->parentFont = on;
  if (on && parent_) {
    // The flag keeps the font's OnChange from clearing parentFont again. Turning the option off
    // leaves the current font as it is.
    d_->applyingParentFont = true;
    d_->font.Assign(parent_->Font());
    d_->applyingParentFont = false;
  }
}

bool Control::Visible() const { return d_->visible; }

void Control::SetVisible(bool on) {
  if (d_->visible == on) return;
  d_->visible = on;
  if (d_->widget) d_->widget->setVisible(on);
  // A control going out of sight is also dropped from the shared input state, as in the
  // destructor.
  if (!on) internal::ForgetControl(this);
  // Hidden children take no part in alignment, so the others move into the space or give it back.
  if (parent_ && d_->align != Align::None) parent_->Realign();
}

bool Control::IsShowing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->d_->visible) return false;
  return true;
}

bool Control::Enabled() const { return d_->enabled; }

void Control::SetEnabled(bool on) {
  if (d_->enabled == on) return;
  d_->enabled = on;
  if (d_->widget) {
    d_->widget->setEnabled(on);
    d_->widget->update();
  }
  if (d_->changed) d_->changed();
}

// A control counts as enabled only if its parents are too; Enabled() tells its own setting alone.
bool Control::IsEffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->d_->enabled) return false;
  return true;
}

int Control::Left() const { return d_->widget ? d_->widget->x() : 0; }
int Control::Top() const { return d_->widget ? d_->widget->y() : 0; }
int Control::Width() const { return d_->widget ? d_->widget->width() : 0; }
int Control::Height() const { return d_->widget ? d_->widget->height() : 0; }
void Control::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void Control::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void Control::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void Control::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

void Control::SetBounds(int left, int top, int width, int height) {
  if (!d_->widget) return;
  // Negative sizes become 0 before the comparison, so a call that changes nothing ends early.
  width = std::max(0, width);
  height = std::max(0, height);
  const bool moved = left != Left() || top != Top();
  const bool resized = width != Width() || height != Height();
  if (!moved && !resized) return;
  d_->widget->setGeometry(left, top, width, height);
  if (resized) {
    // Own layout first, then the aligned children, then OnResize, so that the handler sees
    // everything in place. A move alone runs none of them.
    if (d_->layout) d_->layout();
    Realign();
    CallHandler(OnResize, this);
  }
  // An aligned child may not keep bounds set from outside, so the parent lays out again, unless
  // the parent's own Realign made this call.
  if (parent_ && d_->align != Align::None && !parent_->d_->aligning) parent_->Realign();
}

Rect Control::BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
int Control::ClientWidth() const { return Width(); }
int Control::ClientHeight() const { return Height(); }
void Control::SetClientWidth(int v) { SetWidth(v); }
void Control::SetClientHeight(int v) { SetHeight(v); }
Align Control::GetAlign() const { return d_->align; }

void Control::SetAlign(Align a) {
  if (d_->align == a) return;
  d_->align = a;
  // Also needed for Align::None, since the space given up goes to the other children.
  if (parent_) parent_->Realign();
}

// Lays out the aligned children as the platform's forms do: top ones from the top down, then
// bottom ones from the bottom up, then left, right, and the client one takes what is left.
// Within one side they keep the order of their current positions.
void Control::Realign() {
  // The SetBounds calls below can lead back here, directly or through an OnResize handler; the
  // flag ends such calls at once.
  if (d_->aligning) return;
  QWidget* area = ChildArea();
  if (!area) return;
  Rect r = Bounds(0, 0, area->width(), area->height());
  if (d_->isForm) r = Bounds(0, 0, ClientWidth(), ClientHeight());
  if (d_->adjustClient) r = d_->adjustClient(r);
  d_->aligning = true;
  // Places one side's children and cuts their space off r. In an area of 200 by 100, a top child
  // 20 high leaves 200 by 80, a left child 50 wide then gets the full 80, and the client child
  // gets 150 by 80 at (50, 20).
  auto take = [&](Align a, auto before) {
    std::vector<Control*> list;
    for (Control* c : children_)
      if (c->d_->align == a && c->d_->visible) list.push_back(c);
    // Children at the same position keep their order in children_, so repeated layouts do not swap
    // them.
    std::stable_sort(list.begin(), list.end(), before);
    for (Control* c : list) {
      const int w = c->Width(), h = c->Height();
      switch (a) {
        case Align::Top: c->SetBounds(r.left, r.top, r.Width(), h); r.top += h; break;
        case Align::Bottom: c->SetBounds(r.left, r.bottom - h, r.Width(), h); r.bottom -= h; break;
        case Align::Left: c->SetBounds(r.left, r.top, w, r.Height()); r.left += w; break;
        case Align::Right: c->SetBounds(r.right - w, r.top, w, r.Height()); r.right -= w; break;
        case Align::Client: c->SetBounds(r.left, r.top, r.Width(), r.Height()); break;
        case Align::None: break;
      }
      // Once space runs out the rest is empty, not negative: a top child of 40 in a height of 30
      // moves top to 40, and bottom follows.
      if (r.bottom < r.top) r.bottom = r.top;
      if (r.right < r.left) r.right = r.left;
    }
  };
  take(Align::Top, [](Control* a, Control* b) { return a->Top() < b->Top(); });
  // Sorted by lower edge, lowest first, as each one is stacked above the last.
  take(Align::Bottom, [](Control* a, Control* b) { return a->Top() + a->Height() > b->Top() + b->Height(); });
  take(Align::Left, [](Control* a, Control* b) { return a->Left() < b->Left(); });
  take(Align::Right, [](Control* a, Control* b) { return a->Left() + a->Width() > b->Left() + b->Width(); });
  // The comparison is false throughout, which keeps the present order. Several client children
  // each get the whole rest and overlap.
  take(Align::Client, [](Control*, Control*) { return false; });
  d_->aligning = false;
}

const std::string& Control::Hint() const { return d_->hint; }
void Control::SetHint(const std::string& hint) { d_->hint = hint; }

bool Control::ShowHint() const {
  // The nearest control with a setting of its own decides, even if that is false; with none set up
  // to the top, hints are off.
  for (const Control* c = this; c; c = c->parent_)
    if (c->d_->showHint) return *c->d_->showHint;
  return false;
}

void Control::SetShowHint(bool on) { d_->showHint = on; }
int Control::Cursor() const { return d_->cursor; }

void Control::SetCursor(int cursor) {
  d_->cursor = cursor;
  if (QWidget* w = d_->eventWidget) {
    // Without a cursor of its own a Qt widget shows its parent's.
    if (cursor == crDefault) w->unsetCursor();
    else w->setCursor(internal::QtCursor(cursor));
  }
}

ui::PopupMenu* Control::PopupMenu() const { return d_->popupMenu; }
void Control::SetPopupMenu(ui::PopupMenu* menu) { d_->popupMenu = menu; }

// Client coordinates are those of the widget that takes the input, which matters where it is not
// the outer one.
Point Control::ClientToScreen(Point p) const { return internal::ToScreen(d_->eventWidget, QPoint(p.x, p.y)); }

Point Control::ScreenToClient(Point p) const {
  QPoint q = internal::FromScreen(d_->eventWidget, p);
  return {q.x(), q.y()};
}

void Control::BringToFront() {
  // Forms have an order of their own, so the child list is left alone for them.
  if (d_->isForm) {
    internal::BringFormToFront(static_cast<Form*>(this));
    return;
  }
  if (d_->widget) d_->widget->raise();
  if (parent_) {
    // children_ is kept in stacking order, back to front, to match the raise() above. Realign also
    // uses this order for equal positions.
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
  }
}

void Control::SendToBack() {
  if (d_->widget) d_->widget->lower();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.insert(v.begin(), this);
  }
}

void Control::SetFocus() {
  if (!CanFocus()) return;
  Form* f = ParentForm();
  if (f) {
    // The form learns of the new active control before Qt moves the focus, because handlers run
    // here can still change the outcome.
    f->SetActiveControl(this);
    internal::ActivateForm(f);
    // An OnEnter handler run meanwhile may have moved the focus on: it stays where it went.
    if (f->ActiveControl() != this) return;
  }
  if (d_->eventWidget) d_->eventWidget->setFocus(Qt::OtherFocusReason);
}

bool Control::Focused() const {
  QWidget* w = d_->eventWidget;
  return w && w->hasFocus();
}

bool Control::CanFocus() const {
  // A form may take the focus without having canFocus set; all others need it.
  if (!d_->canFocus && !d_->isForm) return false;
  if (!IsShowing() || !IsEffectivelyEnabled()) return false;
  Form* f = ParentForm();
  return !f || (f->Visible() && f->Enabled());
}

void Control::Invalidate() {
  if (d_->widget) d_->widget->update();
  if (d_->eventWidget && d_->eventWidget != d_->widget) d_->eventWidget->update();
}

void Control::Repaint() {
  // Paints at once, before returning, while Update() queues a paint that Qt may merge with others.
  if (d_->widget) d_->widget->repaint();
}

void Control::Update() {
  if (d_->widget) d_->widget->update();
}

void Control::Click() { CallHandler(OnClick, this); }

void Control::BeginDrag(bool immediate) { internal::StartDrag(this, immediate); }
bool Control::Dragging() const { return internal::IsDragSource(this); }

void Control::EndDrag(bool drop) {
  // A drag started by another control is left running.
  if (Dragging()) internal::FinishDrag(drop);
}

int Control::DragCursor() const { return d_->dragCursor; }
void Control::SetDragCursor(int cursor) { d_->dragCursor = cursor; }

QWidget* Control::Widget() const { return d_->widget; }
QWidget* Control::ChildArea() const { return d_->widget; }

}  // namespace ui
