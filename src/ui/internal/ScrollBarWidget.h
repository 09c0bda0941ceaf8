// Inside the platform layer only: the scroll bar of lists, memos, grids and the scroll bar
// control.
#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/ScrollBar.h"  // ScrollCode

namespace ui::kinds {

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

}  // namespace ui::kinds
