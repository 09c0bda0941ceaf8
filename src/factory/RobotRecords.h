// The garage's robot records as the office keeps them: finding, inserting and removing a
// record within its kind, the robots-at-work counters, the program holders that keep each
// robot's five memories from one factory day to the next, and the boxes that refuse a robot
// or a machine still at work after a day that finished untouched.
//
// A kind holds at most five robots in slots 1..5: first the own ones, then the rented ones.
// At most six robots are at work at once, whatever the kinds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/GameState.h"
#include "factory/RobotProgram.h"
#include "ui/platform/Types.h"

class TPatDt;

inline constexpr int kMaxRobotsAtWork = 6;

inline constexpr const char* kMsgRobotBusy = "は現在作業中です。";
inline constexpr const char* kMsgMachineBusy = "この機械は現在使用中です。";

// The robots of a kind: own + rented.
int RobotCountOfKind(int kind);
// The record of robot code 1..5, 11..15 or 21..25.
TGareg_Rec& RobotRecord(int code);
// Whether the code names a slot of a kind (1..5, 11..15, 21..25).
constexpr bool IsRobotCode(int code) {
  return code >= 0 && code / 10 < kRobotKinds && code % 10 >= 1 && code % 10 <= kRobotSlots;
}

// Shifts the `count` records from slot `at` up by one and makes slot `at` blank; the program
// holders follow their records. Refused (false, nothing changed) when the kind already holds
// five robots or the shift would leave slot 5: a full kind never spills into the next one.
bool InsertRobotRecord(int kind, int count, int at);
// Drops the record's program holder, moves the later records of the kind down by one and
// makes slot 5 blank; the open garage shows the new pictures. The caller adjusts the counts.
void RemoveRobotRecord(int slot, int kind);

// The robots-at-work counters, rebuilt by CountRobots: per kind the own and the rented robots
// at work and their sum, and the total.
struct TRobotCounters {
  std::array<std::uint8_t, kRobotKinds> Own{};
  std::array<std::uint8_t, kRobotKinds> Rented{};
  std::array<std::uint8_t, kRobotKinds> Sum{};
  std::uint8_t RobotsAtWork = 0;
};
extern TRobotCounters RobotCounters;
// Recounts from the records (the floor's memory switch is freed first); returns RobotsAtWork.
std::uint8_t CountRobots();

// The five memories of one robot that worked on the last factory day, and which record it is.
using TMemoryBlock = TMemory_Rec[program_rules::kMemories];
static_assert(sizeof(TMemoryBlock) == 165);

class Tkd_hz {
 public:
  TMemory_Rec Memories[program_rules::kMemories]{};
  std::uint8_t Kind = 0;
  std::uint8_t Slot = 0;

  TGareg_Rec& Record() const { return GameState.Robots[Kind][Slot]; }
  bool Holds(int kind, int slot) const { return Kind == kind && Slot == slot; }

  // The floor robot's memories, and its record (its kind and garage slot).
  void LoadFromRobot(const TPatDt& robot);
  // The memories as one 165-byte block (the trial save).
  void SaveTo(TMemoryBlock& block) const;
  // The memories from such a block, for the robot of that kind and slot.
  void LoadFromBlock(const TMemoryBlock& block, int kind, int slot);
};

// The hub's six holders, slots 1..6.
class TKeptPrograms {
 public:
  // Frees all six; when there were none, the floor's pace presets are cleared.
  void FreeRobotPrograms();
  // Drops the holder of that record, if any.
  void FreeRobotProgramOf(int kind, int slot);
  // The holder slot 1..6 of that record, or 0.
  int FindProgramHolder(int kind, int slot) const;
  // Keeps the floor robot's memories in the first free holder (its own when it has one);
  // 0 when all six are taken.
  int Keep(const TPatDt& robot);
  // Gives a new floor robot the memories kept for its record; false when none were kept.
  bool HandTo(TPatDt& robot) const;
  // Keeps a trial save's block for that record.
  int KeepBlock(const TMemoryBlock& block, int kind, int slot);
  // Holder i (1..6), or nullptr.
  Tkd_hz* Holder(int i) const;
  int Count() const;

  // The records moved: slots at..at+count-1 of the kind went up by one; the later slots of a
  // removed record's kind went down by one.
  void RecordsInserted(int kind, int count, int at);
  void RecordRemoved(int kind, int slot);

 private:
  int FreeSlot() const;
  std::array<std::unique_ptr<Tkd_hz>, kMaxRobotsAtWork + 1> holders_{};
};

// The hub's holders.
TKeptPrograms& KeptPrograms();

// Shows "<name>は現在作業中です。" with the end time and returns true when the robot is still at
// work (the caller refuses it); false otherwise.
bool RobotBusyMessage(const TGareg_Rec& record);
// For the binding kind 1..3: true, with the box at the machine form's place + (120, 100), while
// a day that finished untouched still runs that machine and the floor is not shown.
bool MachineBusyMessage(int kind, bool floorShown, ui::Point machineForm);
