/*
 * Draws a caption and sizes the control to fit it. LabelWidget supplies the text and flags to both
 * Paint and AdjustBounds, so measuring and drawing treat tabs, ampersands and wrapping alike.
 * Setters that can alter the measured size call AdjustBounds, which does nothing while autoSize_
 * is off; alignment, layout and transparency only repaint.
 */
#include "ui/Label.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using kinds::AlignFlag;

class LabelWidget : public internal::ControlWidget {
 public:
  explicit LabelWidget(Label* label) : label_(label) {
    paint = [this](QPainter& p) { Paint(p); };
  }
  Label* label_;

  int Flags() const {
    int f = AlignFlag(label_->alignment_) | Qt::AlignTop | Qt::TextExpandTabs;
    f |= label_->showAccel_ ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    if (label_->wordWrap_) f |= Qt::TextWordWrap;
    return f;
  }
  QString Text() const {
    QString t = QString::fromStdString(label_->Caption());
    // Both mnemonic flags consume a single ampersand, so each one is doubled to survive: "a&b"
    // becomes "a&&b" and shows as "a&b".
    if (!label_->showAccel_) t.replace(QStringLiteral("&"), QStringLiteral("&&"));
    return t;
  }

  void Paint(QPainter& p) {
    Label& c = *label_;
    if (!c.transparent_) p.fillRect(rect(), internal::QtColor(c.Color()));
    const QFont f = internal::QtFont(c.Font());
    p.setFont(f);
    const QString text = Text();
    QRect r = rect();
    if (c.layout_ != TextLayout::Top) {
      const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, r.width()), 100000), Flags(),
                                                      text.isEmpty() ? QStringLiteral(" ") : text);
      // With a height of 41 and text 17 high, Bottom moves the text down 24 pixels and Center 12.
      const int off = c.layout_ == TextLayout::Bottom ? r.height() - need.height() : (r.height() - need.height()) / 2;
      r.translate(0, off);
    }
    if (!c.Enabled()) {
      p.setPen(QColor(255, 255, 255));
      // The white copy goes one pixel down and right first, so that the grey text lies over it.
      p.drawText(r.translated(1, 1), Flags(), text);
      p.setPen(QColor(128, 128, 128));
    } else {
      p.setPen(internal::QtColor(c.Font().Color()));
    }
    p.drawText(r, Flags(), text);
  }
};

Label::Label(Control* parent) : Control(parent, new LabelWidget(this)) {
  ControlPrivate& d = Private();
  d.parentColor = true;
  d.canFocus = false;
  d.changed = [this] { AdjustBounds(); };
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

// The callback captures this and calls a Label method, so it is dropped before the base class is
// torn down.
Label::~Label() { Private().changed = nullptr; }

void Label::AdjustBounds() {
  if (!autoSize_) return;
  auto* w = static_cast<LabelWidget*>(Widget());
  if (!w) return;
  const QFontMetrics fm(internal::QtFont(Font()));
  QString text = w->Text();
  if (text.isEmpty()) text = QStringLiteral(" ");
  const int flags = w->Flags();
  if (wordWrap_) {
    const QRect need = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), flags, text);
    SetBounds(Left(), Top(), Width(), need.height());
  } else {
    // Only the size is used, so horizontal alignment, which would merely shift the result within
    // the huge rectangle, is masked out.
    const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), flags & ~(Qt::AlignRight | Qt::AlignHCenter), text);
    int left = Left();
    // With Left 10, Width 65 and text 40 wide, left becomes 35 and the right edge stays at 75.
    if (alignment_ == TextAlignment::Right) left += Width() - need.width();
    SetBounds(left, Top(), need.width(), need.height());
  }
}

void Label::SetCaption(const std::string& text) {
  Control::SetCaption(text);
  AdjustBounds();
}

void Label::SetAlignment(TextAlignment a) {
  alignment_ = a;
  Invalidate();
}
void Label::SetLayout(TextLayout l) {
  layout_ = l;
  Invalidate();
}
void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  AdjustBounds();
}
void Label::SetTransparent(bool on) {
  transparent_ = on;
  Invalidate();
}
void Label::SetWordWrap(bool on) {
  wordWrap_ = on;
  // Turning wrap on takes the current width as the wrapping width and changes only the height.
  AdjustBounds();
  Invalidate();
}
void Label::SetShowAccelChar(bool on) {
  showAccel_ = on;
  AdjustBounds();
  Invalidate();
}

}  // namespace ui
