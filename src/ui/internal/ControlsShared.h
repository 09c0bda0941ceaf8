// Inside the platform layer only: what the control kinds (check boxes, edits, lists, grids,
// tabs, menus ...) share: the classic 3-D look drawn pixel by pixel, the Shift-JIS line editor
// and small helpers around the Canvas surfaces that owner-drawn controls hand to the game.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>
#include <string>

#include "ui/platform/Color.h"
#include "ui/Control.h"
#include "ui/internal/ControlInternal.h"
#include "ui/ScrollBar.h"  // ScrollCode
#include "ui/StdControls.h"

class QStyle;

namespace ui {

class Bitmap;
class Canvas;

namespace kinds {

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

// The widget of a control kind that draws itself: it takes focus by Tab and by click, keeps
// the input method off (keys come one by one), repaints as focus comes and goes (the focus
// rectangle follows it) and uses presses up (what a press does is the kind's press hook).
class FocusWidget : public QWidget {
 public:
  FocusWidget();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// A FocusWidget whose kind keeps its state in an Impl: painting goes to impl->Paint, a new
// size to impl->Refresh (bars, first line), both only while the control is alive.
template <class Impl>
class ImplWidget : public FocusWidget {
 public:
  Impl* impl = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!impl) return;
    QPainter p(this);
    impl->Paint(p);
  }
  void resizeEvent(QResizeEvent*) override {
    if (impl) impl->Refresh();
  }
};

// Gives a widget the classic palette (face, window, highlight colours).
void UseClassicPalette(QWidget* w);

// Marks how a kind takes input (see ControlPrivate): no click on every release, focusable.
void SetInputStyle(Control& c, bool clickOnMouseUp, bool canFocus);

// The canvas as the platform hands it to an owner-drawn line or cell: the control's font, a
// black copying pen, a solid brush, copying blits.
void ResetItemCanvas(ui::Canvas& cv, const ui::Font& font);
// ResetItemCanvas, then a line's colours: the highlight and its text colour when selected,
// else the back colour, with grey text when disabled.
void PrepareItemCanvas(ui::Canvas& cv, const ui::Font& font, TColor back, bool selected, bool disabled);

// A bitmap-backed surface that owner-drawn controls hand to the game: a Bitmap of the control's
// client size whose Canvas the handlers draw on; the result is shown as an image.
class Surface {
 public:
  Surface();
  ~Surface();
  // Makes the bitmap w x h (content kept where it overlaps is not promised).
  void Resize(int w, int h);
  ui::Bitmap& Bitmap();
  ui::Canvas& Canvas();
  QImage Image() const;

 private:
  std::unique_ptr<ui::Bitmap> bitmap_;
};

// A one-line editor that keeps its text within a number of Shift-JIS bytes and refuses
// characters Shift-JIS cannot hold: typed keys, pasted text and an input method's committed
// text are checked before they go in.
class SjisLineEdit : public QLineEdit {
 public:
  explicit SjisLineEdit(QWidget* parent = nullptr);

  int maxBytes = 0;  // 0: no limit
  // Inserts text at the cursor as typing does; false when refused or nothing fits.
  bool InsertChecked(const QString& text);
  // Runs after every refusal (the edit stays as it was).
  std::function<void()> onRefused;

  // The text cut to fit what the limit leaves, or nullopt-like empty when refused.
  QString Fit(const QString& text, bool& refused) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
};

// A scroll bar drawn and worked as the platform's: arrow buttons that repeat while held,
// paging by the track, a thumb to drag. It reports the player's actions; the owner applies
// them (SetValues) so that a list or memo and its bar never disagree.
class ScrollBarWidget : public QWidget {
 public:
  ScrollBarWidget(bool vertical, QWidget* parent);
  ~ScrollBarWidget() override;

  bool vertical;
  int min = 0, max = 100, pos = 0, page = 0, smallStep = 1, largeStep = 1;
  void SetValues(int min, int max, int pos, int page = 0);
  bool Active() const { return isEnabled() && max > min; }

  // The player's action and the position it leads to (already kept inside min..max).
  std::function<void(ScrollCode code, int position)> onAction;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int PartAt(QPoint p) const;  // as ScrollLook::pressed
  void Step();                  // one step of the pressed part
  void Repeat(std::uint32_t delay);
  void Report(ScrollCode code, int position);
  int PosFromThumb(int thumbStart) const;
  int pressed_ = 0;
  bool hover_ = true;
  int dragOffset_ = 0;
  QPoint last_;
  std::uint64_t repeat_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Presses that the platform handles before the control's OnMouseDown runs (a list selects
// the line under the mouse, so OnMouseDown sees the new selection). The hook runs for left,
// right and middle presses and double clicks on that widget, only when the control would take
// the input (its form not blocked by a modal run, the control effectively enabled).
void SetPressHook(QWidget* w, Control* c, std::function<void(QMouseEvent*)> hook);
void ClearPressHook(QWidget* w);

// Joins a list-like kind (list box, list view, grid) to its widget: window-coloured, taking
// the focus, every change refreshed and presses handled by impl->Press before OnMouseDown.
// DetachImpl undoes it when the control goes, so that late events find no Impl.
template <class Widget, class Impl>
void AttachImpl(Control& c, Widget* w, Impl* impl, bool clickOnMouseUp) {
  w->impl = impl;
  impl->widget = w;
  ControlPrivate& d = ControlPrivate::Of(c);
  d.defaultColor = clWindow;
  d.canFocus = true;
  d.clickOnMouseUp = clickOnMouseUp;
  d.changed = [impl] { impl->Refresh(); };
  SetPressHook(w, &c, [impl](QMouseEvent* e) { impl->Press(e); });
}
template <class Widget>
void DetachImpl(Widget* w) {
  ClearPressHook(w);
  w->impl = nullptr;
}

// UTF-8 and Qt strings.
inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string U(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace kinds
}  // namespace ui
