// Splitter: a thin bar aligned to a side of its container that the player drags to resize
// the control it stands against (the control aligned to the same side whose edge touches the
// splitter), as on the platform. The neighbour keeps at least MinSize pixels; OnMoved runs
// after a drag.
#pragma once

#include <memory>
#include <string>

#include "ui/Control.h"

namespace ui {

class Splitter : public Control {
 public:
  explicit Splitter(Control* parent);
  ~Splitter() override;
  std::string ClassName() const override { return "Splitter"; }

  int MinSize() const { return minSize_; }
  void SetMinSize(int v) { minSize_ = v < 1 ? 1 : v; }

  // The control this splitter resizes now (nullptr when none touches it).
  Control* Neighbour() const;
  // Moves the splitter by delta pixels as a drag of the player's does (right/down positive
  // for a left/top splitter); returns the neighbour's new size.
  int DragBy(int delta);

  NotifyEvent OnMoved;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int minSize_ = 30;
};

}  // namespace ui
