// Test only: a counter to talk at, for the scenarios, while no place of the town opens yet from
// the title. It pages a greeting through its memo, asks a question with the reply list, answers
// a topic with a yes/no question, and says the farewell of the irregular-order office.
#pragma once

#include <memory>
#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class ListBox;
class Memo;
class Panel;
}  // namespace ui

class TownWindows;

class TTalkCounter : public ui::Form {
 public:
  explicit TTalkCounter(ui::Component* owner);
  ~TTalkCounter() override;
  std::string ClassName() const override { return "TTalkCounter"; }

  ui::Memo* Memo1 = nullptr;      // "memo1": what the clerk says
  ui::Panel* Panel1 = nullptr;    // the question
  ui::ListBox* ListBoxT = nullptr; // topics
  ui::Button* Button1 = nullptr;  // "話を聞く"
  ui::Button* Button2 = nullptr;  // "質問する"
  ui::Button* Button3 = nullptr;  // "出る"

 private:
  std::unique_ptr<TownWindows> town_;
};

// Opens the counter over whatever is shown (the town's windows with it, when none exist yet).
void OpenTalkCounter();
