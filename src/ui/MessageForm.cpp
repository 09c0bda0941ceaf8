/*
 * Builds a message box out of a request and runs it as a modal form that returns one button's
 * result. The constructor splits the text into lines, creates the icon, the text control and the
 * buttons, and then calls Layout, which sizes and places them from the line count and the widest
 * line. Icon and text are drawn through callbacks, the text callback reading the form's lines at
 * each paint. InScreenBoxes takes the requests: it either answers at once or passes them to
 * RunMessageForm, which makes sure that the result is one the request offers.
 */
#include "ui/MessageForm.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Button.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/FormInternal.h"
#include "ui/Screen.h"

namespace ui {
namespace {

constexpr int kMargin = 12;        // around the box's contents
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;       // between the icon and the text
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kTextToButtons = 14;
constexpr int kMinTextWidth = 120;

// One line of the text, with room for what hangs below the baseline ("_", "g").
int LineHeight(const QFontMetrics& fm) { return fm.lineSpacing() + 2; }

// Takes "\r\n", a lone "\r" and a lone "\n" each as one break. The piece after the last break is
// always added, so an empty text gives one empty line and "a\r\nb\n" gives "a", "b" and "". The
// text control therefore has the height of at least one line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

// A control that draws itself through a function (the icon, the text).
class PaintedControl : public Control {
 public:
  PaintedControl(Control* parent, std::string className, std::function<void(QPainter&, Control&)> paint)
      : Control(parent, new internal::ControlWidget), className_(std::move(className)) {
    // The background is filled before the given function runs, so that function only has to draw
    // its own shapes or text on top.
    static_cast<internal::ControlWidget*>(Widget())->paint = [this, paint = std::move(paint)](QPainter& p) {
      p.fillRect(0, 0, Width(), Height(), internal::QtColor(Color()));
      paint(p, *this);
    };
    ControlPrivate::Of(*this).parentColor = true;
  }
  std::string ClassName() const override { return className_; }

 private:
  std::string className_;
};

// The icons, drawn as the desktop's usual ones: information a blue disc with "i",
// confirmation a blue disc with "?", warning a yellow triangle with "!", error a red disc
// with a white cross.
void DrawIcon(QPainter& p, MsgType type) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // The disc spans 1.5 to 30.5, so with its 1-pixel outline it covers 1 to 31 and stays inside the
  // 32-pixel icon.
  const QRectF disc(1.5, 1.5, 29, 29);
  auto glyph = [&](const QString& s, const QColor& colour, int pixelSize, QRectF area) {
    QFont f(QString::fromUtf8(kDefaultFontName));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(area, Qt::AlignCenter, s);
  };
  switch (type) {
    case MsgType::Information:
    case MsgType::Confirmation: {
      QRadialGradient g(QPointF(12, 10), 22);
      g.setColorAt(0, QColor(110, 160, 255));
      g.setColorAt(1, QColor(20, 60, 190));
      p.setPen(QPen(QColor(10, 40, 140), 1));
      p.setBrush(g);
      p.drawEllipse(disc);
      glyph(type == MsgType::Information ? "i" : "?", Qt::white, type == MsgType::Information ? 22 : 21, disc);
      break;
    }
    case MsgType::Warning: {
      QPainterPath tri;
      tri.moveTo(16, 2);
      tri.lineTo(30.5, 29);
      tri.lineTo(1.5, 29);
      tri.closeSubpath();
      QLinearGradient g(QPointF(0, 2), QPointF(0, 29));
      g.setColorAt(0, QColor(255, 236, 110));
      g.setColorAt(1, QColor(240, 190, 0));
      p.setPen(QPen(QColor(150, 110, 0), 1));
      p.setBrush(g);
      p.drawPath(tri);
      // The sign's area starts at 8, below the triangle's tip, which centres it in the wider lower
      // part.
      glyph("!", Qt::black, 20, QRectF(1.5, 8, 29, 21));
      break;
    }
    case MsgType::Error: {
      QRadialGradient g(QPointF(12, 10), 22);
      g.setColorAt(0, QColor(255, 110, 100));
      g.setColorAt(1, QColor(190, 10, 10));
      p.setPen(QPen(QColor(120, 0, 0), 1));
      p.setBrush(g);
      p.drawEllipse(disc);
      p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
      p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
      break;
    }
    case MsgType::Plain: break;
  }
}

struct BoxButton {
  const char* name;
  const char* caption;
  int result;
};

// The order here is the order on screen from left to right, and the first entry becomes the
// default button. There is at least one entry even for a value outside the enum, and the form's
// constructor relies on that when it takes buttons_.front().
std::vector<BoxButton> ButtonsOf(MsgButtons b) {
  const BoxButton ok{"OK", "OK", mrOk}, yes{"Yes", "はい", mrYes}, no{"No", "いいえ", mrNo},
      cancel{"Cancel", "キャンセル", mrCancel};
  switch (b) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    case MsgButtons::Yes: return {yes};
  }
  return {ok};
}

// On the virtual clock nobody but a script can answer: without one the modal run would wait for
// ever, so the box is written out and takes its cancel answer instead.
class InScreenBoxes : public MessageBoxes {
 public:
  int Show(const MessageRequest& r) override {
    if (Clock::IsVirtual() && !internal::CurrentModalHook()) {
      std::fprintf(stderr, "[box without a script, answered %s] %s\n", ModalResultName(CancelAnswer(r.buttons)),
                   r.text.c_str());
      return CancelAnswer(r.buttons);
    }
    return RunMessageForm(r);
  }
};

}  // namespace

MessageBoxes& InScreenMessageBoxes() {
  static InScreenBoxes boxes;
  return boxes;
}

MessageForm::MessageForm(const MessageRequest& request) : Form(nullptr), request_(request) {
  lines_ = SplitLines(request.text);
  SetBorderStyle(BorderStyle::Dialog);
  SetCaption(request.caption.empty() ? Application().Title() : request.caption);
  if (request.type != MsgType::Plain) {
    // The type is copied into the callback, because the request is a reference that may be gone
    // when the icon is painted.
    icon_ = new PaintedControl(this, "Image", [type = request.type](QPainter& p, Control&) { DrawIcon(p, type); });
    icon_->SetName("Image");
  }
  text_ = new PaintedControl(this, "Label", [this](QPainter& p, Control& c) {
    p.setFont(internal::QtFont(c.Font()));
    p.setPen(internal::QtColor(c.Font().Color()));
    const QFontMetrics fm(p.font());
    int y = 0;
    for (const std::string& line : lines_) {
      // drawText wants the baseline, hence the ascent. The 1 puts one of LineHeight's two spare
      // pixels above the line and leaves the other below.
      p.drawText(QPoint(0, y + fm.ascent() + 1), QString::fromStdString(line));
      y += LineHeight(fm);
    }
  });
  text_->SetName("Message");
  text_->SetCaption(request.text);
  const int cancel = CancelAnswer(request.buttons);
  for (const BoxButton& kind : ButtonsOf(request.buttons)) {
    auto* b = new Button(this);
    b->SetName(kind.name);
    b->SetCaption(kind.caption);
    b->SetModalResult(kind.result);
    if (buttons_.empty()) b->SetDefault(true);
    // A button can be default and cancel at once, when the first one carries the cancel answer.
    if (kind.result == cancel) b->SetCancel(true);
    buttons_.push_back(b);
  }
  // Layout comes after all controls exist, since it tests icon_ and counts buttons_.
  Layout();
  SetActiveControl(buttons_.front());
}

MessageForm::~MessageForm() = default;

Button* MessageForm::ButtonFor(int answer) const {
  for (Button* b : buttons_)
    if (b->ModalResult() == answer) return b;
  return nullptr;
}

// Example with an icon and a short text: the text starts at 12 + 32 + 12 = 56 and needs 56 + 120 +
// 12 = 188. Three buttons take 3 * 83 - 8 = 241, with margins 265, so the box is 265 wide and the
// buttons start at 12.
void MessageForm::Layout() {
  const QFontMetrics fm(internal::QtFont(Font()));
  int textWidth = kMinTextWidth;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, fm.horizontalAdvance(QString::fromStdString(line)));
  const int textHeight = LineHeight(fm) * static_cast<int>(lines_.size());
  const int textLeft = kMargin + (icon_ ? kIconSize + kIconGap : 0);
  const int topHeight = std::max(textHeight, icon_ ? kIconSize : 0);
  const int buttonsWidth = static_cast<int>(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int clientWidth = std::max(textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
  const int buttonsTop = kMargin + topHeight + kTextToButtons;
  SetClientWidth(clientWidth);
  SetClientHeight(buttonsTop + kButtonHeight + kMargin);
  if (icon_) icon_->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
  // A text lower than the icon is centred against it: 16 high beside 32 gives a top of 12 + 8 =
  // 20. A taller text starts at the margin.
  text_->SetBounds(textLeft, kMargin + (topHeight - textHeight) / 2, textWidth, textHeight);
  int x = (clientWidth - buttonsWidth) / 2;
  for (Button* b : buttons_) {
    b->SetBounds(x, buttonsTop, kButtonWidth, kButtonHeight);
    x += kButtonWidth + kButtonGap;
  }
  if (request_.at) {
    SetLeft(request_.at->x);
    SetTop(request_.at->y);
  } else {
    // Width and Height are read only now, after the client size that determines them has been set.
    SetLeft((Screen().Width() - Width()) / 2);
    SetTop((Screen().Height() - Height()) / 2);
  }
}

int RunMessageForm(const MessageRequest& request) {
  auto form = std::make_unique<MessageForm>(request);
  const int result = form->ShowModal();
  // The modal run can end with a result that belongs to none of the buttons; callers still get an
  // answer they asked about.
  if (!HasAnswer(request.buttons, result)) return CancelAnswer(request.buttons);
  return result;
}

}  // namespace ui
