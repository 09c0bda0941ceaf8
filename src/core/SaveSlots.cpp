/*
 * Moves the whole GameState record between memory and the numbered files, and builds the captions
 * that describe them. Saving writes straight from GameState, while loading fills a separate copy,
 * checks it and only then assigns it, so a refused file leaves the running game as it was. A load
 * takes two steps: CheckSlotForLoad tests the slot and asks, and ReadSaveSlot later reads the file
 * afresh.
 */
#include "core/SaveSlots.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/FileStore.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "core/SaveValidation.h"
#include "ui/platform/Dialogs.h"

namespace {

int Ask(const char* question, ui::Point hubTopLeft) {
  return ui::MessageDlgPos(question, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0,
                           hubTopLeft.x + kQuestionDx, hubTopLeft.y + kQuestionDy);
}

void ReadErrorBox() { ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok); }

}  // namespace

std::string SlotFileName(int slot) { return "sv" + std::to_string(slot); }

bool SlotFileExists(int slot) { return base::FileExists(ProgramFolder().File(SlotFileName(slot))); }

std::string SlotCaption(std::uint8_t withDashes, std::uint8_t slot) {
  std::string n = std::to_string(slot);
  std::string lead = withDashes == 1 ? "  " : "";
  std::optional<base::FileTime> t;
  if (SlotFileExists(slot)) t = base::ModifiedTime(ProgramFolder().File(SlotFileName(slot)));
  // Without a modification time the slot is captioned as missing.
  if (!t) return withDashes == 1 ? lead + n + "        ---" : n;
  // Minutes keep two digits: 5 becomes "05".
  std::string mm = std::to_string(t->minute / 10) + std::to_string(t->minute % 10);
  return lead + n + "    " + std::to_string(t->month) + "/" + std::to_string(t->day) + "  " +
         std::to_string(t->hour) + ":" + mm;
}

bool WriteBlockFile(const void* data, std::int32_t size, const std::string& name) {
  std::string error;
  // A negative size is written as zero bytes; the bare cast would turn it into a huge count.
  if (base::WriteWhole(ProgramFolder().File(name), data, size < 0 ? 0 : static_cast<std::size_t>(size), &error))
    return true;
  ui::MessageDlg(error, ui::MsgType::Error, ui::MsgButtons::Ok);
  return false;
}

bool SaveToSlot(int slot, ui::Point hubTopLeft) {
  if (SlotFileExists(slot) && Ask(kMsgOverwrite, hubTopLeft) != ui::mrYes) return false;
  return WriteBlockFile(&GameState, sizeof GameState, SlotFileName(slot));
}

std::unique_ptr<TGameState> ReadCheckedSave(const std::string& name, bool loaderBoxes) {
  auto loaded = std::make_unique<TGameState>();
  // ReadBlockFile returns true on error, hence the negation; ReadRecord reports a status instead.
  const bool read = loaderBoxes ? !ReadBlockFile(false, loaded.get(), name, sizeof *loaded)
                                : base::ReadRecord(ProgramFolder().File(name), *loaded) == base::ReadStatus::Ok;
  if (!read) return nullptr;
  if (!SaveFault(*loaded).empty()) {
    if (loaderBoxes) ReadErrorBox();
    return nullptr;
  }
  return loaded;
}

bool CheckSlotForLoad(int slot, ui::Point hubTopLeft) {
  if (!ReadCheckedSave(SlotFileName(slot), false)) {
    ReadErrorBox();
    return false;
  }
  return Ask(kMsgLoad, hubTopLeft) == ui::mrYes;
}

bool ReadSaveSlot(int slot) {
  std::unique_ptr<TGameState> loaded = ReadCheckedSave(SlotFileName(slot), true);
  if (!loaded) return true;
  // Reached only with a checked copy, so the record is replaced in one assignment.
  GameState = *loaded;
  return false;
}

std::string TrialSaveLine() {
  if (!base::FileExists(ProgramFolder().File(kTrialSaveFileName))) return "          ---";
  std::vector<std::uint8_t> save(kTrialSaveBytes);
  if (ReadBlockFile(false, save.data(), kTrialSaveFileName, kTrialSaveBytes)) return "";
  // The cleared count is the first four bytes of the trial save; memcpy takes them out of the byte
  // buffer without an aliased pointer.
  std::int32_t cleared;
  std::memcpy(&cleared, save.data(), sizeof cleared);
  return "  計 " + std::to_string(cleared) + "  面クリア";
}

std::array<std::string, kSaveSlotCount> SlotLines() {
  std::array<std::string, kSaveSlotCount> lines;
  // Slots count from 1, the array from 0.
  for (int n = 1; n <= kSaveSlotCount; ++n) lines[n - 1] = SlotCaption(1, static_cast<std::uint8_t>(n));
  return lines;
}
