// A floor robot's program memory and the integrated-program block, as they are kept in the
// office hub between factory days and stored in the trial save.
//
// A memory is either an AI program (a set of work places the robot chooses from by the line's
// priorities) or a custom program (an ordered list of up to eight places with a wait mark per
// step, a lap count and an end action that switches memories or applies an integrated
// program). Places: 1 stack-up, 2 restart switch, 3..10 stations, 20 carry-out, 21..28
// pallets; the AI group of a place is place div 20.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/Record.h"
#include "core/GameState.h"

namespace program_rules {
inline constexpr std::uint8_t kAiMode = 0;
inline constexpr std::uint8_t kCustomMode = 1;
inline constexpr int kMemories = 5;
inline constexpr int kSteps = 8;
inline constexpr int kAiPlaces = 10;
inline constexpr int kMaxExtraLaps = 4;
inline constexpr std::uint8_t kLastEndAction = 9;  // 0..4 a memory, 5..9 integrated program A..E
inline constexpr std::uint8_t kFirstProgramAction = 5;
inline constexpr int kPrograms = 5;
inline constexpr int kProgramRobots = 6;
// AddAiPlace's answer for a place that is already listed, of the other group, or finds no room.
inline constexpr std::uint8_t kRefused = 255;
// ClearProgram's memory number for all five.
inline constexpr std::uint8_t kAllMemories = 255;

// A place a program may name.
constexpr bool IsProgramPlace(int place) { return (place >= 1 && place <= 10) || (place >= 20 && place <= 28); }
constexpr int AiGroupOf(int place) { return place / 20; }
// Group 0 has the ten places 1..10, group 1 the nine 20..28.
constexpr int AiListLength(int group) { return group == 1 ? 9 : 10; }
}  // namespace program_rules

#pragma pack(push, 1)

struct TMemory_Rec {
  Ranged<std::uint8_t, 1, 8> Steps;       // custom: places of steps 1..8, ended by the first 0
  std::uint8_t Reserved8;
  Ranged<std::uint8_t, 1, 8> WaitFlags;   // 1: the program does not advance past this step
  std::uint8_t Reserved17;
  Ranged<std::uint8_t, 1, 10> AiPlaces;   // AI: ascending, no duplicates, 0 free
  std::uint8_t Mode;                      // 0 AI, 1 custom
  std::uint8_t AiGroup;                   // fixed by the first place entered into an empty list
  std::uint8_t AiCount;
  std::uint8_t EndAction;                 // taken when the step list wraps
  std::uint8_t ExtraLaps;                 // the end action comes after ExtraLaps + 1 laps
};
KV_RECORD_SIZE(TMemory_Rec, 33);
KV_FIELD_AT(TMemory_Rec, Steps, 0);
KV_FIELD_AT(TMemory_Rec, Reserved8, 8);
KV_FIELD_AT(TMemory_Rec, WaitFlags, 9);
KV_FIELD_AT(TMemory_Rec, Reserved17, 17);
KV_FIELD_AT(TMemory_Rec, AiPlaces, 18);
KV_FIELD_AT(TMemory_Rec, Mode, 28);
KV_FIELD_AT(TMemory_Rec, AiGroup, 29);
KV_FIELD_AT(TMemory_Rec, AiCount, 30);
KV_FIELD_AT(TMemory_Rec, EndAction, 31);
KV_FIELD_AT(TMemory_Rec, ExtraLaps, 32);

// Integrated programs A..E (1..5): per program and floor robot the memory index 0..4 to switch
// to, or -1 to leave the robot alone; per program 0 (leave the speed) or a speed bar position
// 1..20.
struct TProgramBlock {
  Ranged<std::int8_t[6], 1, 5> Programs;
  Ranged<std::uint8_t, 1, 5> Speeds;
};
KV_RECORD_SIZE(TProgramBlock, 35);
KV_FIELD_AT(TProgramBlock, Programs, 0);
KV_FIELD_AT(TProgramBlock, Speeds, 30);

#pragma pack(pop)

// Whether a memory read from a file can be run: every place a program place, at most ten AI
// places all of the list's group, a known mode, end action and lap count.
bool IsSoundMemory(const TMemory_Rec& memory);
// A memory that is not sound becomes empty (its end action: itself, a loop alone).
void SanitizeMemory(TMemory_Rec& memory, std::uint8_t index);
// A memory index outside -1..4 becomes -1, a speed beyond the bar's 20 leaves the speed alone.
void SanitizeProgramBlock(TProgramBlock& block);
// A memory with nothing in it, looping alone.
TMemory_Rec EmptyMemory(std::uint8_t index);
// Memory `index` as an AI program over the places (ascending, of one aisle group) or as a
// custom program of the steps in order, as far as the memory holds them; looping alone.
TMemory_Rec AiMemory(std::initializer_list<std::uint8_t> places, std::uint8_t index = 0);
TMemory_Rec CustomMemory(std::initializer_list<std::uint8_t> steps, std::uint8_t index = 0);
TMemory_Rec ProgramMemory(std::uint8_t mode, const std::vector<std::uint8_t>& places, std::uint8_t index = 0);
// A robot's five memories: the first as given, the rest empty.
void FillMemories(TMemory_Rec (&all)[program_rules::kMemories], std::initializer_list<TMemory_Rec> first);
