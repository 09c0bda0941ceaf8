/*
 * A single-line edit that accepts only text Shift-JIS can encode and, when maxBytes is above 0,
 * only as much as fits in that many bytes. Typed keys, pastes and input method commits are caught
 * before QLineEdit sees them and pass through Fit, which tells refused text from text that merely
 * has no room. Keys that insert nothing, such as the arrows and Backspace, go on to QLineEdit.
 */
#include "ui/internal/SjisLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include "base/ShiftJis.h"
#include "ui/internal/ControlsShared.h"

namespace ui::kinds {

SjisLineEdit::SjisLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Drops and the standard menu's Paste would insert text through QLineEdit itself, past Fit.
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
  // The selection is about to be replaced, so its bytes count as free: with maxBytes 10, 8 bytes
  // of text and 3 of them selected, room is 5. The sum is signed because text set from code may
  // already exceed the limit.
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
  // Text with no room beeps but does not run onRefused; text cut to a shorter piece goes in
  // without a beep.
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
    // Enter, Backspace and Tab carry control characters as their text, so they must not count as
    // printable.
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
  // QLineEdit would insert the middle-button selection unchecked, so the paste is made here.
  if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) InsertChecked(FirstLine(QApplication::clipboard()->text(QClipboard::Selection)));
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void SjisLineEdit::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

}  // namespace ui::kinds
