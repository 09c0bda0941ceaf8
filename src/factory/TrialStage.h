// The trial mode's rules without windows: the stage file and the trial save read and checked,
// the areas of the stage selection, a stage turned into a fresh game state (its order, robots
// in the hub's slot order, items, machines, operator), the programs of its last day restored,
// the items fitted or taken off all at once, and what a day of the stage leaves in the save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factory/Orders.h"
#include "factory/TrialRecords.h"

namespace trial {

// The stage file from data file 13, every stage checked: false (the read-error box shown, the
// flag set) when it cannot be read, is of another version or holds a stage that breaks its
// rules; the file is left untouched then.
bool LoadStageFile(TStageFile& file, std::uint8_t& failed);
bool StagesAreSound(const TStageFile& file);

// "trsave" of the program folder: missing is an all-zero save; of another size the read-error
// box and false. What is read is sanitised against the stages.
bool ReadTrialSave(TTrialSave& save, const TStageFile& stages);
// Written whole; false (with its box) when the write failed.
bool WriteTrialSave(const TTrialSave& save);

// Makes a save read from a file safe to play: Cleared 0..50, integrated-program entries -1..4,
// speeds and presets 0..20, and every memory that cannot run or that names a signature the
// stage's order does not have is emptied.
void SanitiseTrialSave(TTrialSave& save, const TStageFile& stages);

// The stage selection's areas.
int AreaFor(int cleared);
std::array<int, kStagesPerArea> AreaStages(int area);
int FirstUncleared(const TTrialSave& save, int area);
bool CanGoUp(int area);
bool CanGoDown(int area, int cleared);

// "クリア 9:05"; "17：30"; "9:05".
std::string ClearedText(std::int32_t bestTime);
std::string DeadlineText(int hhmm);
std::string ClockText(std::int32_t hhmm);

// The stage's order record: id s, the catalogue order's title and kind, no fee, its lots and
// signatures with the bundles on hand fixed, its deadline.
dt_hon StageOrderRecord(const TStage_Rec& stage, int s, const std::string& title, std::uint8_t kind);

// The signature memo's lines, one per gathering machine: "3折" and its thickness and curl
// texts, or "--" and nothing for a machine that works no signature (fold 0).
struct SignatureLine {
  int fold = 0;
  std::string foldText, thickness, curl;
};
std::vector<SignatureLine> SignatureLines(const TStage_Rec& stage);
const char* StageThicknessText(int cls);
const char* StageCurlText(int cls);

// The hub's six slots as the stage fills them.
struct StageSlots {
  std::array<std::uint8_t, kSlots + 1> Codes{};    // [1..6] kind * 10 + garage slot
  std::array<std::uint8_t, kSlots + 1> Colours{};  // [1..6]
  std::array<std::string, kSlots + 1> Labels{};    // [1..6]
  int Count = 0;
};

// A fresh game state for the stage (binding kind 1..3 of its order): the robots in slot order
// own work, rented work, own carriers, rented carriers, own universal, rented universal, each
// at work with the stage's AI chip of its slot; the items in stock; the binding machine's
// gathering machines and the folds on them; the operator; an order current; the robots-at-work
// counters. TrialStage must name the stage.
StageSlots SetupStageState(const TStage_Rec& stage, std::uint8_t kind);

// The last day's memories of each slot back into the program holders (played stages only).
void RestoreStagePrograms(const TStageSave_Rec& saved, const StageSlots& slots);

// "アイテム自動取付" (attach) or "アイテム全て外す": every own robot of the slots gets every
// arm, foot and turbo part its kind takes while stock lasts, or gives them all back.
void AttachAllItems(bool attach, const StageSlots& slots);

// The unfitted items' memo: holders, arms, feet, turbos, those not zero.
std::vector<std::string> StageItemLines();

// The floor's caption on the stage: "中綴工場 ／ トライアル  3 面" and its conditions.
std::string FloorCaption(std::uint8_t kind, int s, const TStage_Rec& stage);

// What a day of the stage leaves: played, the slots' memories (floor robot n-1 into slot n),
// the integrated programs, the presets.
void RecordDayEnd(TStageSave_Rec& saved, const TMemory_Rec (&memories)[kSlots][program_rules::kMemories],
                  int robots, const TProgramBlock& programs, const std::uint8_t (&presets)[4]);

}  // namespace trial
