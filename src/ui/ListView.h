// ListView in report style: columns with captions and widths, rows with a caption and
// sub-items (one per further column).
//
// - The selection is one row (Selected / ItemIndex); setting it in code runs OnSelectItem
//   for the row that loses and the row that gains the selection, as the platform does, but
//   no OnClick. The player's click on a row selects and focuses it, then runs OnClick.
// - A click on no row clears the selection (the platform's report view does so).
// - The selected row shows also while the view has no focus (the game points at rows from code
//   while the focus is parked elsewhere): white on navy with the focus, else on button face.
//   With HideSelection on, it shows only with the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Form.h"  // BorderStyle
#include "ui/StdControls.h"  // TextAlignment
#include "ui/Strings.h"

namespace ui {

class ListView;

class ListColumn {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  int Index() const { return index_; }

 private:
  friend class ListColumns;
  explicit ListColumn(ListView* view) : view_(view) {}
  ListView* view_;
  std::string caption_;
  int width_ = 50;
  int index_ = 0;
  TextAlignment alignment_ = TextAlignment::Left;
};

class ListColumns {
 public:
  int Count() const { return static_cast<int>(columns_.size()); }
  ListColumn& operator[](int index) const;  // throws out of range
  ListColumn& Add();
  void Delete(int index);
  void Clear();

 private:
  friend class ListView;
  explicit ListColumns(ListView* view) : view_(view) {}
  ListView* view_;
  std::vector<std::unique_ptr<ListColumn>> columns_;
};

class ListItem {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  Strings& SubItems() { return *subItems_; }
  const Strings& SubItems() const { return *subItems_; }
  std::intptr_t Data() const { return data_; }
  void SetData(std::intptr_t data) { data_ = data; }
  int Index() const;
  bool Selected() const;
  void SetSelected(bool on);
  bool Focused() const;
  void SetFocused(bool on);
  void MakeVisible();
  ListView* Owner() const { return view_; }

 private:
  friend class ListItems;
  friend class ListView;
  explicit ListItem(ListView* view);
  ListView* view_;
  std::string caption_;
  std::unique_ptr<Strings> subItems_;
  std::intptr_t data_ = 0;
};

class ListItems {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  ListItem* operator[](int index) const;  // throws out of range
  ListItem* Item(int index) const { return (*this)[index]; }
  ListItem* Add();
  ListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const ListItem* item) const;
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class ListView;
  explicit ListItems(ListView* view) : view_(view) {}
  ListView* view_;
  std::vector<std::unique_ptr<ListItem>> items_;
  int updating_ = 0;
};

enum class ViewStyle { Icon, SmallIcon, List, Report };

class ListView : public Control {
 public:
  explicit ListView(Control* parent);
  ~ListView() override;
  std::string ClassName() const override { return "ListView"; }

  ListColumns& Columns() { return columns_; }
  ListItems& Items() { return items_; }
  const ListItems& Items() const { return items_; }

  ListItem* Selected() const { return selected_; }
  void SetSelected(ListItem* item);  // nullptr: none
  int ItemIndex() const;
  void SetItemIndex(int index);
  ListItem* ItemFocused() const { return focused_; }
  void SetItemFocused(ListItem* item);
  ListItem* GetItemAt(int x, int y) const;  // client coordinates; nullptr when none
  ListItem* TopItem() const;
  int VisibleRowCount() const;
  // A row's rectangle in client coordinates (whole row).
  Rect RowRect(int index) const;

  ViewStyle GetViewStyle() const { return viewStyle_; }
  void SetViewStyle(ViewStyle style) { viewStyle_ = style; }  // every style shows as report
  bool ShowColumnHeaders() const { return showHeaders_; }
  void SetShowColumnHeaders(bool on);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool on);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool on);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool on);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle style);
  void SetColor(TColor color) override;
  int ClientWidth() const override;
  int ClientHeight() const override;

  // Clicks a row as the player does (select, focus, OnClick); -1 clicks below the rows.
  void ClickRow(int index);

  std::function<void(Component* sender, ListItem* item, bool selected)> OnSelectItem;

  class Impl;

 private:
  friend class ListItem;
  friend class ListItems;
  friend class ListColumn;
  friend class ListColumns;
  friend class Impl;
  void ItemRemoved(ListItem* item);
  void Changed();
  std::unique_ptr<Impl> impl_;
  ListColumns columns_{this};
  ListItems items_{this};
  ListItem* selected_ = nullptr;
  ListItem* focused_ = nullptr;
  ViewStyle viewStyle_ = ViewStyle::Report;
  bool showHeaders_ = true, rowSelect_ = false, readOnly_ = false, gridLines_ = false,
       hideSelection_ = false;
  BorderStyle border_ = BorderStyle::Single;
};

}  // namespace ui
