// Renting robots by the day and returning them, and hiring the operator: the money, the
// garage's limit, the single carrier on credit, the colours of rented robots, the refunds.
// The boxes go through the platform's message service; the hub's page shows the figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/platform/Types.h"

inline constexpr std::array<std::int32_t, 3> kRentPrices{30000, 20000, 40000};
inline constexpr std::int32_t kOperatorFee = 50000;

inline constexpr const char* kMsgGarageFull = "ガレージに入りません。";
inline constexpr const char* kMsgNoMoney = "お金が足りません。";
inline constexpr const char* kMsgCreditOnly = "お金が足りません\n運搬ロボ１体のみ、後払いで借りられます";
inline constexpr const char* kMsgOverSix = "ロボット数が６体を越えますがよろしいですか？";
inline constexpr const char* kMsgCancelOperator = "オペレーターを雇っています。\nキャンセルしますか？";
inline constexpr const char* kMsgWifeOperates = "奥さんがやってくれます。";
inline constexpr const char* kMsgHireOperator = "＜オペレーターを雇う＞\n\n１日５万円です。雇いますか。？";

// The numbers of work robots, carriers and universal robots asked for (0..5 each).
struct RentalRequest {
  std::array<int, 3> robots{};
  std::int32_t Total() const;
  bool Empty() const { return robots[0] == 0 && robots[1] == 0 && robots[2] == 0; }
};

// The price as the page shows it: "\30000".
std::string PriceText(std::int32_t yen);

// "借りる": the boxes stand at `at` (the rental group's corner, kept on the screen). Returns
// whether robots were rented; a refusal changes nothing.
bool RentClick(const RentalRequest& request, ui::Point at);
// Rents what is asked (after asking when more than six robots would be owned and rented):
// the money is paid, each robot gets a colour none of its kind wears and is put to work while
// fewer than six are at work. Returns whether robots were rented.
bool RentRobots(const RentalRequest& request, ui::Point at);
// "全て返却": every rented robot goes back with its program holder and its full rent comes
// back; an AI chip fitted into one goes back to the stock. Returns whether any was returned.
bool ReturnRentedRobots();

// "依頼する": hires the operator, cancels the hired one, or tells that the wife does it.
void HireOperator();
// "いない", "派遣員" or "奥さん"; the floor's panel says "いる" for a hired one in trial mode.
const char* OperatorText(std::uint8_t op, bool floorPanel, bool trial);
