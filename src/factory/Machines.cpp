/*
 * Changes and queries the gathering machines, sheet holders, fold assignment and wear held in the
 * game state. The functions keep no state of their own: they work on the TGameState passed in and
 * ask MachineWorld for the worked order and for moving the clock. Maintenance runs in two steps,
 * first collecting levels in a MaintenancePlan by hand or by AutoSelectLevels, then taking them
 * off the wear with ApplyMaintenance, after which CheckSkillUp can be asked for a promotion. The
 * salesman's visit is drawn by TryVisit and concluded by BuyFromSalesman, which share the day
 * counter.
 */
#include "factory/Machines.h"

#include <algorithm>
#include <cstdio>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/DayCycle.h"

namespace machines {

int ConcentrationPenalty(std::int16_t balance) {
  if (balance >= 0) return 0;
  // -60..-1: 1, -120..-61: 2, ... -300..-241: 5.
  return std::min(5, (-balance + 59) / 60);
}

int ConcentrationPercent(std::int16_t balance) {
  if (balance >= 0) return 100;
  // Rounds the loss up, one percent per 6 begun: -1 and -6 give 99, -7 gives 98, -60 gives 90.
  return 100 - (-balance + 5) / 6;
}

int MinutesPerLevel(const TGameState& s) {
  // The clamp keeps the table index valid whatever the state holds.
  const int skill = std::clamp<int>(s.MaintenanceSkill, 0, kMaxSkill);
  return kMinutesPerLevel[static_cast<std::size_t>(skill)] + ConcentrationPenalty(s.SleepBalance);
}

}  // namespace machines

using namespace machines;

namespace {

bool Owned(const TGameState& s, int kind) { return kind >= 1 && kind <= kKinds && s.Machines[kind].Gatherers > 0; }

// The gate for indexes into Holders and Wear: kind and n count from 1, and n must be a gatherer
// the machine really has. A fold's machine of 0 is refused here too.
bool OnMachine(const TGameState& s, int kind, int n) {
  return kind >= 1 && kind <= kKinds && n >= 1 && n <= std::min<int>(s.Machines[kind].Gatherers, kGatherers);
}

// Mounts one holder on n while it holds fewer than two and the stock lasts.
bool MountOne(TGameState& s, int kind, int n) {
  if (s.SheetHolders == 0 || !OnMachine(s, kind, n) || s.Machines[kind].Holders[n] >= kMaxHolders) return false;
  ++s.Machines[kind].Holders[n];
  --s.SheetHolders;
  return true;
}

bool IsBusy(const TGameState& s, int kind) { return s.MachineJobKind != 0 && s.MachineJobKind == kind; }

}  // namespace

// --- Sheet holders ---

bool MountHolder(TGameState& s, int kind, int n) { return MountOne(s, kind, n); }

bool UnmountHolder(TGameState& s, int kind, int n) {
  if (!OnMachine(s, kind, n) || s.Machines[kind].Holders[n] == 0) return false;
  --s.Machines[kind].Holders[n];
  ++s.SheetHolders;
  return true;
}

void RemoveAllHolders(TGameState& s, bool exceptBusy) {
  for (int k = 1; k <= kKinds; ++k) {
    if (exceptBusy && IsBusy(s, k)) continue;
    for (int n = 1; n <= kGatherers; ++n) {
      // The stock is a byte, so the sum is capped at 255 instead of wrapping.
      s.SheetHolders = static_cast<std::uint8_t>(std::min(255, s.SheetHolders + s.Machines[k].Holders[n]));
      s.Machines[k].Holders[n] = 0;
    }
  }
}

// Serves the worked order's folds first, one thickness class at a time, then spreads what is left
// over the machine from gatherer 1 up. It stops as soon as the stock is used up.
void AutoMountHolders(TGameState& s, MachineWorld& world, int kind, bool thickFirst) {
  if (s.SheetHolders == 0 || !Owned(s, kind)) return;
  if (s.CurrentOrder != 0 && world.OrderKind() == kind) {
    const int folds = std::min(world.OrderFolds(), kGatherers);
    for (int p = 1; p <= 5; ++p) {
      // Class 1 is the thickest, so thickFirst walks 1 to 5 and otherwise 5 to 1.
      const int cls = thickFirst ? p : 6 - p;
      // Each pass gives one holder per fold, so a class is spread evenly before any fold gets its
      // second. Three holders for two bare folds of one class end as 2 and 1.
      for (int pass = 0; pass < 2; ++pass)
        for (int f = 1; f <= folds; ++f) {
          if (s.SheetHolders == 0) return;
          if (world.FoldThickness(f) == cls) MountOne(s, kind, s.FoldMachine[f]);
        }
    }
  }
  for (int pass = 0; pass < 2; ++pass)
    for (int n = 1; n <= s.Machines[kind].Gatherers && n <= kGatherers; ++n) {
      if (s.SheetHolders == 0) return;
      MountOne(s, kind, n);
    }
}

// --- Fold assignment ---

int FoldOn(const TGameState& s, int n) {
  for (int f = 1; f <= kGatherers; ++f)
    if (s.FoldMachine[f] == n && n != 0) return f;
  return 0;
}

bool CanDragColumn(const TGameState& s, int kind, int n) {
  if (!OnMachine(s, kind, n) || FoldOn(s, n) == 0) return false;
  for (int m : {n - 1, n + 1})
    if (OnMachine(s, kind, m) && FoldOn(s, m) == 0) return true;
  return false;
}

// The free run on both sides of n, up to the next fold or the end of the machine, and n itself.
// With 6 gatherers and folds on 2 and 5, dragging 2 can end on 1, 2, 3 or 4. Folds therefore
// cannot pass each other and keep their order.
std::array<bool, 9> DropTargets(const TGameState& s, int kind, int n) {
  std::array<bool, 9> targets{};
  if (!CanDragColumn(s, kind, n)) return targets;
  targets[static_cast<std::size_t>(n)] = true;
  for (int m = n - 1; OnMachine(s, kind, m) && FoldOn(s, m) == 0; --m) targets[static_cast<std::size_t>(m)] = true;
  for (int m = n + 1; OnMachine(s, kind, m) && FoldOn(s, m) == 0; ++m) targets[static_cast<std::size_t>(m)] = true;
  return targets;
}

bool MoveFold(TGameState& s, int kind, int from, int to) {
  // The range of `to` is tested before it indexes the targets. Dropping a fold where it was
  // succeeds and changes nothing.
  if (to < 1 || to > kGatherers || !DropTargets(s, kind, from)[static_cast<std::size_t>(to)]) return false;
  const int fold = FoldOn(s, from);
  s.FoldMachine[fold] = static_cast<std::uint8_t>(to);
  return true;
}

bool CanReassign(const TGameState& s, MachineWorld& world) {
  const int kind = world.OrderKind();
  // Owned comes before the Machines lookup because it also checks kind. At least one gatherer must
  // be spare, or no fold could move.
  return s.CurrentOrder != 0 && Owned(s, kind) && world.OrderFolds() < s.Machines[kind].Gatherers;
}

// --- Wear ---

void AddWear(TGameState& s, int kindWorked) {
  if (s.Luck % 10 == 5) return;
  for (int k = 1; k <= kKinds; ++k) {
    if (!Owned(s, k)) continue;
    TMachine_Rec& m = s.Machines[k];
    for (int n = 1; n <= m.Gatherers && n <= kGatherers; ++n) {
      // Reads the current fold assignment, so this must run while FoldMachine still describes the
      // work that was done.
      const bool worked = k == kindWorked && FoldOn(s, n) != 0;
      // A maintenance unit takes one off either amount: 2 instead of 3 for a gatherer that worked,
      // 0 instead of 1 for an idle one.
      const int add = m.MaintUnit != 0 ? (worked ? 2 : 0) : (worked ? 3 : 1);
      m.Wear[n] = static_cast<std::uint8_t>(std::clamp(m.Wear[n] + add, 0, kMaxWear));
    }
  }
}

// --- Maintenance ---

int MaintenanceEnd(const TGameState& s, int levels) {
  const int t = s.Minute + levels * MinutesPerLevel(s);
  return (s.Hour + t / 60) * 100 + t % 60;
}

std::string EndTimeText(int hhmm) {
  int hour = hhmm / 100;
  // Only the display wraps: 2420 shows hour 0, while 905 gets two leading spaces before its 9.
  if (hour > 23) hour -= 24;
  char text[16];
  std::snprintf(text, sizeof text, "%s%d", hour >= 1 && hour <= 9 ? "  " : "", hour);
  char minute[8];
  std::snprintf(minute, sizeof minute, "%02d", hhmm % 100);
  return std::string(text) + "：" + minute;
}

int MaintenanceBedtime(const TGameState&) { return std::min(::Bedtime(), kLatestEnd); }

bool FitsBeforeBedtime(const TGameState& s, int levels) {
  // Asks whether one more level fits after `levels` already planned, hence the + 1; pass 0 to ask
  // whether any work fits.
  return MaintenanceEnd(s, levels + 1) <= MaintenanceBedtime(s);
}

std::string FeeText(int total) {
  const std::int32_t yen = total * kContractorPricePerLevel;
  char text[32];
  // In units of 10000 yen with one decimal, cut off rather than rounded: 12500 yen gives 1.2.
  std::snprintf(text, sizeof text, "%d.%d", yen / 10000, (yen % 10000) / 1000);
  return text;
}

bool PlanLevel(MaintenancePlan& plan, const TGameState& s, int kind, int n, bool more) {
  if (!OnMachine(s, kind, n)) return false;
  std::uint8_t& p = plan.levels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n)];
  // A gatherer's planned levels stay between 0 and its wear, and total moves along with them.
  if (more ? p >= s.Machines[kind].Wear[n] : p == 0) return false;
  p = static_cast<std::uint8_t>(more ? p + 1 : p - 1);
  plan.total += more ? 1 : -1;
  return true;
}

// Sweeps w from the worst wear down, taking one level from each gatherer that stands exactly at w,
// so the worst are brought down to the others before all sink together. Wear 5 and 3 becomes 4 and
// 3, then 3 and 3, then 2 and 2. The order's machine is brought right down before the rest is
// considered.
void AutoSelectLevels(MaintenancePlan& plan, const TGameState& s, MachineWorld& world) {
  const bool self = !plan.contractor;
  // One level on n when its remaining wear is w; false once by hand nothing more fits.
  auto visit = [&](int kind, int n, int w) {
    // Only work by hand is limited by bedtime. A false here ends the whole selection, not just
    // this gatherer.
    if (self && !FitsBeforeBedtime(s, plan.total)) return false;
    std::uint8_t& p = plan.levels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n)];
    if (s.Machines[kind].Wear[n] - p == w) {
      ++p;
      ++plan.total;
    }
    return true;
  };
  const int orderKind = world.OrderKind();
  // A machine with a running job cannot be serviced by hand, but a contractor's plan includes it.
  if (s.CurrentOrder != 0 && Owned(s, orderKind) && (!self || !IsBusy(s, orderKind))) {
    const int folds = std::min(world.OrderFolds(), kGatherers);
    for (int w = kMaxWear; w >= 1; --w)
      for (int f = 1; f <= folds; ++f)
        if (OnMachine(s, orderKind, s.FoldMachine[f]) && !visit(orderKind, s.FoldMachine[f], w)) return;
  }
  for (int w = kMaxWear; w >= 1; --w)
    for (int k = 1; k <= kKinds; ++k) {
      if (!Owned(s, k) || (self && IsBusy(s, k))) continue;
      for (int n = 1; n <= s.Machines[k].Gatherers && n <= kGatherers; ++n)
        if (!visit(k, n, w)) return;
    }
}

void ApplyMaintenance(MaintenancePlan& plan, TGameState& s, MachineWorld& world) {
  for (int k = 1; k <= kKinds; ++k)
    for (int n = 1; n <= kGatherers; ++n) {
      TMachine_Rec& m = s.Machines[k];
      m.Wear[n] = static_cast<std::uint8_t>(std::max(0, m.Wear[n] - plan.levels[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)]));
    }
  // Only work by hand costs time and earns experience. The minutes are worked out before the clock
  // moves.
  if (!plan.contractor && plan.total > 0) {
    const int minutes = plan.total * MinutesPerLevel(s);
    s.MaintenanceExp += plan.total;
    world.AdvanceTime(minutes / 60, minutes % 60);
  }
  plan.Clear();
}

std::string CheckSkillUp(TGameState& s) {
  // The maximum is tested first because it guards the threshold index. One call raises at most one
  // level, and the experience is kept, so thresholds count from the beginning.
  if (s.MaintenanceSkill >= kMaxSkill || s.MaintenanceExp < kSkillThresholds[s.MaintenanceSkill]) return {};
  ++s.MaintenanceSkill;
  return base::sjis::DecodeField(s.GivenName) + " は整備技能がアップした" + "\n\n" + "１レベル整備を " +
         std::to_string(kMinutesPerLevel[s.MaintenanceSkill]) + "分でできるようになった";
}

bool NeedsMaintenance(const TGameState& s) {
  if (!FitsBeforeBedtime(s, 0)) return false;
  for (int k = 1; k <= kKinds; ++k)
    for (int n = 1; Owned(s, k) && n <= s.Machines[k].Gatherers && n <= kGatherers; ++n)
      if (s.Machines[k].Wear[n] > 0) return true;
  return false;
}

std::string ResetMaintenance(TGameState& s, MachineWorld& world) {
  MaintenancePlan plan;
  const bool jobAtStart = s.MachineJobKind != 0;
  AutoSelectLevels(plan, s, world);
  ApplyMaintenance(plan, s, world);
  // The work just applied may have advanced the clock past the job's end, so the job is checked
  // again before waiting for it.
  if (jobAtStart && s.MachineJobKind != 0) {
    const int end = s.MachineJobEndHour * 100 + s.MachineJobEndMinute;
    // Waiting for the machine only makes sense while its end is still ahead.
    if (end > s.Hour * 100 + s.Minute) world.AdvanceTimeTo(end);
  }
  // A second round reaches the machine that was busy in the first, and takes further levels if
  // time remains.
  if (jobAtStart) {
    AutoSelectLevels(plan, s, world);
    ApplyMaintenance(plan, s, world);
  }
  return CheckSkillUp(s);
}

// --- The salesman ---

int PickMachine(TGameState& s) {
  // Room for three kinds, so kKinds must not exceed 3 without enlarging this and the weights
  // below.
  int candidates[3];
  int count = 0;
  for (int k = 1; k <= kKinds; ++k)
    if (Owned(s, k) && s.Machines[k].FromSalesman < kSalesmanLimit[static_cast<std::size_t>(k)] &&
        s.Machines[k].Gatherers < kGatherers)
      candidates[count++] = k;
  if (count == 0) return 0;
  if (count == 1) return candidates[0];
  if (count == 2) return Random(4) < 3 ? candidates[0] : candidates[1];
  // With all three kinds available the candidates are 1, 2 and 3 themselves, weighted 4 : 2 : 1.
  // With two, the lower kind is favoured 3 : 1.
  const int r = Random(7);
  return r < 4 ? 1 : r < 6 ? 2 : 3;
}

bool TryVisit(TGameState& s, int& offered) {
  offered = PickMachine(s);
  const int d = s.DaysSinceSalesman;
  bool visit = false;
  // No visit comes up to day 3; then the odds rise from one in 5 to one in 2, and from day 11 a
  // visit is certain if there is something to offer.
  if (offered != 0 && d > 3) {
    if (d == 4) visit = Random(5) == 0;
    else if (d == 5) visit = Random(4) == 0;
    else if (d <= 7) visit = Random(3) == 0;
    else if (d <= 10) visit = Random(2) == 0;
    else visit = true;
  }
  if (!visit) {
    offered = 0;
    // The counter stops at its top rather than starting over.
    if (s.DaysSinceSalesman < 255) ++s.DaysSinceSalesman;
    return false;
  }
  // Restarting at 3 leaves one sure miss before the odds begin again. A purchase sets the counter
  // to 0 instead, which makes it four.
  s.DaysSinceSalesman = 3;
  return true;
}

bool BuyFromSalesman(TGameState& s, int kind) {
  // Everything is checked before the first change, so a refused purchase leaves the state
  // untouched.
  if (!Owned(s, kind) || s.Machines[kind].Gatherers >= kGatherers) return false;
  const std::int32_t price = kSalesmanPrice[static_cast<std::size_t>(kind)];
  if (s.Money < price) return false;
  ++s.Machines[kind].Gatherers;
  ++s.Machines[kind].FromSalesman;
  s.Money -= price;
  s.DaysSinceSalesman = 0;
  return true;
}
