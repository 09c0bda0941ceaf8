/*
 * Keeps a table of robot memories and speeds per program and plays one row of it onto the floor.
 * Edits, defaults and loaded blocks fill the table; Apply reads a row, switches the robots through
 * the floor interface and reports how the speed bar moved. An entry of -1 and a speed of 0 mean
 * "leave alone" throughout. Bad program or robot numbers are ignored or answered with those
 * neutral values. The caption functions at the end work on the global settings, not on the table.
 */
#include "factory/IntegratedPrograms.h"

#include <algorithm>
#include <cstring>

#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "factory/FloorRobot.h"

using namespace program_rules;

// 991 + 35 + 4 = 1030, the 35 being five programs of six robot bytes plus five speed bytes. A
// change in the block's size stops the build here instead of shifting the saved bytes.
static_assert(Tmem_ch::kStageProgramsAt + sizeof(TProgramBlock) + 4 == Tmem_ch::kStageBlockSize,
              "the rate presets follow the programs at the block's end");

namespace {
constexpr char kNothing[] = " ･";
constexpr std::uint8_t kCarrier = 1;
}  // namespace

Tmem_ch::Tmem_ch(MemorySwitchFloor& floor, bool defaults) : Programs{}, Speeds{}, floor_(floor) {
  for (int a = 1; a <= kPrograms; ++a) {
    // The zeroes from the initialiser would mean memory 0 for every robot, so the entries need -1
    // written in. A speed of 0 already means "keep".
    std::fill(std::begin(Programs[a]), std::end(Programs[a]), kLeaveAlone);
    if (defaults) ResetProgram(a);
  }
}

// The count is held to the table's width, so loops over the floor's robots stay inside a program's
// row.
int Tmem_ch::FloorRobots() { return std::clamp(floor_.RobotCount(), 0, kProgramRobots); }

void Tmem_ch::ResetProgram(int program) {
  if (!IsProgram(program)) return;
  // Only the slots of robots now on the floor are rewritten; later slots keep what they held.
  // ClearProgram, by contrast, wipes the whole row.
  for (int i = 0; i < FloorRobots(); ++i) {
    const TPatDt* r = floor_.Robot(i);
    Programs[program][i] = !r || r->Kind == kCarrier ? kLeaveAlone : static_cast<std::int8_t>(program - 1);
  }
  Speeds[program] = kKeepSpeed;
}

void Tmem_ch::ClearProgram(int program) {
  if (!IsProgram(program)) return;
  std::fill(std::begin(Programs[program]), std::end(Programs[program]), kLeaveAlone);
  Speeds[program] = kKeepSpeed;
}

int Tmem_ch::Apply(int program, bool setSpeed) {
  if (!IsProgram(program)) return kNoSpeed;
  for (int i = 0; i < FloorRobots(); ++i) {
    TPatDt* r = floor_.Robot(i);
    const int e = Programs[program][i];
    if (!r || e < 0 || e >= kMemories) continue;
    // A robot whose StepIndex is below 1 is switched even when the memory is already the active
    // one.
    if (e != r->ActiveMemory || r->StepIndex < 1) r->SwitchMemory(static_cast<std::uint8_t>(e));
  }
  const int speed = Speeds[program];
  if (speed == kKeepSpeed) return kNoSpeed;
  // The bar is read before and after the move, so the answer tells what the bar really did, not
  // what was asked. With setSpeed false nothing is moved here, and a program that has a speed
  // normally answers kSpeedUnchanged.
  const int before = floor_.SpeedPosition();
  if (setSpeed) floor_.SetSpeedByProgram(speed);
  const int after = floor_.SpeedPosition();
  if (after < before) return kSpeedDown;
  if (after > before) return kSpeedUp;
  return kSpeedUnchanged;
}

// Entries for slots beyond the robots now on the floor do not count, so the answer can change when
// a robot is added or removed.
bool Tmem_ch::IsSet(int program) {
  if (!IsProgram(program)) return false;
  for (int i = 0; i < FloorRobots(); ++i)
    if (Programs[program][i] >= 0) return true;
  return Speeds[program] >= 1;
}

std::string Tmem_ch::ProgramCellText(int program, int robot) const {
  const int e = Entry(program, robot);
  // Memories are stored from 0 and shown from 1: entry 2 gives " 3". Out-of-range cells come back
  // from Entry as -1 and show as not set.
  return e < 0 ? kNothing : " " + std::to_string(e + 1);
}

std::string Tmem_ch::SpeedCellText(int program) const {
  const int s = Speed(program);
  if (s == kKeepSpeed) return kNothing;
  // One-digit speeds get a leading space to keep two characters: 7 gives " 7", 12 gives "12".
  return s < 10 ? " " + std::to_string(s) : std::to_string(s);
}

void Tmem_ch::StepMemory(int program, int robot, bool clear, bool up) {
  if (!IsProgram(program) || !IsRobot(robot)) return;
  std::int8_t& e = Programs[program][robot];
  if (clear) {
    e = kLeaveAlone;
    return;
  }
  // The step runs in an int and wraps through -1: up from 4 gives 5, which becomes -1; down from
  // -1 gives -2, which becomes 4.
  int next = e + (up ? 1 : -1);
  if (next >= kMemories) next = kLeaveAlone;
  if (next < kLeaveAlone) next = kMemories - 1;
  e = static_cast<std::int8_t>(next);
}

void Tmem_ch::StepSpeed(int program, bool up, bool clear) {
  if (!IsProgram(program)) return;
  std::uint8_t& s = Speeds[program];
  if (clear) {
    s = kKeepSpeed;
    return;
  }
  if (s == kKeepSpeed) {
    // The first step in either direction only takes over the bar's position. The lower bound is 1
    // because 0 would still read as not set.
    s = static_cast<std::uint8_t>(std::clamp(floor_.SpeedPosition(), 1, kMaxSpeed));
    return;
  }
  int next = s + (up ? 1 : -1);
  if (next > kMaxSpeed) next = kKeepSpeed;
  if (next < 0) next = kMaxSpeed;
  s = static_cast<std::uint8_t>(next);
}

void Tmem_ch::LoadFrom(const TProgramBlock& block) {
  // The checks run on a copy, so the caller's block stays as it was.
  TProgramBlock sound = block;
  SanitizeProgramBlock(sound);
  Programs = sound.Programs;
  Speeds = sound.Speeds;
}

void Tmem_ch::SaveTo(TProgramBlock& block) const {
  block.Programs = Programs;
  block.Speeds = Speeds;
}

void Tmem_ch::LoadFrom(const std::uint8_t (&stageBlock)[kStageBlockSize]) {
  TProgramBlock block;
  // The block starts at an odd byte offset, so it is copied out rather than read in place, then
  // goes through the checking LoadFrom.
  std::memcpy(&block, stageBlock + kStageProgramsAt, sizeof block);
  LoadFrom(block);
}

void Tmem_ch::SaveTo(std::uint8_t (&stageBlock)[kStageBlockSize]) const {
  TProgramBlock block;
  SaveTo(block);
  // Only the programs' own bytes are replaced; the rest of the stage block, with the rate presets
  // behind them, is kept.
  std::memcpy(stageBlock + kStageProgramsAt, &block, sizeof block);
}

std::int8_t Tmem_ch::Entry(int program, int robot) const {
  return IsProgram(program) && IsRobot(robot) ? Programs[program][robot] : kLeaveAlone;
}

std::uint8_t Tmem_ch::Speed(int program) const { return IsProgram(program) ? Speeds[program] : kKeepSpeed; }

std::string EndActionLine(const std::string& caption) { return "統合P  " + caption; }

std::string ProgramButtonCaption(int program) {
  if (program < 1 || program > kPrograms) return {};
  // Programs count from 1 and the settings array from 0, so program 1 reads caption 0.
  return base::sjis::DecodeField(Settings.ProgramButton[program - 1]);
}

void StoreProgramButtonCaption(int program, const std::string& text) {
  if (program < 1 || program > kPrograms) return;
  base::sjis::EncodeField(text, Settings.ProgramButton[program - 1]);
}

std::string CaptionCandidate(int index) {
  if (index < 0 || index >= 12) return {};
  return base::sjis::DecodeField(Settings.ButtonTexts[index]);
}

void StoreCaptionCandidate(int index, const std::string& text) {
  if (index < 0 || index >= 12) return;
  base::sjis::EncodeField(text, Settings.ButtonTexts[index]);
}

std::string IntegratedProgramLine(int program) { return EndActionLine(ProgramButtonCaption(program)); }
