#include "ui/Dialogs.h"

#include <cstdio>

namespace ui {
namespace {

MessageBoxes* g_boxes = nullptr;

// Until the in-screen boxes exist: print the box and take its first button.
class ConsoleBoxes : public MessageBoxes {
 public:
  // Never waits for input and never returns mrNo or mrCancel.
  int Show(const MessageRequest& r) override {
    std::fprintf(stderr, "[box] %s\n", r.text.c_str());
    return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel ? mrYes : mrOk;
  }
};

MessageBoxes& DefaultBoxes() {
  static ConsoleBoxes boxes;
  return boxes;
}

}  // namespace

// The pointer is kept without taking ownership, so the object must live until it is replaced.
void SetMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes; }

int ShowMessageBox(const MessageRequest& request) {
  return (g_boxes ? *g_boxes : DefaultBoxes()).Show(request);
}

int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons, int helpContext) {
  return ShowMessageBox({text, type, buttons, helpContext, std::nullopt, {}});
}

int MessageDlgPos(const std::string& text, MsgType type, MsgButtons buttons, int helpContext, int x, int y) {
  return ShowMessageBox({text, type, buttons, helpContext, Point{x, y}, {}});
}

void ShowMessage(const std::string& text) { MessageDlg(text, MsgType::Plain, MsgButtons::Ok); }

}  // namespace ui
