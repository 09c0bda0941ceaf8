/*
 * Ties a fixed table of order ids to the order book and the game state. Construction stamps group
 * numbers on the orders and copies the member lists; later checks compare those lists with
 * GameState, where the earned coupons are kept. Groups count from 1, the arrays behind them from
 * 0.
 */
#include "factory/Allowances.h"

#include "core/GameState.h"
#include "factory/OrderBook.h"

const std::array<AllowanceGroup, kAllowanceGroups>& AllowanceTable() {
  static const std::array<AllowanceGroup, kAllowanceGroups> kTable = {{
      {"刷本ホルダー 引換券", {2, 7}},
      {"中綴丁合機 引換券", {3, 5, 9}},
      {"運搬ロボット 引換券", {12, 15, 18, 61}},
      {"Ａ Ｉ チップ 引換券", {16, 20, 22}},
      {"作業ロボット 引換券", {13, 19, 23, 63}},
      {"メンテ君 引換券", {17, 24, 29, 65}},
      {"貼綴丁合機 引換券", {26, 31, 68}},
      {"万能ロボット 引換券", {25, 35, 39, 42, 74, 79}},
      {"糸綴丁合機 引換券", {38, 49, 51, 67, 71, 80}},
      {"高精度ｱｼﾞｬｽﾀｰ 購入券", {44, 47, 52, 56, 60, 76, 78, 81, 82}},
  }};
  return kTable;
}

AllowanceGroups::AllowanceGroups(Tall_chu& book) {
  const auto& table = AllowanceTable();
  count_ = kAllowanceGroups;
  for (int g = 1; g <= kAllowanceGroups; ++g) {
    members_[static_cast<std::size_t>(g - 1)] = table[static_cast<std::size_t>(g - 1)].orders;
    for (int id : table[static_cast<std::size_t>(g - 1)].orders)
      if (Tjb_chu* order = book.Order(id)) order->AllowanceGroup = static_cast<std::uint16_t>(g);
  }
}

// The current order counts before its success is recorded: with order 2 done and order 7 current,
// group 1 is complete.
bool AllowanceGroups::Complete(int group) const {
  for (int id : Members(group))
    if (GameState.OrderSuccesses[id] == 0 && GameState.CurrentOrder != id) return false;
  return true;
}

std::string AllowanceGroups::CheckGroups() {
  for (int g = 1; g <= count_; ++g) {
    // Any nonzero state skips the group, so a coupon already used is not issued again. If two
    // groups complete together, the second waits for another call.
    if (GameState.AllowanceCoupons[g] != 0 || !Complete(g)) continue;
    GameState.AllowanceCoupons[g] = 1;
    return AllowanceTable()[static_cast<std::size_t>(g - 1)].coupon;
  }
  return "";
}

std::string AllowanceGroups::Status(int group) {
  if (GameState.AllowanceCoupons[group] != 0) return "済";
  return (group < 10 ? " " : "") + std::to_string(group);
}
