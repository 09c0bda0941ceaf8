// Panel: a container with 3-D bevels and a one-line caption.
//
// Drawn from the outside in: the single-line frame (BorderStyle Single, 1 pixel black, outside
// the client area), the outer bevel, BorderWidth pixels of the panel's colour, the inner bevel,
// then the face. Each bevel is BevelWidth pixels: raised is white at the top and left and grey
// at the bottom and right; lowered the other way round. The caption is one line in the
// panel's font, centred vertically, placed by Alignment. Aligned children share the area
// inside the bevels and border.
#pragma once

#include <string>

#include "ui/Control.h"
#include "ui/StdControls.h"  // TextAlignment

namespace ui {

enum class PanelBevel { None, Lowered, Raised };
enum class PanelBorder { None, Single };

class Panel : public Control {
 public:
  explicit Panel(Control* parent);
  ~Panel() override;
  std::string ClassName() const override { return "Panel"; }

  PanelBevel BevelOuter() const { return outer_; }
  void SetBevelOuter(PanelBevel b);
  PanelBevel BevelInner() const { return inner_; }
  void SetBevelInner(PanelBevel b);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  PanelBorder BorderStyle() const { return border_; }
  void SetBorderStyle(PanelBorder b);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);

  int ClientWidth() const override;
  int ClientHeight() const override;

 protected:
  QWidget* ChildArea() const override;

 private:
  friend class PanelWidget;
  void Relayout();
  PanelBevel outer_ = PanelBevel::Raised;
  PanelBevel inner_ = PanelBevel::None;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  PanelBorder border_ = PanelBorder::None;
  TextAlignment alignment_ = TextAlignment::Center;
  QWidget* inside_ = nullptr;
};

}  // namespace ui
