// Small builders the factory's forms share for their plain controls.
#pragma once

#include "ui/Label.h"

namespace factory_forms {

// A label with its caption at (left, top), sized to its text.
inline ui::Label* MakeLabel(ui::Control* parent, const char* name, const char* caption, int left, int top) {
  auto* label = new ui::Label(parent);
  label->SetName(name);
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(top);
  return label;
}

}  // namespace factory_forms
