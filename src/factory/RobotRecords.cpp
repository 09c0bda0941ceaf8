/*
 * Keeps the garage's robot records and the kept factory-day programs in step while records are
 * inserted, removed and counted. A holder knows its robot only by kind and slot, so each shift of
 * records here is followed by the same shift of the holders' slots. Record 0 of a kind serves as
 * the blank that is copied into a freed slot. Programs come in from a floor robot or a saved block
 * and go back out to a floor robot or block. The last part builds the message boxes for robots and
 * machines still at work, which share one end-time line.
 */
#include "factory/RobotRecords.h"

#include <cstring>
#include <string>

#include "base/ShiftJis.h"
#include "core/OfficeHooks.h"
#include "core/Procedures.h"
#include "factory/FloorRobot.h"
#include "ui/platform/Dialogs.h"

TRobotCounters RobotCounters;

int RobotCountOfKind(int kind) { return GameState.OwnedRobots[kind] + GameState.RentedRobots[kind]; }

// Code 23 is kind 2, slot 3. The code is not checked here, so test a doubtful one with IsRobotCode
// first.
TGareg_Rec& RobotRecord(int code) { return GameState.Robots[code / 10][code % 10]; }

// The record in slot at + count is overwritten, so count has to reach the last record worth
// keeping. With at 2 and count 2, slot 3 goes to 4, slot 2 goes to 3, and slot 2 becomes blank. A
// count of 0 shifts nothing and only blanks the slot.
bool InsertRobotRecord(int kind, int count, int at) {
  if (kind < 0 || kind >= kRobotKinds || at < 1 || at > kRobotSlots || count < 0) return false;
  if (RobotCountOfKind(kind) >= kRobotSlots || at + count > kRobotSlots) return false;
  // Runs from the top down, because going up would copy the first record over all the others.
  for (int s = at + count; s > at; --s) GameState.Robots[kind][s] = GameState.Robots[kind][s - 1];
  GameState.Robots[kind][at] = GameState.Robots[kind][0];
  KeptPrograms().RecordsInserted(kind, count, at);
  return true;
}

// Takes the slot first and the kind second, the reverse of the holder methods it calls.
void RemoveRobotRecord(int slot, int kind) {
  if (kind < 0 || kind >= kRobotKinds || slot < 1 || slot > kRobotSlots) return;
  // Has to come before RecordRemoved: once the later holders move down, the next robot's holder
  // would carry this same kind and slot.
  KeptPrograms().FreeRobotProgramOf(kind, slot);
  for (int s = slot; s < kRobotSlots; ++s) GameState.Robots[kind][s] = GameState.Robots[kind][s + 1];
  GameState.Robots[kind][kRobotSlots] = GameState.Robots[kind][0];
  KeptPrograms().RecordRemoved(kind, slot);
  OfficeHookList().Each([](OfficeHooks& h) { h.RefreshGarage(); });
}

std::uint8_t CountRobots() {
  RobotCounters = {};
  OfficeHookList().Each([](OfficeHooks& h) { h.ResetFactoryView(); });
  for (int kind = 0; kind < kRobotKinds; ++kind) {
    // Own and rented robots fill the slots without gaps, so the kind's count is also its last used
    // slot; the second test keeps the index inside the kind's five slots.
    for (int slot = 1; slot <= RobotCountOfKind(kind) && slot <= kRobotSlots; ++slot) {
      const TGareg_Rec& robot = GameState.Robots[kind][slot];
      // A robot that is in the garage but not in use is left out, so the sums can be smaller than
      // RobotCountOfKind.
      if (robot.InUse == 0) continue;
      auto& counter = robot.Rented != 0 ? RobotCounters.Rented : RobotCounters.Own;
      ++counter[static_cast<std::size_t>(kind)];
    }
    const auto k = static_cast<std::size_t>(kind);
    RobotCounters.Sum[k] = static_cast<std::uint8_t>(RobotCounters.Own[k] + RobotCounters.Rented[k]);
    RobotCounters.RobotsAtWork = static_cast<std::uint8_t>(RobotCounters.RobotsAtWork + RobotCounters.Sum[k]);
  }
  return RobotCounters.RobotsAtWork;
}

// --- Program holders ---

void Tkd_hz::LoadFromRobot(const TPatDt& robot) {
  // Memories is an array member, so sizeof gives the full 165 bytes of the five memories.
  std::memcpy(Memories, robot.Memories, sizeof Memories);
  Kind = robot.Kind;
  Slot = robot.Slot;
}

void Tkd_hz::SaveTo(TMemoryBlock& block) const { std::memcpy(block, Memories, sizeof Memories); }

void Tkd_hz::LoadFromBlock(const TMemoryBlock& block, int kind, int slot) {
  std::memcpy(Memories, block, sizeof Memories);
  Kind = static_cast<std::uint8_t>(kind);
  Slot = static_cast<std::uint8_t>(slot);
}

void TKeptPrograms::FreeRobotPrograms() {
  // Read before the holders are freed, since afterwards the count would be 0 in every case.
  const bool none = Count() == 0;
  for (auto& h : holders_) h.reset();
  if (none) OfficeHookList().Each([](OfficeHooks& h) { h.ClearPacePresets(); });
}

void TKeptPrograms::FreeRobotProgramOf(int kind, int slot) {
  if (const int i = FindProgramHolder(kind, slot); i != 0) holders_[static_cast<std::size_t>(i)].reset();
}

// Holder index 0 is left unused, which lets 0 mean that nothing was found.
int TKeptPrograms::FindProgramHolder(int kind, int slot) const {
  for (int i = 1; i <= kMaxRobotsAtWork; ++i)
    if (Holder(i) && Holder(i)->Holds(kind, slot)) return i;
  return 0;
}

int TKeptPrograms::FreeSlot() const {
  for (int i = 1; i <= kMaxRobotsAtWork; ++i)
    if (!Holder(i)) return i;
  return 0;
}

int TKeptPrograms::Keep(const TPatDt& robot) {
  // The robot's own holder is looked up before a free one, so keeping it again replaces its
  // memories and a record does not end up with two holders.
  int i = FindProgramHolder(robot.Kind, robot.Slot);
  if (i == 0) i = FreeSlot();
  if (i == 0) return 0;
  auto& h = holders_[static_cast<std::size_t>(i)];
  if (!h) h = std::make_unique<Tkd_hz>();
  h->LoadFromRobot(robot);
  return i;
}

bool TKeptPrograms::HandTo(TPatDt& robot) const {
  // When no holder is found the index is 0, for which Holder gives nullptr. The holder stays in
  // place after the copy, so the memories can be handed out again.
  const Tkd_hz* h = Holder(FindProgramHolder(robot.Kind, robot.Slot));
  if (!h) return false;
  robot.LoadMemories(h->Memories);
  return true;
}

int TKeptPrograms::KeepBlock(const TMemoryBlock& block, int kind, int slot) {
  int i = FindProgramHolder(kind, slot);
  if (i == 0) i = FreeSlot();
  if (i == 0) return 0;
  auto& h = holders_[static_cast<std::size_t>(i)];
  if (!h) h = std::make_unique<Tkd_hz>();
  h->LoadFromBlock(block, kind, slot);
  return i;
}

Tkd_hz* TKeptPrograms::Holder(int i) const {
  if (i < 1 || i > kMaxRobotsAtWork) return nullptr;
  return holders_[static_cast<std::size_t>(i)].get();
}

int TKeptPrograms::Count() const {
  int n = 0;
  for (int i = 1; i <= kMaxRobotsAtWork; ++i) n += Holder(i) ? 1 : 0;
  return n;
}

// Must get the same count and at as the record shift. With at 2 and count 2, holders of slots 2
// and 3 move to 3 and 4. The loop goes over holders, not slots, so each one moves at most once.
void TKeptPrograms::RecordsInserted(int kind, int count, int at) {
  for (int i = 1; i <= kMaxRobotsAtWork; ++i)
    if (Tkd_hz* h = Holder(i); h && h->Kind == kind && h->Slot >= at && h->Slot < at + count) ++h->Slot;
}

void TKeptPrograms::RecordRemoved(int kind, int slot) {
  for (int i = 1; i <= kMaxRobotsAtWork; ++i)
    if (Tkd_hz* h = Holder(i); h && h->Kind == kind && h->Slot > slot) --h->Slot;
}

// The one shared set is created on the first call and lives until the program ends.
TKeptPrograms& KeptPrograms() {
  static TKeptPrograms holders;
  return holders;
}

// --- Busy messages ---

namespace {
std::string EndTimeLine() {
  return "   < 終了時刻  " + ClockText(GameState.MachineJobEndHour, GameState.MachineJobEndMinute) + " >";
}
}  // namespace

bool RobotBusyMessage(const TGareg_Rec& record) {
  if (record.Busy == 0) return false;
  ui::MessageDlg(base::sjis::DecodeField(record.Name) + kMsgRobotBusy + "\n\n" + EndTimeLine(),
                 ui::MsgType::Confirmation, ui::MsgButtons::Ok);
  return true;
}

bool MachineBusyMessage(int kind, bool floorShown, ui::Point machineForm) {
  // Job kind 0 means that no machine is running, so it is ruled out before the kinds are compared.
  if (floorShown || GameState.MachineJobKind == 0 || GameState.MachineJobKind != kind) return false;
  ui::MessageDlgPos(std::string(kMsgMachineBusy) + "\n\n" + EndTimeLine(), ui::MsgType::Confirmation,
                    ui::MsgButtons::Ok, 0, machineForm.x + 120, machineForm.y + 100);
  return true;
}
