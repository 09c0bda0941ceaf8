// The eight save slots "sv1".."sv8" in the program folder: each the 13200-byte GameState, no
// header. Saving and loading from the office hub's menu, the slot captions of its menu and of
// the title's load dialog, and the whole-file writer shared with the trial save.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/platform/Types.h"

struct TGameState;

inline constexpr int kSaveSlotCount = 8;
inline constexpr const char* kTrialSaveFileName = "trsave";
inline constexpr std::int32_t kTrialSaveBytes = 51704;

inline constexpr const char* kMsgOverwrite = "上書きしますか。？";
inline constexpr const char* kMsgLoad = "ロードしますか？";
// The hub's questions stand this far right of and below the hub's top-left corner.
inline constexpr int kQuestionDx = 50;
inline constexpr int kQuestionDy = 35;

// "sv" + n.
std::string SlotFileName(int slot);
bool SlotFileExists(int slot);

// The caption of one slot. withDashes 1 (the load dialog): "  3    2/3  9:05", or for a
// missing file "  3        ---"; withDashes 0 (the hub's menu): "3    2/3  9:05", or "3".
std::string SlotCaption(std::uint8_t withDashes, std::uint8_t slot);

// Writes `size` bytes as the whole file `name` in the program folder, through a temporary file
// and a rename: a failed write leaves the old file as it was and shows the failure in an error
// box. Returns false then.
bool WriteBlockFile(const void* data, std::int32_t size, const std::string& name);

// The hub's save into slot n. An existing slot first asks whether to overwrite, the box at
// hubTopLeft + (50, 35); anything but Yes writes nothing. Returns whether GameState was
// written (the hub then refreshes its slot captions).
bool SaveToSlot(int slot, ui::Point hubTopLeft);

// The hub's load of slot n: the slot must exist, be exactly 13200 bytes and pass the save
// check, else "ファイル読込みエラー" and nothing happens; then "ロードしますか？" at
// hubTopLeft + (50, 35). True on Yes: the caller starts the game set-up from that slot.
// GameState is not touched.
bool CheckSlotForLoad(int slot, ui::Point hubTopLeft);

// The one checked read of a saved game: the file `name` of the program folder read whole into a
// copy, which must be exactly 13200 bytes and pass the save check; nullptr otherwise. GameState
// is never touched: the caller swaps the copy in. loaderBoxes: a missing or wrongly sized file
// shows the loader's box and a failed check "ファイル読込みエラー"; else nothing is shown.
std::unique_ptr<TGameState> ReadCheckedSave(const std::string& name, bool loaderBoxes);

// The game set-up's read of slot n into GameState. A missing or wrongly sized slot shows the
// loader's box; a slot that fails the save check shows "ファイル読込みエラー". On any failure
// GameState is unchanged. Returns true on error (the set-up stores it into DataError).
bool ReadSaveSlot(int slot);

// The load dialog's lines: the trial line ("          ---" without a trial save, else
// "  計 " + cleared + "  面クリア", empty when the trial save cannot be read, its box shown)
// and the eight slot captions with dashes.
std::string TrialSaveLine();
std::array<std::string, kSaveSlotCount> SlotLines();
