// The order book Tall_chu: the game's 102 orders, the target time chosen for the current
// order and which order is current. Every order the player takes, from the order board, the
// irregular-order office, a story event or a walk-in errand, is accepted here.
//
// The game state's CurrentOrder (0 none) names the current order by id; the book's current
// entry always follows it. What the office shows of the order goes through OrderBookHooks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factory/OrderBookHooks.h"
#include "factory/OrderRecord.h"
#include "factory/Orders.h"
#include "ui/platform/Color.h"

// AcceptOrder's results besides the order's own id. These are the codes of OrderRowCode and
// they stay as they are, 2000 included: the final order answers 2000 both when it is refused
// (no high-precision adjuster) and when it is accepted. A caller that must tell the two apart
// tests whether CurrentOrder became the final order.
inline constexpr std::uint16_t kAcceptNoBinder = 1000;      // no binding machine of that kind
inline constexpr std::uint16_t kAcceptFewGatherers = 1001;  // fewer gathering machines than signatures
inline constexpr std::uint16_t kAcceptFinalOrder = 2000;    // the final order
inline constexpr std::uint16_t kAcceptNoOrder = 0;          // no such order in the book

// The colour an order is shown in, by its range: regular black, irregular navy (the last
// eight, 79..86, maroon), walk-in green.
ui::TColor OrderColourOf(int id);

// "厚い" .. "薄い" for thickness class 1..5, "良い" .. "悪い" for curl class 1..3, with their
// numbers as the details list shows them.
std::string ThicknessText(int thickness);
std::string CurlText(int curl);
// "中綴", "貼綴", "糸綴".
std::string BindingText(int kind);

// A time hour * 100 + minute as the board's record column shows it: " 9：30", "10：05".
std::string FormatTime(std::int32_t hhmm);

// The order board's target bar: position p (1..16) is (p div 2 + 9):(p x 30 mod 60), 9:30 to
// 17:00 in steps of 30 minutes.
inline constexpr int kTargetBarMin = 1;
inline constexpr int kTargetBarMax = 16;
struct TargetTime {
  std::uint8_t hour = 17;
  std::uint8_t minute = 0;
  friend bool operator==(const TargetTime&, const TargetTime&) = default;
};
TargetTime TargetOfBar(int position);
// The bar's position for a target: minute div 30 + hour x 2 - 18, kept on the bar: a walk-in
// deadline before 9:30 shows at 9:30, one off the half hours (14:10) at the half hour below.
int BarOfTarget(std::uint8_t hour, std::uint8_t minute);
// "14：10": the hour, a full-width colon and the minute as two digits.
std::string TargetText(std::uint8_t hour, std::uint8_t minute);

// One signature per line: thickness, curl and pallets still to set; and the machine pace the
// order needs for 17:00 from 8:00.
struct FoldDetails {
  std::vector<std::string> thickness;
  std::vector<std::string> curl;
  std::vector<std::string> pallets;
  std::string pace;
};

// One row of the order board, column by column.
struct BoardRow {
  std::string successes;  // "*" above 9
  std::string best;       // FormatTime, or " ---"
  std::string binding;
  std::string folds;      // " " + signatures
  std::string title;
  std::string lots;
  std::string fee;        // "  " + fee in 10000 yen
  std::string mark;       // "$" + group for an allowance order never completed
};

class Tall_chu {
 public:
  // Reads the order catalogue (data file 2). A failed load leaves the book empty (the
  // data-error flag is set and the program ends at its next check).
  Tall_chu();
  // The book of an already loaded catalogue.
  explicit Tall_chu(const TOrderCatalogueFile& file);
  ~Tall_chu();
  Tall_chu(const Tall_chu&) = delete;
  Tall_chu& operator=(const Tall_chu&) = delete;

  void SetHooks(OrderBookHooks* hooks) { hooks_ = hooks ? hooks : &NeutralOrderBook(); }
  void SetBoard(OrderBoardLink* board) { board_ = board; }

  bool Loaded() const { return loaded_; }
  // Order 1..102, or nullptr (out of range, or the catalogue failed to load).
  Tjb_chu* Order(int id) const;
  Tev_chu* WalkIn(int id) const;
  // The current order's entry, or nullptr.
  Tjb_chu* Current() const { return current_; }
  // A trial stage's own order as the current entry, its deadline the target. It is not in the
  // book: its owner takes it away again (nullptr) before freeing it.
  void UseStageOrder(Tjb_chu* order);

  // Checks the machines of the order's binding and, unless refused, makes it the current
  // order: kAcceptNoBinder or kAcceptFewGatherers refuse; kAcceptFinalOrder refuses without
  // the high-precision adjuster and accepts with it; otherwise the id, accepted.
  std::uint16_t AcceptOrder(int id, std::uint8_t holderPrize);

  // The current entry := orders[CurrentOrder]; the target := its deadline; the hub and the
  // machine form show it.
  void ShowCurrentOrder();
  // No current order; the hub's panels emptied, the machine form's order hidden.
  void ClearCurrentOrder();
  // Show or clear by CurrentOrder, drop the kept programs, and show the board anew.
  void RefreshCurrentOrder();
  // The current order's colour (black when there is none).
  ui::TColor OrderColour() const;

  // The signature details of an order; empty for an id not in the book.
  FoldDetails FillFoldDetails(int id) const;
  // The board's row of a regular order.
  BoardRow Row(int id) const;
  // "$" + the group for an order of an allowance group that has never succeeded, else "".
  std::string AllowanceMark(int id) const;

  // A walk-in order for an errand or a visitor: among those whose binding has the gathering
  // machines for their signatures, in random order, the first not active gets its values of
  // the day. Its id, or 0 when none is possible.
  int PickEventOrder(bool free, bool fixed);
  // A walk-in order done or dropped: its values of the day are cleared.
  void FinishOrder(int id);

  std::uint8_t TargetHour = 17;
  std::uint8_t TargetMinute = 0;

 private:
  void Build(const TOrderCatalogueFile& file);

  std::array<std::unique_ptr<Tjb_chu>, kCatalogueOrders + 1> orders_{};  // [1..102]
  Tjb_chu* current_ = nullptr;
  OrderBookHooks* hooks_;
  OrderBoardLink* board_ = nullptr;
  bool loaded_ = false;
};

// The book, created by the office hub at start-up.
extern Tall_chu* all_chu;
