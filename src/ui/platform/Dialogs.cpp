/*
 * Routes message box requests to the MessageBoxes object in force and maps button sets to answers
 * and names. MessageDlg and MessageDlgPos build a request for ShowMessageBox, which uses the
 * replacement if one is set, then the screen's boxes, then a fallback that answers by itself. The
 * installed objects are not owned, so they must be taken out before they are destroyed.
 */
#include "ui/platform/Dialogs.h"

#include <cstdio>

namespace ui {
namespace {

// Kept apart from g_screenBoxes, so that removing a replacement brings the screen's boxes back.
MessageBoxes* g_boxes = nullptr;
MessageBoxes* g_screenBoxes = nullptr;

// Without a screen nobody can answer: the box is written out and takes its cancel answer.
class NoScreenBoxes : public MessageBoxes {
 public:
  int Show(const MessageRequest& r) override {
    std::fprintf(stderr, "[box without a screen, answered %s] %s\n", ModalResultName(CancelAnswer(r.buttons)),
                 r.text.c_str());
    return CancelAnswer(r.buttons);
  }
};

}  // namespace

void SetScreenMessageBoxes(MessageBoxes* boxes) { g_screenBoxes = boxes; }

MessageBoxes& ScreenMessageBoxes() {
  // Built on first use and kept from then on, so the returned reference does not dangle after the
  // call.
  static NoScreenBoxes none;
  return g_screenBoxes ? *g_screenBoxes : none;
}

void SetMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes; }
MessageBoxes& CurrentMessageBoxes() { return g_boxes ? *g_boxes : ScreenMessageBoxes(); }
MessageBoxes* ReplacedMessageBoxes() { return g_boxes; }

int ShowMessageBox(const MessageRequest& request) { return CurrentMessageBoxes().Show(request); }

int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons, int helpContext) {
  return ShowMessageBox({text, type, buttons, helpContext, std::nullopt, {}});
}

int MessageDlgPos(const std::string& text, MsgType type, MsgButtons buttons, int helpContext, int x, int y) {
  return ShowMessageBox({text, type, buttons, helpContext, Point{x, y}, {}});
}

// The result is dropped, since an Ok box has only one answer to give.
void ShowMessage(const std::string& text) { MessageDlg(text, MsgType::Plain, MsgButtons::Ok); }

int DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return mrOk;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
    case MsgButtons::Yes: return mrYes;
  }
  // Reached only by a value outside the enum; the switch itself names every button set.
  return mrOk;
}

// Each button set gives an answer that HasAnswer accepts for the same set. A new set has to be
// entered in both, and in DefaultAnswer.
int CancelAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return mrOk;
    case MsgButtons::Yes: return mrYes;
    case MsgButtons::YesNo: return mrNo;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return mrCancel;
  }
  return mrCancel;
}

bool HasAnswer(MsgButtons buttons, int answer) {
  switch (buttons) {
    case MsgButtons::Ok: return answer == mrOk;
    case MsgButtons::Yes: return answer == mrYes;
    case MsgButtons::YesNo: return answer == mrYes || answer == mrNo;
    case MsgButtons::OkCancel: return answer == mrOk || answer == mrCancel;
    case MsgButtons::YesNoCancel: return answer == mrYes || answer == mrNo || answer == mrCancel;
  }
  return false;
}

const char* MsgTypeName(MsgType type) {
  switch (type) {
    case MsgType::Plain: return "Plain";
    case MsgType::Information: return "Information";
    case MsgType::Confirmation: return "Confirmation";
    case MsgType::Warning: return "Warning";
    case MsgType::Error: return "Error";
  }
  return "?";
}

const char* MsgButtonsName(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return "Ok";
    case MsgButtons::YesNo: return "YesNo";
    case MsgButtons::OkCancel: return "OkCancel";
    case MsgButtons::YesNoCancel: return "YesNoCancel";
    case MsgButtons::Yes: return "Yes";
  }
  return "?";
}

// Takes a plain int, so a log line can be built from any value; unknown ones give "mr?".
const char* ModalResultName(int result) {
  switch (result) {
    case mrNone: return "mrNone";
    case mrOk: return "mrOk";
    case mrCancel: return "mrCancel";
    case mrAbort: return "mrAbort";
    case mrRetry: return "mrRetry";
    case mrIgnore: return "mrIgnore";
    case mrYes: return "mrYes";
    case mrNo: return "mrNo";
  }
  return "mr?";
}

}  // namespace ui
