/*
 * Shows the allowance coupons, the orders a chosen coupon needs and the coupons held. The
 * constructor builds the controls from a table, draws the list rows itself and makes the group
 * checker, which is absent after a data error. A click in either coupon list goes to CouponClick,
 * which fills listed_ and ListBox3 side by side, so a row number in that list is also an index
 * into listed_. DrawMember and MemberClick rely on that pairing, and MemberClick passes the order
 * on to the order board.
 */
#include "factory/forms/AllowanceForm.h"

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/forms/FormProcedures.h"
#include "core/SettingsRecord.h"
#include "factory/OrderBook.h"
#include "factory/forms/OrderBoard.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

Tbonus* bonus = nullptr;

namespace {

constexpr int kLineHeight = 16;

// A list of that many lines.
constexpr ui::Place ListPlace(int left, int top, int width, int lines) {
  // The extra 4 pixels come on top of the rows: 9 lines give 16 * 9 + 4 = 148.
  return {left, top, width, kLineHeight * lines + 4};
}

constexpr ui::ControlSpec kBonusControls[] = {
    {ui::Bind<&Tbonus::Label1>, "Label1", "", {10, 8}, "商品券リスト"},
    {ui::Bind<&Tbonus::ListBox1>, "ListBox1", "", ListPlace(8, 26, 176, kAllowanceGroups)},
    {ui::Bind<&Tbonus::ListBox2>, "ListBox2", "", ListPlace(184, 26, 30, kAllowanceGroups), nullptr, 0, {.bold = true}},
    {ui::Bind<&Tbonus::Label2>, "Label2", "", {226, 8}, "成功させる必要がある注文"},
    {ui::Bind<&Tbonus::Panel1>, "Panel1", "", {226, 26, 200, 24}, "", 0,
     {.bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tbonus::ListBox3>, "ListBox3", "", ListPlace(226, 54, 200, 9)},
    {ui::Bind<&Tbonus::Label3>, "Label3", "", {10, 200}, "項目クリック・・・獲得条件確認", 0, {.fontColor = ui::clGray}},
    {ui::Bind<&Tbonus::Label4>, "Label4", "", {10, 224}, "所持商品券"},
    {ui::Bind<&Tbonus::Memo8>, "Memo8", "", {8, 242, 320, 58}},
    {ui::Bind<&Tbonus::Button1>, "Button1", "", {338, 274, 88, 26}, "出る"},
};

constexpr ui::FormSpec kBonusForm{
    .className = "Tbonus",
    .name = "bonus",
    .caption = "特別手当 取得情報",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 436,
    .clientHeight = 310,
    .controls = kBonusControls,
};
const ui::FormRegistration kBonusRegistered(kBonusForm);

}  // namespace

Tbonus::Tbonus(ui::Component* owner, Tall_chu& book) : ui::Form(owner), book_(book), hooks_(&NeutralAllowances()) {
  bonus = this;
  ui::BuildForm(*this, kBonusForm);
  // The row height is the one ListPlace counted with, so the lists hold the number of lines they
  // were sized for.
  for (ui::ListBox* box : {ListBox1, ListBox2, ListBox3}) {
    box->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
    box->SetItemHeight(kLineHeight);
  }
  for (const AllowanceGroup& g : AllowanceTable()) ListBox1->Items().Add(g.coupon);
  Memo8->SetReadOnly(true);
  Button1->OnClick = [this](ui::Component*) { Close(); };

  ListBox1->OnClick = [this](ui::Component*) { CouponClick(ListBox1->ItemIndex()); };
  ListBox2->OnClick = [this](ui::Component*) { CouponClick(ListBox2->ItemIndex()); };
  ListBox3->OnClick = [this](ui::Component*) { MemberClick(); };
  auto plain = [](ui::ListBox* box) {
    return [box](ui::Control*, int index, ui::Rect rect, ui::OwnerDrawState) {
      box->Canvas().FillRect(rect);
      DrawTextInRect(box->Canvas(), box->Items()[index], rect, 4);
    };
  };
  ListBox1->OnDrawItem = plain(ListBox1);
  ListBox2->OnDrawItem = plain(ListBox2);
  ListBox3->OnDrawItem = [this](ui::Control*, int index, ui::Rect rect, ui::OwnerDrawState state) {
    DrawMember(index, rect, (state & ui::odSelected) != 0);
  };

  OnShow = [this](ui::Component*) { FormShow(); };
  // After a data error groups_ stays null. CheckGroups and CouponClick test for that, while
  // Refresh still works because Status is static.
  if (!DataError) groups_ = std::make_unique<AllowanceGroups>(book_);
  Refresh();
}

Tbonus::~Tbonus() {
  // The global is cleared only if it still points here, so destroying one form cannot drop
  // another.
  if (bonus == this) bonus = nullptr;
}

void Tbonus::FormShow() {
  PlaceFormAt(*this, Settings.Windows[kWinAllowance].Left, Settings.Windows[kWinAllowance].Top);
  ListBox3->Clear();
  // Emptied together with ListBox3, because its rows index this vector.
  listed_.clear();
  Panel1->SetCaption("");
  ListBox1->SetItemIndex(-1);
  ListBox2->SetItemIndex(-1);
  Refresh();
}

void Tbonus::Refresh() {
  // The selected row is read before Clear and put back after the refill, so refreshing the states
  // does not lose the user's choice.
  const int selected = ListBox2->ItemIndex();
  ListBox2->Clear();
  for (int g = 1; g <= kAllowanceGroups; ++g) ListBox2->Items().Add(AllowanceGroups::Status(g));
  ListBox2->SetItemIndex(selected);
}

std::string Tbonus::CheckGroups() {
  const std::string caption = groups_ ? groups_->CheckGroups() : "";
  hooks_->RefreshCouponList();
  Refresh();
  return caption;
}

void Tbonus::CouponClick(int index) {
  if (index < 0 || !groups_) return;
  // Both coupon lists take the same row whichever was clicked. Rows count from 0 and groups from
  // 1, so row 0 asks for the members of group 1.
  ListBox1->SetItemIndex(index);
  ListBox2->SetItemIndex(index);
  Panel1->SetCaption(ListBox1->Items()[index]);
  ListBox3->Clear();
  listed_ = groups_->Members(index + 1);
  for (int id : listed_) {
    const Tjb_chu* order = book_.Order(id);
    // An id with no order in the book still gets an empty row, which keeps the rows in step with
    // listed_. Irregular orders show only a number counted from the last regular one:
    // kLastRegularOrder + 3 is listed as No.3.
    if (id <= kLastRegularOrder) ListBox3->Items().Add(order ? order->Title : "");
    else ListBox3->Items().Add("イレギュラーNo." + std::to_string(id - kLastRegularOrder));
  }
}

Tbonus::MemberLook Tbonus::LookOf(int id) {
  // The range test comes first because the id indexes BestTimes. Being done also outranks being
  // irregular, so a finished order loses its bold colour.
  if (id >= 1 && id <= kCatalogueOrders && GameState.BestTimes[id] != 0) return {ui::clSilver, false};
  if (id > kLastRegularOrder) return {OrderColourOf(id), true};
  return {ui::clBlack, false};
}

void Tbonus::DrawMember(int index, const ui::Rect& rect, bool selected) {
  ui::Canvas& canvas = ListBox3->Canvas();
  // A row beyond listed_ gets id 0, which LookOf draws in plain black.
  const int id = index < static_cast<int>(listed_.size()) ? listed_[static_cast<std::size_t>(index)] : 0;
  const MemberLook look = LookOf(id);
  canvas.Brush().SetColor(selected ? ui::clHighlightBack : ui::clWindow);
  canvas.FillRect(rect);
  canvas.Font().SetBold(look.bold);
  canvas.Font().SetColor(selected ? ui::clHighlightFore : look.colour);
  DrawTextInRect(canvas, ListBox3->Items()[index], rect, 4);
}

void Tbonus::MemberClick() {
  const int index = ListBox3->ItemIndex();
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  // While a regular order is current a click changes nothing on the board; with any other current
  // value the board shows the clicked member.
  const int current = GameState.CurrentOrder;
  if (current >= 1 && current <= kLastRegularOrder) return;  // the board is locked on its order
  if (fm_chumon) fm_chumon->Refresh(listed_[static_cast<std::size_t>(index)]);
}
