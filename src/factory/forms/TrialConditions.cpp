/*
 * Shows a trial stage's special conditions in a popup that starts as a short notice and can grow
 * into the full explanation. ShowConditions resets the window, loads both memos and gives the
 * hidden Memo2 a height from WrappedRows; ShowExplanation then swaps the memos and fits the window
 * to that height, so it depends on ShowConditions having run. Closing from either state calls
 * OnDone.
 */
#include "factory/forms/TrialConditions.h"

#include <algorithm>

#include "base/ShiftJis.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Panel.h"
#include "ui/StdControls.h"

namespace trial {

const char* const kNoTouchExplanation =
    "【ノータッチクリア】\r\n\r\n作業開始時以外、ロボットと製本機を操作せずにクリアしてください。"
    "オペレーターがいる場合は統合プログラムでの操作のみ可能です。";
const char* const kCatExplanation =
    "【タマの横断】\r\n\r\n猫のタマを呼んで、工場内を右から左に横断させてあげてください。"
    "タマは近くでロボットが動いていると、驚いて逃げてしまいます。"
    "タマを呼ぶには「 操作 」メニューの「 タマを呼ぶ 」をクリックして下さい。";

std::string ConditionsNotice(bool noTouch, bool cat) {
  if (noTouch && cat) return "このステージは\r\nノータッチクリアと\r\nタマの横断が必要です";
  if (noTouch) return "このステージは\r\nノータッチクリアが必要です";
  if (cat) return "このステージは\r\nタマの横断が必要です";
  return "";
}

// Estimates the rows by byte count and not by measuring the text, so the callers add spare rows.
// Width 215 with height 16 gives 207 * 2 / 16 = 25 bytes a row. The inner max avoids a division by
// zero, the outer one a row of no bytes in a very narrow memo.
int WrappedRows(const std::string& text, int width, int fontHeight) {
  // A Shift-JIS byte is half a character cell wide; a memo keeps a few pixels of margin.
  const int perRow = std::max(1, (width - 8) * 2 / std::max(1, fontHeight));
  int rows = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const int bytes = static_cast<int>(base::sjis::Width(line));
    // Rounds up: 60 bytes at 25 a row give 84 / 25 = 3 rows. An empty line still takes one, so
    // blank lines between paragraphs count, and an empty text gives 1.
    rows += std::max(1, (bytes + perRow - 1) / perRow);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return rows;
}

}  // namespace trial

namespace {

constexpr ui::ControlSpec kTrhowtoControls[] = {
    {ui::Bind<&Ttrhowto::Memo1>, "Memo1", "", {10, 10, 215, 60}, nullptr, 0,
     {.color = ui::clBtnFace, .fontHeight = 16}},
    {ui::Bind<&Ttrhowto::Memo2>, "Memo2", "", {10, 10, 215, 60}, nullptr, 0, {.hidden = true}},
    {ui::Bind<&Ttrhowto::Panel1>, "Panel1", "", {0, 78, 235, 35}, "", 0,
     {.bevelOuter = ui::PanelBevel::None, .align = ui::Align::Bottom}},
    {ui::Bind<&Ttrhowto::Button1>, "Button1", "Panel1", {40, 5, 75, 25}, "ＯＫ"},
    {ui::Bind<&Ttrhowto::Button2>, "Button2", "Panel1", {125, 5, 75, 25}, "説明を見る"},
};

constexpr ui::FormSpec kTrhowtoForm{
    .className = "Ttrhowto",
    .name = "trhowto",
    .caption = "クリア条件",
    .border = ui::BorderStyle::ToolWindow,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 235,
    .clientHeight = 113,
    .controls = kTrhowtoControls,
};
const ui::FormRegistration kTrhowtoRegistered(kTrhowtoForm);

}  // namespace

Ttrhowto::Ttrhowto(ui::Component* owner) : ui::Form(owner) {
  ui::BuildForm(*this, kTrhowtoForm);
  for (ui::Memo* m : {Memo1, Memo2}) m->SetReadOnly(true);
  Memo1->SetBorderStyle(ui::BorderStyle::None);
  Memo1->SetAlignment(ui::TextAlignment::Center);
  Button1->OnClick = [this](ui::Component*) { Close(); };
  Button2->OnClick = [this](ui::Component*) { ShowExplanation(); };
  OnClose = [this](ui::Component*, ui::CloseAction&) {
    if (OnDone) OnDone();
  };
}

// The form can be shown again after an explanation, so the visibility, scroll bars, button
// position and height are all put back before the new text goes in.
void Ttrhowto::ShowConditions(bool noTouch, bool cat) {
  Memo1->SetVisible(true);
  Memo2->SetVisible(false);
  for (ui::Memo* m : {Memo1, Memo2}) {
    m->SetScrollBars(ui::ScrollStyle::None);
    m->Clear();
  }
  Button1->SetLeft(40);
  Button2->SetVisible(true);
  SetHeight(118);
  Memo1->SetTop(10);
  // The explanation appears in Memo2, so its font and not the notice's sets the row height.
  const int rowHeight = Memo2->Font().Height();
  Memo1->SetCaption(trial::ConditionsNotice(noTouch, cat));
  if (noTouch && cat) {
    Memo1->SetTop(4);
    // The box is sized for the first explanation; the second is scrolled to.
    Memo2->SetHeight((trial::WrappedRows(trial::kNoTouchExplanation, 215, rowHeight) + 4) * rowHeight);
    Memo2->SetCaption(std::string(trial::kNoTouchExplanation) + "\r\n\r\n\r\n" + trial::kCatExplanation);
    Memo2->SetScrollBars(ui::ScrollStyle::Vertical);
    SetHeight(126);
  } else {
    // Both conditions together were handled above, so noTouch alone picks the text here.
    const char* text = noTouch ? trial::kNoTouchExplanation : trial::kCatExplanation;
    Memo2->SetCaption(text);
    Memo2->SetHeight((trial::WrappedRows(text, 215, rowHeight) + 2) * rowHeight);
  }
  Show();
  // Focus comes after Show, since a control on a hidden form cannot take it.
  Button1->SetFocus();
}

void Ttrhowto::ShowExplanation() {
  Memo1->SetVisible(false);
  Button2->SetVisible(false);
  Memo2->SetVisible(true);
  // Height() - ClientHeight() is the frame and title bar, which the outer height has to include. A
  // memo at 10 and 160 high, a 35 panel and a 30 frame give 10 + 160 + 35 + 30 + 8 = 243.
  SetHeight(Memo2->Top() + Memo2->Height() + Panel1->Height() + (Height() - ClientHeight()) + 8);
  Button1->SetLeft(Width() / 2 - Button1->Width() / 2);
}
