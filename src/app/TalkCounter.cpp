#include "app/TalkCounter.h"

#include "core/forms/FormProcedures.h"
#include "town/forms/TalkPopups.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

TTalkCounter::TTalkCounter(ui::Component* owner) : ui::Form(owner) {
  if (!town_windows) town_ = std::make_unique<TownWindows>();
  SetName("TalkCounter");
  SetCaption("案内所");
  SetBorderStyle(ui::BorderStyle::Single);
  SetClientWidth(430);
  SetClientHeight(250);
  SetColor(0xE0F0F0);

  Memo1 = new ui::Memo(this);
  Memo1->SetName("memo1");
  Memo1->SetBounds(10, 10, 310, 84);
  Memo1->SetReadOnly(true);
  Memo1->SetWordWrap(true);
  Memo1->Font().SetSize(11);

  Panel1 = new ui::Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetBounds(10, 104, 310, 28);
  Panel1->SetBevelOuter(ui::PanelBevel::Lowered);
  Panel1->SetCaption("何か聞きたいことは？");

  ListBoxT = new ui::ListBox(this);
  ListBoxT->SetName("ListBoxT");
  ListBoxT->SetBounds(10, 142, 310, 98);
  ListBoxT->Font().SetSize(11);
  for (const char* topic : {"この町のこと", "駅のこと", "仕事のこと"}) ListBoxT->Items().Add(topic);
  ListBoxT->OnClick = [this](ui::Component*) {
    const bool yes = town_windows->Reply.AskYesNo(*ListBoxT);
    Memo1->SetText(yes ? "じゃあ、また今度くわしく話すよ。" : "そうか、残念。");
    ListBoxT->SetItemIndex(-1);
  };

  Button1 = new ui::Button(this);
  Button1->SetName("Button1");
  Button1->SetCaption("話を聞く");
  Button1->SetBounds(332, 10, 88, 28);
  Button1->OnClick = [this](ui::Component*) {
    town_windows->Pages.ShowPagesBeside(
        {"いらっしゃい。ここは町の案内所だよ。", "駅から電車に乗れば、となりの区にも行けるんだ。",
         "最終電車は23時だから、乗り遅れないようにね。"},
        *Memo1);
  };

  Button2 = new ui::Button(this);
  Button2->SetName("Button2");
  Button2->SetCaption("質問する");
  Button2->SetBounds(332, 46, 88, 28);
  Button2->OnClick = [this](ui::Component*) {
    const int i = town_windows->Reply.Choose(0, ControlBottomLeft(*Panel1), {"お店の場所", "電車の時間", "やめておく"},
                                             false);
    static const char* const answers[] = {"お店は駅の北側に集まってるよ。", "電車は23時まで走ってるよ。",
                                          "そう、また何かあったらどうぞ。"};
    if (i >= 0 && i < 3) Memo1->SetText(answers[i]);
  };

  Button3 = new ui::Button(this);
  Button3->SetName("Button3");
  Button3->SetCaption("出る");
  Button3->SetBounds(332, 212, 88, 28);
  Button3->OnClick = [this](ui::Component*) { fm_map->ShowFarewell(*this, 4); };

  OnClose = [](ui::Component*, ui::CloseAction& action) { action = ui::CloseAction::Free; };
  CenterForm(*this);
}

TTalkCounter::~TTalkCounter() = default;

void OpenTalkCounter() { (new TTalkCounter(nullptr))->Show(); }
