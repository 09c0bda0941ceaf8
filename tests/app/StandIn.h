// A small program in the title's image, for the runner's own tests: a main form "Topen" with
// panels that open a modal name entry, ask two boxes in a row, open a form that closes itself
// on a timer, end the program; a list, a menu bar, key and mouse logs. Whatever it did last is
// written into Topen.Label1.
#pragma once

#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/platform/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace standin {

// A form whose class name is chosen at run time. Scripts address a form by that name, so one class
// can pose as Topen, Tprorog or Tnamein.
class NamedForm : public ui::Form {
 public:
  explicit NamedForm(std::string className) : ui::Form(nullptr), className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }

 private:
  std::string className_;
};

// Gives the panel back so that the caller can set its handler or disable it in the same statement.
// Tops 26 apart with a height of 23 leave a gap of 3 between panels.
inline ui::Panel* AddPanel(ui::Form* f, const char* name, const char* caption, int top) {
  auto* p = new ui::Panel(f);
  p->SetName(name);
  p->SetCaption(caption);
  p->SetBounds(10, top, 120, 23);
  return p;
}

class Title : public NamedForm {
 public:
  Title() : NamedForm("Topen") {
    SetCaption("コルバト");
    SetBounds(20, 20, 400, 300);
    SetClientWidth(400);
    SetClientHeight(260);
    SetKeyPreview(true);
    label = new ui::Label(this);
    label->SetName("Label1");
    label->SetBounds(200, 10, 180, 20);

    ui::Panel* prologue = AddPanel(this, "Panel1", "プロローグ", 10);
    prologue->OnClick = [this](ui::Component*) { Prologue(); };
    // Records the point and the button as they arrive, so "5 6 right" reads "down 5,6 right". In a
    // full click on this panel, Prologue() later replaces that text.
    prologue->OnMouseDown = [this](ui::Component*, ui::MouseButton b, ui::ShiftState, int x, int y) {
      label->SetCaption("down " + std::to_string(x) + "," + std::to_string(y) +
                        (b == ui::MouseButton::Right ? " right" : " left"));
    };
    AddPanel(this, "Panel2", "ロード", 36)->OnClick = [this](ui::Component*) { Load(); };
    AddPanel(this, "Panel3", "ビジネスモード", 62)->OnClick = [this](ui::Component*) { NameEntry(); };
    // Disabled on purpose: the runner's tests expect a click here to be refused.
    AddPanel(this, "Panel4", "トライアルモード", 88)->SetEnabled(false);
    AddPanel(this, "Panel5", "ゲーム終了", 114)->OnClick = [this](ui::Component*) { Close(); };

    // Two buttons of one caption: the hidden one comes first.
    auto* hidden = new ui::Button(this);
    hidden->SetName("Hidden1");
    hidden->SetCaption("はじめる");
    hidden->SetBounds(10, 140, 120, 25);
    hidden->Hide();
    // Tells a wrong match apart: if a caption search took this hidden button, the label would read
    // "hidden".
    hidden->OnClick = [this](ui::Component*) { label->SetCaption("hidden"); };
    auto* begin = new ui::Button(this);
    // This button is given no name, so a script reaches it by its caption, as Topen[はじめる].
    begin->SetCaption("はじめる");
    begin->SetBounds(10, 170, 120, 25);
    begin->OnClick = [this](ui::Component*) { label->SetCaption("はじめる"); };

    list = new ui::ListBox(this);
    list->SetName("ListBox1");
    list->SetBounds(200, 60, 150, 60);
    for (int i = 0; i < 12; ++i) list->Items().Add("行" + std::to_string(i));
    // Reads the selection at the time of the event, so the list must have set its index before it
    // raises OnClick.
    list->OnClick = [this](ui::Component*) { label->SetCaption(list->Items()[list->ItemIndex()]); };

    auto* menu = new ui::MainMenu(this);
    auto* help = new ui::MenuItem(this);
    help->SetName("N1");
    help->SetCaption("ヘルプ");
    menu->Items().Add(help);
    auto* howTo = new ui::MenuItem(this);
    howTo->SetName("N2");
    howTo->SetCaption("遊び方");
    howTo->OnClick = [this](ui::Component*) { label->SetCaption("遊び方"); };
    help->Add(howTo);
    auto* about = new ui::MenuItem(this);
    about->SetName("N3");
    about->SetCaption("バージョン情報");
    about->SetEnabled(false);
    help->Add(about);

    OnKeyDown = [this](ui::Component*, std::uint16_t& key, ui::ShiftState shift, bool) {
      label->SetCaption("key " + std::to_string(key) + " shift " + std::to_string(shift));
    };
  }

  // Runs a modal form that its own timer closes after 600 ms. The form lives on the stack and the
  // timer's handler refers to it, which holds because ShowModal does not return before the form is
  // closed. The timer has to be enabled before that call, as nothing after it runs until then.
  void Prologue() {
    NamedForm prologue("Tprorog");
    prologue.SetCaption("プロローグ");
    prologue.SetBounds(100, 100, 200, 120);
    auto* timer = new ui::Timer(&prologue);
    timer->SetInterval(600);
    timer->OnTimer = [&](ui::Component*) { prologue.Close(); };
    timer->SetEnabled(true);
    prologue.ShowModal();
    label->SetCaption("prologue closed");
  }

  // Yes leads to a second box before the label changes, so a script needs two answers, yes and ok,
  // to see "yes". Any other result of the first box gives "no" at once.
  void Load() {
    if (ui::MessageDlg("ロードしますか？", ui::MsgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes) {
      ui::MessageDlg("ファイル読込みエラー", ui::MsgType::Error, ui::MsgButtons::Ok);
      label->SetCaption("yes");
    } else {
      label->SetCaption("no");
    }
  }

  void NameEntry() {
    NamedForm entry("Tnamein");
    entry.SetCaption("名前をつける");
    entry.SetBounds(60, 60, 260, 120);
    auto* edit = new ui::Edit(&entry);
    edit->SetName("Edit1");
    edit->SetBounds(8, 8, 200, 22);
    edit->SetMaxLength(8);
    auto* ok = new ui::Button(&entry);
    ok->SetName("Button1");
    ok->SetCaption("決定");
    ok->SetBounds(8, 40, 80, 25);
    // No click handler is needed: the modal result ends the run, and ShowModal returns it.
    ok->SetModalResult(ui::mrOk);
    auto* cancel = new ui::Button(&entry);
    cancel->SetName("Button2");
    cancel->SetCaption("キャンセル");
    cancel->SetBounds(100, 40, 80, 25);
    cancel->SetModalResult(ui::mrCancel);
    // The text is read while the entry form still exists, after its modal run. Any result but mrOk
    // counts as cancelled, whatever was typed.
    label->SetCaption(entry.ShowModal() == ui::mrOk ? edit->Text() : "cancelled");
  }

  // Set once in the constructor. The handlers write through it, and the runner's tests read its
  // caption to see what happened last.
  ui::Label* label = nullptr;
  ui::ListBox* list = nullptr;
};

// The stand-in's program entry: the title is the main form, and shown.
inline void Start() {
  // On the heap because the form must outlive this function, which returns while the program goes
  // on. Each call makes a new title, so the program can be started again after it has ended.
  auto* title = new Title();
  ui::Application().FormCreated(title);
  title->Show();
}

}  // namespace standin
