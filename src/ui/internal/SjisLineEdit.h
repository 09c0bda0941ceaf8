// Inside the platform layer only: the one-line editor of edits and combo boxes.
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>

namespace ui::kinds {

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

}  // namespace ui::kinds
