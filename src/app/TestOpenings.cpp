#include "app/TestOpenings.h"

#include <memory>

#include "app/TalkCounter.h"
#include "factory/OrderBook.h"
#include "factory/forms/AllowanceForm.h"
#include "factory/forms/OrderBoard.h"

namespace scenario {
namespace {

// What the office hub owns once it exists.
struct OfficeStandIn {
  std::unique_ptr<Tall_chu> book;
  std::unique_ptr<Tfm_chumon> board;
};

OfficeStandIn& Office() {
  static OfficeStandIn office;
  return office;
}

void OpenOrderBoard() {
  OfficeStandIn& office = Office();
  if (!office.book) {
    office.book = std::make_unique<Tall_chu>();
    all_chu = office.book.get();
    office.book->RefreshCurrentOrder();
  }
  if (!bonus) new Tbonus(nullptr, *office.book);
  if (!office.board) office.board = std::make_unique<Tfm_chumon>(*office.book);
  office.board->Show();
}

}  // namespace

ScriptRunner::Openings TestOpenings() {
  return {{"order-board", OpenOrderBoard}, {"talk-counter", OpenTalkCounter}};
}

void CloseTestOpenings() {
  OfficeStandIn& office = Office();
  office.board.reset();
  delete bonus;
  office.book.reset();
}

}  // namespace scenario
