// The machine salesman: after a factory day he may call at the office and offer one more
// gathering machine. Tfm_houmon is the hub's holder that decides whether he comes; Thoumon
// ("来客") is his visit, two pages of talk and a yes/no question under the money.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class Image;
class Memo;
class Panel;
}  // namespace ui

class Tmashin;

inline constexpr const char* kSalesmanFirstVisit =
    "ごめんくだ～さい\r\nわたくし製本機器販売員をやっております、\r\n田中と申します。\r\nどうぞ名刺を・・・";
inline constexpr const char* kSalesmanAgain = "まいどどうも～\r\n製本機器販売員の田中です。お忙しいところ失礼いたしまーす";
inline constexpr const char* kSalesmanOffer = "今日は＠の販売にまいりました。％円なんですがいかがでしょうか？";
inline constexpr const char* kSalesmanNo1 =
    "またまた～堅実でいらっしゃる・・・\r\n商売道具は多少無理してでも早めに買った方がいいですよ";
inline constexpr const char* kSalesmanNo2 =
    "そんなこと言わず…\r\n思い切って買っちゃいましょうよ～\r\n明日からワンランク上の注文が取れますよ";
inline constexpr const char* kSalesmanBye = "そうですか、じゃあまたの機会ということで、では失礼しま～す";
inline constexpr const char* kSalesmanThanks =
    "ありがとうございます。さっそく取り付けさせて頂きます。\r\nではまた、ごひいきにお願いしまぁ～す";
inline constexpr const char* kSalesmanNoMoney = "あ、お金が足りませんか・・・\r\nではまたの機会にお願いしま～す";

// What the visit asks of the office: the yes/no question under a control, the money shown,
// the machine form redrawn.
class SalesmanLink {
 public:
  virtual ~SalesmanLink() = default;
  virtual bool AskYesNoUnder(ui::Control& control) = 0;
  virtual void MoneyChanged() = 0;
};

class Thoumon : public ui::Form {
 public:
  Thoumon(ui::Component* owner, int kind, SalesmanLink& link);
  std::string ClassName() const override { return "Thoumon"; }

  int Page() const { return page_; }
  // "▼": the next page; after the offer's answer it closes.
  void NextClick();
  // The answer to the offer: はい buys when the money is there.
  void Accept();

  ui::Image* Image1 = nullptr;
  ui::Memo* Memo1 = nullptr;
  ui::Panel* Panel1 = nullptr;
  ui::Button* Button1 = nullptr;

 private:
  void Say(const std::string& text);
  void ShowMoney();
  void Ask();

  int kind_;
  SalesmanLink& link_;
  int page_ = 0;
  bool answered_ = false;
};

class Tfm_houmon {
 public:
  explicit Tfm_houmon(SalesmanLink& link) : link_(link) {}
  // After a business factory day: the salesman may call (the visit shown modally over owner).
  // Whether he came.
  bool TryVisit(ui::Component* owner);
  // His visit with the offer of the kind, now.
  void Visit(ui::Component* owner, int kind);

 private:
  SalesmanLink& link_;
};
