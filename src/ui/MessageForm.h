// The in-screen message box: a modal form with the icon of its type, the text and the buttons
// of its request (see Dialogs.h for what the player sees and which keys answer it).
// Its controls: "Image" (the icon; none for a plain box), "Message" (the text), and the
// buttons "OK", "Yes", "No", "Cancel" captioned "OK", "はい", "いいえ", "キャンセル".
#pragma once

#include <string>
#include <vector>

#include "ui/platform/Dialogs.h"
#include "ui/Form.h"

namespace ui {

class Button;

class MessageForm : public Form {
 public:
  explicit MessageForm(const MessageRequest& request);
  ~MessageForm() override;
  std::string ClassName() const override { return "TMessageForm"; }

  const MessageRequest& Request() const { return request_; }
  // The text's lines as shown.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The button that gives this answer, or nullptr.
  Button* ButtonFor(int answer) const;

 private:
  void Layout();

  MessageRequest request_;
  std::vector<std::string> lines_;
  Control* icon_ = nullptr;
  Control* text_ = nullptr;
  std::vector<Button*> buttons_;
};

// Shows the box modally and gives its answer (closing it gives the cancel answer).
int RunMessageForm(const MessageRequest& request);

// The in-screen boxes (a replacement that only watches the boxes passes them on). The
// application puts them in place as the screen's boxes when it starts.
MessageBoxes& InScreenMessageBoxes();

}  // namespace ui
