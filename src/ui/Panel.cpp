/*
 * Draws a bevelled container and keeps its children in a second, transparent widget laid inside
 * the first. PanelWidget paints frame, bevels, face and caption from the panel's fields, while
 * Relayout fits the inner widget within the frame and adjustClient takes bevels and border off the
 * area for aligned children. The setters change a field, repaint, and realign the children where
 * the inset depends on that field.
 */
#include "ui/Panel.h"

#include <QPainter>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using kinds::AlignFlag;

namespace {

// Draws `width` rings inside r: top and left in `top`, bottom and right in `bottom`; r shrinks.
void Frame3D(QPainter& p, QRect& r, QColor top, QColor bottom, int width) {
  // The loop ends early once r is used up, so a width larger than the panel does no harm. Two
  // rings turn 185 x 41 into 181 x 37.
  for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
    kinds::Ring(p, r, top, bottom);
    r.adjust(1, 1, -1, -1);
  }
}

void Bevel(QPainter& p, QRect& r, PanelBevel b, int width) {
  if (b == PanelBevel::None) return;
  const QColor light(255, 255, 255), shadow(128, 128, 128);
  if (b == PanelBevel::Raised) Frame3D(p, r, light, shadow, width);
  else Frame3D(p, r, shadow, light, width);
}

}  // namespace

class PanelWidget : public internal::ControlWidget {
 public:
  explicit PanelWidget(Panel* panel) : panel_(panel) {
    paint = [this](QPainter& p) { Paint(p); };
  }
  Panel* panel_;

  void Paint(QPainter& p) {
    Panel& c = *panel_;
    QRect r = rect();
    if (c.border_ == PanelBorder::Single) {
      p.setPen(QColor(0, 0, 0));
      // drawRect with a 1-pixel pen covers one pixel more than the given width and height, hence
      // the -1.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    const QColor face = internal::QtColor(c.Color());
    Bevel(p, r, c.outer_, c.bevelWidth_);
    Frame3D(p, r, face, face, c.borderWidth_);
    Bevel(p, r, c.inner_, c.bevelWidth_);
    p.fillRect(r, face);
    const std::string caption = c.Caption();
    if (caption.empty()) return;
    const QFont f = internal::QtFont(c.Font());
    p.setFont(f);
    const int fh = QFontMetrics(f).height();
    // bottom() is the last row inside, so the +1 makes it the edge. With rows 1 to 39 and a font
    // height of 13 the caption starts at (41 - 13) / 2 = 14.
    QRect text(r.left(), (r.top() + r.bottom() + 1 - fh) / 2, r.width(), fh);
    if (!c.Enabled()) {
      p.setPen(QColor(255, 255, 255));
      // A white copy one pixel right and down under the grey text gives the disabled caption its
      // engraved look.
      internal::DrawControlText(p, text.translated(1, 1), caption, AlignFlag(c.alignment_) | Qt::AlignTop, false);
      p.setPen(QColor(128, 128, 128));
    } else {
      p.setPen(internal::QtColor(c.Font().Color()));
    }
    internal::DrawControlText(p, text, caption, AlignFlag(c.alignment_) | Qt::AlignTop, false);
  }
};

Panel::Panel(Control* parent) : Control(parent, new PanelWidget(this)) {
  ControlPrivate& d = Private();
  d.canFocus = true;
  d.defaultColor = clBtnFace;
  // The children lie in a transparent inside, so that the single-line frame stays outside
  // the client area as it does on the platform.
  inside_ = new QWidget(Widget());
  inside_->setMouseTracking(true);
  inside_->show();
  // Lets a lookup that starts from the inner widget find this panel.
  internal::RegisterWidget(inside_, this);
  d.eventWidget = inside_;
  d.layout = [this] { Relayout(); };
  // Border 3 with two bevels of 2 insets each side by 7. The max keeps a small panel's area from
  // turning negative.
  d.adjustClient = [this](Rect r) {
    int in = borderWidth_;
    if (outer_ != PanelBevel::None) in += bevelWidth_;
    if (inner_ != PanelBevel::None) in += bevelWidth_;
    return Rect{r.left + in, r.top + in, std::max(r.left + in, r.right - in), std::max(r.top + in, r.bottom - in)};
  };
  SetBounds(0, 0, 185, 41);
  Relayout();
}

Panel::~Panel() {
  // The Control base is destroyed after this body, so it must not be left with the inner widget as
  // its event widget.
  internal::UnregisterWidget(inside_);
  Private().eventWidget = Widget();
}

void Panel::Relayout() {
  const int nc = border_ == PanelBorder::Single ? 1 : 0;
  if (QWidget* w = Widget()) inside_->setGeometry(nc, nc, std::max(0, w->width() - 2 * nc), std::max(0, w->height() - 2 * nc));
}

int Panel::ClientWidth() const { return inside_ ? inside_->width() : Width(); }
int Panel::ClientHeight() const { return inside_ ? inside_->height() : Height(); }
QWidget* Panel::ChildArea() const { return inside_ ? inside_ : Widget(); }

void Panel::SetBevelOuter(PanelBevel b) {
  outer_ = b;
  Invalidate();
  Realign();
}
void Panel::SetBevelInner(PanelBevel b) {
  inner_ = b;
  Invalidate();
  Realign();
}
void Panel::SetBevelWidth(int w) {
  // At least 1: a panel without a bevel is made with PanelBevel::None, not with width 0.
  bevelWidth_ = std::max(1, w);
  Invalidate();
  Realign();
}
void Panel::SetBorderWidth(int w) {
  borderWidth_ = std::max(0, w);
  Invalidate();
  Realign();
}
void Panel::SetBorderStyle(PanelBorder b) {
  border_ = b;
  // The inner widget is resized first, because Realign works on the client area that it defines.
  Relayout();
  Invalidate();
  Realign();
}
void Panel::SetAlignment(TextAlignment a) {
  alignment_ = a;
  Invalidate();
}

}  // namespace ui
