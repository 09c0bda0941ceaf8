// Stands in for the message boxes while it lives: logs every box the code asks for and answers
// with the answers queued, in order. A box of one button needs no answer; a question that
// finds the queue empty fails the test and is answered No.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ui/platform/Dialogs.h"

namespace testing_support {

class BoxRecorder : public ui::MessageBoxes {
 public:
  BoxRecorder() { ui::SetMessageBoxes(this); }
  ~BoxRecorder() override { ui::SetMessageBoxes(nullptr); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // The next question is answered with this (ui::mrYes, ui::mrNo, ...).
  void Answer(int result) { answers_.push_back(result); }

  int Show(const ui::MessageRequest& request) override {
    boxes_.push_back(request);
    if (!answers_.empty()) {
      int result = answers_.front();
      answers_.pop_front();
      return result;
    }
    if (request.buttons == ui::MsgButtons::Ok) return ui::mrOk;
    if (request.buttons == ui::MsgButtons::Yes) return ui::mrYes;
    ADD_FAILURE() << "unanswered question: " << request.text;
    return ui::mrNo;
  }

  const std::vector<ui::MessageRequest>& Boxes() const { return boxes_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_) texts.push_back(b.text);
    return texts;
  }
  std::size_t Count() const { return boxes_.size(); }
  void Clear() { boxes_.clear(); }
  std::size_t Unused() const { return answers_.size(); }

 private:
  std::vector<ui::MessageRequest> boxes_;
  std::deque<int> answers_;
};

}  // namespace testing_support
