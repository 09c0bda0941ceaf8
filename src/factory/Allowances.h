// The special allowances: ten fixed groups of orders; completing every order of a group earns
// its coupon for the machine shop. The coupons' state is the game state's AllowanceCoupons
// (0 not earned, 1 held, 2 used in the machine shop).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tall_chu;

inline constexpr int kAllowanceGroups = 10;

struct AllowanceGroup {
  const char* coupon;     // the coupon's caption
  std::vector<int> orders;  // the member orders' ids
};

// Group n (1..10) at index n - 1.
const std::array<AllowanceGroup, kAllowanceGroups>& AllowanceTable();

// What the machine shop shows of the coupons; its list is shown anew when one is earned. The
// neutral stand-in is a machine shop that is not open.
class AllowanceHooks {
 public:
  virtual ~AllowanceHooks() = default;
  virtual void RefreshCouponList() = 0;
};

class NeutralAllowanceHooks : public AllowanceHooks {
 public:
  void RefreshCouponList() override {}
};

inline AllowanceHooks& NeutralAllowances() {
  static NeutralAllowanceHooks hooks;
  return hooks;
}

// The groups as the special-allowance form holds them.
class AllowanceGroups {
 public:
  // Loads the table and marks each member order of the book with its group.
  explicit AllowanceGroups(Tall_chu& book);

  int Count() const { return count_; }
  const std::vector<int>& Members(int group) const { return members_[static_cast<std::size_t>(group - 1)]; }

  // Whether every member of the group has succeeded or is the current order.
  bool Complete(int group) const;
  // The first complete group without a coupon gets it (AllowanceCoupons := 1); its coupon's
  // caption, or "" when none. At most one group per call.
  std::string CheckGroups();

  // "済" for a group whose coupon is earned (held or used), else the group number (" 1".."10").
  static std::string Status(int group);

 private:
  int count_ = 0;
  std::array<std::vector<int>, kAllowanceGroups> members_{};
};
