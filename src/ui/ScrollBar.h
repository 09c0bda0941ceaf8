// ScrollBar and UpDown.
//
// ScrollBar: Position lies in Min..Max. OnChange runs whenever Position really changes, from
// the player or from code (setting the same position again runs nothing). OnScroll runs for the
// player's actions only, before the position is applied; the handler may change the position.
//
// UpDown: a pair of arrow buttons. A press on the up (vertical) or right (horizontal) arrow adds
// Increment to Position, the other arrow subtracts it; the result is kept in Min..Max (or wraps
// round with Wrap). When the position changed, OnClick runs with Next if it grew and Prev if it
// shrank; at a limit nothing runs. Setting Position in code runs nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace ui {

enum class ScrollBarKind { Horizontal, Vertical };
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };
using ScrollEvent = std::function<void(Component* sender, ScrollCode code, int& position)>;

class ScrollBar : public Control {
 public:
  explicit ScrollBar(Control* parent);
  ~ScrollBar() override;
  std::string ClassName() const override { return "ScrollBar"; }

  ScrollBarKind Kind() const { return kind_; }
  void SetKind(ScrollBarKind kind);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped to Min..Max; OnChange when it changed
  void SetParams(int position, int min, int max);
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  void SetSmallChange(int v) { smallChange_ = v; }
  void SetLargeChange(int v) { largeChange_ = v; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int v);

  // The player's scroll actions (the test driver uses them too): OnScroll, then the position.
  void Scroll(ScrollCode code);
  void ScrollTo(int position);  // as dragging the thumb there and letting go

  ScrollEvent OnScroll;

  class Impl;

 private:
  friend class Impl;
  void ApplyPlayer(ScrollCode code, int position);
  void Sync();
  std::unique_ptr<Impl> impl_;
  ScrollBarKind kind_ = ScrollBarKind::Horizontal;
  int min_ = 0, max_ = 100, position_ = 0, smallChange_ = 1, largeChange_ = 1, pageSize_ = 0;
};

enum class UDBtnType { Next, Prev };
enum class UDOrientation { Vertical, Horizontal };

class UpDown : public Control {
 public:
  explicit UpDown(Control* parent);
  ~UpDown() override;
  std::string ClassName() const override { return "UpDown"; }

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Increment() const { return increment_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped; runs nothing
  void SetIncrement(int v) { increment_ = v; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  UDOrientation Orientation() const { return orientation_; }
  void SetOrientation(UDOrientation o);

  // A press of one arrow as the player's: up/right, or down/left.
  void PressArrow(bool upOrRight);

  // Runs when a press changed the position (the base class's OnClick is not used).
  std::function<void(Component* sender, UDBtnType button)> OnClick;
  // Runs before a press changes the position; setting allow to false keeps it.
  std::function<void(Component* sender, bool& allow)> OnChanging;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  bool wrap_ = false;
  UDOrientation orientation_ = UDOrientation::Vertical;
};

}  // namespace ui
