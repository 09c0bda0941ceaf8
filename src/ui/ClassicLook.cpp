/*
 * Paints the classic bevelled look of controls with solid one-pixel fills and small character
 * patterns. Lines build rings, pairs of rings build edges, and edges, arrows and patterns build
 * the buttons, check marks and scroll bars. Nothing is stored between calls: the caller passes the
 * rectangle and state each time, and later fills cover earlier ones, so the drawing order matters.
 * The scroll bar's geometry is computed apart from its painting, and the painter uses those same
 * rectangles.
 */
#include "ui/internal/ClassicLook.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "ui/internal/ControlInternal.h"

namespace ui::kinds {
namespace {

// Both ends are included, so x0 = 3 and x1 = 5 paint three pixels; a reversed span paints nothing.
// Filling instead of stroking keeps the result independent of the painter's pen.
void HLine(QPainter& p, int x0, int x1, int y, const QColor& c) {
  if (x1 < x0) return;
  p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y0, int y1, const QColor& c) {
  if (y1 < y0) return;
  p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}
// Pixel pictures of the classic glyphs; '.' is left alone.
void DrawPattern(QPainter& p, QPoint at, const char* const* rows, int n,
                 const std::function<QColor(char)>& colour) {
  // Each row ends at its terminating zero, so rows may differ in length, but n must not exceed the
  // number of rows in the array.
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

// The letters name colour roles that DrawRadio resolves: S, D, F and L for the rim, W for the
// inside, whose colour depends on the state.
const char* const kRadioRing[] = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDL.", ".SDWWWWWWFL.", "SDWWWWWWWWFL", "SDWWWWWWWWFL",
    "SDWWWWWWWWFL", "SDWWWWWWWWFL", ".SDWWWWWWFL.", ".LFFWWWWFFL.", "..LLFFFFLL..", "....LLLL....",
};
const char* const kRadioDot[] = {".##.", "####", "####", ".##."};

}  // namespace

// One-pixel frame in two colours. The first two lines stop one pixel short, so the top-right and
// bottom-left corners belong to bottomRight. In a 4 x 4 ring at 0,0 topLeft gets columns 0 to 2 of
// the top row, and column 3 is bottomRight. A single pixel gets only bottomRight.
void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  HLine(p, l, rt - 1, t, topLeft);
  VLine(p, l, t, b - 1, topLeft);
  HLine(p, l, rt, b, bottomRight);
  VLine(p, rt, t, b, bottomRight);
}

// Two rings, so the inside starts two pixels in. Pressing swaps the lit and shaded sides; dark is
// used only for the outer ring.
void DrawButtonEdge(QPainter& p, const QRect& r, bool pressed, const QColor& dark) {
  if (pressed) {
    Ring(p, r, dark, LightColor());
    Ring(p, r.adjusted(1, 1, -1, -1), ShadowColor(), FaceColor());
  } else {
    Ring(p, r, LightColor(), dark);
    Ring(p, r.adjusted(1, 1, -1, -1), FaceColor(), ShadowColor());
  }
}

void DrawSunkenEdge(QPainter& p, const QRect& r) {
  Ring(p, r, ShadowColor(), LightColor());
  Ring(p, r.adjusted(1, 1, -1, -1), DarkColor(), FaceColor());
}

// Differs from the unpressed button edge in having the face colour outside and the light line
// inside, so the highlight sits one pixel in.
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
  // For a 10 x 10 r, a covers 0 to 8 and b covers 1 to 9 both ways. The light ring goes first
  // because the two cross at (8,1) and (1,8), where the shadow line must stay on top.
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
  // The base is 2 * depth - 1 pixels: size 16 gives 4 deep and 7 wide, size 12 gives 3 and 5, and
  // anything below 10 gives 2 and 3.
  int depth = size >= 14 ? 4 : size >= 10 ? 3 : 2;
  auto draw = [&](int dx, int dy, const QColor& c) {
    // dx and dy shift the whole triangle, which the disabled look uses for its light copy.
    int cx = r.left() + r.width() / 2 + dx, cy = r.top() + r.height() / 2 + dy;
    for (int i = 0; i < depth; ++i) {
      int half = i;  // row i is 2i+1 pixels long
      switch (dir) {
        // Row 0 is the tip, and the different offsets make opposite arrows fill the same band.
        // With cy = 8 and depth 4, Up runs from row 6 down to 9 and Down from row 9 up to 6, so a
        // pair of arrows lines up.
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
    // The light copy must come first; the shadow-coloured arrow then covers all but its lower
    // right rim.
    draw(1, 1, LightColor());
    draw(0, 0, ShadowColor());
  }
}

void DrawArrowButton(QPainter& p, const QRect& r, Arrow dir, bool enabled, bool pressed) {
  if (r.width() <= 0 || r.height() <= 0) return;
  if (pressed) {
    DrawFlatPressed(p, r);
    // The arrow moves one pixel right and down with the press, while the button's rectangle stays
    // put.
    DrawArrow(p, r.translated(1, 1), dir, enabled);
  } else {
    p.fillRect(r, FaceColor());
    DrawRaisedEdge(p, r);
    DrawArrow(p, r, dir, enabled);
  }
}

void DrawCheckBox(QPainter& p, QPoint at, CheckBoxState state, bool enabled, bool pressed) {
  QRect box(at, QSize(kCheckSize, kCheckSize));
  // Fills only what the two-pixel sunken edge leaves free. A pressed or disabled box gets the face
  // colour, so a press shows before the state changes.
  p.fillRect(box.adjusted(2, 2, -2, -2), (enabled && !pressed) ? LightColor() : FaceColor());
  DrawSunkenEdge(p, box);
  if (state == CheckBoxState::Unchecked) return;
  // Any state other than Checked and Unchecked still shows the mark, but in the shadow colour, as
  // a disabled box does.
  QColor mark = (enabled && state == CheckBoxState::Checked) ? QColor(Qt::black) : ShadowColor();
  // The 7 x 7 mark starts three pixels in, which leaves one clear pixel next to the edge.
  DrawPattern(p, at + QPoint(3, 3), kCheckMark, 7, [&](char) { return mark; });
}

void DrawRadio(QPainter& p, QPoint at, bool checked, bool enabled, bool pressed) {
  QColor inside = (enabled && !pressed) ? LightColor() : FaceColor();
  // kRadioSize is used as the row count, so it must change together with kRadioRing.
  DrawPattern(p, at, kRadioRing, kRadioSize, [&](char ch) {
    switch (ch) {
      case 'S': return ShadowColor();
      case 'D': return DarkColor();
      case 'F': return FaceColor();
      case 'L': return LightColor();
      default: return inside;
    }
  });
  // The ring is 12 pixels wide and the dot 4, so an offset of 4 centres it.
  if (checked)
    DrawPattern(p, at + QPoint(4, 4), kRadioDot, 4,
                [&](char) { return enabled ? QColor(Qt::black) : ShadowColor(); });
}

// The part between the two end buttons. When two full buttons do not fit, each takes half the
// length: a height of 21 then gives 10 and 10 with one pixel of track.
QRect ScrollTrackRect(const QRect& r, bool vertical) {
  if (vertical) {
    int b = std::min(kScrollBarSize, r.height() / 2);
    return QRect(r.left(), r.top() + b, r.width(), std::max(0, r.height() - 2 * b));
  }
  int b = std::min(kScrollBarSize, r.width() / 2);
  return QRect(r.left() + b, r.top(), std::max(0, r.width() - 2 * b), r.height());
}

// Returns an empty rectangle when there is nothing to drag: a disabled bar, no range, or a track
// under 8 pixels. The range check also guarantees min < max, which std::clamp relies on.
QRect ScrollThumbRect(const QRect& r, bool vertical, const ScrollLook& look) {
  QRect track = ScrollTrackRect(r, vertical);
  int len = vertical ? track.height() : track.width();
  int range = look.max - look.min;
  if (!look.enabled || range <= 0 || len < 8) return {};
  int thumb = kScrollBarSize;
  // The thumb's share of the track is page out of range + page, but at least 8 pixels. With a
  // track of 100, range 90 and page 10 it is 10 long. The 64-bit product keeps large ranges from
  // overflowing. Without a page the thumb has a fixed length.
  if (look.page > 0) thumb = std::max(8, static_cast<int>(static_cast<long long>(len) * look.page / (range + look.page)));
  thumb = std::min(thumb, len);
  int room = len - thumb;
  // Spreads the positions over the room left beside the thumb. In the same example, with min 0,
  // room is 90, so pos 45 gives offset 45 and pos 90 puts the thumb against the far end. A pos
  // outside the range is clamped.
  int offset = static_cast<int>(static_cast<long long>(room) * (std::clamp(look.pos, look.min, look.max) - look.min) / range);
  if (vertical) return QRect(track.left(), track.top() + offset, track.width(), thumb);
  return QRect(track.left() + offset, track.top(), thumb, track.height());
}

void DrawScrollBar(QPainter& p, const QRect& r, bool vertical, const ScrollLook& look) {
  if (r.width() <= 0 || r.height() <= 0) return;
  bool active = look.enabled && look.max > look.min;
  QRect track = ScrollTrackRect(r, vertical);
  // The end buttons take what the track leaves, so they shrink with it on a short bar and no gap
  // appears.
  QRect first = vertical ? QRect(r.left(), r.top(), r.width(), track.top() - r.top())
                         : QRect(r.left(), r.top(), track.left() - r.left(), r.height());
  QRect second = vertical ? QRect(r.left(), track.bottom() + 1, r.width(), r.bottom() - track.bottom())
                          : QRect(track.right() + 1, r.top(), r.right() - track.right(), r.height());
  // The track: a fine checker of white and face.
  for (int y = track.top(); y <= track.bottom(); ++y)
    for (int x = track.left(); x <= track.right(); ++x)
      p.fillRect(QRect(x, y, 1, 1), ((x + y) & 1) ? LightColor() : FaceColor());
  QRect thumb = ScrollThumbRect(r, vertical, look);
  // pressed tells which part is held: 1 and 2 are the first and second arrow buttons, 3 the track
  // before the thumb, 4 the track after it.
  if (active && (look.pressed == 3 || look.pressed == 4)) {
    QRect part = vertical ? (look.pressed == 3 ? QRect(track.left(), track.top(), track.width(), thumb.top() - track.top())
                                               : QRect(track.left(), thumb.bottom() + 1, track.width(), track.bottom() - thumb.bottom()))
                          : (look.pressed == 3 ? QRect(track.left(), track.top(), thumb.left() - track.left(), track.height())
                                               : QRect(thumb.right() + 1, track.top(), track.right() - thumb.right(), track.height()));
    // Uses the same parity as the checker above, so black replaces exactly its light pixels and
    // the face-coloured ones stay.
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
  // Font and pen are changed below; saving the painter keeps that from reaching the caller's later
  // drawing.
  p.save();
  p.setFont(font);
  if (!enabled) {
    p.setPen(LightColor());
    internal::DrawControlText(p, r.translated(1, 1), text, qtAlign, false);
    // Replaces the caller's colour, so a disabled caption ignores it and is drawn in shadow over
    // the light copy.
    color = ShadowColor();
  }
  p.setPen(color);
  internal::DrawControlText(p, r, text, qtAlign, false);
  p.restore();
}

QFont FontOf(Control& c) { return internal::QtFont(c.Font()); }
QColor TextColorOf(Control& c) { return internal::QtColor(c.Font().Color()); }
QColor BackColorOf(Control& c) { return internal::QtColor(c.Color()); }

// Gives only the horizontal flag; a caller that wants vertical alignment has to combine it itself.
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

// Either bar may be null. Qt reports a widget as visible only once its ancestors are shown too, so
// before that the area still includes the bars' space and has to be asked for again later.
QRect ClientArea(const QWidget* w, bool edged, const QWidget* vbar, const QWidget* hbar) {
  QRect r = InsideEdge(w, edged);
  if (vbar && vbar->isVisible()) r.setRight(r.right() - kScrollBarSize);
  if (hbar && hbar->isVisible()) r.setBottom(r.bottom() - kScrollBarSize);
  return r;
}

// QRect::right() is the last column inside, hence the + 1: for columns 0 to 99 the bar starts at
// 100 - kScrollBarSize and ends at 99. It takes the full height and leaves no corner for a
// horizontal bar.
QRect RightBarRect(const QRect& r) { return QRect(r.right() - kScrollBarSize + 1, r.top(), kScrollBarSize, r.height()); }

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
  // The calls above set a colour for every group, disabled included, so these overrides must come
  // after them or they would be lost.
  pal.setColor(QPalette::Disabled, QPalette::Text, GrayTextColor());
  pal.setColor(QPalette::Disabled, QPalette::WindowText, GrayTextColor());
  pal.setColor(QPalette::Disabled, QPalette::Base, FaceColor());
  w->setPalette(pal);
}

}  // namespace ui::kinds
