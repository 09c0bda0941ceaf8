// The order board Tchumon ("通常注文"): the 60 regular orders in six pages of ten, with their
// records, the signatures of the order picked and the machine pace it needs for the target
// time; "決定" takes the order. Its holder Tfm_chumon lives at the office hub, creates the board
// when it is shown and frees it when it is closed; the board's own close is refused.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "factory/OrderBookHooks.h"
#include "ui/Form.h"

namespace ui {
class Button;
class GroupBox;
class Label;
class ListBox;
class Memo;
class Panel;
class ScrollBar;
class UpDown;
}  // namespace ui

class Tall_chu;

inline constexpr int kBoardRows = 10;
inline constexpr int kBoardPages = 6;

class Tchumon : public ui::Form {
 public:
  Tchumon(ui::Component* owner, Tall_chu& book);
  ~Tchumon() override;
  std::string ClassName() const override { return "Tchumon"; }

  // The page shown, 1..6 (11 - the page selector's position).
  int Page() const;
  bool Locked() const { return locked_; }
  // The row selected in the columns, 0..9, or -1.
  int SelectedRow() const;
  // The order of the selected row, or 0.
  int SelectedOrder() const;

  // What showing the board does: its place, the current order's page or details, the target.
  void ShowState();
  // Goes to a regular order's page and row as a click on the row would; an irregular or
  // walk-in order only clears the details and the selection.
  void GoToOrder(int id);

  // The holder frees the board; its own close box is refused.
  void AllowClose() { closable_ = true; }

  ui::Label* Label1 = nullptr;    // the columns' header
  ui::Panel* Panel4 = nullptr;    // the columns
  ui::ListBox* ListBox1 = nullptr;  // successes
  ui::ListBox* ListBox7 = nullptr;  // best time
  ui::ListBox* ListBox2 = nullptr;  // binding
  ui::ListBox* ListBox4 = nullptr;  // signatures
  ui::ListBox* ListBox6 = nullptr;  // title
  ui::ListBox* ListBox3 = nullptr;  // lots
  ui::ListBox* ListBox5 = nullptr;  // fee in 10000 yen
  ui::ListBox* ListBox8 = nullptr;  // allowance mark
  ui::Panel* Panel1 = nullptr;    // the page number
  ui::UpDown* UpDown1 = nullptr;  // the page selector, 5..10
  ui::Panel* Panel3 = nullptr;    // the current order's title
  ui::Panel* Panel7 = nullptr;    // the irregular mark
  ui::GroupBox* GroupBox1 = nullptr;  // "詳細"
  ui::Label* Label3 = nullptr;    // the details' header
  ui::Memo* MemoAT = nullptr;     // thickness
  ui::Memo* MemoKS = nullptr;     // curl
  ui::Memo* MemoPS = nullptr;     // pallets to set
  ui::Label* Label4 = nullptr;    // "製本機平均回転速度"
  ui::Label* LabelKT = nullptr;   // the required pace
  ui::GroupBox* GroupBox2 = nullptr;  // "目標タイム"
  ui::Panel* Panel5 = nullptr;    // the target time
  ui::ScrollBar* ScrollBar1 = nullptr;  // the target, 1..16
  ui::Button* Button1 = nullptr;  // "決定"
  ui::Button* Button2 = nullptr;  // "キャンセル"
  ui::Button* Button3 = nullptr;  // "特別手当"

 private:
  std::array<ui::ListBox*, 8> Columns() const;

  void FillList();
  void SetLock(bool locked);
  void SelectRow(int row);
  void RowClick(int row);
  void PageClick();
  void BarChange();
  // Panel5 and the pace label for the book's target.
  void ShowTarget();
  void ShowDetails(int id);
  void ClearDetails();
  void ShowIrregularDetails();
  void DecideClick();
  void CancelClick();
  void BonusClick();

  Tall_chu& book_;
  bool locked_ = false;
  bool closable_ = false;
  bool settingBar_ = false;  // the bar moved by the board itself, not by the player
};

// The board's holder at the hub.
class Tfm_chumon : public OrderBoardLink {
 public:
  explicit Tfm_chumon(Tall_chu& book, ui::Component* owner = nullptr);
  ~Tfm_chumon() override;
  Tfm_chumon(const Tfm_chumon&) = delete;
  Tfm_chumon& operator=(const Tfm_chumon&) = delete;

  // Creates the board when needed and shows it.
  void Show();
  // Closes the special-allowance form, keeps the board's place and frees it.
  void Close();
  // 1: Show; 0: keeps in the settings whether the board is open.
  void ShowOrQuery(int mode);
  // With the board open: a regular order's page and row, or the details cleared for another.
  void Refresh(int id);
  void Centre();
  void RefreshIfShown() override;

  Tchumon* Form() const { return form_; }

 private:
  Tall_chu& book_;
  ui::Component* owner_;
  Tchumon* form_ = nullptr;
};

// The holder while it lives (the special-allowance form sends the board to its orders).
extern Tfm_chumon* fm_chumon;
