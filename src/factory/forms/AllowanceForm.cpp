#include "factory/forms/AllowanceForm.h"

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/forms/FormProcedures.h"
#include "core/SettingsRecord.h"
#include "factory/OrderBook.h"
#include "factory/forms/FormParts.h"
#include "factory/forms/OrderBoard.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

Tbonus* bonus = nullptr;

namespace {

using factory_forms::MakeLabel;

constexpr int kLineHeight = 16;

ui::ListBox* MakeList(ui::Control* parent, const char* name, int left, int top, int width, int lines) {
  auto* box = new ui::ListBox(parent);
  box->SetName(name);
  box->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  box->SetItemHeight(kLineHeight);
  box->SetBounds(left, top, width, kLineHeight * lines + 4);
  return box;
}

}  // namespace

Tbonus::Tbonus(ui::Component* owner, Tall_chu& book) : ui::Form(owner), book_(book), hooks_(&NeutralAllowances()) {
  bonus = this;
  BuildControls();
  OnShow = [this](ui::Component*) { FormShow(); };
  if (!DataError) groups_ = std::make_unique<AllowanceGroups>(book_);
  Refresh();
}

Tbonus::~Tbonus() {
  if (bonus == this) bonus = nullptr;
}

void Tbonus::BuildControls() {
  SetName("bonus");
  SetCaption("特別手当 取得情報");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetSystemMenu(true);

  Label1 = MakeLabel(this, "Label1", "商品券リスト", 10, 8);
  ListBox1 = MakeList(this, "ListBox1", 8, 26, 176, kAllowanceGroups);
  ListBox2 = MakeList(this, "ListBox2", 184, 26, 30, kAllowanceGroups);
  ListBox2->Font().SetBold(true);
  for (const AllowanceGroup& g : AllowanceTable()) ListBox1->Items().Add(g.coupon);

  Label2 = MakeLabel(this, "Label2", "成功させる必要がある注文", 226, 8);
  Panel1 = new ui::Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetCaption("");
  Panel1->SetBevelOuter(ui::PanelBevel::Lowered);
  Panel1->SetBounds(226, 26, 200, 24);
  Panel1->Font().SetBold(true);
  ListBox3 = MakeList(this, "ListBox3", 226, 54, 200, 9);

  Label3 = MakeLabel(this, "Label3", "項目クリック・・・獲得条件確認", 10, 200);
  Label3->Font().SetColor(ui::clGray);
  Label4 = MakeLabel(this, "Label4", "所持商品券", 10, 224);
  Memo8 = new ui::Memo(this);
  Memo8->SetName("Memo8");
  Memo8->SetReadOnly(true);
  Memo8->SetBounds(8, 242, 320, 58);

  Button1 = new ui::Button(this);
  Button1->SetName("Button1");
  Button1->SetCaption("出る");
  Button1->SetBounds(338, 274, 88, 26);
  Button1->OnClick = [this](ui::Component*) { Close(); };

  SetClientWidth(436);
  SetClientHeight(310);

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
}

void Tbonus::FormShow() {
  PlaceFormAt(*this, Settings.Windows[kWinAllowance].Left, Settings.Windows[kWinAllowance].Top);
  ListBox3->Clear();
  listed_.clear();
  Panel1->SetCaption("");
  ListBox1->SetItemIndex(-1);
  ListBox2->SetItemIndex(-1);
  Refresh();
}

void Tbonus::Refresh() {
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
  ListBox1->SetItemIndex(index);
  ListBox2->SetItemIndex(index);
  Panel1->SetCaption(ListBox1->Items()[index]);
  ListBox3->Clear();
  listed_ = groups_->Members(index + 1);
  for (int id : listed_) {
    const Tjb_chu* order = book_.Order(id);
    if (id <= kLastRegularOrder) ListBox3->Items().Add(order ? order->Title : "");
    else ListBox3->Items().Add("イレギュラーNo." + std::to_string(id - kLastRegularOrder));
  }
}

Tbonus::MemberLook Tbonus::LookOf(int id) {
  if (id >= 1 && id <= kCatalogueOrders && GameState.BestTimes[id] != 0) return {ui::clSilver, false};
  if (id > kLastRegularOrder) return {OrderColourOf(id), true};
  return {ui::clBlack, false};
}

void Tbonus::DrawMember(int index, const ui::Rect& rect, bool selected) {
  ui::Canvas& canvas = ListBox3->Canvas();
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
  const int current = GameState.CurrentOrder;
  if (current >= 1 && current <= kLastRegularOrder) return;  // the board is locked on its order
  if (fm_chumon) fm_chumon->Refresh(listed_[static_cast<std::size_t>(index)]);
}
