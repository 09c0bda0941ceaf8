#include "ui/internal/ControlsShared.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>

#include "base/ShiftJis.h"
#include "ui/picture/Bitmap.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/Canvas.h"
#include "ui/Clock.h"
#include "ui/internal/FormInternal.h"
#include "ui/ListBox.h"  // the highlight colours
#include "ui/internal/ScreenInternal.h"

namespace ui::kinds {
namespace {

void HLine(QPainter& p, int x0, int x1, int y, const QColor& c) {
  if (x1 < x0) return;
  p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y0, int y1, const QColor& c) {
  if (y1 < y0) return;
  p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}
// One ring of a 3-D edge: top-left colour on the top and left lines, bottom-right colour on
// the bottom and right lines (the corners belong to the bottom-right colour, as the platform).
void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  HLine(p, l, rt - 1, t, topLeft);
  VLine(p, l, t, b - 1, topLeft);
  HLine(p, l, rt, b, bottomRight);
  VLine(p, rt, t, b, bottomRight);
}

// Pixel pictures of the classic glyphs; '.' is left alone.
void DrawPattern(QPainter& p, QPoint at, const char* const* rows, int n,
                 const std::function<QColor(char)>& colour) {
  for (int y = 0; y < n; ++y)
    for (int x = 0; rows[y][x]; ++x) {
      char ch = rows[y][x];
      if (ch == '.') continue;
      p.fillRect(QRect(at.x() + x, at.y() + y, 1, 1), colour(ch));
    }
}

const char* const kCheckMark[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

const char* const kRadioRing[] = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDL.", ".SDWWWWWWFL.", "SDWWWWWWWWFL", "SDWWWWWWWWFL",
    "SDWWWWWWWWFL", "SDWWWWWWWWFL", ".SDWWWWWWFL.", ".LFFWWWWFFL.", "..LLFFFFLL..", "....LLLL....",
};
const char* const kRadioDot[] = {".##.", "####", "####", ".##."};

}  // namespace

void DrawSunkenEdge(QPainter& p, const QRect& r) {
  Ring(p, r, ShadowColor(), LightColor());
  Ring(p, r.adjusted(1, 1, -1, -1), DarkColor(), FaceColor());
}

void DrawRaisedEdge(QPainter& p, const QRect& r) {
  Ring(p, r, FaceColor(), DarkColor());
  Ring(p, r.adjusted(1, 1, -1, -1), LightColor(), ShadowColor());
}

void DrawThinRaised(QPainter& p, const QRect& r) { Ring(p, r, LightColor(), ShadowColor()); }
void DrawThinSunken(QPainter& p, const QRect& r) { Ring(p, r, ShadowColor(), LightColor()); }

void DrawFlatPressed(QPainter& p, const QRect& r) {
  p.fillRect(r, FaceColor());
  Ring(p, r, ShadowColor(), ShadowColor());
}

void DrawEtchedFrame(QPainter& p, const QRect& r) {
  // Shadow line, then a white line one pixel in and down: the engraved look.
  QRect a(r.left(), r.top(), r.width() - 1, r.height() - 1);
  QRect b(r.left() + 1, r.top() + 1, r.width() - 1, r.height() - 1);
  Ring(p, b, LightColor(), LightColor());
  HLine(p, a.left(), a.right(), a.top(), ShadowColor());
  VLine(p, a.left(), a.top(), a.bottom(), ShadowColor());
  HLine(p, a.left(), a.right(), a.bottom(), ShadowColor());
  VLine(p, a.right(), a.top(), a.bottom(), ShadowColor());
}

void DrawFocusRect(QPainter& p, const QRect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  QColor c(Qt::black);
  for (int x = r.left(); x <= r.right(); x += 2) {
    p.fillRect(QRect(x, r.top(), 1, 1), c);
    if (((x - r.left()) + (r.height() - 1)) % 2 == 0) p.fillRect(QRect(x, r.bottom(), 1, 1), c);
  }
  for (int y = r.top(); y <= r.bottom(); y += 2) {
    p.fillRect(QRect(r.left(), y, 1, 1), c);
    if (((y - r.top()) + (r.width() - 1)) % 2 == 0) p.fillRect(QRect(r.right(), y, 1, 1), c);
  }
}

void DrawArrow(QPainter& p, const QRect& r, Arrow dir, bool enabled) {
  // A triangle 7 wide and 4 deep for a 16-pixel button, smaller for small buttons.
  int size = std::min(r.width(), r.height());
  int depth = size >= 14 ? 4 : size >= 10 ? 3 : 2;
  auto draw = [&](int dx, int dy, const QColor& c) {
    int cx = r.left() + r.width() / 2 + dx, cy = r.top() + r.height() / 2 + dy;
    for (int i = 0; i < depth; ++i) {
      int half = i;  // row i is 2i+1 pixels long
      switch (dir) {
        case Arrow::Up: HLine(p, cx - half, cx + half, cy - depth / 2 + i, c); break;
        case Arrow::Down: HLine(p, cx - half, cx + half, cy + (depth - 1) / 2 - i, c); break;
        case Arrow::Left: VLine(p, cx - depth / 2 + i, cy - half, cy + half, c); break;
        case Arrow::Right: VLine(p, cx + (depth - 1) / 2 - i, cy - half, cy + half, c); break;
      }
    }
  };
  if (enabled) {
    draw(0, 0, Qt::black);
  } else {
    draw(1, 1, LightColor());
    draw(0, 0, ShadowColor());
  }
}

void DrawArrowButton(QPainter& p, const QRect& r, Arrow dir, bool enabled, bool pressed) {
  if (r.width() <= 0 || r.height() <= 0) return;
  if (pressed) {
    DrawFlatPressed(p, r);
    DrawArrow(p, r.translated(1, 1), dir, enabled);
  } else {
    p.fillRect(r, FaceColor());
    DrawRaisedEdge(p, r);
    DrawArrow(p, r, dir, enabled);
  }
}

void DrawCheckBox(QPainter& p, QPoint at, CheckBoxState state, bool enabled, bool pressed) {
  QRect box(at, QSize(kCheckSize, kCheckSize));
  p.fillRect(box.adjusted(2, 2, -2, -2), (enabled && !pressed) ? LightColor() : FaceColor());
  DrawSunkenEdge(p, box);
  if (state == CheckBoxState::Unchecked) return;
  QColor mark = (enabled && state == CheckBoxState::Checked) ? QColor(Qt::black) : ShadowColor();
  DrawPattern(p, at + QPoint(3, 3), kCheckMark, 7, [&](char) { return mark; });
}

void DrawRadio(QPainter& p, QPoint at, bool checked, bool enabled, bool pressed) {
  QColor inside = (enabled && !pressed) ? LightColor() : FaceColor();
  DrawPattern(p, at, kRadioRing, kRadioSize, [&](char ch) {
    switch (ch) {
      case 'S': return ShadowColor();
      case 'D': return DarkColor();
      case 'F': return FaceColor();
      case 'L': return LightColor();
      default: return inside;
    }
  });
  if (checked)
    DrawPattern(p, at + QPoint(4, 4), kRadioDot, 4,
                [&](char) { return enabled ? QColor(Qt::black) : ShadowColor(); });
}

QRect ScrollTrackRect(const QRect& r, bool vertical) {
  if (vertical) {
    int b = std::min(kScrollBarSize, r.height() / 2);
    return QRect(r.left(), r.top() + b, r.width(), std::max(0, r.height() - 2 * b));
  }
  int b = std::min(kScrollBarSize, r.width() / 2);
  return QRect(r.left() + b, r.top(), std::max(0, r.width() - 2 * b), r.height());
}

QRect ScrollThumbRect(const QRect& r, bool vertical, const ScrollLook& look) {
  QRect track = ScrollTrackRect(r, vertical);
  int len = vertical ? track.height() : track.width();
  int range = look.max - look.min;
  if (!look.enabled || range <= 0 || len < 8) return {};
  int thumb = kScrollBarSize;
  if (look.page > 0) thumb = std::max(8, static_cast<int>(static_cast<long long>(len) * look.page / (range + look.page)));
  thumb = std::min(thumb, len);
  int room = len - thumb;
  int offset = static_cast<int>(static_cast<long long>(room) * (std::clamp(look.pos, look.min, look.max) - look.min) / range);
  if (vertical) return QRect(track.left(), track.top() + offset, track.width(), thumb);
  return QRect(track.left() + offset, track.top(), thumb, track.height());
}

void DrawScrollBar(QPainter& p, const QRect& r, bool vertical, const ScrollLook& look) {
  if (r.width() <= 0 || r.height() <= 0) return;
  bool active = look.enabled && look.max > look.min;
  QRect track = ScrollTrackRect(r, vertical);
  QRect first = vertical ? QRect(r.left(), r.top(), r.width(), track.top() - r.top())
                         : QRect(r.left(), r.top(), track.left() - r.left(), r.height());
  QRect second = vertical ? QRect(r.left(), track.bottom() + 1, r.width(), r.bottom() - track.bottom())
                          : QRect(track.right() + 1, r.top(), r.right() - track.right(), r.height());
  // The track: a fine checker of white and face.
  for (int y = track.top(); y <= track.bottom(); ++y)
    for (int x = track.left(); x <= track.right(); ++x)
      p.fillRect(QRect(x, y, 1, 1), ((x + y) & 1) ? LightColor() : FaceColor());
  QRect thumb = ScrollThumbRect(r, vertical, look);
  if (active && (look.pressed == 3 || look.pressed == 4)) {
    QRect part = vertical ? (look.pressed == 3 ? QRect(track.left(), track.top(), track.width(), thumb.top() - track.top())
                                               : QRect(track.left(), thumb.bottom() + 1, track.width(), track.bottom() - thumb.bottom()))
                          : (look.pressed == 3 ? QRect(track.left(), track.top(), thumb.left() - track.left(), track.height())
                                               : QRect(thumb.right() + 1, track.top(), track.right() - thumb.right(), track.height()));
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x)
        if ((x + y) & 1) p.fillRect(QRect(x, y, 1, 1), Qt::black);
  }
  if (!thumb.isEmpty()) {
    p.fillRect(thumb, FaceColor());
    DrawRaisedEdge(p, thumb);
  }
  DrawArrowButton(p, first, vertical ? Arrow::Up : Arrow::Left, active, look.pressed == 1);
  DrawArrowButton(p, second, vertical ? Arrow::Down : Arrow::Right, active, look.pressed == 2);
}

void DrawCaption(QPainter& p, const QRect& r, const std::string& text, const QFont& font, QColor color,
                 int qtAlign, bool enabled) {
  p.save();
  p.setFont(font);
  if (!enabled) {
    p.setPen(LightColor());
    internal::DrawControlText(p, r.translated(1, 1), text, qtAlign, false);
    color = ShadowColor();
  }
  p.setPen(color);
  internal::DrawControlText(p, r, text, qtAlign, false);
  p.restore();
}

QFont FontOf(Control& c) { return internal::QtFont(c.Font()); }
QColor TextColorOf(Control& c) { return internal::QtColor(c.Font().Color()); }
QColor BackColorOf(Control& c) { return internal::QtColor(c.Color()); }

int AlignFlag(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left: return Qt::AlignLeft;
    case TextAlignment::Right: return Qt::AlignRight;
    case TextAlignment::Center: return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

QRect InsideEdge(const QWidget* w, bool edged) {
  QRect r = w->rect();
  if (edged) r.adjust(kEdge, kEdge, -kEdge, -kEdge);
  return r;
}

QRect ClientArea(const QWidget* w, bool edged, const QWidget* vbar, const QWidget* hbar) {
  QRect r = InsideEdge(w, edged);
  if (vbar && vbar->isVisible()) r.setRight(r.right() - kScrollBarSize);
  if (hbar && hbar->isVisible()) r.setBottom(r.bottom() - kScrollBarSize);
  return r;
}

QRect RightBarRect(const QRect& r) { return QRect(r.right() - kScrollBarSize + 1, r.top(), kScrollBarSize, r.height()); }

FocusWidget::FocusWidget() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void FocusWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }

void FocusWidget::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void FocusWidget::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void UseClassicPalette(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, FaceColor());
  pal.setColor(QPalette::Button, FaceColor());
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  pal.setColor(QPalette::Highlight, HighlightColor());
  pal.setColor(QPalette::HighlightedText, HighlightTextColor());
  pal.setColor(QPalette::Light, LightColor());
  pal.setColor(QPalette::Midlight, FaceColor());
  pal.setColor(QPalette::Dark, ShadowColor());
  pal.setColor(QPalette::Mid, ShadowColor());
  pal.setColor(QPalette::Shadow, DarkColor());
  pal.setColor(QPalette::Disabled, QPalette::Text, GrayTextColor());
  pal.setColor(QPalette::Disabled, QPalette::WindowText, GrayTextColor());
  pal.setColor(QPalette::Disabled, QPalette::Base, FaceColor());
  w->setPalette(pal);
}

void SetInputStyle(Control& c, bool clickOnMouseUp, bool canFocus) {
  auto& d = ControlPrivate::Of(c);
  d.clickOnMouseUp = clickOnMouseUp;
  d.canFocus = canFocus;
}

// --- press hooks ------------------------------------------------------------------------------

namespace {

struct PressHook {
  Control* control;
  std::weak_ptr<bool> alive;
  std::function<void(QMouseEvent*)> hook;
};

QHash<const QWidget*, PressHook>& PressHooks() {
  static QHash<const QWidget*, PressHook> hooks;
  return hooks;
}

// Installed on the application after the screen's input router, so it sees presses first.
class PressFilter : public QObject {
 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    if (!obj->isWidgetType()) return false;
    // One event, one hook run, even if a filter put in meanwhile makes Qt pass it here again.
    const quint64 stamp = static_cast<QMouseEvent*>(e)->timestamp();
    if (e == last_ && obj == lastObj_ && stamp == lastStamp_ && e->type() == lastType_) return false;
    last_ = e;
    lastObj_ = obj;
    lastStamp_ = stamp;
    lastType_ = e->type();
    auto it = PressHooks().constFind(static_cast<QWidget*>(obj));
    if (it == PressHooks().constEnd()) return false;
    PressHook h = it.value();
    if (h.alive.expired() || !h.control->IsEffectivelyEnabled()) return false;
    Form* f = internal::FormOfWidget(static_cast<QWidget*>(obj));
    if (f && (internal::IsBlockedByModal(f) || !f->Enabled())) return false;
    if (internal::IsDragSource(h.control)) return false;
    Guarded(h.hook, static_cast<QMouseEvent*>(e));
    return false;
  }
  static void Guarded(const std::function<void(QMouseEvent*)>& hook, QMouseEvent* e) {
    internal::Guarded([&] { hook(e); });
  }
  QEvent* last_ = nullptr;
  QObject* lastObj_ = nullptr;
  quint64 lastStamp_ = 0;
  QEvent::Type lastType_ = QEvent::None;
};

}  // namespace

void SetPressHook(QWidget* w, Control* c, std::function<void(QMouseEvent*)> hook) {
  static PressFilter* filter = nullptr;
  if (!filter) {
    DesktopWidget();  // the screen and its input router come first
    filter = new PressFilter;
    qApp->installEventFilter(filter);
  }
  PressHooks().insert(w, PressHook{c, internal::AliveToken(*c), std::move(hook)});
}

void ClearPressHook(QWidget* w) { PressHooks().remove(w); }

void ResetItemCanvas(ui::Canvas& cv, const ui::Font& font) {
  cv.Font().Assign(font);
  cv.Pen().SetColor(clBlack);
  cv.Pen().SetMode(PenMode::Copy);
  cv.Brush().SetStyle(BrushStyle::Solid);
  cv.SetCopyMode(CopyMode::SrcCopy);
}

void PrepareItemCanvas(ui::Canvas& cv, const ui::Font& font, TColor back, bool selected, bool disabled) {
  ResetItemCanvas(cv, font);
  if (selected) {
    cv.Brush().SetColor(clHighlightBack);
    cv.Font().SetColor(clHighlightFore);
  } else {
    cv.Brush().SetColor(back);
    if (disabled) cv.Font().SetColor(clGray);
  }
}

// --- Surface ---------------------------------------------------------------------------------

Surface::Surface() : bitmap_(std::make_unique<ui::Bitmap>()) {}
Surface::~Surface() = default;

void Surface::Resize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (bitmap_->Width() != w || bitmap_->Height() != h) bitmap_->SetSize(w, h);
}

ui::Bitmap& Surface::Bitmap() { return *bitmap_; }
ui::Canvas& Surface::Canvas() { return bitmap_->Canvas(); }
QImage Surface::Image() const { return ToQImage(*bitmap_); }

// --- SjisLineEdit ----------------------------------------------------------------------------

SjisLineEdit::SjisLineEdit(QWidget* parent) : QLineEdit(parent) {
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAttribute(Qt::WA_InputMethodEnabled, true);
}

QString SjisLineEdit::Fit(const QString& text, bool& refused) const {
  refused = false;
  std::string utf8 = U(text);
  if (!base::sjis::EncodeStrict(utf8)) {
    refused = true;
    return {};
  }
  if (maxBytes <= 0) return text;
  long long used = static_cast<long long>(base::sjis::Width(U(this->text()))) -
                   static_cast<long long>(base::sjis::Width(U(selectedText())));
  long long room = maxBytes - used;
  if (room <= 0) return {};
  return Q(base::sjis::CutToWidth(utf8, static_cast<std::size_t>(room)));
}

bool SjisLineEdit::InsertChecked(const QString& text) {
  if (isReadOnly()) return false;
  bool refused = false;
  QString fit = Fit(text, refused);
  if (refused || fit.isEmpty()) {
    QApplication::beep();
    if (refused && onRefused) onRefused();
    return false;
  }
  insert(fit);
  return true;
}

namespace {
// A single-line edit takes pasted text up to its first line break.
QString FirstLine(const QString& s) {
  qsizetype cut = s.indexOf(QRegularExpression("[\r\n]"));
  return cut < 0 ? s : s.left(cut);
}
}  // namespace

void SjisLineEdit::keyPressEvent(QKeyEvent* e) {
  if (!isReadOnly()) {
    if (e->matches(QKeySequence::Paste)) {
      InsertChecked(FirstLine(QApplication::clipboard()->text()));
      e->accept();
      return;
    }
    QString t = e->text();
    bool printable = !t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    for (QChar ch : t)
      if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) printable = false;
    if (printable) {
      InsertChecked(t);
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void SjisLineEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly() || e->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(e);
    return;
  }
  bool refused = false;
  QString fit = Fit(e->commitString(), refused);
  if (refused || fit.size() < e->commitString().size()) QApplication::beep();
  if (refused && onRefused) onRefused();
  // The composition ends either way; only what fits (nothing when refused) goes in.
  QInputMethodEvent cut(QString(), {});
  cut.setCommitString(fit, e->replacementStart(), e->replacementLength());
  QLineEdit::inputMethodEvent(&cut);
}

void SjisLineEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) InsertChecked(FirstLine(QApplication::clipboard()->text(QClipboard::Selection)));
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void SjisLineEdit::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

// --- ScrollBarWidget -------------------------------------------------------------------------

ScrollBarWidget::ScrollBarWidget(bool vert, QWidget* parent) : QWidget(parent), vertical(vert) {
  setAttribute(Qt::WA_NoMousePropagation);
  // The bar is part of its control's frame: the control's own mouse events do not see it.
  internal::RegisterWidget(this, nullptr);
}

ScrollBarWidget::~ScrollBarWidget() {
  *alive_ = false;
  if (repeat_) Clock::Cancel(repeat_);
  internal::UnregisterWidget(this);
}

void ScrollBarWidget::SetValues(int mn, int mx, int p, int pg) {
  if (mx < mn) mx = mn;
  p = std::clamp(p, mn, mx);
  if (mn == min && mx == max && p == pos && pg == page) return;
  min = mn;
  max = mx;
  pos = p;
  page = pg;
  update();
}

void ScrollBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ScrollLook look{min, max, pos, page, isEnabled(), hover_ ? pressed_ : (pressed_ == 5 ? 5 : 0)};
  DrawScrollBar(p, rect(), vertical, look);
}

int ScrollBarWidget::PartAt(QPoint pt) const {
  if (!rect().contains(pt)) return 0;
  QRect track = ScrollTrackRect(rect(), vertical);
  int v = vertical ? pt.y() : pt.x();
  int t0 = vertical ? track.top() : track.left();
  int t1 = vertical ? track.bottom() : track.right();
  if (v < t0) return 1;
  if (v > t1) return 2;
  QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
  if (thumb.isEmpty()) return 0;
  int h0 = vertical ? thumb.top() : thumb.left();
  int h1 = vertical ? thumb.bottom() : thumb.right();
  if (v < h0) return 3;
  if (v > h1) return 4;
  return 5;
}

void ScrollBarWidget::Report(ScrollCode code, int position) {
  position = std::clamp(position, min, max);
  if (onAction) onAction(code, position);
}

void ScrollBarWidget::Step() {
  int large = page > 0 ? page : largeStep;
  switch (pressed_) {
    case 1: Report(ScrollCode::LineUp, pos - smallStep); break;
    case 2: Report(ScrollCode::LineDown, pos + smallStep); break;
    case 3: Report(ScrollCode::PageUp, pos - large); break;
    case 4: Report(ScrollCode::PageDown, pos + large); break;
    default: break;
  }
}

void ScrollBarWidget::Repeat(std::uint32_t delay) {
  std::weak_ptr<bool> alive = alive_;
  repeat_ = Clock::Schedule(delay, [this, alive] {
    if (alive.expired()) return;
    repeat_ = 0;
    if (pressed_ < 1 || pressed_ > 4) return;
    // Paging stops once the thumb has reached the mouse.
    if (hover_ && PartAt(last_) == pressed_) Step();
    Repeat(50);
  });
}

int ScrollBarWidget::PosFromThumb(int thumbStart) const {
  QRect track = ScrollTrackRect(rect(), vertical);
  QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
  int len = vertical ? track.height() : track.width();
  int size = vertical ? thumb.height() : thumb.width();
  int room = len - size;
  if (room <= 0) return min;
  int offset = std::clamp(thumbStart - (vertical ? track.top() : track.left()), 0, room);
  return min + static_cast<int>((static_cast<long long>(offset) * (max - min) + room / 2) / room);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (e->button() != Qt::LeftButton || !Active()) return;
  last_ = e->position().toPoint();
  pressed_ = PartAt(last_);
  hover_ = true;
  if (pressed_ == 5) {
    QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
    dragOffset_ = vertical ? e->position().toPoint().y() - thumb.top() : e->position().toPoint().x() - thumb.left();
  } else if (pressed_ != 0) {
    Step();
    Repeat(400);
  }
  update();
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (pressed_ == 0) return;
  QPoint pt = e->position().toPoint();
  last_ = pt;
  if (pressed_ == 5) {
    int start = (vertical ? pt.y() : pt.x()) - dragOffset_;
    int p = PosFromThumb(start);
    if (p != pos) Report(ScrollCode::Track, p);
    return;
  }
  bool over = PartAt(pt) == pressed_ || (pressed_ >= 3 && rect().contains(pt));
  if (over != hover_) {
    hover_ = over;
    update();
  }
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (e->button() != Qt::LeftButton || pressed_ == 0) return;
  int part = pressed_;
  pressed_ = 0;
  if (repeat_) {
    Clock::Cancel(repeat_);
    repeat_ = 0;
  }
  update();
  if (part == 5) Report(ScrollCode::Position, pos);
  Report(ScrollCode::EndScroll, pos);
}

}  // namespace ui::kinds
