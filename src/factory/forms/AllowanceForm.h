// The special-allowance form Tbonus ("特別手当 取得情報"): the ten coupons with their state, the
// orders a chosen coupon asks for, and the coupons held. It lives for the whole run; creating
// it marks the member orders of the book with their groups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "factory/Allowances.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Label;
class ListBox;
class Memo;
class Panel;
}  // namespace ui

class Tall_chu;

class Tbonus : public ui::Form {
 public:
  Tbonus(ui::Component* owner, Tall_chu& book);
  ~Tbonus() override;
  std::string ClassName() const override { return "Tbonus"; }

  void SetHooks(AllowanceHooks* hooks) { hooks_ = hooks ? hooks : &NeutralAllowances(); }

  // The coupons' state: "済" or the group number.
  void Refresh();
  // Awards the coupon of the first complete group (at most one per call) and returns its
  // caption, or "" for none; the machine shop's coupon list and this form are shown anew.
  std::string CheckGroups();

  // How a member order is drawn: done (it has a best time) in silver; irregular members not
  // done bold, navy or maroon by their range; regular ones black.
  struct MemberLook {
    ui::TColor colour;
    bool bold;
    friend bool operator==(const MemberLook&, const MemberLook&) = default;
  };
  static MemberLook LookOf(int id);

  // The member orders listed for the chosen coupon.
  const std::vector<int>& Listed() const { return listed_; }

  ui::Label* Label1 = nullptr;      // "商品券リスト"
  ui::ListBox* ListBox1 = nullptr;  // the coupons' captions
  ui::ListBox* ListBox2 = nullptr;  // "済" or the group number
  ui::Label* Label2 = nullptr;      // "成功させる必要がある注文"
  ui::Panel* Panel1 = nullptr;      // the chosen coupon
  ui::ListBox* ListBox3 = nullptr;  // its member orders
  ui::Label* Label3 = nullptr;      // "項目クリック・・・獲得条件確認"
  ui::Label* Label4 = nullptr;      // "所持商品券"
  ui::Memo* Memo8 = nullptr;        // the coupons held, written by the machine shop
  ui::Button* Button1 = nullptr;    // "出る"

 private:
  void FormShow();
  void CouponClick(int index);
  void MemberClick();
  void DrawMember(int index, const ui::Rect& rect, bool selected);

  Tall_chu& book_;
  std::unique_ptr<AllowanceGroups> groups_;
  AllowanceHooks* hooks_;
  std::vector<int> listed_;
};

// The form, created at start-up.
extern Tbonus* bonus;
