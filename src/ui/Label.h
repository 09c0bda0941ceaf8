// Label: text on a form or container.
//
// - AutoSize (on by default) fits the label to its text whenever the caption, font or word
//   wrap changes: without WordWrap width and height follow the text (a right-aligned label
//   keeps its right edge); with WordWrap the width stays and the height follows. An empty
//   caption measures as one blank.
// - Transparent leaves the background unpainted, so what lies below shows through.
// - The colour is the container's until the label is given its own.
// - "&" marks an accelerator (underlined) unless ShowAccelChar is off; "&&" is a plain "&".
// - A disabled label draws its text embossed in grey.
#pragma once

#include <string>

#include "ui/Control.h"
#include "ui/StdControls.h"  // TextAlignment

namespace ui {

enum class TextLayout { Top, Center, Bottom };

class Label : public Control {
 public:
  explicit Label(Control* parent);
  ~Label() override;
  std::string ClassName() const override { return "Label"; }

  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout l);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  bool ShowAccelChar() const { return showAccel_; }
  void SetShowAccelChar(bool on);

  void SetCaption(const std::string& text) override;

 private:
  friend class LabelWidget;
  void AdjustBounds();
  TextAlignment alignment_ = TextAlignment::Left;
  TextLayout layout_ = TextLayout::Top;
  bool autoSize_ = true;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool showAccel_ = true;
};

}  // namespace ui
