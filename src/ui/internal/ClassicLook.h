// Inside the platform layer only: the classic 3-D look of the controls, drawn pixel by pixel:
// the desktop colours, edges and frames, arrows, check boxes and radio buttons, scroll bars,
// captions, and where a control's client area lies inside its edge.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

#include <string>

#include "ui/Control.h"
#include "ui/StdControls.h"

namespace ui::kinds {

// The classic desktop colours every control is drawn in.
inline QColor FaceColor() { return QColor(0xD4, 0xD0, 0xC8); }
inline QColor LightColor() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor ShadowColor() { return QColor(0x80, 0x80, 0x80); }
inline QColor DarkColor() { return QColor(0x40, 0x40, 0x40); }
inline QColor HighlightColor() { return QColor(0x00, 0x00, 0x80); }
inline QColor HighlightTextColor() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor GrayTextColor() { return QColor(0x80, 0x80, 0x80); }

inline constexpr int kEdge = 2;             // a sunken or raised 3-D edge
inline constexpr int kScrollBarSize = 16;   // width of a vertical scroll bar
inline constexpr int kCheckSize = 13;       // a check box's box
inline constexpr int kRadioSize = 12;

// 3-D edges drawn inside r: the client edge of lists and edits, a button's edge.
void DrawSunkenEdge(QPainter& p, const QRect& r);
void DrawRaisedEdge(QPainter& p, const QRect& r);
// One ring of a 3-D edge inside r: top-left colour on the top and left lines, bottom-right colour
// on the bottom and right lines (the corners but the top-left belong to the bottom-right colour).
void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// A push button's edge: white and `dark` outside, face and shadow inside; pressed, the other
// way round.
void DrawButtonEdge(QPainter& p, const QRect& r, bool pressed, const QColor& dark);
// A thin (1-pixel) raised or lowered frame.
void DrawThinRaised(QPainter& p, const QRect& r);
void DrawThinSunken(QPainter& p, const QRect& r);
// A pressed scroll-bar or up-down button: a shadow line round the face.
void DrawFlatPressed(QPainter& p, const QRect& r);
// The etched line of a group box frame.
void DrawEtchedFrame(QPainter& p, const QRect& r);
// The dotted focus rectangle.
void DrawFocusRect(QPainter& p, const QRect& r);

enum class Arrow { Up, Down, Left, Right };
// A small black arrow centred in r (grey with a white shadow when disabled).
void DrawArrow(QPainter& p, const QRect& r, Arrow dir, bool enabled);
// A raised button face with an arrow (a scroll bar's or an up-down's button).
void DrawArrowButton(QPainter& p, const QRect& r, Arrow dir, bool enabled, bool pressed);

// A check box's box (kCheckSize square at its top-left) and a radio button's circle.
void DrawCheckBox(QPainter& p, QPoint topLeft, CheckBoxState state, bool enabled, bool pressed);
void DrawRadio(QPainter& p, QPoint topLeft, bool checked, bool enabled, bool pressed);

// A vertical or horizontal scroll bar's look (buttons, track, thumb) in r.
struct ScrollLook {
  int min = 0, max = 0, pos = 0, page = 0;
  bool enabled = true;
  int pressed = 0;  // 1 first arrow, 2 second arrow, 3 track before, 4 track after, 5 thumb
};
void DrawScrollBar(QPainter& p, const QRect& r, bool vertical, const ScrollLook& look);
// Where the thumb lies for that look (in r's coordinates), and the track between the buttons.
QRect ScrollThumbRect(const QRect& r, bool vertical, const ScrollLook& look);
QRect ScrollTrackRect(const QRect& r, bool vertical);

// Text of a control in its font and colour; grey (with a white shadow) when disabled.
void DrawCaption(QPainter& p, const QRect& r, const std::string& text, const QFont& font, QColor color,
                 int qtAlign, bool enabled);

// A control's font and colours as Qt sees them.
QFont FontOf(Control& c);
QColor TextColorOf(Control& c);
QColor BackColorOf(Control& c);

// The Qt alignment flag of a text alignment.
int AlignFlag(TextAlignment a);

// A control's area inside its sunken client edge (when it has one), in widget coordinates.
QRect InsideEdge(const QWidget* w, bool edged);
// That area less its scroll bars while they show: a vertical bar on the right, a horizontal
// one along the bottom.
QRect ClientArea(const QWidget* w, bool edged, const QWidget* vbar, const QWidget* hbar = nullptr);
// Where a vertical scroll bar stands: along the right of r, as high as r.
QRect RightBarRect(const QRect& r);

// Gives a widget the classic palette (face, window, highlight colours).
void UseClassicPalette(QWidget* w);

}  // namespace ui::kinds
