/*
 * Draws push buttons and tracks the mouse and space bar that hold them down. Each Button owns the
 * state of a control, while its ButtonWidget receives Qt's events, keeps the pressed flags and
 * paints from both. A release of the space bar goes to the virtual Click, which hands the modal
 * result to the form and then runs the control's own click. BitBtn adds a picture that the same
 * widget draws, either the caller's bitmap or one made here for the kind.
 */
#include "ui/Button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/picture/Bitmap.h"
#include "ui/internal/BitmapQt.h"
#include "ui/internal/ClassicLook.h"
#include "ui/internal/ControlInternal.h"
#include "ui/Form.h"

namespace ui {
namespace {

const QColor kWhite(255, 255, 255), kShadow(128, 128, 128), kDark(0, 0, 0);

// The pictures of the standard kinds, drawn as the platform's 18 x 18 glyphs.
QImage KindGlyph(BitBtnKind kind) {
  QImage img(18, 18, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it must be cleared before the strokes are drawn.
  img.fill(Qt::transparent);
  QPainter p(&img);
  auto pen = [&](QColor c, int w) {
    QPen q(c);
    q.setWidth(w);
    q.setCapStyle(Qt::SquareCap);
    p.setPen(q);
  };
  switch (kind) {
    case BitBtnKind::Ok:
    case BitBtnKind::Yes:
      pen(QColor(0, 128, 0), 3);
      p.drawLine(3, 9, 7, 13);
      p.drawLine(7, 13, 14, 4);
      break;
    case BitBtnKind::Cancel:
    case BitBtnKind::No:
    case BitBtnKind::Abort:
      pen(QColor(192, 0, 0), 3);
      p.drawLine(4, 4, 13, 13);
      p.drawLine(13, 4, 4, 13);
      break;
    case BitBtnKind::Close:
      p.fillRect(4, 2, 9, 14, QColor(128, 128, 0));
      p.setPen(kDark);
      // A 1-pixel outline of a 9 x 14 rectangle covers 10 x 15 pixels, so its right and bottom
      // sides lie just outside the fill.
      p.drawRect(4, 2, 9, 14);
      p.fillRect(10, 9, 2, 2, kDark);
      break;
    case BitBtnKind::Help:
      pen(QColor(0, 0, 128), 2);
      p.setFont(QFont(QStringLiteral("IPAGothic"), 1));
      // Angles are in sixteenths of a degree: this arc is the upper half, the next one the lower
      // right quarter, and together they form the hook of a question mark.
      p.drawArc(5, 2, 8, 8, 0, 180 * 16);
      p.drawArc(5, 2, 8, 8, -90 * 16, 90 * 16);
      p.drawLine(9, 10, 9, 11);
      p.drawPoint(9, 14);
      break;
    case BitBtnKind::Retry:
      pen(QColor(0, 128, 0), 2);
      // Runs from 30 to 330 degrees and so leaves a 60-degree gap at the right.
      p.drawArc(3, 3, 12, 12, 30 * 16, 300 * 16);
      break;
    case BitBtnKind::Ignore:
      pen(QColor(0, 0, 128), 2);
      p.drawLine(4, 9, 14, 9);
      break;
    case BitBtnKind::All:
      pen(QColor(0, 128, 0), 2);
      p.drawLine(2, 9, 5, 12);
      p.drawLine(5, 12, 10, 5);
      p.drawLine(7, 9, 10, 12);
      p.drawLine(10, 12, 15, 5);
      break;
    case BitBtnKind::Custom:
      break;
  }
  return img;
}

// What SetKind copies into the button for a standard kind.
struct KindInfo {
  const char* caption;
  int result;
};

KindInfo InfoOf(BitBtnKind k) {
  switch (k) {
    case BitBtnKind::Ok: return {"OK", mrOk};
    case BitBtnKind::Cancel: return {"ｷｬﾝｾﾙ", mrCancel};
    case BitBtnKind::Help: return {"ﾍﾙﾌﾟ(&H)", mrNone};
    case BitBtnKind::Yes: return {"はい(&Y)", mrYes};
    case BitBtnKind::No: return {"いいえ(&N)", mrNo};
    case BitBtnKind::Close: return {"閉じる(&C)", mrNone};
    case BitBtnKind::Abort: return {"中止", mrAbort};
    case BitBtnKind::Retry: return {"再試行(&R)", mrRetry};
    case BitBtnKind::Ignore: return {"無視(&I)", mrIgnore};
    case BitBtnKind::All: return {"すべて(&A)", 8};
    case BitBtnKind::Custom: break;
  }
  return {"", mrNone};
}

}  // namespace

// The Qt side of a Button. It holds only input state; caption, font and roles are read from
// button_ at each paint, so a change there needs no more than a repaint.
class ButtonWidget : public internal::ControlWidget {
 public:
  // Runs while the Button is still being constructed, because the widget is an argument to its
  // Control base. Only store the pointer here; do not call into b.
  explicit ButtonWidget(Button* b) : button_(b) {
    setFocusPolicy(Qt::StrongFocus);
    paint = [this](QPainter& p) { Paint(p); };
  }
  Button* button_;
  // mouseInside counts only while mouseDown is set; it may keep an old value after the release.
  bool mouseDown = false, mouseInside = false, spaceDown = false;
  bool Down() const { return (mouseDown && mouseInside) || spaceDown; }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    mouseDown = mouseInside = true;
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    // Qt keeps sending moves to the pressed widget even outside its bounds, so dragging off raises
    // the button and dragging back lowers it. It repaints only when the pointer crosses the
    // border.
    if (!mouseDown) return;
    const bool inside = rect().contains(e->position().toPoint());
    if (inside != mouseInside) {
      mouseInside = inside;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    mouseDown = false;
    update();
  }
  void keyPressEvent(QKeyEvent* e) override {
    // A held key repeats as press and release pairs. Both handlers skip the repeats, so holding
    // space gives one click, on the real release.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
      spaceDown = true;
      update();
      return;
    }
    QWidget::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    // spaceDown is required so that a space pressed in another control, or before the focus was
    // lost, does not click here.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && spaceDown) {
      // Cleared before Click, so the button is already up if the click runs a nested event loop.
      spaceDown = false;
      update();
      internal::Guarded([&] { button_->Click(); });
      return;
    }
    QWidget::keyReleaseEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // The key release will go to another widget, so without this the button would stay drawn down.
    spaceDown = false;
    update();
    QWidget::focusOutEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    update();
    QWidget::focusInEvent(e);
  }

  void Paint(QPainter& p) {
    Button& b = *button_;
    QRect r = rect();
    const QColor face = internal::QtColor(clBtnFace);
    p.fillRect(r, face);
    // Too small for the edges and insets below; it stays a plain face-coloured patch.
    if (r.width() < 4 || r.height() < 4) return;
    const bool focused = hasFocus();
    if (b.Default() || focused) {
      p.setPen(kDark);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      // The black border takes one pixel on each side, and everything after this is laid out
      // inside it.
      r.adjust(1, 1, -1, -1);
    }
    const bool down = Down();
    if (down) {
      p.setPen(kShadow);
      p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
      kinds::DrawButtonEdge(p, r, false, kDark);
    }
    QRect content = r.adjusted(2, 2, -2, -2);
    if (down) content.translate(1, 1);
    DrawContent(p, content);
    if (focused) {
      QPen dots(kDark);
      dots.setStyle(Qt::DotLine);
      p.setPen(dots);
      // Leaves three pixels between the edge of r and the dots. In a focused 75 x 25 button r
      // spans columns 1 to 73 and the dots run from 4 to 70.
      p.drawRect(r.adjusted(3, 3, -4, -4));
    }
  }

  void DrawContent(QPainter& p, const QRect& content) {
    Button& b = *button_;
    const QFont f = internal::QtFont(b.Font());
    p.setFont(f);
    const QString caption = QString::fromStdString(b.Caption());
    QImage glyph;
    if (auto* bb = dynamic_cast<BitBtn*>(&b)) glyph = GlyphOf(*bb);
    const QFontMetrics fm(f);
    // Measured in a very wide rectangle so that nothing wraps, and with the mnemonic flag so that
    // the & marker adds no width.
    const int textW = caption.isEmpty() ? 0 : fm.boundingRect(QRect(0, 0, 10000, 1000), Qt::TextShowMnemonic, caption).width();
    int spacing = 0;
    if (auto* bb = dynamic_cast<BitBtn*>(&b); bb && !glyph.isNull() && textW > 0) spacing = bb->Spacing();
    const int total = (glyph.isNull() ? 0 : glyph.width()) + spacing + textW;
    // Centres picture, gap and text as one block: 18 + 4 + 40 = 62 in a content width of 71 starts
    // 4 pixels in. A block that is too wide sticks out on both sides.
    int x = content.left() + (content.width() - total) / 2;
    if (!glyph.isNull()) {
      p.drawImage(x, content.top() + (content.height() - glyph.height()) / 2, glyph);
      x += glyph.width() + spacing;
    }
    if (caption.isEmpty()) return;
    const QRect text(x, content.top(), textW + 1, content.height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // Disabled text looks engraved: a white copy one pixel right and down, then the grey text over
    // it.
    if (!b.IsEffectivelyEnabled()) {
      p.setPen(kWhite);
      p.drawText(text.translated(1, 1), flags, caption);
      p.setPen(kShadow);
    } else {
      p.setPen(internal::QtColor(b.Font().Color()));
    }
    p.drawText(text, flags, caption);
  }

  QImage GlyphOf(BitBtn& bb) {
    Bitmap& g = bb.Glyph();
    if (g.Empty()) return bb.Kind() == BitBtnKind::Custom ? QImage() : KindGlyph(bb.Kind());
    const int n = bb.NumGlyphs();
    // SetNumGlyphs keeps the count at 1 or more, so this cannot divide by zero.
    const int w = g.Width() / n;
    // The platform takes the glyph's bottom-left pixel as its transparent colour.
    QImage all = ToQImageKeyed(g, g.Pixel(0, g.Height() - 1));
    // A 36-pixel picture with two glyphs gives w = 18, and a disabled button copies columns 18 to
    // 35. Further glyphs are not used.
    const int index = (!bb.IsEffectivelyEnabled() && n >= 2) ? 1 : 0;
    return all.copy(index * w, 0, w, g.Height());
  }
};

Button::Button(Control* parent) : Control(parent, new ButtonWidget(this)) {
  ControlPrivate& d = Private();
  d.canFocus = true;
  SetBounds(0, 0, 75, 25);
}

Button::~Button() = default;

void Button::SetDefault(bool on) {
  default_ = on;
  Invalidate();
}

// The cast holds because the constructor gives Control a ButtonWidget.
bool Button::Down() const { return static_cast<ButtonWidget*>(Widget())->Down(); }

void Button::Click() {
  // Set before the handler runs, so OnClick can still replace the result. A button with mrNone
  // also writes it, overwriting an earlier value.
  if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
  Control::Click();
}

BitBtn::BitBtn(Control* parent) : Button(parent), glyph_(std::make_unique<Bitmap>()) {
  glyph_->OnChange = [this] { Invalidate(); };
}

// Defined here because unique_ptr needs the complete Bitmap type to delete it, and the header only
// declares it.
BitBtn::~BitBtn() = default;

Bitmap& BitBtn::Glyph() { return *glyph_; }

// Overwrites caption, result and roles, so set a caption of your own after the kind. Going back to
// Custom leaves those values as the last kind set them.
void BitBtn::SetKind(BitBtnKind kind) {
  kind_ = kind;
  if (kind != BitBtnKind::Custom) {
    const KindInfo info = InfoOf(kind);
    SetDefault(kind == BitBtnKind::Ok || kind == BitBtnKind::Yes);
    SetCancel(kind == BitBtnKind::Cancel || kind == BitBtnKind::No);
    SetModalResult(info.result);
    SetCaption(info.caption);
  }
  Invalidate();
}

void BitBtn::Click() {
  if (kind_ == BitBtnKind::Close) {
    // Without a parent form, a Close button falls through to an ordinary click.
    if (Form* f = ParentForm()) {
      f->Close();
      return;
    }
  }
  Button::Click();
}

}  // namespace ui
