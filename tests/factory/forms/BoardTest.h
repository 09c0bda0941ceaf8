// The fixture of the order board and the special-allowance form: the title forms' fixture with
// the sample catalogue loaded into an order book, the allowance form made as start-up makes
// it, and the board's holder as the office keeps it. A new game's machines: the 中綴 machine
// with three gathering machines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/forms/FormsTest.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "factory/OrderBook.h"
#include "factory/forms/AllowanceForm.h"
#include "factory/forms/OrderBoard.h"
#include "ui/picture/Bitmap.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"

namespace board_test {

class BoardTest : public core_test::FormsTest {
 protected:
  BoardTest() {
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    NewGameState();
    book_ = std::make_unique<Tall_chu>();
    EXPECT_TRUE(book_->Loaded());
    all_chu = book_.get();
    new Tbonus(nullptr, *book_);
    holder_ = std::make_unique<Tfm_chumon>(*book_);
  }
  ~BoardTest() override {
    holder_.reset();
    delete bonus;
  }

  Tchumon& Board() {
    if (!holder_->Form()) holder_->Show();
    return *holder_->Form();
  }
  // A click on a line of a list, as the player does.
  void ClickLine(ui::ListBox& box, int line) {
    const ui::Rect r = box.ItemRect(line);
    driver().Click(box, ui::Point{r.left + 8, (r.top + r.bottom) / 2});
  }
  void NextPage() { driver().Click(*Board().UpDown1, ui::Point{12, 34}); }
  void PreviousPage() { driver().Click(*Board().UpDown1, ui::Point{12, 10}); }
  static std::string Line(const ui::ListBox& box, int line) { return box.Items()[line]; }

  std::unique_ptr<Tall_chu> book_;
  std::unique_ptr<Tfm_chumon> holder_;
};

}  // namespace board_test
