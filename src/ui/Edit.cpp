/*
 * Implements the one-line Edit and the multi-line Memo. Edit leaves text, cursor and selection to
 * its Qt line editor and reports changes through textChanged. Memo keeps its own text, caret and
 * scroll position in Impl and paints them in MemoWidget; the shown lines are a cache rebuilt on
 * demand. Memo edits pass through Replace or SetAll, which refresh the layout before OnChange
 * runs.
 */
#include "ui/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>

#include "base/ShiftJis.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;
using kinds::Q;
using kinds::U;

namespace {

// The edit's widget: the Shift-JIS line editor with the platform's sunken edge drawn round it.
class EditWidget : public kinds::SjisLineEdit {
 public:
  explicit EditWidget(Edit& owner) : owner_(owner) {
    // Qt's frame is off because paintEvent draws the edge itself.
    setFrame(false);
    kinds::UseClassicPalette(this);
  }
  bool bordered = true;

  // Must run again whenever colour, font, enabled state or border changes, since the palette and
  // margins hold copies of those values.
  void ApplyLook() {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, internal::QtColor(owner_.Color()));
    pal.setColor(QPalette::Text, internal::QtColor(owner_.Font().Color()));
    pal.setColor(QPalette::Disabled, QPalette::Base, internal::QtColor(owner_.Color()));
    // Inside a disabled container the edit keeps its look, as on the platform; only an edit
    // that is disabled itself shows grey text.
    pal.setColor(QPalette::Disabled, QPalette::Text,
                 owner_.Enabled() ? internal::QtColor(owner_.Font().Color()) : kinds::GrayTextColor());
    setPalette(pal);
    // The margins keep the text clear of the edge, which is painted over the widget's own area.
    const int m = bordered ? kinds::kEdge + 1 : 1;
    setTextMargins(m, bordered ? 1 : 0, m, 0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The base class paints first; drawn earlier, the edge would be covered by the background.
    kinds::SjisLineEdit::paintEvent(e);
    if (!bordered) return;
    QPainter p(this);
    kinds::DrawSunkenEdge(p, rect());
  }

 private:
  Edit& owner_;
};

// The cast holds because Edit's constructor makes the widget as an EditWidget.
EditWidget* EditOf(const Edit& e) { return static_cast<EditWidget*>(e.Widget()); }

}  // namespace

// --- Edit -------------------------------------------------------------------------------------

Edit::Edit(Control* parent) : Control(parent, new EditWidget(*this)) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.defaultColor = clWindow;
  d.clickOnMouseUp = true;
  d.canFocus = true;
  EditWidget* w = EditOf(*this);
  // Set after the base constructor has made the widget; the direct ApplyLook() call below gives
  // the first look.
  d.changed = [w] { w->ApplyLook(); };
  w->ApplyLook();
  w->resize(121, 21);
  QObject::connect(w, &QLineEdit::textChanged, w, [this](const QString&) { CallHandler(OnChange, this); });
}

Edit::~Edit() = default;

std::string Edit::Caption() const { return U(EditOf(*this)->text()); }

void Edit::SetCaption(const std::string& text) {
  EditWidget* w = EditOf(*this);
  QString q = Q(text);
  // Setting the same text again changes nothing and runs no OnChange.
  if (w->text() == q) return;
  w->setText(q);  // runs OnChange through textChanged
}

void Edit::SetMaxLength(int bytes) {
  // A negative limit is stored as 0. Text already in the edit is not shortened here.
  maxLength_ = std::max(0, bytes);
  EditOf(*this)->maxBytes = maxLength_;
}

bool Edit::ReadOnly() const { return EditOf(*this)->isReadOnly(); }
void Edit::SetReadOnly(bool on) { EditOf(*this)->setReadOnly(on); }

void Edit::SetBorderStyle(BorderStyle style) {
  border_ = style;
  EditOf(*this)->bordered = style != BorderStyle::None;
  EditOf(*this)->ApplyLook();
}

void Edit::SetColor(TColor color) { Control::SetColor(color); }

// With a selection this is its left end, not the cursor: after dragging from 1 to 4 the cursor is
// at 4 but the result is 1.
int Edit::SelStart() const {
  EditWidget* w = EditOf(*this);
  return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
}

int Edit::SelLength() const { return static_cast<int>(EditOf(*this)->selectedText().size()); }

// Drops the selection, so a caller that wants both sets the start before the length.
void Edit::SetSelStart(int start) {
  EditWidget* w = EditOf(*this);
  w->deselect();
  w->setCursorPosition(std::clamp(start, 0, static_cast<int>(w->text().size())));
}

// Selects from the present SelStart() and stops at the end of the text: with 5 characters, start 3
// and length 10, n becomes 2.
void Edit::SetSelLength(int length) {
  EditWidget* w = EditOf(*this);
  int start = SelStart();
  int n = std::clamp(length, 0, static_cast<int>(w->text().size()) - start);
  w->setSelection(start, n);
}

std::string Edit::SelText() const { return U(EditOf(*this)->selectedText()); }
void Edit::SelectAll() { EditOf(*this)->selectAll(); }

bool Edit::TypeText(const std::string& text) { return EditOf(*this)->InsertChecked(Q(text)); }

// --- Memo -------------------------------------------------------------------------------------

namespace {
QString FromGameText(std::string_view s) {
  QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  // Pairs must go before single '\r'. In the other order "a\r\nb" would become "a\n\nb", with an
  // extra empty line.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  return q;
}
// Expects bare '\n' breaks, the form Impl::text uses; a "\r\n" in the input would come out as
// "\r\r\n".
std::string ToGameText(const QString& s) {
  QString q = s;
  q.replace(QChar('\n'), QStringLiteral("\r\n"));
  return U(q);
}
}  // namespace

class MemoWidget;

class Memo::Impl {
 public:
  explicit Impl(Memo& m) : memo(m) {}
  Memo& memo;
  MemoWidget* widget = nullptr;
  kinds::ScrollBarWidget* vbar = nullptr;
  QString text;  // hard line breaks are '\n'
  // An offset into `text`, from 0 to its size, while topLine is an index into the shown lines.
  int caret = 0;
  int topLine = 0;

  // `start` is an offset into `text`; `length` leaves out the line break.
  struct Line {
    int start, length;
  };
  // Mutable so that the const Lines() can rebuild the cache when `dirty` is set.
  mutable std::vector<Line> lines;
  mutable bool dirty = true;

  // The memo's lines as shown, as Lines sees them.
  class ShownLines : public Strings {
   public:
    explicit ShownLines(Impl& i) : impl(i) {}
    Impl& impl;
    int Count() const override { return impl.LineCount(); }
    std::string Get(int index) const override {
      const auto& ls = impl.Lines();
      if (index < 0 || index >= static_cast<int>(ls.size())) return {};
      return U(impl.text.mid(ls[index].start, ls[index].length));
    }
    // Replaces only the characters of the shown line; a break after it stays.
    void Put(int index, const std::string& s) override {
      int start = impl.LineIndex(index);
      if (start < 0) return;
      impl.Replace(start, impl.Lines()[index].length, FromGameText(s));
    }
    // Inserts before an existing line, or after the last one when index is one past it. With
    // "a\nb", index 1 puts "x\n" at offset 2 and gives "a\nx\nb"; index 2 puts "\nx" at the end
    // and gives "a\nb\nx". An index further out is ignored.
    void Insert(int index, const std::string& s) override {
      int start = impl.LineIndex(index);
      QString ins;
      if (start >= 0) {
        ins = FromGameText(s) + '\n';
      } else {
        start = impl.LineIndex(index - 1);
        if (start < 0) return;
        int len = impl.Lines()[index - 1].length;
        if (len == 0) return;
        start += len;
        ins = '\n' + FromGameText(s);
      }
      impl.Replace(start, 0, ins);
    }
    void Delete(int index) override {
      int start = impl.LineIndex(index);
      if (start < 0) return;
      int end = impl.LineIndex(index + 1);
      if (end < 0) end = start + impl.Lines()[index].length;
      impl.Replace(start, end - start, QString());
    }
    void Clear() override { impl.SetAll(QString()); }
    // Lines carry no attached objects: reading gives 0 and setting does nothing.
    std::intptr_t Object(int) const override { return 0; }
    void SetObject(int, std::intptr_t) override {}
    void SetText(std::string_view s) override { impl.SetAll(FromGameText(s)); }
    void NotifyChanged() { Changed(); }
  };
  ShownLines shown{*this};

  QRect TextRect() const;
  int LineHeight() const { return QFontMetrics(internal::QtFont(memo.Font())).height(); }
  // At least 1 even in a tiny memo, so that paging still moves. The inner max guards against
  // dividing by a zero line height.
  int VisibleLines() const { return std::max(1, TextRect().height() / std::max(1, LineHeight())); }
  const std::vector<Line>& Lines() const;
  // Lines as the platform counts them: a final empty line (after a final break) is not one.
  int LineCount() const {
    const auto& ls = Lines();
    int n = static_cast<int>(ls.size());
    // An empty text is laid out as one empty line and so counts as 0 lines; "a\n" counts as 1.
    if (n > 0 && ls.back().length == 0) --n;
    return n;
  }
  int LineIndex(int index) const {
    const auto& ls = Lines();
    if (index < 0 || index >= static_cast<int>(ls.size())) return -1;
    return ls[index].start;
  }
  // Searches from the end, so a position where a wrapped line begins belongs to that line and not
  // to the end of the one before.
  int LineOf(int pos) const {
    const auto& ls = Lines();
    for (int i = static_cast<int>(ls.size()) - 1; i >= 0; --i)
      if (pos >= ls[i].start) return i;
    return 0;
  }
  void Invalidate() {
    dirty = true;
    Sync();
  }
  void Sync();
  void ScrollToCaret();
  // The one path for partial edits. The caret lands behind the inserted text, then the layout and
  // scroll position are brought up to date, and only then are the listeners told, so that a
  // handler sees a finished state.
  void Replace(int start, int length, const QString& with) {
    text.replace(start, length, with);
    caret = start + static_cast<int>(with.size());
    Invalidate();
    ScrollToCaret();
    Changed();
  }
  // The same text is no change and raises no event. Caret and topLine go back to 0 before the
  // layout, since their old values may lie beyond the new text.
  void SetAll(const QString& t) {
    if (t == text) return;
    text = t;
    caret = 0;
    topLine = 0;
    Invalidate();
    Changed();
  }
  void Changed() {
    shown.NotifyChanged();
    CallHandler(memo.OnChange, &memo);
  }
  bool InsertTyped(const QString& t);
};

class MemoWidget : public kinds::FocusWidget {
 public:
  MemoWidget() {
    // Unlike the lists, a memo takes composed text.
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setCursor(Qt::IBeamCursor);
    // It paints all of itself, so that moving it shifts what is on the screen and paints only
    // what comes into view (the prologue's scroll).
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Null until Memo's constructor links it, and again once the Memo is being destroyed.
  Memo::Impl* impl = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!impl) return;
    QPainter p(this);
    Memo& memo = impl->memo;
    QRect all = rect();
    // With WA_OpaquePaintEvent Qt clears nothing beforehand, so the whole widget must be filled
    // here.
    p.fillRect(all, internal::QtColor(memo.Color()));
    QFont font = internal::QtFont(memo.Font());
    p.setFont(font);
    QColor fore = internal::QtColor(memo.Font().Color());
    if (!memo.Enabled()) fore = kinds::GrayTextColor();
    p.setPen(fore);
    QRect tr = impl->TextRect();
    const int lh = impl->LineHeight();
    const auto& ls = impl->Lines();
    QFontMetrics fm(font);
    p.save();
    // The last row may be only partly visible; the clip keeps it off the edge.
    p.setClipRect(tr);
    for (int i = impl->topLine, y = tr.top(); i < static_cast<int>(ls.size()) && y < tr.bottom() + 1; ++i, y += lh) {
      // A line is drawn within its own row: one outside what is painted now changes nothing.
      if (!e->region().intersects(QRect(tr.left(), y, tr.width(), lh))) continue;
      QString line = impl->text.mid(ls[i].start, ls[i].length);
      int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
      switch (memo.Alignment()) {
        case TextAlignment::Left: flags |= Qt::AlignLeft; break;
        case TextAlignment::Right: flags |= Qt::AlignRight; break;
        case TextAlignment::Center: flags |= Qt::AlignHCenter; break;
      }
      p.drawText(QRect(tr.left(), y, tr.width(), lh), flags, line);
      if (hasFocus() && !memo.ReadOnly()) {
        int caretLine = impl->LineOf(impl->caret);
        if (caretLine == i) {
          int x = tr.left() + fm.horizontalAdvance(line.left(impl->caret - ls[i].start));
          p.fillRect(QRect(x, y, 1, lh), fore);
        }
      }
    }
    p.restore();
    if (memo.GetBorderStyle() != BorderStyle::None) kinds::DrawSunkenEdge(p, all);
  }

  void resizeEvent(QResizeEvent*) override {
    if (impl) impl->Invalidate();
  }

  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    // One wheel notch is 120 units and scrolls three lines: a delta of 240 gives 2 steps and moves
    // topLine up by 6.
    int steps = e->angleDelta().y() / 120;
    if (steps == 0) return;
    impl->memo.SetTopLine(impl->topLine - 3 * steps);
  }

  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton) return;
    QRect tr = impl->TextRect();
    const auto& ls = impl->Lines();
    if (ls.empty()) return;
    // With topLine 4, 16-pixel lines and a click 35 pixels down, this is 4 + 2 = 6. A click below
    // the text takes the last line.
    int line = std::clamp(impl->topLine + (e->position().toPoint().y() - tr.top()) / std::max(1, impl->LineHeight()), 0,
                          static_cast<int>(ls.size()) - 1);
    QFontMetrics fm(internal::QtFont(impl->memo.Font()));
    QString s = impl->text.mid(ls[line].start, ls[line].length);
    // The caret goes past a character once the click is beyond its middle. With characters 8
    // pixels wide and x = 13, the middles at 4 and 12 are passed and 20 is not, so col is 2.
    int x = e->position().toPoint().x() - tr.left(), col = 0;
    while (col < s.size() && fm.horizontalAdvance(s.left(col + 1)) - fm.horizontalAdvance(s.at(col)) / 2 < x) ++col;
    impl->caret = ls[line].start + col;
    update();
  }

  void keyPressEvent(QKeyEvent* e) override {
    Memo& memo = impl->memo;
    // Refers to the cache, which an edit rebuilds; it is used only for the caret keys, before any
    // edit below.
    const auto& ls = impl->Lines();
    int line = impl->LineOf(impl->caret);
    // The clamp makes Left at the start and Right at the end harmless.
    auto moveTo = [&](int pos) {
      impl->caret = std::clamp(pos, 0, static_cast<int>(impl->text.size()));
      impl->ScrollToCaret();
      update();
    };
    switch (e->key()) {
      // A read-only memo shows no caret, so Up and Down scroll it. Otherwise the caret keeps its
      // column as far as the target line reaches: from column 7 to a line of 4 characters it lands
      // at column 4.
      case Qt::Key_Up:
        if (memo.ReadOnly()) memo.SetTopLine(impl->topLine - 1);
        else if (line > 0) moveTo(ls[line - 1].start + std::min(impl->caret - ls[line].start, ls[line - 1].length));
        e->accept();
        return;
      case Qt::Key_Down:
        if (memo.ReadOnly()) memo.SetTopLine(impl->topLine + 1);
        else if (line + 1 < static_cast<int>(ls.size()))
          moveTo(ls[line + 1].start + std::min(impl->caret - ls[line].start, ls[line + 1].length));
        e->accept();
        return;
      // Paging moves only the view; the caret stays where it is, and SetTopLine keeps the result
      // in range.
      case Qt::Key_PageUp: memo.SetTopLine(impl->topLine - impl->VisibleLines()); e->accept(); return;
      case Qt::Key_PageDown: memo.SetTopLine(impl->topLine + impl->VisibleLines()); e->accept(); return;
      case Qt::Key_Left: moveTo(impl->caret - 1); e->accept(); return;
      case Qt::Key_Right: moveTo(impl->caret + 1); e->accept(); return;
      case Qt::Key_Home: moveTo(ls.empty() ? 0 : ls[line].start); e->accept(); return;
      case Qt::Key_End: moveTo(ls.empty() ? 0 : ls[line].start + ls[line].length); e->accept(); return;
      default: break;
    }
    // From here on keys would edit the text. The base class leaves them unaccepted, so that a
    // parent can handle them.
    if (memo.ReadOnly()) {
      QWidget::keyPressEvent(e);
      return;
    }
    if (e->key() == Qt::Key_Backspace) {
      // A hard break is a single '\n', so removing one character at the start of a paragraph joins
      // it to the one before.
      if (impl->caret > 0) impl->Replace(impl->caret - 1, 1, QString());
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Delete) {
      if (impl->caret < impl->text.size()) {
        int at = impl->caret;
        impl->Replace(at, 1, QString());
        impl->caret = at;
      }
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      impl->Replace(impl->caret, 0, QStringLiteral("\n"));
      e->accept();
      return;
    }
    if (e->matches(QKeySequence::Paste)) {
      // Pasted breaks are turned into '\n' first, the only form the layout splits at.
      impl->InsertTyped(FromGameText(U(QApplication::clipboard()->text())));
      e->accept();
      return;
    }
    QString t = e->text();
    // Ctrl and Alt combinations and control characters, DEL included, are not typed text and go on
    // to the base class.
    bool printable = !t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    for (QChar ch : t)
      if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) printable = false;
    if (printable) {
      impl->InsertTyped(t);
      e->accept();
      return;
    }
    QWidget::keyPressEvent(e);
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    // Only finished text is inserted; a composition still in progress is not shown in the memo.
    if (!impl->memo.ReadOnly() && !e->commitString().isEmpty()) impl->InsertTyped(e->commitString());
    e->accept();
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override {
    // Switches the input method off while the memo is read-only.
    if (q == Qt::ImEnabled) return !impl->memo.ReadOnly();
    return QWidget::inputMethodQuery(q);
  }
};

QRect Memo::Impl::TextRect() const {
  // The area inside the edge and beside the scroll bar, less a small gap; its width is the
  // wrapping width.
  QRect r = kinds::ClientArea(widget, memo.GetBorderStyle() != BorderStyle::None, vbar);
  r.adjust(2, 1, -1, 0);
  return r;
}

// Splits at hard breaks, then wraps each paragraph to the text width if asked. "ab\ncd" without
// wrapping gives {0,2} and {3,2}. The result has at least one entry, since even an empty text
// yields {0,0}.
const std::vector<Memo::Impl::Line>& Memo::Impl::Lines() const {
  if (!dirty) return lines;
  dirty = false;
  lines.clear();
  const QFont font = internal::QtFont(memo.Font());
  const int width = TextRect().width();
  const bool wrap = memo.WordWrap() && width > 0;
  int start = 0;
  while (true) {
    int end = static_cast<int>(text.indexOf('\n', start));
    const bool last = end < 0;
    if (last) end = static_cast<int>(text.size());
    QString par = text.mid(start, end - start);
    if (!wrap || par.isEmpty()) {
      lines.push_back({start, end - start});
    } else {
      QTextLayout layout(par, font);
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        // The layout counts from the start of the paragraph, so its offset is added to get a
        // position in `text`.
        lines.push_back({start + l.textStart(), l.textLength()});
      }
      layout.endLayout();
    }
    if (last) break;
    start = end + 1;
  }
  return lines;
}

void Memo::Impl::Sync() {
  if (!widget) return;
  // Showing or hiding the bar changes the width for wrapping, so this must be settled, and the
  // cache marked dirty, before Lines() is called below.
  const bool wantBar = memo.ScrollBars() == ScrollStyle::Vertical || memo.ScrollBars() == ScrollStyle::Both;
  const QRect r = kinds::InsideEdge(widget, memo.GetBorderStyle() != BorderStyle::None);
  if (wantBar) {
    vbar->setGeometry(kinds::RightBarRect(r));
    if (!vbar->isVisible()) {
      vbar->show();
      dirty = true;
    }
  } else if (vbar->isVisible()) {
    vbar->hide();
    dirty = true;
  }
  const int total = static_cast<int>(Lines().size());
  // The highest topLine that still fills the view: 10 lines with 4 visible give 6. At 0 everything
  // fits and the bar is disabled.
  const int maxTop = std::max(0, total - VisibleLines());
  if (wantBar) {
    vbar->SetValues(0, maxTop, topLine, VisibleLines());
    vbar->setEnabled(maxTop > 0 && memo.Enabled());
  }
  widget->update();
}

void Memo::Impl::ScrollToCaret() {
  int line = LineOf(caret);
  int vis = VisibleLines();
  if (line < topLine) topLine = line;
  else if (line >= topLine + vis) topLine = line - vis + 1;
  Sync();
}

// All or nothing: one character that Shift-JIS cannot hold rejects the whole text with a beep.
// Read-only is not checked here, so callers do that first.
bool Memo::Impl::InsertTyped(const QString& t) {
  if (!base::sjis::EncodeStrict(U(t))) {
    QApplication::beep();
    return false;
  }
  Replace(caret, 0, t);
  return true;
}

Memo::Memo(Control* parent) : Control(parent, new MemoWidget), impl_(std::make_unique<Impl>(*this)) {
  // The widget is made before impl_ exists, so the two are linked here. The bar must be in place
  // before any Sync(), which uses it without a check.
  auto* w = static_cast<MemoWidget*>(Widget());
  w->impl = impl_.get();
  impl_->widget = w;
  impl_->vbar = new kinds::ScrollBarWidget(true, w);
  impl_->vbar->hide();
  impl_->vbar->onAction = [this](ScrollCode, int pos) { SetTopLine(pos); };
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.defaultColor = clWindow;
  d.canFocus = true;
  d.clickOnMouseUp = true;
  d.changed = [this] { impl_->Invalidate(); };
  w->resize(185, 89);
}

// The widget goes later, in the base class, when impl_ is already freed; paint and resize events
// test this pointer.
Memo::~Memo() { static_cast<MemoWidget*>(Widget())->impl = nullptr; }

Strings& Memo::Lines() { return impl_->shown; }
const Strings& Memo::Lines() const { return impl_->shown; }
std::string Memo::Caption() const { return ToGameText(impl_->text); }
void Memo::SetCaption(const std::string& text) { impl_->SetAll(FromGameText(text)); }

void Memo::SetReadOnly(bool on) {
  readOnly_ = on;
  // Only the caret's display depends on this, so a repaint is enough.
  impl_->widget->update();
}

void Memo::SetBorderStyle(BorderStyle style) {
  border_ = style;
  // The border narrows the text area, so the lines must be wrapped again.
  impl_->Invalidate();
}

void Memo::SetScrollBars(ScrollStyle style) {
  scrollBars_ = style;
  impl_->Invalidate();
}

void Memo::SetWordWrap(bool on) {
  wordWrap_ = on;
  impl_->Invalidate();
}

void Memo::SetAlignment(TextAlignment a) {
  alignment_ = a;
  // Alignment moves lines within their rows but leaves the breaks alone, so the cache stays valid.
  impl_->widget->update();
}

void Memo::SetColor(TColor color) { Control::SetColor(color); }

// Worked out from the styles, not from the bar's present visibility, so it holds before the memo
// is on screen.
int Memo::ClientWidth() const {
  int w = Width();
  if (border_ != BorderStyle::None) w -= 2 * kinds::kEdge;
  if (scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both) w -= kinds::kScrollBarSize;
  return std::max(0, w);
}

int Memo::ClientHeight() const {
  int h = Height();
  if (border_ != BorderStyle::None) h -= 2 * kinds::kEdge;
  return std::max(0, h);
}

int Memo::TopLine() const { return impl_->topLine; }

// Out-of-range values are clamped: with 10 lines and 4 visible, 9 becomes 6. Keys, wheel and
// scroll bar can therefore pass any number.
void Memo::SetTopLine(int line) {
  const int total = static_cast<int>(impl_->Lines().size());
  const int maxTop = std::max(0, total - impl_->VisibleLines());
  line = std::clamp(line, 0, maxTop);
  if (line == impl_->topLine) return;
  impl_->topLine = line;
  impl_->Sync();
}

// Inserts at the caret as typing would; false means read-only or text that InsertTyped refused.
bool Memo::TypeText(const std::string& text) {
  if (readOnly_) return false;
  return impl_->InsertTyped(FromGameText(text));
}

}  // namespace ui
