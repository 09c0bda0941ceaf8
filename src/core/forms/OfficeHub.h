// The office hub Tsmenu ("事務所"): the screen from which the business game is played between
// factory days. It shows the robots put to work, the current order, the rental and inventory
// pages, the operator, the money and the clock, and holds the buttons to the machine settings,
// the bed, the town, the wife and the battle preparation; its menu saves and loads, returns
// to the title, quits, and keeps the start-of-work warnings, the wallpaper, the window places
// and the hero's name.
//
// The hub is created once at start-up, hidden, and lives to the end. It seeds the random
// generator, owns the order book (all_chu) and the town controller with its windows (fm_map,
// town_windows), and the holders of its sub-screens. A game starts through StartSession,
// which runs the set-up thread (SetupThread.h). What the hub asks of the parts around it goes
// through the OfficeHooks registry (core/OfficeHooks.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "factory/OrderBookHooks.h"
#include "town/TownHooks.h"
#include "ui/Form.h"

namespace ui {
class BitBtn;
class Button;
class ComboBox;
class GroupBox;
class Image;
class Label;
class MainMenu;
class Memo;
class MenuItem;
class Panel;
class ScrollBar;
}  // namespace ui

class TCreat_Th;
class Tall_chu;
class Tfm_chumon;
class Tfm_garege;
class TownWindows;
class TRentalDesk;
class TMachineDesk;

class Tsmenu : public ui::Form, public TownHooks, public OrderBookHooks {
 public:
  explicit Tsmenu(ui::Component* owner);
  ~Tsmenu() override;
  std::string ClassName() const override { return "Tsmenu"; }

  // Starts a game: slot 0 a new one, 1..8 that save slot; showHub 1 from the title, 0 from the
  // hub's own load menu (the hub stays shown and is only refreshed).
  void StartSession(std::uint8_t slot, std::uint8_t showHub);
  // The set-up thread while it runs, or nullptr.
  TCreat_Th* SetupThread() const { return setup_; }

  // The holders of the sub-screens (the order board among them): each missing one made / each
  // existing one freed.
  void CreateHelpers();
  void FreeHelpers();
  // The bottom buttons by marriage.
  void ArrangeButtons();
  // Every robot's standing picture composed anew into the shared picture list.
  void RebuildRobotImages();
  // The six icons: clear 1 also blanks each icon and then draws the robots put to work.
  void ShowRobotIcons(std::uint8_t clear);
  void ShowMoney() override;
  // The page the selector chooses: the rental page (0) or the inventory page (1).
  void ShowPage();
  // The pet's item of the settings menu.
  void ShowCatItems(bool visible);
  // What every showing of the hub does.
  void RefreshOnShow();
  // The sub-windows close with the hub.
  void CloseSubforms();
  // The end of the program from the hub.
  void QuitGame();
  // Places the form at (left, top), kept on the screen.
  void MoveForm(int left, int top, ui::Form& form);
  // 0 stores, 1 restores the places of the hub, the special-allowance form and the floor.
  void SaveWindowPositions(int mode);
  // The equipment and the machine form's places: business 1 uses ids 14 and 16, 0 (trial) 15
  // and 17.
  void SaveToolWindowPositions(std::uint8_t business, int mode);
  // 0 stores which sub-windows are open, 1 opens those that were.
  void SaveOrRestoreSubforms(int mode);
  // The slot captions of the file menu; a load item is enabled only when its slot exists.
  void RefreshSlotCaptions();
  // The business items into the memo (maxLines lines before a scroll bar; full adds the sheet
  // holders and the titles), and every item list of the office shown anew.
  void ListItems(ui::Memo& memo, std::uint8_t maxLines, bool full);
  void RefreshItemLists();
  // "全て返却", also at the start of a working day.
  void ReturnRentedRobots();
  // Refuses a change to the machine of that binding kind while a day that finished untouched
  // still runs it (the box shown); false when the change may go ahead.
  bool MachineBusyMessage(int kind);
  // The rental page's message place: its group's bottom-left corner on the screen, kept 100
  // pixels inside the screen's right and bottom edges.
  ui::Point RentalMessagePlace() const;

  // The coupon of the first complete allowance group, or "".
  std::string CheckBonus();

  // Forwarders for the other parts of the game.
  void ClearOrder() override;
  void NotifyOrderAccepted(int id) override;
  void IrregularForward();
  void ShowMachineButtons(int a, int b);
  void ResetFactoryView() override;

  // TownHooks
  void ShowClock(const ClockDisplay& clock) override;
  void ShowOperator() override;
  // OrderBookHooks
  void DropKeptPrograms() override;
  void ShowOrderPanels(const OrderPanels& panels) override;
  void ClearOrderPanels() override;
  void ShowMachineOrder() override;
  void ClearMachineOrder() override;
  void RemountHolders() override;
  void RefreshIrregularOffice() override;

  // Paints the title's backdrop with the wallpaper's colour.
  void PaintWallpaper();

  Tfm_chumon* OrderBoardHolder() const { return chumon_.get(); }
  Tfm_garege* GarageHolder() const { return garege_.get(); }
  // The machine form's office side and the salesman's holder.
  TMachineDesk* MachineDesk() const { return machines_.get(); }
  ui::Image* Icon(int i) const { return icons_[static_cast<std::size_t>(i)]; }          // 1..6
  ui::Label* IconCaption(int i) const { return captions_[static_cast<std::size_t>(i)]; }  // 1..6
  ui::MenuItem* SaveItem(int n) const { return saveItems_[static_cast<std::size_t>(n)]; }  // 1..8
  ui::MenuItem* LoadItem(int n) const { return loadItems_[static_cast<std::size_t>(n)]; }  // 1..8
  ui::MenuItem* WallpaperItem(int i) const { return wallpapers_[static_cast<std::size_t>(i)]; }  // 1..6

  // The robot code of the robot shown in the equipment form.
  std::uint8_t SelectedRobot = 0;

  ui::Button* Button1 = nullptr;  // "製本機の操作"
  ui::Button* Button5 = nullptr;  // "寝る"
  ui::Button* Button2 = nullptr;  // "町に出る"
  ui::Button* Button9 = nullptr;  // "妻と話す"
  ui::GroupBox* GroupBox1 = nullptr;  // "使用ロボット  "
  ui::Image* Image1 = nullptr;
  ui::Image* Image2 = nullptr;
  ui::Image* Image3 = nullptr;
  ui::Image* Image4 = nullptr;
  ui::Image* Image5 = nullptr;
  ui::Image* Image6 = nullptr;
  ui::Label* Label21 = nullptr;
  ui::Label* Label22 = nullptr;
  ui::Label* Label23 = nullptr;
  ui::Label* Label24 = nullptr;
  ui::Label* Label25 = nullptr;
  ui::Label* Label26 = nullptr;
  ui::Image* ITImage1 = nullptr;
  ui::Image* ITImage2 = nullptr;
  ui::Image* ITImage3 = nullptr;
  ui::Image* ITImage4 = nullptr;
  ui::Image* ITImage5 = nullptr;
  ui::Image* ITImage6 = nullptr;
  ui::GroupBox* GroupBox2 = nullptr;  // "注文"
  ui::Label* Label1 = nullptr;        // the order's column caption
  ui::Panel* Panel3 = nullptr;        // title
  ui::Panel* Panel4 = nullptr;        // signatures
  ui::Panel* Panel5 = nullptr;        // lots
  ui::Panel* Panel6 = nullptr;        // fee
  ui::BitBtn* BitBtn1 = nullptr;      // "受注"
  ui::ComboBox* ComboBox1 = nullptr;  // the page selector
  ui::Panel* grppanel = nullptr;
  ui::Panel* rentpanel = nullptr;     // page 0
  ui::Panel* shojipanel = nullptr;    // page 1
  ui::GroupBox* GroupBox4 = nullptr;  // the rental group
  ui::ScrollBar* ScrollBar1 = nullptr;  // work robots asked for
  ui::ScrollBar* ScrollBar2 = nullptr;  // carriers
  ui::ScrollBar* ScrollBar3 = nullptr;  // universal robots
  ui::Panel* Panelrt1 = nullptr;
  ui::Panel* Panelrt2 = nullptr;
  ui::Panel* Panelrt3 = nullptr;
  ui::Panel* Panelrtk = nullptr;      // the rental total
  ui::Button* Button3 = nullptr;      // "借りる"
  ui::Button* Button4 = nullptr;      // "全て返却"
  ui::Label* Label2 = nullptr;        // "業務用アイテム"
  ui::Memo* Memo8 = nullptr;
  ui::Label* Label3 = nullptr;        // "プレゼント用アイテム"
  ui::Memo* Memo7 = nullptr;
  ui::Panel* Panel14 = nullptr;       // gift vouchers
  ui::Panel* Panel1 = nullptr;        // money
  ui::Panel* Panel7 = nullptr;        // clock
  ui::Panel* Panel16 = nullptr;       // weekday
  ui::GroupBox* GroupBox3 = nullptr;  // "オペレーター"
  ui::Label* Label4 = nullptr;        // "オペレーターに来てもらう"
  ui::Button* Button8 = nullptr;      // "依頼する"
  ui::Panel* Panelop = nullptr;       // who operates: "いない", "派遣員", "奥さん"
  ui::Panel* Panel8 = nullptr;        // "手帳を開く"
  ui::Panel* Panel9 = nullptr;        // "バトルの準備"

  ui::MainMenu* MainMenu1 = nullptr;
  ui::MenuItem* N1 = nullptr;   // "ファイル"
  ui::MenuItem* N2 = nullptr;   // "セーブ"
  ui::MenuItem* N3 = nullptr;   // "ロード"
  ui::MenuItem* N5 = nullptr;   // "タイトルに戻る"
  ui::MenuItem* N6 = nullptr;   // "ゲーム終了"
  ui::MenuItem* N7 = nullptr;   // " 操作 "
  ui::MenuItem* N20 = nullptr;  // "製本機の操作"
  ui::MenuItem* N21 = nullptr;  // "注文を取る"
  ui::MenuItem* N22 = nullptr;  // "ロボットガレージに行く"
  ui::MenuItem* N23 = nullptr;  // "オペレーターを依頼"
  ui::MenuItem* N24 = nullptr;  // "手帳を開く"
  ui::MenuItem* N25 = nullptr;  // "妻と話す"
  ui::MenuItem* N26 = nullptr;  // "町に出る"
  ui::MenuItem* N27 = nullptr;  // "明日の作業へ"
  ui::MenuItem* N8 = nullptr;   // "設定 "
  ui::MenuItem* N9 = nullptr;   // "作業開始時の警告"
  ui::MenuItem* N28 = nullptr;  // "未取り付けアイテム"
  ui::MenuItem* N29 = nullptr;  // "未投入ロボット"
  ui::MenuItem* N30 = nullptr;  // "製本機メンテナンス"
  ui::MenuItem* N31 = nullptr;  // "警告なし"
  ui::MenuItem* N32 = nullptr;  // "警告あり"
  ui::MenuItem* N33 = nullptr;  // "自動整備"
  ui::MenuItem* N34 = nullptr;  // the cat's separator
  ui::MenuItem* N35 = nullptr;  // the cat item
  ui::MenuItem* N10 = nullptr;  // "オプション"
  ui::MenuItem* N11 = nullptr;  // "壁紙"
  ui::MenuItem* N12 = nullptr;  // "ｳｲﾝﾄﾞｳ再配置"
  ui::MenuItem* N19 = nullptr;  // "名前の変更"
  ui::MenuItem* N36 = nullptr;  // "ヘルプ"

 private:
  void BuildControls();
  void FormCreate();
  void WireEvents();
  void SaveClick(int slot);
  void LoadClick(int slot);
  void ReturnToTitleClick();
  void CloseQuery(bool& canClose);
  void MaintenanceClick(ui::MenuItem* item);
  void WallpaperClick(int tag);
  void RearrangeClick();
  void RenameClick();
  void TownClick();
  void WifeClick();
  void IconClick(int i);
  void OrderClick();

  TCreat_Th* setup_ = nullptr;
  std::unique_ptr<Tall_chu> book_;
  std::unique_ptr<TownWindows> town_;
  std::unique_ptr<Tfm_chumon> chumon_;
  std::unique_ptr<Tfm_garege> garege_;
  std::unique_ptr<ScopedTownHooks> townHooks_;
  std::unique_ptr<TRentalDesk> desk_;
  std::unique_ptr<TMachineDesk> machines_;
  std::array<ui::Image*, 7> icons_{};
  std::array<ui::Label*, 7> captions_{};
  std::array<ui::Image*, 7> strips_{};
  std::array<ui::MenuItem*, 9> saveItems_{};
  std::array<ui::MenuItem*, 9> loadItems_{};
  std::array<ui::MenuItem*, 7> wallpapers_{};
  bool quitting_ = false;

  friend class TCreat_Th;
};

// The hub, created at start-up; nullptr once it is gone.
extern Tsmenu* smenu;

// Start-up's forms after the title, in their order as far as they are built: the office hub,
// then the special-allowance form over the hub's order book.
void CreateHubForms();
