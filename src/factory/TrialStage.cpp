/*
 * Turns a stage record into a running game state and moves the trial save between disk and play.
 * The stage file comes first, because its checked signature counts are what the save is sanitised
 * against. SetupStageState then resets the shared GameState and RobotCounters and returns the
 * StageSlots, whose codes RestoreStagePrograms and AttachAllItems use to find each robot again.
 * RecordDayEnd fills a stage's block in memory only; WriteTrialSave puts the save on disk.
 */
#include "factory/TrialStage.h"

#include <algorithm>
#include <cstring>

#include "base/FileStore.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/ProgramFolder.h"
#include "factory/OrderBook.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/ImageList.h"
#include "ui/platform/Dialogs.h"

namespace trial {
namespace {

namespace pr = program_rules;

void ReadErrorBox() { ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok); }

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Whether a sound memory names a signature beyond the order's: a station 2 + k or a pallet
// place 20 + k with k above the folds. The line would refuse such a place at every choice.
bool NamesMissingFold(const TMemory_Rec& m, int folds) {
  // With three folds, place 6 is station 2 + 4 and is missing, while place 23 is pallet place 20 +
  // 3 and is present.
  auto missing = [folds](int place) {
    return (place >= 3 && place <= 10 && place - 2 > folds) || (place >= 21 && place <= 28 && place - 20 > folds);
  };
  for (int i = 1; i <= pr::kAiPlaces; ++i)
    if (missing(m.AiPlaces[i])) return true;
  return false;
}

}  // namespace

bool StagesAreSound(const TStageFile& file) {
  for (const TStage_Rec& stage : file.Stages)
    if (!CheckStageRecord(stage).empty()) return false;
  return true;
}

bool LoadStageFile(TStageFile& file, std::uint8_t& failed) {
  // Read into a local copy, so that a failed load or an unsound stage leaves the caller's file as
  // it was.
  TStageFile read{};
  LoadDataFile(DataCatalogue, read, failed, kStageFileIndex);
  if (failed) return false;
  // Later code divides by digit positions and indexes by the folds without checks of its own, so
  // one bad stage rejects the whole file.
  if (!StagesAreSound(read)) {
    ReadErrorBox();
    failed = 1;
    return false;
  }
  file = read;
  return true;
}

// Needs a stage file that has passed StagesAreSound, since the signature counts are taken from it
// as they stand. Blocks of stages not yet played are treated the same way.
void SanitiseTrialSave(TTrialSave& save, const TStageFile& stages) {
  save.Cleared = std::clamp(save.Cleared, 0, kStages);
  for (int s = 0; s < kStages; ++s) {
    TStageSave_Rec& block = save.StageSaves[s];
    SanitizeProgramBlock(block.Programs);
    for (int a = 1; a <= pr::kPrograms; ++a)
      if (block.Programs.Speeds[a] > 20) block.Programs.Speeds[a] = 0;
    for (auto& preset : block.RatePresets)
      if (preset > 20) preset = 0;
    const int folds = stages.Stages[s].Folds;
    for (auto& robot : block.Memories)
      for (int m = 0; m < pr::kMemories; ++m) {
        SanitizeMemory(robot[m], static_cast<std::uint8_t>(m));
        // Comes after SanitizeMemory because the test expects a sound memory. One missing
        // signature empties the whole memory, but the robot's other memories stay.
        if (NamesMissingFold(robot[m], folds)) robot[m] = EmptyMemory(static_cast<std::uint8_t>(m));
      }
  }
}

bool ReadTrialSave(TTrialSave& save, const TStageFile& stages) {
  // Cleared before anything can fail, so the caller holds an all-zero save even when the result is
  // false.
  save = TTrialSave{};
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as a missing save
  // and also gives true.
  if (!std::filesystem::exists(ProgramFolder().File(kSaveName), ec)) return true;
  TTrialSave read{};
  // ReadBlockFile returns true for failure, the reverse of this function.
  if (ReadBlockFile(false, &read, kSaveName, static_cast<std::int32_t>(sizeof read))) return false;
  SanitiseTrialSave(read, stages);
  save = read;
  return true;
}

bool WriteTrialSave(const TTrialSave& save) {
  std::string error;
  if (base::WriteRecord(ProgramFolder().File(kSaveName), save, &error)) return true;
  ui::MessageDlg(error, ui::MsgType::Error, ui::MsgButtons::Ok);
  return false;
}

// The area of the next stage to clear: 4 cleared gives area 1, 5 gives area 2. With all 50 cleared
// the division would give area 11, so the last area is returned instead.
int AreaFor(int cleared) { return cleared < kStages ? std::max(cleared, 0) / kStagesPerArea + 1 : kAreas; }

std::array<int, kStagesPerArea> AreaStages(int area) {
  std::array<int, kStagesPerArea> stages{};
  // Area 2 gives 10 + i - 5, the stages 6 to 10.
  for (int i = 1; i <= kStagesPerArea; ++i) stages[static_cast<std::size_t>(i - 1)] = kStagesPerArea * area + i - kStagesPerArea;
  return stages;
}

// A best time of 0 means never cleared. When all five stages have a time, the area's first stage
// is returned.
int FirstUncleared(const TTrialSave& save, int area) {
  for (int s : AreaStages(area))
    if (save.BestTime[s - 1] == 0) return s;
  return AreaStages(area)[0];
}

bool CanGoUp(int area) { return area > 1; }
// Leaving area 2 downwards needs 10 stages cleared; the last area has nothing below it.
bool CanGoDown(int area, int cleared) { return area <= kAreas - 1 && cleared >= kStagesPerArea * area; }

std::string ClockText(std::int32_t hhmm) { return std::to_string(hhmm / 100) + ":" + TwoDigits(hhmm % 100); }
std::string ClearedText(std::int32_t bestTime) { return "クリア " + ClockText(bestTime); }
std::string DeadlineText(int hhmm) { return std::to_string(hhmm / 100) + "：" + TwoDigits(hhmm % 100); }

dt_hon StageOrderRecord(const TStage_Rec& stage, int s, const std::string& title, std::uint8_t kind) {
  dt_hon r;
  r.Id = static_cast<std::uint8_t>(s);
  r.Title = title;
  r.Kind = kind;
  r.Fee = 0;
  r.Lots = stage.Lots;
  r.Folds = stage.Folds;
  for (int i = 1; i <= stage.Folds; ++i) {
    auto& sig = r.Signatures[static_cast<std::size_t>(i)];
    // Signature 1 is the leftmost digit: with four folds and digits 1234, signature 2 gives 1234 %
    // 1000 / 100 = 2.
    sig.Thickness = static_cast<std::uint8_t>(SignatureDigit(stage.ThicknessDigits, stage.Folds, i));
    sig.Curl = static_cast<std::uint8_t>(SignatureDigit(stage.CurlDigits, stage.Folds, i));
    sig.Fewest = 0;
    sig.Most = stage.FoldBundles[i - 1];
  }
  r.DeadlineHour = static_cast<std::uint8_t>(stage.Deadline / 100);
  r.DeadlineMinute = static_cast<std::uint8_t>(stage.Deadline % 100);
  return r;
}

const char* StageThicknessText(int cls) {
  static const char* const kTexts[] = {"１ －厚い", "２ －厚い", "３ －標準", "４ －薄い", "５ －薄い"};
  return cls >= 1 && cls <= 5 ? kTexts[cls - 1] : "";
}

const char* StageCurlText(int cls) {
  static const char* const kTexts[] = {"良い", "普通", "悪い"};
  return cls >= 1 && cls <= 3 ? kTexts[cls - 1] : "";
}

std::vector<SignatureLine> SignatureLines(const TStage_Rec& stage) {
  std::vector<SignatureLine> lines;
  int f = 1;
  for (int i = 1; i <= stage.GatheringMachines; ++i) {
    SignatureLine line;
    // The test of f comes first: after eight signatures f is 9, and FoldMachines[8] would lie past
    // the array.
    if (f <= stage.Folds && stage.FoldMachines[f - 1] == i) {
      line.fold = f;
      line.foldText = std::to_string(f) + "折";
      line.thickness = StageThicknessText(SignatureDigit(stage.ThicknessDigits, stage.Folds, f));
      line.curl = StageCurlText(SignatureDigit(stage.CurlDigits, stage.Folds, f));
      ++f;
    } else {
      line.foldText = "--";
    }
    lines.push_back(line);
  }
  return lines;
}

// Replaces the running game's state, so nothing of it survives the call. The stage must be sound,
// as its limit of six robots keeps the slot arrays in range, and kind must be 1..3.
StageSlots SetupStageState(const TStage_Rec& stage, std::uint8_t kind) {
  NewGameState();
  KeptPrograms().FreeRobotPrograms();
  StageSlots slots;
  for (int n = 1; n <= kSlots; ++n) slots.Colours[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n - 1);
  // All three binding machines lose their gatherers first, so only the one the stage uses has any.
  for (int k = 1; k <= 3; ++k) GameState.Machines[k].Gatherers = 0;
  GameState.Operator = stage.HasOperator;
  GameState.Machines[kind].Gatherers = stage.GatheringMachines;
  GameState.SheetHolders = stage.Holders;
  GameState.ArmParts = stage.Arms;
  GameState.FootParts = stage.Feet;
  GameState.TurboEngines = stage.Turbos;
  // The stage's chips go straight into the robots below, so none are left in stock.
  GameState.AiChips = 0;
  GameState.CurrentOrder = 1;
  for (int i = 1; i <= kMaxSignatures; ++i)
    GameState.FoldMachine[i] = i <= stage.Folds ? stage.FoldMachines[i - 1] : 0;

  const std::uint8_t own[kRobotKinds] = {stage.OwnWork, stage.OwnCarriers, stage.OwnUniversal};
  const std::uint8_t rented[kRobotKinds] = {stage.RentedWork, stage.RentedCarriers, stage.RentedUniversal};
  static const char* const kOwnLabels[kRobotKinds] = {"My作業ﾛﾎﾞ", "My運搬ﾛﾎﾞ", "My万能ﾛﾎﾞ"};
  static const char* const kRentedLabels[kRobotKinds] = {"ﾚﾝﾀ作業ﾛﾎﾞ", "ﾚﾝﾀ運搬ﾛﾎﾞ", "ﾚﾝﾀ万能ﾛﾎﾞ"};

  RobotCounters = TRobotCounters{};
  for (int k = 0; k < kRobotKinds; ++k) {
    RobotCounters.Own[static_cast<std::size_t>(k)] = own[k];
    RobotCounters.Rented[static_cast<std::size_t>(k)] = rented[k];
    RobotCounters.Sum[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(own[k] + rented[k]);
    RobotCounters.RobotsAtWork = static_cast<std::uint8_t>(RobotCounters.RobotsAtWork + own[k] + rented[k]);
  }

  for (auto& serial : GameState.RobotSerial) serial = 0;
  if (gareg_rb) gareg_rb->PictureList().Clear();
  int slot = 0;
  for (int k = 0; k < kRobotKinds; ++k) {
    int j = 0;
    // Here j counts garage slots within a kind and slot counts hub slots across all kinds. Two own
    // and one rented work robot followed by an own carrier fill hub slots 1 to 4, with garage
    // slots 1, 2, 3 and then 1 again.
    auto add = [&](bool isOwn) {
      ++j;
      ++slot;
      const std::size_t n = static_cast<std::size_t>(slot);
      TGareg_Rec& record = GameState.Robots[k][j];
      if (isOwn) {
        ++GameState.OwnedRobots[k];
        if (gareg_rb) {
          gareg_rb->AddNewRobot(k, slots.Colours[n]);
        } else {
          // Without the floor's pictures (rules tests) the record keeps its picture index.
          record.Colour = slots.Colours[n];
          ++GameState.RobotSerial[k];
          SetRobotName(record, DefaultRobotName(k, GameState.RobotSerial[k]));
        }
      } else {
        ++GameState.RentedRobots[k];
        InitRentalRobot(record, k, slots.Colours[n]);
      }
      // Set after the record has been filled, for own and rented robots alike, so the filling
      // cannot overwrite them.
      record.InUse = 1;
      record.AiChip = stage.SlotAiChip[n - 1];
      slots.Codes[n] = static_cast<std::uint8_t>(RobotCode(k, j));
      slots.Labels[n] = isOwn ? kOwnLabels[k] : kRentedLabels[k];
    };
    // These counts also drive the loops: add raises them, so each must start at 0 for the loop to
    // make the right number of robots.
    GameState.OwnedRobots[k] = 0;
    while (GameState.OwnedRobots[k] < own[k]) add(true);
    GameState.RentedRobots[k] = 0;
    while (GameState.RentedRobots[k] < rented[k]) add(false);
  }
  slots.Count = slot;
  return slots;
}

// Memories are matched by hub slot, not by robot, so the slots must come from SetupStageState for
// the same stage.
void RestoreStagePrograms(const TStageSave_Rec& saved, const StageSlots& slots) {
  if (saved.Played != 1) return;
  for (int n = 1; n <= slots.Count; ++n) {
    const int code = slots.Codes[static_cast<std::size_t>(n)];
    KeptPrograms().KeepBlock(saved.Memories[n - 1], RobotKindOf(code), RobotSlotOf(code));
  }
}

// Robots are handled in hub slot order, so the lower slots are served first when parts run short.
// Rented robots are passed over.
void AttachAllItems(bool attach, const StageSlots& slots) {
  for (int n = 1; n <= slots.Count; ++n) {
    const int code = slots.Codes[static_cast<std::size_t>(n)];
    TGareg_Rec& record = RobotByCode(code);
    if (record.Rented) continue;
    // The kind is passed counting from 1, whereas RobotKindOf counts from 0.
    ApplyRobotParts(record, attach, RobotKindOf(code) + 1, GameState.ArmParts, GameState.FootParts,
                    GameState.TurboEngines);
  }
}

std::vector<std::string> StageItemLines() {
  std::vector<std::string> lines;
  auto line = [&lines](const char* text, int n) {
    if (n != 0) lines.push_back(std::string(text) + std::to_string(n));
  };
  line("刷本ホルダー  × ", GameState.SheetHolders);
  line("アームパーツ  × ", GameState.ArmParts);
  line("フットパーツ  × ", GameState.FootParts);
  line("ターボエンジン  × ", GameState.TurboEngines);
  return lines;
}

std::string FloorCaption(std::uint8_t kind, int s, const TStage_Rec& stage) {
  std::string caption = BindingText(kind) + "工場 ／ トライアル  " + std::to_string(s) + " 面";
  // Both conditions are tested together first; otherwise the single tests would name only one of
  // them.
  if (stage.NeedNoTouch && stage.NeedCat)
    caption += " （要ノータッチ，タマ横断） ";
  else if (stage.NeedNoTouch)
    caption += " （要ノータッチ） ";
  else if (stage.NeedCat)
    caption += " （要タマ横断） ";
  return caption;
}

void RecordDayEnd(TStageSave_Rec& saved, const TMemory_Rec (&memories)[kSlots][pr::kMemories], int robots,
                  const TProgramBlock& programs, const std::uint8_t (&presets)[4]) {
  saved.Played = 1;
  // Slots past the robot count get empty memories, so nothing from an earlier day or an unused row
  // of the input stays in the save.
  for (int n = 0; n < kSlots; ++n)
    for (int m = 0; m < pr::kMemories; ++m)
      saved.Memories[n][m] = n < robots ? memories[n][m] : EmptyMemory(static_cast<std::uint8_t>(m));
  saved.Programs = programs;
  // presets is a reference to an array, so sizeof gives all four bytes and not the size of a
  // pointer.
  std::memcpy(saved.RatePresets, presets, sizeof presets);
}

}  // namespace trial
