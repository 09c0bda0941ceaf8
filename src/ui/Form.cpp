/*
 * Builds a window out of a self-drawn frame widget with a client area and an optional menu bar
 * placed inside it. Mouse input on the frame turns into SetBounds or Close calls, and Layout puts
 * the inner widgets back in place. The form, its frame and the internal helpers all work on one
 * shared FormPrivate, which holds the border, focus, modal and canvas state. A modal run is a loop
 * around a nested event loop: SetModalResult stores a result and wakes it, then CloseModal asks
 * the handlers whether the run may end. Handlers can destroy the form, so ShowModal checks its
 * alive token after each step that runs them.
 */
#include "ui/Form.h"

#include <QApplication>
#include <QEventLoop>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <stdexcept>

#include "ui/Application.h"
#include "ui/picture/Bitmap.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/ClassicLook.h"
#include "ui/internal/FormInternal.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {

// Border is the thickness on each side and caption the height of the bar inside it. A Sizeable
// form without a menu bar is therefore 2 * 4 = 8 pixels wider and 2 * 4 + 22 = 30 pixels higher
// than its client area.
FrameMetrics FrameOf(BorderStyle style) {
  switch (style) {
    case BorderStyle::None: return {0, 0};
    case BorderStyle::Single: return {3, 22};
    case BorderStyle::Dialog: return {3, 22};
    case BorderStyle::Sizeable: return {4, 22};
    case BorderStyle::ToolWindow: return {3, 16};
    case BorderStyle::SizeToolWin: return {4, 16};
  }
  return {0, 0};
}

namespace internal {
namespace {

bool IsSizeable(BorderStyle s) { return s == BorderStyle::Sizeable || s == BorderStyle::SizeToolWin; }

// The frame of a form: border, caption bar with its close box, the menu bar's place, and the
// client area inside. The player moves the form by its caption and sizes a sizeable one by
// its border.
class FormFrame : public QWidget {
 public:
  // Mouse tracking delivers moves while no button is down, which the sizing cursors depend on.
  // Without the second attribute, an event the frame leaves unhandled would go on to its parent
  // widget.
  FormFrame() {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
  }
  // Null until the Form constructor sets it and again once the form is destroyed; the event
  // handlers test it because the widget can still get events then.
  Form* form = nullptr;

  FrameMetrics Metrics() const;
  // In frame coordinates; empty for a style without a caption, so that no point is ever inside it.
  QRect CaptionArea() const {
    const FrameMetrics m = Metrics();
    if (m.caption == 0) return {};
    return QRect(m.border, m.border, width() - 2 * m.border, m.caption);
  }
  QRect CloseBox() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  bool focusNextPrevChild(bool next) override;

 private:
  // Bits, so that a corner is two edges at once: kLeft | kTop is the top left corner.
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
  int EdgesAt(QPoint p) const;
  enum class Drag { None, Move, Size, Close } drag_ = Drag::None;
  int edges_ = 0;
  // The pointer and the frame's geometry as they were at the press. Each move is worked out from
  // these two and not from the previous move, so a drag held at the minimum size picks up again
  // correctly when the pointer comes back.
  QPoint grabScreen_;
  QRect grabGeometry_;
  bool closeDown_ = false;
};

}  // namespace
}  // namespace internal

class FormPrivate {
 public:
  explicit FormPrivate(Form& f) : form(f) {}
  Form& form;
  internal::FormFrame* frame = nullptr;
  internal::ControlWidget* client = nullptr;
  BorderStyle border = BorderStyle::Sizeable;
  bool systemMenu = true;
  FormStyle style = FormStyle::Normal;
  bool keyPreview = false;
  // The control to remember for this form. Unlike focused, it stays set when the focus goes to no
  // control.
  Control* activeControl = nullptr;
  Control* focused = nullptr;  // the control that last had the focus (OnEnter/OnExit)
  MainMenu* menu = nullptr;
  // Set while SetMenu runs, so that a SetMenu call coming back out of AttachTo returns at once.
  bool settingMenu = false;
  // Becomes null by itself if the bar is deleted elsewhere.
  QPointer<QWidget> menuBar;
  int menuHeight = 0;
  int modalResult = mrNone;
  bool modal = false;
  // Points at a local of ShowModal, so it is set only while that function waits in the loop.
  QEventLoop* loop = nullptr;
  bool abandoned = false;  // the run ends without asking (AbandonModalRun)
  // Keeps OnDestroy to one run, whether DestroyForm or the destructor gets there first.
  bool destroyFired = false;
  bool destroying = false;
  bool releasing = false;
  std::unique_ptr<Bitmap> layer;  // what is drawn on the form's Canvas
  ShownBitmap shownLayer;
  std::uint64_t layerNotified = 0;  // the layer's change the client area was last told of

  // The client area repaints what changed on the layer.
  void LayerChanged() {
    // Collects the rectangles changed since the last notice. When ChangesSince returns false the
    // list can't be relied on, and the whole client area is repainted instead.
    QRegion changed;
    const bool known = layer->ChangesSince(layerNotified, [&](const Rect& a) {
      changed += QRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
    });
    layerNotified = layer->ChangeCount();
    if (!known) client->update();
    else if (!changed.isEmpty()) client->update(changed);
  }

  static FormPrivate& Of(const Form& f) { return *f.f_; }

  // Places the caption, menu bar and client area inside the frame.
  void Layout() {
    // A Sizeable frame of 320 x 240 without a menu bar gives a client area at (4, 26) of 312 x
    // 210. Sizes stop at 0 when the frame is smaller than its own decoration.
    const FrameMetrics m = FrameOf(border);
    const int w = frame->width(), h = frame->height();
    const int innerW = std::max(0, w - 2 * m.border);
    if (menuBar) menuBar->setGeometry(m.border, m.border + m.caption, innerW, menuHeight);
    client->setGeometry(m.border, m.border + m.caption + menuHeight, innerW,
                        std::max(0, h - 2 * m.border - m.caption - menuHeight));
    frame->update();
  }
  int ExtraWidth() const { return 2 * FrameOf(border).border; }
  int ExtraHeight() const {
    const FrameMetrics m = FrameOf(border);
    return 2 * m.border + m.caption + menuHeight;
  }
};

namespace internal {
namespace {

FrameMetrics FormFrame::Metrics() const { return form ? FrameOf(FormPrivate::Of(*form).border) : FrameMetrics{0, 0}; }

// Empty without a system menu or a caption, which turns off both the drawing and the clicking of
// the box. In a Sizeable frame 320 wide the caption covers x 4 to 315, so the 16 x 14 box starts
// at x = 315 - 2 - 16 + 1 = 298 and y = 4 + (22 - 14) / 2 = 8, leaving two pixels free on its
// right.
QRect FormFrame::CloseBox() const {
  if (!form || !FormPrivate::Of(*form).systemMenu) return {};
  const QRect cap = CaptionArea();
  if (cap.isEmpty()) return {};
  const bool small = cap.height() < 20;
  const int bw = small ? 12 : 16, bh = small ? 10 : 14;
  return QRect(cap.right() - 2 - bw + 1, cap.top() + (cap.height() - bh) / 2, bw, bh);
}

void DrawRaised(QPainter& p, QRect r, bool pressed) {
  p.fillRect(r, QtColor(clBtnFace));
  kinds::DrawButtonEdge(p, r, pressed, kinds::DarkColor());
}

void FormFrame::paintEvent(QPaintEvent*) {
  if (!form) return;
  QPainter p(this);
  const FrameMetrics m = Metrics();
  const QColor face = QtColor(clBtnFace);
  if (m.border > 0) {
    p.fillRect(rect(), face);
    kinds::DrawRaisedEdge(p, rect());
  }
  const QRect cap = CaptionArea();
  if (!cap.isEmpty()) {
    const bool active = form->Active();
    QLinearGradient g(cap.topLeft(), cap.topRight());
    g.setColorAt(0, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
    g.setColorAt(1, active ? QColor(16, 132, 208) : QColor(192, 192, 192));
    p.fillRect(cap, g);
    QFont f = QtFont(ui::Font());
    f.setBold(true);
    f.setPixelSize(cap.height() < 20 ? 11 : 12);
    p.setFont(f);
    p.setPen(active ? QColor(255, 255, 255) : QColor(212, 208, 200));
    QRect text = cap.adjusted(3, 0, 0, 0);
    const QRect box = CloseBox();
    // The title is clipped three pixels short of the close box instead of running under it.
    if (!box.isEmpty()) text.setRight(box.left() - 3);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromStdString(form->Caption()));
    if (!box.isEmpty()) {
      DrawRaised(p, box, closeDown_);
      QPen pen(QColor(0, 0, 0));
      pen.setWidth(2);
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      const int s = box.height() < 12 ? 3 : 4;
      // The cross moves one pixel right and down with the pressed box.
      const QPoint c = box.center() + QPoint(closeDown_ ? 1 : 0, closeDown_ ? 1 : 0);
      p.drawLine(c.x() - s + 1, c.y() - s + 2, c.x() + s, c.y() + s - 1 + 1);
      p.drawLine(c.x() + s, c.y() - s + 2, c.x() - s + 1, c.y() + s - 1 + 1);
    }
  }
}

// Returns 0 for a point off the border and for a form that cannot be sized, so the press then
// falls through to the caption test.
int FormFrame::EdgesAt(QPoint p) const {
  if (!form || !IsSizeable(FormPrivate::Of(*form).border)) return 0;
  const int b = Metrics().border, corner = 16;
  int e = 0;
  if (p.x() < b) e |= kLeft;
  if (p.x() >= width() - b) e |= kRight;
  if (p.y() < b) e |= kTop;
  if (p.y() >= height() - b) e |= kBottom;
  // Near a corner, one edge brings in the other, which makes corners easier to grab than the thin
  // border alone. With a border of 4, the point (2, 10) is only on the left edge, but 10 < 16 adds
  // kTop and the drag sizes both ways.
  if (e & (kLeft | kRight)) {
    if (p.y() < corner) e |= kTop;
    if (p.y() >= height() - corner) e |= kBottom;
  }
  if (e & (kTop | kBottom)) {
    if (p.x() < corner) e |= kLeft;
    if (p.x() >= width() - corner) e |= kRight;
  }
  return e;
}

void FormFrame::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (!form || e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  const Point s = ToScreen(this, p);
  grabScreen_ = QPoint(s.x, s.y);
  grabGeometry_ = geometry();
  // The close box lies inside the caption area, so it has to be tested first; otherwise a press on
  // it would start moving the form.
  if (CloseBox().contains(p)) {
    drag_ = Drag::Close;
    closeDown_ = true;
    update();
  } else if ((edges_ = EdgesAt(p)) != 0) {
    drag_ = Drag::Size;
  } else if (CaptionArea().contains(p)) {
    drag_ = Drag::Move;
  }
}

void FormFrame::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (!form) return;
  const QPoint p = e->position().toPoint();
  // With no drag under way a move only picks the cursor. Diagonal pairs come first, because the
  // single-edge tests would match a corner too.
  if (drag_ == Drag::None) {
    const int edges = EdgesAt(p);
    if (edges == (kLeft | kTop) || edges == (kRight | kBottom)) setCursor(Qt::SizeFDiagCursor);
    else if (edges == (kRight | kTop) || edges == (kLeft | kBottom)) setCursor(Qt::SizeBDiagCursor);
    else if (edges & (kLeft | kRight)) setCursor(Qt::SizeHorCursor);
    else if (edges & (kTop | kBottom)) setCursor(Qt::SizeVerCursor);
    else unsetCursor();
    return;
  }
  const Point s = ToScreen(this, p);
  const QPoint delta = QPoint(s.x, s.y) - grabScreen_;
  // The box pops up when the pointer leaves it and goes down again when it returns, so the player
  // can still back out before releasing.
  if (drag_ == Drag::Close) {
    const bool down = CloseBox().contains(p);
    if (down != closeDown_) {
      closeDown_ = down;
      update();
    }
  } else if (drag_ == Drag::Move) {
    form->SetBounds(grabGeometry_.x() + delta.x(), grabGeometry_.y() + delta.y(), width(), height());
  } else if (drag_ == Drag::Size) {
    const FormPrivate& d = FormPrivate::Of(*form);
    // The client area can shrink to 40 pixels in width and to nothing in height.
    const int minW = d.ExtraWidth() + 40, minH = d.ExtraHeight();
    QRect g = grabGeometry_;
    // Only the grabbed edge moves; the opposite one stays put when the limit is reached. QRect's
    // right() is left + width - 1, hence the 1: with left 100, width 320 and minW 48, right is 419
    // and left stops at 372, which leaves exactly 48 pixels.
    if (edges_ & kLeft) g.setLeft(std::min(g.left() + delta.x(), g.right() + 1 - minW));
    if (edges_ & kRight) g.setRight(std::max(g.right() + delta.x(), g.left() + minW - 1));
    if (edges_ & kTop) g.setTop(std::min(g.top() + delta.y(), g.bottom() + 1 - minH));
    if (edges_ & kBottom) g.setBottom(std::max(g.bottom() + delta.y(), g.top() + minH - 1));
    form->SetBounds(g.x(), g.y(), g.width(), g.height());
  }
}

void FormFrame::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (!form || e->button() != Qt::LeftButton) return;
  // The drag state is cleared before Close, since Close runs the form's handlers and they may
  // start anything, a modal run included.
  const Drag was = drag_;
  drag_ = Drag::None;
  if (was == Drag::Close) {
    const bool inside = CloseBox().contains(e->position().toPoint());
    closeDown_ = false;
    update();
    if (inside) {
      QPointer<FormFrame> self(this);
      Guarded([&] { form->Close(); });
    }
  }
}

// Tab moves the focus among the form's own controls only, in the order they were made.
bool FormFrame::focusNextPrevChild(bool next) {
  // Qt's focus chain is a ring through all widgets of the window, so the walk ends when it is back
  // at this frame, and widgets outside the frame are skipped.
  QList<QWidget*> chain;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) chain.append(w);
  }
  // True even with nothing to focus: it tells Qt the key was dealt with, so the focus does not
  // wander out of the form.
  if (chain.isEmpty()) return true;
  QWidget* current = QApplication::focusWidget();
  int i = chain.indexOf(current);
  // When the focus is on none of these controls, Tab goes to the first and Shift+Tab to the last.
  // With three controls: (-1 + 1 + 3) % 3 = 0 and (0 - 1 + 3) % 3 = 2.
  if (i < 0) i = next ? -1 : 0;
  i = (i + (next ? 1 : -1) + chain.size()) % chain.size();
  chain[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace

QWidget* FrameWidget(const Form& form) { return FormPrivate::Of(form).frame; }
QWidget* ClientWidget(const Form& form) { return FormPrivate::Of(form).client; }

// Climbs from the widget through its parents to the nearest frame. Null for a widget in no frame,
// and also for a frame whose form is already gone.
Form* FormOfWidget(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* f = dynamic_cast<const FormFrame*>(w)) return f->form;
  return nullptr;
}

QRect CloseBoxRect(const Form& form) { return FormPrivate::Of(form).frame->CloseBox(); }
QRect CaptionRect(const Form& form) { return FormPrivate::Of(form).frame->CaptionArea(); }
bool InModalRun(const Form& form) { return FormPrivate::Of(form).modal; }
bool Destroying(const Form& form) { return FormPrivate::Of(form).destroying; }

namespace {
ModalHook& TheModalHook() {
  static ModalHook hook;
  return hook;
}
}  // namespace

const ModalHook& CurrentModalHook() { return TheModalHook(); }

namespace {
ModalHook& TheModalResumeHook() {
  static ModalHook hook;
  return hook;
}
}  // namespace

ModalHook SetModalResumeHook(ModalHook hook) {
  ModalHook old = std::move(TheModalResumeHook());
  TheModalResumeHook() = std::move(hook);
  return old;
}
const ModalHook& CurrentModalResumeHook() { return TheModalResumeHook(); }

void AbandonModalRun(Form& form, int result) {
  FormPrivate& f = FormPrivate::Of(form);
  if (!f.modal) return;
  // Must be set before the result, as SetModalResult may wake the loop; ShowModal tests this flag
  // first and so skips OnCloseQuery and OnClose.
  f.abandoned = true;
  form.SetModalResult(result);
}

ModalHook SetModalHook(ModalHook hook) {
  ModalHook old = std::move(TheModalHook());
  TheModalHook() = std::move(hook);
  return old;
}

void NoteFocusIn(Form& form, Control* c) {
  FormPrivate& d = FormPrivate::Of(form);
  if (d.destroying) return;
  Control* prev = d.focused;
  if (prev == c) return;
  // The new state is stored before any handler runs, so a handler that moves the focus itself
  // starts from the right place. If OnExit has sent the focus elsewhere, focused no longer equals
  // c and its OnEnter is skipped.
  d.focused = c;
  if (c) d.activeControl = c;
  if (prev) CallHandler(prev->OnExit, prev);
  if (c && d.focused == c) CallHandler(c->OnEnter, c);
}

// Drops both pointers to a control that is going away, without running OnExit.
void ControlGoing(Form& form, Control* c) {
  FormPrivate& d = FormPrivate::Of(form);
  if (d.activeControl == c) d.activeControl = nullptr;
  if (d.focused == c) d.focused = nullptr;
}

void DestroyForm(Form* form) {
  if (!form) return;
  FormPrivate& d = FormPrivate::Of(*form);
  // OnDestroy runs before the delete, while members of a derived form still exist; from ~Form it
  // would run after they were destroyed.
  if (!d.destroyFired) {
    d.destroyFired = true;
    CallHandler(form->OnDestroy, form);
  }
  delete form;
}

}  // namespace internal

void AttachMenuBar(Form& form, QWidget* bar, int height) {
  FormPrivate& d = FormPrivate::Of(form);
  // The client size is measured before menuHeight changes and restored below, so a menu bar makes
  // the form taller instead of eating into its client area. A 312 x 210 client with a 20 pixel bar
  // in a Sizeable frame gives 210 + 30 + 20 = 260 in height.
  const int clientW = form.ClientWidth(), clientH = form.ClientHeight();
  if (d.menuBar && d.menuBar != bar) {
    // The old bar is taken out of the frame but not deleted here; its owner keeps it.
    d.menuBar->hide();
    d.menuBar->setParent(nullptr);
  }
  if (!bar || height <= 0) {
    d.menuBar = nullptr;
    d.menuHeight = 0;
  } else {
    d.menuBar = bar;
    d.menuHeight = height;
    bar->setParent(d.frame);
    bar->show();
  }
  form.SetBounds(form.Left(), form.Top(), clientW + d.ExtraWidth(), clientH + d.ExtraHeight());
  // Needed even if the outer size did not change, as when a bar replaces another of the same
  // height.
  d.Layout();
}

int MenuBarHeight(const Form& form) { return FormPrivate::Of(form).menuHeight; }

Form::Form(Component* owner) : Control(nullptr, new internal::FormFrame), f_(std::make_unique<FormPrivate>(*this)) {
  SetOwner(owner);
  ControlPrivate& d = Private();
  d.isForm = true;
  d.canFocus = true;
  d.visible = false;
  d.clickOnMouseUp = true;
  auto* frame = static_cast<internal::FormFrame*>(Widget());
  frame->hide();
  frame->form = this;
  f_->frame = frame;
  f_->client = new internal::ControlWidget;
  f_->client->setParent(frame);
  f_->client->setFocusPolicy(Qt::NoFocus);
  f_->client->setFont(internal::QtFont(Font()));
  // The client area paints all of itself too: the form's colour, where the canvas does not
  // lie, and the canvas.
  f_->client->setAttribute(Qt::WA_OpaquePaintEvent);
  f_->client->paint = [this](QPainter& p) {
    // The part under the layer is left out because the layer's picture is drawn over it further
    // down.
    QRegion background(f_->client->rect());
    if (f_->layer) background -= QRect(0, 0, f_->layer->Width(), f_->layer->Height());
    for (const QRect& r : background) p.fillRect(r, internal::QtColor(Color()));
    // Runs before the layer is looked at, so whatever the handler draws on Canvas shows in this
    // same repaint, even if that call creates the layer.
    internal::CallHandler(OnPaint, this);
    if (!f_->layer || f_->layer->Empty()) return;
    const QImage& image = f_->shownLayer.Plain(*f_->layer);
    // Rectangle by rectangle: Qt copies a picture clipped to one rectangle row by row, but
    // goes pixel by pixel, in threads, through a clip of many.
    for (const QRect& exposed : f_->client->exposed) {
      // The layer may be smaller than the exposed area; only the part it covers is copied.
      const QRect r = exposed & image.rect();
      if (r.isEmpty()) continue;
      p.setClipRect(r);
      p.drawImage(r.topLeft(), image, r);
    }
    p.setClipping(false);
  };
  f_->client->show();
  // The client area, not the frame, stands for the form where widgets are looked up and events
  // arrive. The destructor takes this registration back.
  internal::UnregisterWidget(frame);
  internal::RegisterWidget(f_->client, this);
  d.eventWidget = f_->client;
  // Layout comes first. The layer is fitted only if something has asked for the canvas; a form
  // that is never drawn on has none.
  d.layout = [this] {
    f_->Layout();
    if (f_->layer) FitLayer();
  };
  d.changed = [this] {
    if (f_->frame) f_->frame->update();
    if (f_->client) {
      f_->client->setFont(internal::QtFont(Font()));
      f_->client->update();
    }
  };
  frame->setGeometry(0, 0, 320, 240);
  f_->Layout();
  internal::RegisterForm(this);
}

Form::~Form() {
  internal::CancelHint();
  if (!f_->destroyFired) {
    f_->destroyFired = true;
    internal::CallHandler(OnDestroy, this);
  }
  // The game's part of the form is gone: nothing may call its handlers any more.
  f_->destroying = true;
  OnShow = OnHide = OnDestroy = OnActivate = OnDeactivate = OnPaint = nullptr;
  OnClose = nullptr;
  OnCloseQuery = nullptr;
  OnClick = OnDblClick = OnEnter = OnExit = OnChange = OnResize = nullptr;
  OnMouseDown = OnMouseUp = nullptr;
  OnMouseMove = nullptr;
  OnKeyDown = OnKeyUp = nullptr;
  OnKeyPress = nullptr;
  OnDragOver = nullptr;
  OnDragDrop = nullptr;
  OnEndDrag = nullptr;
  // Destroyed in the middle of its own modal run: the nested loop is told to exit, and ShowModal,
  // still on the stack, finds the alive token expired and returns mrCancel without touching the
  // form.
  if (f_->modal) {
    internal::EndModal(this);
    if (f_->loop) f_->loop->exit();
    f_->modal = false;
  }
  internal::UnregisterForm(this);
  Application().FormGone(this);
  // What the form owns goes while the form is still whole (its controls, menus and timers).
  while (!Components().empty()) delete Components().back();
  if (MainMenu* m = f_->menu) {
    // Cleared before AttachTo, so that a SetMenu(nullptr) coming back from it finds nothing to
    // change.
    f_->menu = nullptr;
    if (m->AttachedForm() == this) m->AttachTo(nullptr);
  }
  if (f_->menuBar) {
    // A child widget is deleted with its parent in Qt, so the bar is detached before the frame
    // goes.
    f_->menuBar->hide();
    f_->menuBar->setParent(nullptr);
  }
  if (f_->client) {
    internal::UnregisterWidget(f_->client);
    Private().eventWidget = nullptr;
  }
  f_->frame->form = nullptr;
}

void Form::Show() {
  SetVisible(true);
  BringToFront();
}

void Form::Hide() { SetVisible(false); }

// OnShow runs with visible already true but the frame not yet on screen, so the handler can still
// move, fill or hide the form unseen. Showing a visible form only brings it to the front. A
// disabled form, or one blocked by a modal form, is shown without being activated.
void Form::SetVisible(bool on) {
  ControlPrivate& d = Private();
  if (on) {
    if (!d.visible) {
      d.visible = true;
      internal::CallHandler(OnShow, this);
      if (!d.visible) return;  // OnShow hid it again
      internal::ShowMainWindow();
      f_->frame->show();
      f_->Layout();
      Realign();
    }
    internal::BringFormToFront(this);
    if (Enabled() && !internal::IsBlockedByModal(this)) internal::ActivateForm(this);
  } else {
    if (!d.visible) return;
    internal::CallHandler(OnHide, this);
    d.visible = false;
    internal::CancelHint();
    f_->frame->hide();
    internal::FormHidden(this);
  }
}

bool Form::CloseQuery() {
  bool canClose = true;
  // When CallHandler returns false the form stays open, whatever canClose holds.
  if (!internal::CallHandler(OnCloseQuery, this, canClose)) return false;
  return canClose;
}

void Form::Close() {
  if (f_->modal) {
    // The modal run asks OnCloseQuery and OnClose when it sees the result.
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  if (!internal::CallHandler(OnClose, this, action)) return;
  if (action == CloseAction::None) return;
  // For the main form every action except None ends the application, so the handler's choice
  // between hiding and freeing makes no difference there.
  if (Application().MainForm() == this) {
    Application().Terminate();
    return;
  }
  switch (action) {
    case CloseAction::Hide:
    case CloseAction::Minimize: Hide(); break;
    case CloseAction::Free: Release(); break;
    case CloseAction::None: break;
  }
}

// Refusal is reported by setting modalResult back to mrNone, which sends ShowModal back to
// waiting. A handler call that fails counts as a refusal. Release only queues the deletion, so
// ShowModal can still read the result and return it.
void Form::CloseModal() {
  CloseAction action = CloseAction::None;
  if (CloseQuery()) {
    action = CloseAction::Hide;
    if (!internal::CallHandler(OnClose, this, action)) action = CloseAction::None;
  }
  if (action == CloseAction::None) f_->modalResult = mrNone;
  else if (action == CloseAction::Free) Release();
}

int Form::ShowModal() {
  if (f_->modal) throw std::logic_error("Cannot make a visible window modal");
  // Tokens for this form and for the one active before it, since handlers may delete either during
  // the run.
  std::weak_ptr<bool> alive = Private().alive;
  Form* before = Screen().ActiveForm();
  std::weak_ptr<bool> beforeAlive = before ? internal::AliveToken(*before) : std::weak_ptr<bool>();
  f_->modalResult = mrNone;
  f_->modal = true;
  internal::BeginModal(this);
  Show();
  if (alive.expired()) return mrCancel;
  // A local copy, so that the hook may be replaced while it runs.
  if (internal::ModalHook hook = internal::CurrentModalHook()) {
    internal::Guarded([&] { hook(*this); });
    if (alive.expired()) return mrCancel;
  }
  for (;;) {
    if (Application().Terminated()) f_->modalResult = mrCancel;
    if (f_->abandoned) break;
    // Tested before waiting, so a result set by OnShow or by the hook ends the run without
    // entering the event loop.
    if (f_->modalResult != mrNone) {
      CloseModal();
      if (alive.expired()) return mrCancel;
      if (f_->modalResult != mrNone) break;
      // The form refused the close: a script goes on driving the run before it waits.
      if (internal::ModalHook resume = internal::CurrentModalResumeHook()) {
        internal::Guarded([&] { resume(*this); });
        if (alive.expired()) return mrCancel;
        if (f_->abandoned || f_->modalResult != mrNone) continue;
      }
    }
    QEventLoop loop;
    f_->loop = &loop;
    loop.exec();
    // Has to come before f_ is used again: f_ went with the form if it was destroyed inside the
    // loop.
    if (alive.expired()) return mrCancel;
    f_->loop = nullptr;
  }
  // Read before Hide, whose OnHide handler could set another result.
  const int result = f_->modalResult;
  f_->abandoned = false;
  internal::EndModal(this);
  f_->modal = false;
  Hide();
  // The token is tested before the pointer is used. If no form was active before, the token is
  // empty and counts as expired.
  if (!beforeAlive.expired() && before && before != this && before->Visible()) internal::ActivateForm(before);
  return result;
}

bool Form::Modal() const { return f_->modal; }
int Form::ModalResult() const { return f_->modalResult; }

// The loop is only woken if the run is waiting in it; otherwise ShowModal finds the stored value
// on its next pass. Setting mrNone wakes nothing.
void Form::SetModalResult(int result) {
  f_->modalResult = result;
  if (f_->modal && result != mrNone && f_->loop) f_->loop->exit();
}

void Form::Release() {
  if (f_->releasing) return;
  f_->releasing = true;
  std::weak_ptr<bool> alive = Private().alive;
  // The deletion waits for the event queue, so a form can be released from one of its own handlers
  // and that handler can still finish. If the form is deleted some other way first, the queued
  // call finds the token expired and does nothing.
  QMetaObject::invokeMethod(
      qApp,
      [alive, this] {
        if (!alive.expired()) internal::DestroyForm(this);
      },
      Qt::QueuedConnection);
}

BorderStyle Form::GetBorderStyle() const { return f_->border; }

void Form::SetBorderStyle(BorderStyle style) {
  if (f_->border == style) return;
  // Keeps the client area and lets the outer size follow. From Sizeable to Single, a 320 x 240
  // form with a 312 x 210 client becomes 318 x 238.
  const int clientW = ClientWidth(), clientH = ClientHeight();
  f_->border = style;
  SetBounds(Left(), Top(), clientW + f_->ExtraWidth(), clientH + f_->ExtraHeight());
  f_->Layout();
}

bool Form::HasSystemMenu() const { return f_->systemMenu; }

void Form::SetSystemMenu(bool on) {
  f_->systemMenu = on;
  f_->frame->update();
}

FormStyle Form::GetFormStyle() const { return f_->style; }

void Form::SetFormStyle(FormStyle style) {
  f_->style = style;
  internal::RestackForms();
}

bool Form::KeyPreview() const { return f_->keyPreview; }
void Form::SetKeyPreview(bool on) { f_->keyPreview = on; }
Control* Form::ActiveControl() const { return f_->activeControl; }

// In an inactive form the control is only remembered. Null forgets the remembered control and
// leaves the focus where it is.
void Form::SetActiveControl(Control* c) {
  f_->activeControl = c;
  if (c && Active() && c->CanFocus() && c->Widget()) ControlPrivate::Of(*c).eventWidget->setFocus(Qt::OtherFocusReason);
}

ui::MainMenu* Form::Menu() const { return f_->menu; }

void Form::SetMenu(ui::MainMenu* menu) {
  if (f_->menu == menu || f_->settingMenu) return;
  f_->settingMenu = true;
  MainMenu* old = f_->menu;
  // Stored before either AttachTo call, so code they run sees the new menu. The old menu is
  // detached only if it still belongs to this form, as another may have taken it.
  f_->menu = menu;
  if (old && old->AttachedForm() == this) old->AttachTo(nullptr);
  if (menu && menu->AttachedForm() != this) menu->AttachTo(this);
  f_->settingMenu = false;
}

bool Form::Active() const { return Screen().ActiveForm() == this; }

int Form::ClientWidth() const { return std::max(0, Width() - f_->ExtraWidth()); }
int Form::ClientHeight() const { return std::max(0, Height() - f_->ExtraHeight()); }
void Form::SetClientWidth(int v) { SetBounds(Left(), Top(), v + f_->ExtraWidth(), Height()); }
void Form::SetClientHeight(int v) { SetBounds(Left(), Top(), Width(), v + f_->ExtraHeight()); }

void Form::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, width, height);
}

void Form::SetCaption(const std::string& text) { Control::SetCaption(text); }
void Form::SetColor(TColor color) { Control::SetColor(color); }
void Form::SetEnabled(bool on) { Control::SetEnabled(on); }

void Form::SetFocus() {
  if (!Visible() || !Enabled()) return;
  internal::ActivateForm(this);
}

QWidget* Form::ChildArea() const { return f_ ? f_->client : Widget(); }

// The canvas is a picture of the client area under the controls: what is drawn on it stays
// until drawn over. It starts in the form's colour, and room gained by growing the form too.
ui::Canvas& Form::Canvas() {
  if (!f_->layer) {
    f_->layer = std::make_unique<Bitmap>();
    FitLayer();
    // Hooked up after FitLayer, so the first fill of the new layer is not reported as drawing.
    f_->layer->OnChange = [this] { f_->LayerChanged(); };
  }
  return f_->layer->Canvas();
}

void Form::FitLayer() {
  Bitmap& b = *f_->layer;
  const int oldW = b.Width(), oldH = b.Height();
  const int w = ClientWidth(), h = ClientHeight();
  if (w == oldW && h == oldH) return;
  // Taken off during the resize so that the fills below do not each ask for a repaint; one update
  // of the whole client area follows at the end.
  auto change = std::move(b.OnChange);
  b.SetSize(w, h);
  ui::Canvas& canvas = b.Canvas();
  // The brush belongs to whoever draws on the canvas, so its colour and style are put back after
  // the fill.
  const TColor brushColor = canvas.Brush().Color();
  const BrushStyle brushStyle = canvas.Brush().Style();
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(BrushStyle::Solid);
  // Only the gained strips are filled and the old drawing is left alone. Growing from 312 x 210 to
  // 400 x 250 fills x 312 to 400 over the full height, then y 210 to 250 over the full width.
  if (oldW < w) canvas.FillRect(Rect{oldW, 0, w, h});
  if (oldH < h) canvas.FillRect(Rect{0, oldH, w, h});
  canvas.Brush().SetColor(brushColor);
  canvas.Brush().SetStyle(brushStyle);
  b.OnChange = std::move(change);
  f_->client->update();
}

}  // namespace ui
