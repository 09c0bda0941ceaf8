/*
 * Builds a small talking window from a constant layout table and wires its buttons and topic list
 * to the town's shared popups. The handlers for questions and pages reach those through the global
 * town_windows, which the constructor looks after first when it is unset, and the replies are
 * written into Memo1. The form is made on the heap and frees itself when closed, so
 * OpenTalkCounter keeps no pointer to it.
 */
#include "app/TalkCounter.h"

#include "core/forms/FormProcedures.h"
#include "town/forms/TalkPopups.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

namespace {

// The farewell finds the clerk's words by the name "memo1".
constexpr ui::ControlSpec kCounterControls[] = {
    {ui::Bind<&TTalkCounter::Memo1>, "memo1", "", {10, 10, 310, 84}, nullptr, 0, {.fontHeight = 15}},
    {ui::Bind<&TTalkCounter::Panel1>, "Panel1", "", {10, 104, 310, 28}, "何か聞きたいことは？", 0,
     {.bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&TTalkCounter::ListBoxT>, "ListBoxT", "", {10, 142, 310, 98}, nullptr, 0, {.fontHeight = 15}},
    {ui::Bind<&TTalkCounter::Button1>, "Button1", "", {332, 10, 88, 28}, "話を聞く"},
    {ui::Bind<&TTalkCounter::Button2>, "Button2", "", {332, 46, 88, 28}, "質問する"},
    {ui::Bind<&TTalkCounter::Button3>, "Button3", "", {332, 212, 88, 28}, "出る"},
};

constexpr ui::FormSpec kCounterForm{
    .className = "TTalkCounter",
    .name = "TalkCounter",
    .caption = "案内所",
    .border = ui::BorderStyle::Single,
    .color = 0xE0F0F0,
    .clientWidth = 430,
    .clientHeight = 250,
    .controls = kCounterControls,
};
const ui::FormRegistration kCounterRegistered(kCounterForm);

}  // namespace

TTalkCounter::TTalkCounter(ui::Component* owner) : ui::Form(owner) {
  // The handlers use town_windows without a null check, so a set must exist before a button can be
  // pressed. One made here lives as long as this form; an existing one is left to its owner.
  if (!town_windows) town_ = std::make_unique<TownWindows>();
  ui::BuildForm(*this, kCounterForm);
  Memo1->SetReadOnly(true);
  Memo1->SetWordWrap(true);

  for (const char* topic : {"この町のこと", "駅のこと", "仕事のこと"}) ListBoxT->Items().Add(topic);
  ListBoxT->OnClick = [this](ui::Component*) {
    const bool yes = town_windows->Reply.AskYesNo(*ListBoxT);
    Memo1->SetText(yes ? "じゃあ、また今度くわしく話すよ。" : "そうか、残念。");
    ListBoxT->SetItemIndex(-1);
  };
  Button1->OnClick = [this](ui::Component*) {
    town_windows->Pages.ShowPagesBeside(
        {"いらっしゃい。ここは町の案内所だよ。", "駅から電車に乗れば、となりの区にも行けるんだ。",
         "最終電車は23時だから、乗り遅れないようにね。"},
        *Memo1);
  };
  Button2->OnClick = [this](ui::Component*) {
    const int i = town_windows->Reply.Choose(0, ControlBottomLeft(*Panel1), {"お店の場所", "電車の時間", "やめておく"},
                                             false);
    static const char* const answers[] = {"お店は駅の北側に集まってるよ。", "電車は23時まで走ってるよ。",
                                          "そう、また何かあったらどうぞ。"};
    // Choosing "電車の時間" gives index 1 and so answers[1]; an index outside 0 to 2 leaves the memo as
    // it was.
    if (i >= 0 && i < 3) Memo1->SetText(answers[i]);
  };
  Button3->OnClick = [this](ui::Component*) { fm_map->ShowFarewell(*this, 4); };

  OnClose = [](ui::Component*, ui::CloseAction& action) { action = ui::CloseAction::Free; };
  CenterForm(*this);
}

// Defined here because the header only forward-declares TownWindows, and unique_ptr needs the full
// type to delete it.
TTalkCounter::~TTalkCounter() = default;

void OpenTalkCounter() { (new TTalkCounter(nullptr))->Show(); }
