#include "core/forms/ObjectSheet.h"

#include "base/FileStore.h"
#include "core/DataLayer.h"
#include "core/ProgramFolder.h"
#include "ui/picture/Bitmap.h"
#include "ui/platform/Dialogs.h"

bool LoadObjectSheet(ui::Bitmap& sheet, std::uint8_t& flag) {
  if (flag) return false;
  // The layer reads a BMP of any name, so the sheet keeps its name while it is read.
  const auto path = ProgramFolder().DataFile(kObjectSheetName);
  if (!base::FileExists(path)) {
    ui::MessageDlg(MsgFileNotFound(kObjectSheetName), ui::MsgType::Error, ui::MsgButtons::Ok);
    flag = 1;
    return false;
  }
  ui::Bitmap read;
  if (!read.LoadFromFile(path)) {
    ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok);
    flag = 1;
    return false;
  }
  sheet.Assign(read);
  sheet.SetTransparent(true);
  sheet.SetTransparentColor(ui::clWhite);
  return true;
}

ui::TColor SheetPaletteColor(const ui::Bitmap& sheet, int i) { return sheet.Pixel(191 + 2 * i, 143); }
