/*
 * Draws the board of regular orders as eight list boxes that act as one table, and carries the
 * player's choices into the order book. The current order id in the game state decides what
 * opening the board shows: a regular order locks it, while an irregular or walk-in order, or none,
 * leaves it open for choosing. A row click shows an order's details and resets the target time,
 * the scroll bar then adjusts that target in the book, and the accept button asks the book to take
 * the order. The holder creates the form on first show, passes refreshes on to it and is the one
 * that closes and frees it.
 */
#include "factory/forms/OrderBoard.h"

#include <algorithm>
#include <iterator>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/forms/FormProcedures.h"
#include "core/SettingsRecord.h"
#include "factory/OrderBook.h"
#include "factory/OrderRules.h"
#include "factory/forms/AllowanceForm.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/platform/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"

Tfm_chumon* fm_chumon = nullptr;

namespace {

// Position 10 is page 1 and position 5 is page 6, so stepping the selector down moves forward
// through the orders.
constexpr int kFirstPagePosition = 10;  // the page selector counts down: page = 11 - position
constexpr int kLastPagePosition = 5;

// The columns' widths from left to right (ListBox1, 7, 2, 4, 6, 3, 5, 8); together they read
// as one list under the header's words.
constexpr int kColumnWidths[] = {32, 44, 30, 26, 160, 40, 64, 34};
constexpr int kRowHeight = 16;

// Adds up the widths to the left of the column after a 2 pixel margin: column 2 starts at 2 + 32 +
// 44 = 78. Passing the number of columns gives the right edge of the last one, 432, from which the
// panel's width is taken.
constexpr int ColumnLeft(std::size_t column) {
  int left = 2;
  for (std::size_t i = 0; i < column; ++i) left += kColumnWidths[i];
  return left;
}
constexpr ui::Place Column(std::size_t column) {
  return {ColumnLeft(column), 2, kColumnWidths[column], kRowHeight * kBoardRows};
}

// The columns' panel at the top left, the page selector at its right, the details and the
// target below it, the buttons at the bottom.
constexpr ui::Place kColumnsPanel{8, 24, ColumnLeft(std::size(kColumnWidths)) + 2, kRowHeight * kBoardRows + 4};
// The layout follows from the columns: the panel is 434 wide and 164 high, so this is 450 and
// kBelow is 198. Changing a column width or the row height moves everything beside or below the
// panel with it.
constexpr int kRight = kColumnsPanel.left + kColumnsPanel.width + 8;
constexpr int kBelow = kColumnsPanel.top + kColumnsPanel.height + 10;
constexpr int kSide = 196;
constexpr int kButtons = kBelow + 146;

constexpr ui::PanelBevel kLowered = ui::PanelBevel::Lowered;

// Each entry ties a member pointer to its control, name, parent and place. The lists take
// Column(0) to Column(7) in the order 1, 7, 2, 4, 6, 3, 5, 8; kColumnWidths and Columns() follow
// the same order, so a change of order must be made in all three.
constexpr ui::ControlSpec kBoardControls[] = {
    {ui::Bind<&Tchumon::Label1>, "Label1", "", {12, 8},
     "成功  記録   綴方 折数           本の種類        注文数 工賃（万）"},
    // The columns stand side by side inside the panel's lowered frame, reading as one list.
    {ui::Bind<&Tchumon::Panel4>, "Panel4", "", kColumnsPanel, "", 0, {.color = ui::clWindow, .bevelOuter = kLowered}},
    {ui::Bind<&Tchumon::ListBox1>, "ListBox1", "Panel4", Column(0)},
    {ui::Bind<&Tchumon::ListBox7>, "ListBox7", "Panel4", Column(1)},
    {ui::Bind<&Tchumon::ListBox2>, "ListBox2", "Panel4", Column(2)},
    {ui::Bind<&Tchumon::ListBox4>, "ListBox4", "Panel4", Column(3)},
    {ui::Bind<&Tchumon::ListBox6>, "ListBox6", "Panel4", Column(4)},
    {ui::Bind<&Tchumon::ListBox3>, "ListBox3", "Panel4", Column(5)},
    {ui::Bind<&Tchumon::ListBox5>, "ListBox5", "Panel4", Column(6)},
    {ui::Bind<&Tchumon::ListBox8>, "ListBox8", "Panel4", Column(7), nullptr, 0, {.fontColor = ui::clGreen}},
    {ui::Bind<&Tchumon::Panel1>, "Panel1", "", {kRight, 24, 36, 26}, "1", 0,
     {.fontHeight = 16, .bold = true, .bevelOuter = kLowered}},
    {ui::Bind<&Tchumon::UpDown1>, "UpDown1", "", {kRight + 6, 54, 24, 44}},
    {ui::Bind<&Tchumon::GroupBox1>, "GroupBox1", "", {8, kBelow, 176, 182}, "詳細"},
    {ui::Bind<&Tchumon::Label3>, "Label3", "GroupBox1", {10, 18}, "厚さ       くせ   Ｐset"},
    {ui::Bind<&Tchumon::MemoAT>, "MemoAT", "GroupBox1", {8, 34, 64, 116}},
    {ui::Bind<&Tchumon::MemoKS>, "MemoKS", "GroupBox1", {72, 34, 40, 116}},
    {ui::Bind<&Tchumon::MemoPS>, "MemoPS", "GroupBox1", {112, 34, 40, 116}},
    {ui::Bind<&Tchumon::Label4>, "Label4", "GroupBox1", {8, 160}, "製本機平均回転速度"},
    {ui::Bind<&Tchumon::LabelKT>, "LabelKT", "GroupBox1", {124, 158}, "", 0,
     {.fontColor = ui::clNavy, .fontHeight = 15, .bold = true}},
    {ui::Bind<&Tchumon::Panel3>, "Panel3", "", {kSide, kBelow + 6, 230, 28}, "", 0,
     {.fontHeight = 15, .bold = true, .bevelOuter = kLowered}},
    {ui::Bind<&Tchumon::Panel7>, "Panel7", "", {kSide + 236, kBelow + 6, 84, 28}, "", 0,
     {.fontColor = ui::clRed, .bold = true, .hidden = true, .bevelOuter = kLowered}},
    {ui::Bind<&Tchumon::GroupBox2>, "GroupBox2", "", {kSide, kBelow + 44, 320, 90}, "目標タイム"},
    {ui::Bind<&Tchumon::Panel5>, "Panel5", "GroupBox2", {120, 20, 80, 28}, "", 0,
     {.fontHeight = 16, .bold = true, .bevelOuter = kLowered}},
    {ui::Bind<&Tchumon::ScrollBar1>, "ScrollBar1", "GroupBox2", {12, 58, 296, 18}},
    {ui::Bind<&Tchumon::Button1>, "Button1", "", {kSide + 4, kButtons, 88, 26}, "決定"},
    {ui::Bind<&Tchumon::Button2>, "Button2", "", {kSide + 116, kButtons, 88, 26}, "キャンセル"},
    {ui::Bind<&Tchumon::Button3>, "Button3", "", {kSide + 228, kButtons, 88, 26}, "特別手当"},
};

// The width is set by whichever reaches further right, the page number at 450 + 36 = 486 or the
// target group at 196 + 320 = 516, plus 8, which gives 524.
constexpr ui::FormSpec kBoardForm{
    .className = "Tchumon",
    .name = "chumon",
    .caption = "通常注文",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = std::max(kRight + 36, kSide + 320) + 8,
    .clientHeight = kButtons + 26 + 10,
    .controls = kBoardControls,
};
// Runs during static initialization; the spec is constexpr, so it is complete by then whatever
// order the source files are initialized in.
const ui::FormRegistration kBoardRegistered(kBoardForm);

// Tests only the upper bound, so 0 (no order) gives false here. Callers that need an existing
// order ask the book as well.
bool IsIrregularOrWalkIn(int id) { return id > kLastRegularOrder; }

void SetLines(ui::Memo& memo, const std::vector<std::string>& lines) {
  memo.Lines().Clear();
  for (const std::string& line : lines) memo.Lines().Add(line);
}

}  // namespace

// --- Tchumon ---

Tchumon::Tchumon(ui::Component* owner, Tall_chu& book) : ui::Form(owner), book_(book) {
  // Must come first: it fills the control pointers that Columns() and the set-up below
  // dereference.
  ui::BuildForm(*this, kBoardForm);
  for (ui::ListBox* box : Columns()) {
    box->SetBorderStyle(ui::BorderStyle::None);
    box->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    box->SetItemHeight(kRowHeight);
    // A click in one column goes through RowClick, which gives all eight the same index, so the
    // highlight spans the full row.
    box->OnClick = [this, box](ui::Component*) { RowClick(box->ItemIndex()); };
    // Every column draws its lines as one list does: the whole row highlighted together.
    box->OnDrawItem = [box](ui::Control*, int index, ui::Rect rect, ui::OwnerDrawState state) {
      ui::Canvas& canvas = box->Canvas();
      const bool selected = (state & ui::odSelected) != 0;
      canvas.Brush().SetColor(selected ? ui::clHighlightBack : ui::clWindow);
      canvas.FillRect(rect);
      // Unselected text takes the list's own font colour, which is how the colours chosen in
      // SetLock reach the drawn lines.
      canvas.Font().SetColor(selected ? ui::clHighlightFore : box->Font().Color());
      DrawTextInRect(canvas, box->Items()[index], rect, 2);
    };
  }
  for (ui::Memo* memo : {MemoAT, MemoKS, MemoPS}) {
    memo->SetReadOnly(true);
    memo->SetWordWrap(false);
  }
  UpDown1->SetMin(kLastPagePosition);
  UpDown1->SetMax(kFirstPagePosition);
  UpDown1->SetPosition(kFirstPagePosition);
  UpDown1->OnClick = [this](ui::Component*, ui::UDBtnType) { PageClick(); };
  // Set before OnChange is attached, so giving the bar its first position cannot overwrite the
  // book's target.
  ScrollBar1->SetParams(kTargetBarMax, kTargetBarMin, kTargetBarMax);
  ScrollBar1->SetLargeChange(2);
  ScrollBar1->OnChange = [this](ui::Component*) { BarChange(); };
  Button1->OnClick = [this](ui::Component*) { DecideClick(); };
  Button2->OnClick = [this](ui::Component*) { CancelClick(); };
  Button3->OnClick = [this](ui::Component*) { BonusClick(); };

  OnShow = [this](ui::Component*) { ShowState(); };
  // Refuses each close until the holder has called AllowClose.
  OnCloseQuery = [this](ui::Component*, bool& canClose) { canClose = closable_; };
}

Tchumon::~Tchumon() = default;

std::array<ui::ListBox*, 8> Tchumon::Columns() const {
  return {ListBox1, ListBox7, ListBox2, ListBox4, ListBox6, ListBox3, ListBox5, ListBox8};
}

int Tchumon::Page() const { return 11 - UpDown1->Position(); }

// ListBox6 can speak for all columns because SelectRow sets the same index in each.
int Tchumon::SelectedRow() const { return ListBox6->ItemIndex(); }

// Turns page and row into the order id, counted from 1: page 3, row 2 gives 2 * 10 + 2 + 1 = 23.
// No selection gives 0, which callers treat as no order.
int Tchumon::SelectedOrder() const {
  const int row = SelectedRow();
  return row < 0 ? 0 : (Page() - 1) * kBoardRows + row + 1;
}

void Tchumon::ShowState() {
  PlaceFormAt(*this, Settings.Windows[kWinOrderBoard].Left, Settings.Windows[kWinOrderBoard].Top);
  LabelKT->SetCaption("");
  const int current = GameState.CurrentOrder;
  const bool known = book_.Order(current) != nullptr;
  if (known && !IsIrregularOrWalkIn(current)) {
    // The inverse of SelectedOrder: order 23 gives page 22 / 10 + 1 = 3, so position 8, and row 22
    // % 10 = 2. The position has to be set before FillList, which reads the page from it.
    UpDown1->SetPosition(11 - ((current - 1) / kBoardRows + 1));
    Panel1->SetCaption(std::to_string(Page()));
    FillList();
    SelectRow((current - 1) % kBoardRows);
    ShowDetails(current);
    SetLock(true);
    Panel7->Hide();
    Panel3->SetCaption(book_.Order(current)->Title);
    Panel3->Font().SetColor(ui::clBlack);
  } else if (known) {
    FillList();
    // Unlocking blanks the title panel, so it comes before ShowIrregularDetails, which writes the
    // title there.
    SetLock(false);
    ShowIrregularDetails();
  } else {
    SetLock(false);
    UpDown1->SetPosition(kFirstPagePosition);
    Panel1->SetCaption("1");
    FillList();
    Panel7->Hide();
    ClearDetails();
  }
  // The bar stands at the target, as near as it can; the target itself stays what it is
  // (a walk-in order's 14:10 is not moved to a half hour by opening the board).
  settingBar_ = true;
  // The bar has fewer steps than there are possible times. Without settingBar_, its change event
  // would write the rounded time back into the book.
  ScrollBar1->SetPosition(BarOfTarget(book_.TargetHour, book_.TargetMinute));
  settingBar_ = false;
  ShowTarget();
}

// Adds one line to each of the eight lists for each row, so an index means the same order in all
// of them. Callers select a row only after this, since the lists are emptied first.
void Tchumon::FillList() {
  for (ui::ListBox* box : Columns()) box->Clear();
  for (int i = 1; i <= kBoardRows; ++i) {
    const BoardRow row = book_.Row((Page() - 1) * kBoardRows + i);
    ListBox6->Items().Add(row.title);
    ListBox3->Items().Add(row.lots);
    ListBox7->Items().Add(row.best);
    ListBox2->Items().Add(row.binding);
    ListBox4->Items().Add(row.folds);
    ListBox5->Items().Add(row.fee);
    ListBox1->Items().Add(row.successes);
    ListBox8->Items().Add(row.mark);
  }
}

// Locked means that a regular order is current: rows and pages cannot be changed until it is
// cancelled. Unlocking also clears the title panel, while locking leaves the title to the caller.
// ListBox8 keeps its green in both states.
void Tchumon::SetLock(bool locked) {
  locked_ = locked;
  if (locked) {
    for (ui::ListBox* box : {ListBox1, ListBox2, ListBox3, ListBox4, ListBox5, ListBox6, ListBox7})
      box->Font().SetColor(ui::clGray);
  } else {
    ListBox1->Font().SetColor(ui::clFuchsia);
    ListBox7->Font().SetColor(ui::clBlue);
    for (ui::ListBox* box : {ListBox2, ListBox3, ListBox4, ListBox5, ListBox6}) box->Font().SetColor(ui::clBlack);
    Panel3->SetCaption("");
  }
  Panel4->SetEnabled(!locked);
  UpDown1->SetEnabled(!locked);
  for (ui::ListBox* box : Columns()) box->Invalidate();
}

void Tchumon::SelectRow(int row) {
  for (ui::ListBox* box : Columns()) box->SetItemIndex(row);
}

// Choosing a row starts the target afresh at the last hour, with the bar at its maximum to match;
// the guard keeps BarChange out of it. SelectRow has to run before SelectedOrder, which reads the
// new index. A row of -1, a click on no line, changes nothing.
void Tchumon::RowClick(int row) {
  if (row < 0) return;
  settingBar_ = true;
  ScrollBar1->SetPosition(kTargetBarMax);
  settingBar_ = false;
  book_.TargetHour = order_rules::kLastHour;
  book_.TargetMinute = 0;
  SelectRow(row);
  Panel7->Hide();
  Panel3->SetCaption("");
  ShowDetails(SelectedOrder());
  ShowTarget();
}

void Tchumon::PageClick() {
  Panel1->SetCaption(std::to_string(Page()));
  const int current = GameState.CurrentOrder;
  // A row click hides Panel7 and replaces the details of a current irregular order. Turning the
  // page brings them back; while Panel7 is still visible they are already shown and are left
  // alone.
  if (book_.Order(current) && IsIrregularOrWalkIn(current) && !Panel7->Visible()) ShowIrregularDetails();
  else if (current == 0) ClearDetails();
  FillList();
  ShowTarget();
}

// Writes the player's bar position straight into the book as the target, so the choice holds
// before any order is accepted. Moves made by the board itself are ignored.
void Tchumon::BarChange() {
  if (settingBar_) return;
  const TargetTime t = TargetOfBar(ScrollBar1->Position());
  book_.TargetHour = t.hour;
  book_.TargetMinute = t.minute;
  ShowTarget();
}

void Tchumon::ShowTarget() {
  Panel5->SetCaption(TargetText(book_.TargetHour, book_.TargetMinute));
  int id = SelectedOrder();
  // Irregular and walk-in orders have no row, so with nothing selected the pace is worked out for
  // the current one. A selected row takes precedence.
  if (id == 0 && IsIrregularOrWalkIn(GameState.CurrentOrder)) id = GameState.CurrentOrder;
  const Tjb_chu* order = book_.Order(id);
  // An order with nothing to bind (a walk-in order not brought today) needs no pace.
  if (!order || order->Lots() == 0) {
    LabelKT->SetCaption("");
    return;
  }
  LabelKT->SetCaption(order->RateText(book_.TargetHour, book_.TargetMinute, 8, 0));
}

void Tchumon::ShowDetails(int id) {
  const FoldDetails d = book_.FillFoldDetails(id);
  SetLines(*MemoAT, d.thickness);
  SetLines(*MemoKS, d.curl);
  SetLines(*MemoPS, d.pallets);
  LabelKT->SetCaption(d.pace);
}

void Tchumon::ClearDetails() {
  MemoAT->Clear();
  MemoKS->Clear();
  MemoPS->Clear();
  LabelKT->SetCaption("");
}

// Shows the current order when it lies outside the pages. The number in Panel7 counts on from the
// last regular order: with 60 regular orders, id 63 reads "IR No.3".
void Tchumon::ShowIrregularDetails() {
  const int id = GameState.CurrentOrder;
  const Tjb_chu* order = book_.Order(id);
  if (!order) return;
  ShowDetails(id);
  const bool walkIn = order_rules::IsWalkIn(id);
  Panel7->SetCaption(walkIn ? "飛入注文" : "IR No." + std::to_string(id - kLastRegularOrder));
  Panel7->Show();
  Panel3->SetCaption((id <= kLastIrregularOrder ? "[IR] " : "[EX] ") + order->Title);
  Panel3->Font().SetColor(OrderColourOf(id));
  // With no row selected, SelectedOrder gives 0: ShowTarget then falls back to this order and
  // DecideClick has nothing to accept.
  SelectRow(-1);
}

// For a regular order this ends in RowClick, so the target time goes back to the last hour too.
// Order 40 gives position 7 and row 9. An id the book does not know leaves the board as it is.
void Tchumon::GoToOrder(int id) {
  if (IsIrregularOrWalkIn(id)) {
    ClearDetails();
    SelectRow(-1);
    return;
  }
  if (!book_.Order(id)) return;
  UpDown1->SetPosition(11 - ((id - 1) / kBoardRows + 1));
  Panel1->SetCaption(std::to_string(Page()));
  FillList();
  RowClick((id - 1) % kBoardRows);
}

void Tchumon::DecideClick() {
  const int id = SelectedOrder();
  // A locked board already has its order; it must be cancelled before another can be taken.
  if (id == 0 || locked_) return;
  const int current = GameState.CurrentOrder;
  if (book_.Order(current) && IsIrregularOrWalkIn(current)) {
    const char* question = order_rules::IsWalkIn(current)
                               ? "飛入注文を受けています。\nキャンセルしてこの注文に替えますか？"
                               : "イレギュラー注文を受けています。\nキャンセルしてこの注文に替えますか？";
    if (ui::MessageDlg(question, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
  }
  // Accepting sets the target to the order's deadline; the player chose the target the board
  // shows, and that stays the target of the day.
  const std::uint8_t hour = book_.TargetHour, minute = book_.TargetMinute;
  // The book answers with the id itself on success and with a failure code otherwise. On failure
  // the board stays unlocked and the selection stands, so the player can pick again.
  const std::uint16_t code = book_.AcceptOrder(id, 0);
  if (code == id) {
    book_.TargetHour = hour;
    book_.TargetMinute = minute;
    SetLock(true);
    Panel7->Hide();
    Panel3->SetCaption(book_.Order(id)->Title);
    Panel3->Font().SetColor(ui::clBlack);
    ShowTarget();
    return;
  }
  const char* message = code == kAcceptNoBinder       ? "この綴じ方の製本機はありません"
                        : code == kAcceptFewGatherers ? "折数分の丁合機がありません"
                                                      : "注文セットエラーchumjon.chukettei";
  ui::MessageDlg(message, ui::MsgType::Information, ui::MsgButtons::Ok);
}

// Acts only on a locked board, thus on a regular order; an irregular or walk-in order is given up
// by accepting another in DecideClick. The lists are not refilled, so the row stays selected and
// can be accepted again.
void Tchumon::CancelClick() {
  if (!locked_) return;
  book_.ClearCurrentOrder();
  SetLock(false);
}

void Tchumon::BonusClick() {
  if (bonus) bonus->Show();
}

// --- Tfm_chumon ---

Tfm_chumon::Tfm_chumon(Tall_chu& book, ui::Component* owner) : book_(book), owner_(owner) {
  fm_chumon = this;
  book_.SetBoard(this);
}

Tfm_chumon::~Tfm_chumon() {
  Close();
  book_.SetBoard(nullptr);
  // Cleared only if it still points here, so that a holder created later is not forgotten.
  if (fm_chumon == this) fm_chumon = nullptr;
}

// The form is created on first use and kept until Close or its owner destroys it. Showing it runs
// ShowState through OnShow, so it needs no filling here.
void Tfm_chumon::Show() {
  if (!form_) {
    form_ = new Tchumon(owner_, book_);
    // The board goes with its owner too (the hub at the program's end): the holder forgets it.
    form_->OnDestroy = [this](ui::Component*) { form_ = nullptr; };
  }
  form_->Show();
}

void Tfm_chumon::Close() {
  // Done before the check on form_, so the allowance form closes even when no board exists.
  if (bonus && bonus->Visible()) bonus->Close();
  if (!form_) return;
  // The place has to be read while the form still exists; ShowState puts the next board there. A
  // board destroyed by its owner does not pass through here, so its place is not stored.
  Settings.Windows[kWinOrderBoard] = {form_->Left(), form_->Top()};
  Tchumon* form = form_;
  // Forgotten before the delete, so anything that calls the holder while the form is being
  // destroyed finds no board instead of a half-destroyed one.
  form_ = nullptr;
  form->AllowClose();
  delete form;
}

// Mode 0 records whether the form exists, not whether it is visible. Modes other than 0 and 1 do
// nothing.
void Tfm_chumon::ShowOrQuery(int mode) {
  if (mode == 1) Show();
  else if (mode == 0) Settings.WindowOpen(kOpenOrderBoard) = form_ ? 1 : 0;
}

void Tfm_chumon::Refresh(int id) {
  if (form_) form_->GoToOrder(id);
}

void Tfm_chumon::Centre() {
  if (form_) CenterForm(*form_);
}

// A hidden board is skipped because OnShow brings it up to date when it next appears.
void Tfm_chumon::RefreshIfShown() {
  if (form_ && form_->Visible()) form_->ShowState();
}
