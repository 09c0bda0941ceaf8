// Tmem_ch, the integrated programs: five programs A..E (1..5), each switching chosen floor
// robots to a memory at one stroke and perhaps setting the binding machine's speed bar. The
// floor owns one table; its five buttons and the robots' end actions 5..9 fire them, and the
// integrated-program form edits them.
//
// Robots are numbered as on the floor (the order they were put there, 0..5). The table reaches
// the floor's robots and its speed bar through MemorySwitchFloor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "factory/RobotProgram.h"

class TPatDt;

namespace program_rules {
inline constexpr std::int8_t kLeaveAlone = -1;
inline constexpr std::uint8_t kKeepSpeed = 0;
inline constexpr int kMaxSpeed = 20;
// Apply's answers about the speed bar.
inline constexpr int kNoSpeed = -1;
inline constexpr int kSpeedUnchanged = 0;
inline constexpr int kSpeedDown = 1;
inline constexpr int kSpeedUp = 2;
}  // namespace program_rules

// What the table asks of the floor.
class MemorySwitchFloor {
 public:
  virtual ~MemorySwitchFloor() = default;
  virtual int RobotCount() = 0;
  virtual TPatDt* Robot(int index) = 0;
  // The machine speed bar's position (1..20).
  virtual int SpeedPosition() = 0;
  // The bar moved by a program: the floor tells it from the player's own moves.
  virtual void SetSpeedByProgram(int position) = 0;
};

class Tmem_ch {
 public:
  // With defaults every program gets its default (ResetProgram); without, nothing is set.
  Tmem_ch(MemorySwitchFloor& floor, bool defaults);

  // Program a's default: every robot on the floor to memory a - 1, carriers left alone; the
  // speed left alone.
  void ResetProgram(int program);
  // Nothing set in program a.
  void ClearProgram(int program);
  // Switches the floor's robots as program a says (a robot already running that memory is
  // left running) and, when setSpeed, moves the speed bar. The answer is about the bar:
  // kNoSpeed, kSpeedUnchanged, kSpeedDown, kSpeedUp.
  int Apply(int program, bool setSpeed);
  // Whether program a does anything for the robots now on the floor.
  bool IsSet(int program);

  // The grid's texts: " ･" for nothing set, else the memory number (1..5) or the speed.
  std::string ProgramCellText(int program, int robot) const;
  std::string SpeedCellText(int program) const;

  // The cell edits of the form: a memory steps through -1, 0 .. 4 and round again; a speed
  // through 0, 1 .. 20, and a speed not set starts from the bar's position.
  void StepMemory(int program, int robot, bool clear, bool up);
  void StepSpeed(int program, bool up, bool clear);

  // The stored block (as the trial save keeps it). A block read from a file is made sound:
  // a memory outside 0..4 or a speed outside 0..20 sets nothing.
  void LoadFrom(const TProgramBlock& block);
  void SaveTo(TProgramBlock& block) const;
  // The same on a stage's block of the trial save, where the programs stand at
  // kStageProgramsAt.
  static constexpr std::size_t kStageBlockSize = 1030;
  static constexpr std::size_t kStageProgramsAt = 991;
  void LoadFrom(const std::uint8_t (&stageBlock)[kStageBlockSize]);
  void SaveTo(std::uint8_t (&stageBlock)[kStageBlockSize]) const;

  std::int8_t Entry(int program, int robot) const;
  std::uint8_t Speed(int program) const;

  Ranged<std::int8_t[program_rules::kProgramRobots], 1, program_rules::kPrograms> Programs;
  Ranged<std::uint8_t, 1, program_rules::kPrograms> Speeds;

 private:
  int FloorRobots();
  static bool IsProgram(int program) { return program >= 1 && program <= program_rules::kPrograms; }
  static bool IsRobot(int robot) { return robot >= 0 && robot < program_rules::kProgramRobots; }

  MemorySwitchFloor& floor_;
};

// The "統合P  " lines of the program editor's end-action list: lines 5..9 name the floor's
// buttons A..E by their captions (IntegratedProgramLine(a): button a's caption as the settings
// keep it).
std::string EndActionLine(const std::string& caption);
std::string IntegratedProgramLine(int program);

// The captions of the five buttons and the twelve candidates, as the settings keep them: at
// most two bytes of Shift-JIS, never half a character, then a zero byte.
std::string ProgramButtonCaption(int program);
void StoreProgramButtonCaption(int program, const std::string& text);
std::string CaptionCandidate(int index);
void StoreCaptionCandidate(int index, const std::string& text);
inline constexpr const char* kDefaultCaptions[5] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
inline constexpr const char* kDefaultCandidates[12] = {"速", "遅", "丁", "積", "運", "再",
                                                       "全", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
