// TabControl (a row of tabs over one shared area) and PageControl with its TabSheets (one
// container per tab).
//
// - Setting TabIndex / ActivePage in code runs neither OnChanging nor OnChange.
// - The player's choice of a tab runs OnChanging first (allow = false keeps the old tab),
//   then switches and runs OnChange.
// - A tab control's children lie in its own coordinates (the tabs strip included), as on the
//   platform; DisplayRect is the area below the tabs. A tab sheet fills the page control's
//   display area and its children lie in the sheet's coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Strings.h"

namespace ui {

class PageControl;

using TabChangingEvent = std::function<void(Component* sender, bool& allow)>;

class TabControl : public Control {
 public:
  explicit TabControl(Control* parent);
  ~TabControl() override;
  std::string ClassName() const override { return "TabControl"; }

  Strings& Tabs();
  const Strings& Tabs() const;
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);  // -1 or out of range: none
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int w);  // 0: each tab as wide as its caption
  int TabHeight() const;
  void SetTabHeight(int h);
  Rect DisplayRect() const;
  // The tab at a point of the control; -1 when none.
  int IndexOfTabAt(int x, int y) const;
  Rect TabRect(int index) const;

  // Chooses a tab as the player's click does (OnChanging, switch, OnChange).
  bool ChooseTab(int index);

  TabChangingEvent OnChanging;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int tabIndex_ = -1;
  int tabWidth_ = 0, tabHeight_ = 0;
};

class TabSheet : public Control {
 public:
  explicit TabSheet(ui::PageControl* pageControl);
  ~TabSheet() override;
  std::string ClassName() const override { return "TabSheet"; }

  ui::PageControl* PageControl() const { return pageControl_; }
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool on);
  void SetCaption(const std::string& text) override;
  void SetColor(TColor color) override;

 private:
  friend class PageControl;
  ui::PageControl* pageControl_;
  bool tabVisible_ = true;
};

class PageControl : public Control {
 public:
  explicit PageControl(Control* parent);
  ~PageControl() override;
  std::string ClassName() const override { return "PageControl"; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Pages(int index) const;  // nullptr out of range
  TabSheet* ActivePage() const { return active_; }
  void SetActivePage(TabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int w);
  int TabHeight() const;
  void SetTabHeight(int h);
  Rect DisplayRect() const;
  // The visible tab at a point of the control; -1 when none (an index into the pages).
  int IndexOfTabAt(int x, int y) const;
  Rect TabRect(int pageIndex) const;  // empty for a hidden tab

  // Chooses a page as the player's click on its tab does (OnChanging, switch, OnChange).
  bool ChoosePage(TabSheet* page);

  TabChangingEvent OnChanging;

  class Impl;

 protected:
  QWidget* ChildArea() const override;

 private:
  friend class TabSheet;
  void AddPage(TabSheet* page);
  void RemovePage(TabSheet* page);
  void Relayout();
  std::unique_ptr<Impl> impl_;
  std::vector<TabSheet*> pages_;
  TabSheet* active_ = nullptr;
  int tabWidth_ = 0, tabHeight_ = 0;
};

}  // namespace ui
