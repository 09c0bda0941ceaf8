// The town controller's calls into the rest of the game: the office hub, the map, the
// townspeople, the girls and the wife, the shops, the apartments, the tournaments and the
// parties. Each of them registers one TownHooks object and overrides the calls it answers;
// the controller calls every registered object in the order of registration, at the point of
// its clock and day-change work where the call belongs. What nobody answers yet does nothing
// (a loader that nobody registered succeeds), so the clock and the day change run on their
// own in tests and until every owner is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/platform/Color.h"

// What the clock panels show: the map's Panel1 and Panel16, the hub's Panel7 and Panel16.
struct ClockDisplay {
  std::string time;     // ClockText of the hour and minute
  std::string weekday;  // "日曜" .. "土曜"
  ui::TColor colour = ui::clBlack;  // red on Sunday, blue on Saturday, black otherwise
};

class TownHooks {
 public:
  virtual ~TownHooks() = default;

  // --- The clock ---
  // The townspeople of the current half-day go to their places.
  virtual void PlacePeople() {}
  // The hub ends an untouched factory day: its robots and machine are free again and the
  // record's machine-job fields are 0.
  virtual void ClearMachineJobs() {}
  // The map and the hub show the clock.
  virtual void ShowClock(const ClockDisplay&) {}
  // Timed visitors of the counter places arrive or leave by the new time.
  virtual void UpdateTimedVisitors() {}
  // The open map brings its time-of-day shading up to date.
  virtual void UpdateMapShading() {}
  // The tournaments settle every match whose time has passed.
  virtual void SettleTournaments() {}

  // --- The day change ---
  // The marriage form's two texts of the day (each 1..3).
  virtual void WifeTextsOfDay(int /*greeting*/, int /*talk*/) {}
  // A morning after a factory day: whether the child is born.
  virtual void CheckBaby() {}
  // Story events, errands, acquaintances and today's townspeople.
  virtual void TalkDailyUpdate(std::uint16_t /*day*/, bool /*fullChange*/) {}
  // The hub drops the current order.
  virtual void ClearOrder() {}
  // Today's irregular offers are drawn.
  virtual void GenerateIrregularOrders() {}
  // The hub and the floor show the operator.
  virtual void ShowOperator() {}
  // Girl 1..3's new day; wife: she is the married girl (the wife object runs it).
  virtual void GirlNewDay(int /*girl*/, bool /*wife*/) {}
  // The district shops restock.
  virtual void DailyRestock() {}
  // Who is at home in the apartments today.
  virtual void RandomizePresence() {}
  // The tournaments' weekly work.
  virtual void TournamentsWeeklyUpdate() {}
  // The parties' daily recovery.
  virtual void PartiesRestoreAll() {}

  // --- Rebuilding the per-game town objects ---
  // Frees the girls, the wife, the clerk, the townspeople, the shops, the apartments and the
  // battle root, where they exist.
  virtual void FreeTownObjects() {}
  // Creates the clerk and the wife (girl g) and loads their texts; false when a load failed.
  virtual bool LoadWife(int /*girl*/) { return true; }
  // The marriage form shows the wife's room.
  virtual void ShowWifeRoom() {}
  // Creates girl g and loads her texts; false when a load failed.
  virtual bool LoadGirl(int /*girl*/) { return true; }
  // The townspeople with their story events and errands; false when a load failed.
  virtual bool CreateTalk() { return true; }
  // The battle root; false when a load failed.
  virtual bool CreateBattle() { return true; }
  // The district shops and the apartments.
  virtual void CreateShopsAndApartments() {}
  // Single: the marriage form hides its small picture.
  virtual void HideWifePicture() {}

  // --- Money and travel ---
  // The hub shows the money (and through UpdateShopMoney the open counters).
  virtual void ShowMoney() {}
  // An open counter writes the player's money into its form.
  virtual void ShowShopMoney() {}
  // The travel animation starts its next journey.
  virtual void StartTravel() {}

  // --- The blinking "▼" markers ---
  // Every open form that shows a marker shows it (on) or hides it.
  virtual void SetMarkers(bool /*on*/) {}

  // --- What the farewell asks ---
  // Girl g's farewell line at her level (empty when nobody answers).
  virtual std::string GirlFarewellLine(int /*girl*/, int /*level*/) { return {}; }
  // The clerk's farewell line at the wife's former counter.
  virtual std::string ClerkFarewellLine() { return {}; }
  // Whether some battle party has not entered this week's tournament.
  virtual bool AnyUnenteredParty() { return false; }
};

// The registered hooks. Calls go to every hook in the order of registration; a loader's
// calls stop at the first hook that fails; a question takes the first non-empty (true) answer.
class TownHookRegistry {
 public:
  void Add(TownHooks& hooks);
  void Remove(TownHooks& hooks);
  const std::vector<TownHooks*>& All() const { return hooks_; }

  template <class Call>
  void Each(Call call) const {
    // A copy: a hook may register or remove hooks while it runs.
    const std::vector<TownHooks*> now = hooks_;
    for (TownHooks* h : now) call(*h);
  }
  template <class Call>
  bool AllSucceed(Call call) const {
    const std::vector<TownHooks*> now = hooks_;
    for (TownHooks* h : now)
      if (!call(*h)) return false;
    return true;
  }

 private:
  std::vector<TownHooks*> hooks_;
};

// The one registry the town controller calls.
TownHookRegistry& TownHookList();

// Registers the hooks for as long as it lives.
class ScopedTownHooks {
 public:
  explicit ScopedTownHooks(TownHooks& hooks) : hooks_(hooks) { TownHookList().Add(hooks_); }
  ~ScopedTownHooks() { TownHookList().Remove(hooks_); }
  ScopedTownHooks(const ScopedTownHooks&) = delete;
  ScopedTownHooks& operator=(const ScopedTownHooks&) = delete;

 private:
  TownHooks& hooks_;
};
