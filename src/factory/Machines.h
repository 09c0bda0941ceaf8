// The binding machines' rules without windows: the sheet holders mounted on the gathering
// machines, the assignment of the current order's folds to them, the daily wear, maintenance
// by the hero (whose skill grows) or by a contractor, and the machine salesman's offer.
//
// Everything works on GameState. What the rules ask of the game around them (the clock, the
// order being worked) comes in through MachineWorld, so that the rules and their tests need no
// town and no forms.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TGameState;

namespace machines {

inline constexpr int kKinds = 3;
inline constexpr int kGatherers = 8;
inline constexpr int kMaxHolders = 2;
inline constexpr int kMaxWear = 9;
inline constexpr int kMaxSkill = 5;
// Minutes per level by skill 0..5, and the levels maintained to reach the next skill.
inline constexpr std::array<int, 6> kMinutesPerLevel{10, 9, 8, 7, 6, 5};
inline constexpr std::array<int, 5> kSkillThresholds{170, 380, 800, 1200, 1700};
inline constexpr std::int32_t kContractorPricePerLevel = 5000;
// No maintenance by hand runs past 2 o'clock at night.
inline constexpr int kLatestEnd = 2600;

// The salesman's gathering machines by kind 1..3 (index 0 unused).
inline constexpr std::array<std::int32_t, 4> kSalesmanPrice{0, 340000, 550000, 900000};
inline constexpr std::array<int, 4> kSalesmanLimit{0, 1, 2, 2};
inline constexpr std::array<const char*, 4> kProductName{"", "中綴丁合機", "貼綴丁合機", "糸綴丁合機"};

// Minutes added to each level by a sleep balance (0 .. 5), and the concentration shown (%).
int ConcentrationPenalty(std::int16_t balance);
int ConcentrationPercent(std::int16_t balance);
// Minutes one level takes the hero now: by skill, plus the penalty.
int MinutesPerLevel(const TGameState& s);

}  // namespace machines

// What the machine rules ask of the rest of the game.
class MachineWorld {
 public:
  virtual ~MachineWorld() = default;
  // The clock moves forward (the town's clock operations).
  virtual void AdvanceTime(int hours, int minutes) = 0;
  virtual void AdvanceTimeTo(int hhmm) = 0;
  // Thickness class 1 (thick) .. 5 (thin) of fold f of the current order, 0 without one.
  virtual int FoldThickness(int fold) = 0;
  // The current order's binding kind and folds, 0 without one.
  virtual int OrderKind() = 0;
  virtual int OrderFolds() = 0;
};

// --- Sheet holders ---
// A left click on gathering machine n of the kind: one holder from the stock. False when none
// is in stock, the machine holds two already or n is beyond its gathering machines.
bool MountHolder(TGameState& s, int kind, int n);
// A right click: one holder back to the stock; false when it holds none.
bool UnmountHolder(TGameState& s, int kind, int n);
// Every holder back to the stock; with exceptBusy the machine still at work keeps its own.
void RemoveAllHolders(TGameState& s, bool exceptBusy);
// "全て取付" on the tab of the kind: first the current order's folds by thickness (thick first
// or thin first), two passes a class, when the tab is the order's machine; then two passes over
// the tab's gathering machines; mounting stops when the stock runs out.
void AutoMountHolders(TGameState& s, MachineWorld& world, int kind, bool thickFirst);

// --- Fold assignment ---
// The fold gathering machine n of the order works, 0 none.
int FoldOn(const TGameState& s, int n);
// A working gathering machine can be dragged when a neighbour within the kind's machines is idle.
bool CanDragColumn(const TGameState& s, int kind, int n);
// The drop targets of a drag from n ([1..8]): n itself and the unbroken runs of idle machines
// beside it.
std::array<bool, 9> DropTargets(const TGameState& s, int kind, int n);
// Moves the fold of n onto target t; false (nothing changes) when t is no target.
bool MoveFold(TGameState& s, int kind, int from, int to);
// Whether the assignment can be changed: the order has fewer folds than its machine has
// gathering machines.
bool CanReassign(const TGameState& s, MachineWorld& world);

// --- Wear ---
// The wear of one factory day: the gathering machines that worked a fold of the day's order on
// the machine worked +3, the others +1 (with the maintenance unit +2 and 0); nothing on a day
// whose fortune is 5; clamped to 0..9. kindWorked 0: no machine worked.
void AddWear(TGameState& s, int kindWorked);

// --- Maintenance ---
struct MaintenancePlan {
  std::array<std::array<std::uint8_t, 9>, 4> levels{};  // [kind 1..3][gathering machine 1..8]
  int total = 0;
  bool contractor = false;
  void Clear() {
    levels = {};
    total = 0;
  }
};

// End time of L levels by hand, hour * 100 + minute (hours past 23 run on).
int MaintenanceEnd(const TGameState& s, int levels);
// The end as shown: "  1：05", "23：40", "0：26".
std::string EndTimeText(int hhmm);
// The bedtime the hand maintenance keeps to: the hero's, at most 26:00.
int MaintenanceBedtime(const TGameState& s);
// One more level after L still ends by the bedtime.
bool FitsBeforeBedtime(const TGameState& s, int levels);
// The fee of a contractor's plan as shown: ten-thousands with one decimal ("1.5").
std::string FeeText(int total);

// A left click plans one more level while it is below the wear; a right click one less.
bool PlanLevel(MaintenancePlan& plan, const TGameState& s, int kind, int n, bool more);
// "自動選択": the order's folds first (most worn first), then every owned machine; by hand it
// stops at the first level that would not end by bedtime, and the busy machine is skipped.
void AutoSelectLevels(MaintenancePlan& plan, const TGameState& s, MachineWorld& world);
// The planned wear taken away; by hand also the time and the experience. The plan is cleared.
void ApplyMaintenance(MaintenancePlan& plan, TGameState& s, MachineWorld& world);
// One skill step when the experience reached the current skill's threshold; the message, or "".
std::string CheckSkillUp(TGameState& s);
// Some level fits before bedtime and some owned gathering machine is worn.
bool NeedsMaintenance(const TGameState& s);
// The automatic maintenance of the before-work check; the skill-up message, or "".
std::string ResetMaintenance(TGameState& s, MachineWorld& world);

// --- The salesman ---
// The kind he offers: 0 none, else drawn among the owned kinds below his limit and with fewer
// than eight gathering machines.
int PickMachine(TGameState& s);
// After a factory day: whether he comes today (the counter moved either way). offered gets the
// kind he offers.
bool TryVisit(TGameState& s, int& offered);
// A purchase of one gathering machine of the kind: false (nothing changes) when the money is
// short or the machine is full.
bool BuyFromSalesman(TGameState& s, int kind);
