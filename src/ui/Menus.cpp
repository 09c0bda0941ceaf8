/*
 * Keeps trees of menu items and shows them as a bar on a form or as drop-downs inside the screen
 * widget. A change to an item climbs to the root, finds the menu's view there and makes it rebuild
 * the bar and the open panels. Mouse input reaches the panels and the bar directly, while an
 * application-wide event filter takes key presses and outside clicks as long as a view is listed
 * as open. Each view keeps its open panels in a list indexed by depth, so closing one level closes
 * everything deeper. Choosing closes all menus before the item's handler runs, because that
 * handler may free the menu; widgets are therefore hidden at once but deleted later. Panels and
 * bar hold plain item pointers, so an item must be reported to the view before it is hidden,
 * removed or freed.
 */
#include "ui/Menus.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "ui/Control.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {

using internal::CallHandler;
using kinds::Q;

// Modifiers come out in the fixed order Ctrl, Shift, Alt, whatever the key. For example scCtrl +
// 'S' is 0x4053: the Ctrl bit gives "Ctrl+" and the low byte 0x53 gives "S".
std::string ShortCutText(ShortCut s) {
  if (s == 0) return {};
  std::string out;
  if (s & scCtrl) out += "Ctrl+";
  if (s & scShift) out += "Shift+";
  if (s & scAlt) out += "Alt+";
  // The low byte is the key and the modifier bits lie above it. A key with no name below is
  // written as its decimal code, so scCtrl alone reads "Ctrl+#0".
  const int vk = s & 0xFF;
  if (vk >= 'A' && vk <= 'Z') out += static_cast<char>(vk);
  else if (vk >= '0' && vk <= '9') out += static_cast<char>(vk);
  else if (vk >= VK_F1 && vk < VK_F1 + 24) out += "F" + std::to_string(vk - VK_F1 + 1);
  else if (vk == VK_DELETE) out += "Del";
  else if (vk == VK_RETURN) out += "Enter";
  else if (vk == VK_ESCAPE) out += "Esc";
  else if (vk == VK_SPACE) out += "Space";
  else out += "#" + std::to_string(vk);
  return out;
}

// --- the look of menus ------------------------------------------------------------------------

namespace {

QFont MenuFont() { return internal::QtFont(ui::Font()); }
int ItemHeight() { return QFontMetrics(MenuFont()).height() + 6; }
constexpr int kLineHeight = 9;
constexpr int kCheckColumn = 18;  // where the caption starts in a drop-down
constexpr int kArrowColumn = 18;  // room for a submenu's arrow at the right

// Visibility is tested per child only. A null parent or one with no visible child gives an empty
// list, which Open takes as nothing to show.
std::vector<MenuItem*> Shown(const MenuItem* parent) {
  std::vector<MenuItem*> v;
  if (!parent) return v;
  for (int i = 0; i < parent->Count(); ++i)
    if (parent->Items(i)->Visible()) v.push_back(parent->Items(i));
  return v;
}

// Walks from the item up to, but not including, the root, since the root has no parent. One
// disabled or hidden ancestor is enough to refuse the item, even when its own flags are on.
bool Choosable(const MenuItem* item) {
  if (!item || item->IsLine()) return false;
  for (const MenuItem* i = item; i && i->Parent(); i = i->Parent())
    if (!i->Enabled() || !i->Visible()) return false;
  return true;
}

const char* const kTick[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
const char* const kBullet[] = {".##.", "####", "####", ".##."};

// Paints one pixel per '#'. Each row ends at its terminating zero, so only the number of rows has
// to be passed, and n must not exceed the length of the table.
void DrawGlyph(QPainter& p, QPoint at, const char* const* rows, int n, const QColor& c) {
  for (int y = 0; y < n; ++y)
    for (int x = 0; rows[y][x]; ++x)
      if (rows[y][x] == '#') p.fillRect(QRect(at.x() + x, at.y() + y, 1, 1), c);
}

}  // namespace

class MenuPanel;
class MenuBarWidget;

// The drawing and input of one menu: its bar (a main menu's) and its open drop-downs.
class MenuView {
 public:
  // Only the reference is stored here; the bar stays null unless a main menu sets it, so the code
  // below tests it before use.
  explicit MenuView(Menu& m) : menu(m) {}
  ~MenuView();

  Menu& menu;
  MenuBarWidget* bar = nullptr;
  std::vector<QPointer<MenuPanel>> panels;  // the open drop-downs, outermost first
  MenuItem* barOpen = nullptr;               // the bar item whose drop-down is open

  bool IsOpen() const;
  // Opens the drop-down of the item at that screen point (top-left), as level `level`,
  // closing deeper ones; runs the item's OnClick first. False when the item has nothing to show.
  bool Open(MenuItem* item, Point at, int level, bool rightAligned = false);
  void CloseFrom(int level);
  void CloseAll();
  void Update();
  void ItemGone(MenuItem* item);
  MenuPanel* Deepest() const;
  void Key(QKeyEvent* e);
};

namespace {

// Every menu that is open now; the outside-press and key filter serves them.
std::vector<MenuView*>& OpenViews() {
  // A view is added when a drop-down opens and taken out when its level 0 closes. The last entry
  // is the one that gets the keys.
  static std::vector<MenuView*> v;
  return v;
}

void NoteOpen(MenuView* v) {
  auto& o = OpenViews();
  if (std::find(o.begin(), o.end(), v) == o.end()) o.push_back(v);
}
void NoteClosed(MenuView* v) {
  auto& o = OpenViews();
  o.erase(std::remove(o.begin(), o.end(), v), o.end());
}

bool IsMenuWidget(QWidget* w);

// While a menu is open, a press elsewhere closes it (and is used up) and the keys steer it.
class MenuFilter : public QObject {
 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // Only widgets are handled. Qt also sends input events to window objects first, and these must
    // pass or the event would never reach a widget.
    if (OpenViews().empty() || !obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // Presses on a panel or the bar go on to their own handlers, which decide themselves
        // whether to close, toggle or choose.
        if (IsMenuWidget(w)) return false;
        CloseAllMenus();
        return true;
      case QEvent::KeyPress: {
        MenuView* v = OpenViews().back();
        // Key can run an item's handler, which may close or free the menu, so v is not used after
        // this call.
        v->Key(static_cast<QKeyEvent*>(e));
        return true;
      }
      case QEvent::KeyRelease:
      // Swallowed as well, so that the widget with the focus does not react to keys while a menu
      // is open.
      case QEvent::ShortcutOverride:
        return true;
      default:
        return false;
    }
  }
};

// One filter serves every menu of the program; later calls return at once. Qt runs the application
// filter installed last before the earlier ones.
void InstallMenuFilter() {
  static MenuFilter* filter = nullptr;
  if (filter) return;
  DesktopWidget();
  filter = new MenuFilter;
  qApp->installEventFilter(filter);
}

}  // namespace

// A drop-down: the shown items of one parent item, inside the screen above every form.
class MenuPanel : public QWidget {
 public:
  // The panel takes no focus, since its keys come through the filter, and passes no mouse events
  // to the screen beneath it. Rebuild runs here so that width() and height() are valid right after
  // construction; Open and Popup depend on that to place the menu.
  MenuPanel(MenuView& view, MenuItem* parent, int level) : view_(view), parent_(parent), level_(level) {
    setParent(DesktopWidget());
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    internal::RegisterWidget(this, nullptr);
    Rebuild();
  }
  ~MenuPanel() override { internal::UnregisterWidget(this); }

  MenuItem* parentItem() const { return parent_; }
  int level() const { return level_; }
  int hot = -1;
  std::vector<MenuItem*> items;

  // Reads the visible items again and resizes to fit them. With a widest caption of 50 and a
  // widest shortcut of 40 the width is 18 + 50 + 16 + 40 + 18 + 4 = 146; without shortcuts it is
  // 90. The width never falls below 60.
  void Rebuild() {
    items = Shown(parent_);
    QFontMetrics fm(MenuFont());
    int textW = 0, keyW = 0;
    for (MenuItem* i : items) {
      if (i->IsLine()) continue;
      // The '&' marks the mnemonic letter and takes no room when drawn, so it is left out of the
      // measurement.
      textW = std::max(textW, fm.horizontalAdvance(Q(i->Caption()).remove('&')));
      if (i->ShortCut()) keyW = std::max(keyW, fm.horizontalAdvance(Q(ShortCutText(i->ShortCut()))));
    }
    int w = kCheckColumn + textW + (keyW ? 16 + keyW : 0) + kArrowColumn + 4;
    // Two pixels of edge at the top and two at the bottom; ItemRect starts at y = 2 to match.
    int h = 4;
    for (MenuItem* i : items) h += i->IsLine() ? kLineHeight : ItemHeight();
    if (items.empty()) h += ItemHeight();
    resize(std::max(w, 60), h);
    // The list may have become shorter, and hot is used as an index without another check
    // elsewhere.
    if (hot >= static_cast<int>(items.size())) hot = -1;
    update();
  }
  // Rows differ in height, so the top is summed over the rows before it. With 22-pixel items, a
  // row after one item and one separator starts at 2 + 22 + 9 = 33.
  QRect ItemRect(int index) const {
    int y = 2;
    for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
      y += items[static_cast<std::size_t>(i)]->IsLine() ? kLineHeight : ItemHeight();
    int h = index < static_cast<int>(items.size()) && items[static_cast<std::size_t>(index)]->IsLine() ? kLineHeight
                                                                                                    : ItemHeight();
    return QRect(2, y, width() - 4, h);
  }
  int IndexAt(QPoint p) const {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (ItemRect(i).contains(p)) return i;
    return -1;
  }
  // Does nothing when the index is unchanged, so mouse moves within one row do not reopen the
  // submenu and run its OnClick again. An index of -1 clears the highlight and closes deeper
  // panels.
  void SetHot(int index) {
    if (index == hot) return;
    hot = index;
    update();
    // Resting on an item with children opens them; on another item closes deeper drop-downs.
    view_.CloseFrom(level_ + 1);
    if (index >= 0) {
      MenuItem* item = items[static_cast<std::size_t>(index)];
      if (item->Count() > 0 && Choosable(item)) {
        QRect r = ItemRect(index);
        // The submenu overlaps this panel by three pixels. The two pixels taken off the top cancel
        // the submenu's own edge, so its first row lines up with this one.
        Point at = internal::ToScreen(this, QPoint(width() - 3, r.top() - 2));
        view_.Open(item, at, level_ + 1);
      }
    }
  }
  // A release over the item: choose it (an item with children only opens).
  void Release(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    MenuItem* item = items[static_cast<std::size_t>(index)];
    if (item->Count() > 0) {
      SetHot(index);
      return;
    }
    // A separator or disabled item leaves the menu open. A choice closes this panel too, but it is
    // freed only through deleteLater, so the mouse handler still returns into a live object.
    if (Choosable(item)) ChooseMenuItem(*item);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect all = rect();
    p.fillRect(all, kinds::FaceColor());
    kinds::DrawRaisedEdge(p, all);
    QFont font = MenuFont();
    p.setFont(font);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      MenuItem* item = items[static_cast<std::size_t>(i)];
      QRect r = ItemRect(i);
      if (item->IsLine()) {
        int y = r.top() + kLineHeight / 2 - 1;
        p.fillRect(QRect(r.left() + 1, y, r.width() - 2, 1), kinds::ShadowColor());
        p.fillRect(QRect(r.left() + 1, y + 1, r.width() - 2, 1), kinds::LightColor());
        continue;
      }
      const bool enabled = item->Enabled();
      const bool isHot = i == hot;
      if (isHot) p.fillRect(r, kinds::HighlightColor());
      QColor fore = isHot ? kinds::HighlightTextColor() : QColor(Qt::black);
      if (item->Checked()) {
        QColor mark = enabled ? fore : kinds::ShadowColor();
        if (item->RadioItem()) DrawGlyph(p, QPoint(r.left() + 6, r.top() + (r.height() - 4) / 2), kBullet, 4, mark);
        else DrawGlyph(p, QPoint(r.left() + 5, r.top() + (r.height() - 7) / 2), kTick, 7, mark);
      }
      QRect tr = r.adjusted(kCheckColumn - 2, 0, -kArrowColumn, 0);
      auto text = [&](const QRect& at, const std::string& s, int align) {
        if (!enabled) {
          // Disabled text gets a light copy one pixel down and right under the grey one, which
          // looks engraved. On the highlighted row the light copy is left out.
          if (!isHot) {
            p.setPen(kinds::LightColor());
            internal::DrawControlText(p, at.translated(1, 1), s, align, false);
          }
          p.setPen(kinds::ShadowColor());
        } else {
          p.setPen(fore);
        }
        internal::DrawControlText(p, at, s, align, false);
      };
      text(tr, item->Caption(), Qt::AlignLeft | Qt::AlignVCenter);
      if (item->ShortCut()) text(tr, ShortCutText(item->ShortCut()), Qt::AlignRight | Qt::AlignVCenter);
      if (item->Count() > 0) {
        QRect ar(r.right() - kArrowColumn + 4, r.top(), kArrowColumn - 6, r.height());
        QColor c = !enabled ? kinds::ShadowColor() : fore;
        int cx = ar.left() + ar.width() / 2, cy = ar.top() + ar.height() / 2;
        // Four columns of heights 7, 5, 3 and 1, each centred on cy, form a triangle pointing
        // right.
        for (int k = 0; k < 4; ++k) p.fillRect(QRect(cx - 2 + k, cy - 3 + k, 1, 7 - 2 * k), c);
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    int i = IndexAt(e->position().toPoint());
    if (i >= 0 && items[static_cast<std::size_t>(i)]->IsLine()) i = -1;
    // With a button held, moving off the items keeps the last one lit; without a button it clears
    // the highlight. Separators count as off the items.
    if (i >= 0 || !(e->buttons())) SetHot(i);
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    Release(IndexAt(e->position().toPoint()));
  }
  void leaveEvent(QEvent*) override {
    // Leaving keeps an open submenu's item lit, as the platform's menus do.
    if (hot >= 0 && items[static_cast<std::size_t>(hot)]->Count() == 0) {
      hot = -1;
      update();
    }
  }

 private:
  MenuView& view_;
  MenuItem* parent_;
  int level_;
};

// The bar of a main menu, between a form's caption and its client area.
class MenuBarWidget : public QWidget {
 public:
  explicit MenuBarWidget(MenuView& view) : view_(view) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    internal::RegisterWidget(this, nullptr);
  }
  ~MenuBarWidget() override { internal::UnregisterWidget(this); }

  std::vector<MenuItem*> items;
  int hover = -1;

  void Rebuild() {
    items = Shown(&view_.menu.Items());
    update();
  }
  // Items stand side by side, each as wide as its caption plus 14. A first caption of 24 pixels
  // takes x = 2 to 39 and the second item starts at 40. An index outside the list gives an empty
  // rectangle, which contains no point.
  QRect ItemRect(int index) const {
    QFontMetrics fm(MenuFont());
    int x = 2;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      int w = fm.horizontalAdvance(Q(items[static_cast<std::size_t>(i)]->Caption()).remove('&')) + 14;
      if (i == index) return QRect(x, 1, w, height() - 2);
      x += w;
    }
    return {};
  }
  int IndexAt(QPoint p) const {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (ItemRect(i).contains(p)) return i;
    return -1;
  }
  bool TakesInput() const {
    // Only a MainMenu creates a bar, which makes this cast valid.
    auto* mm = static_cast<MainMenu*>(&view_.menu);
    Form* f = mm->AttachedForm();
    return f && f->IsEffectivelyEnabled() && !internal::IsBlockedByModal(f);
  }
  void OpenAt(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    MenuItem* item = items[static_cast<std::size_t>(index)];
    // Stops repeated mouse moves over the open item from closing it and running its OnClick again.
    if (view_.barOpen == item) return;
    view_.CloseAll();
    if (!item->Enabled()) return;
    if (item->Count() == 0) {
      // A top item without a drop-down is a command of its own.
      ChooseMenuItem(*item);
      return;
    }
    QRect r = ItemRect(index);
    Point at = internal::ToScreen(this, QPoint(r.left(), height()));
    // barOpen has to be set after Open, because Open first calls CloseFrom(0), which clears it.
    if (view_.Open(item, at, 0)) view_.barOpen = item;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kinds::FaceColor());
    QFont font = MenuFont();
    p.setFont(font);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      MenuItem* item = items[static_cast<std::size_t>(i)];
      QRect r = ItemRect(i);
      const bool open = view_.barOpen == item;
      // The open item looks pressed, and its caption is shifted by one pixel to match. The raised
      // hover edge appears only while no drop-down is open.
      if (open) kinds::DrawThinSunken(p, r);
      else if (i == hover && view_.panels.empty() && item->Enabled()) kinds::DrawThinRaised(p, r);
      QRect tr = open ? r.translated(1, 1) : r;
      if (!item->Enabled()) {
        p.setPen(kinds::LightColor());
        internal::DrawControlText(p, tr.translated(1, 1), item->Caption(), Qt::AlignCenter, false);
        p.setPen(kinds::ShadowColor());
      } else {
        p.setPen(Qt::black);
      }
      internal::DrawControlText(p, tr, item->Caption(), Qt::AlignCenter, false);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton || !TakesInput()) return;
    int i = IndexAt(e->position().toPoint());
    if (i < 0) {
      view_.CloseAll();
      return;
    }
    // A second press on the open item closes it. The event filter lets presses on the bar through
    // for this reason.
    if (view_.barOpen == items[static_cast<std::size_t>(i)]) {
      view_.CloseAll();
      update();
      return;
    }
    OpenAt(i);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    const QPoint pos = e->position().toPoint();
    int i = IndexAt(pos);
    if (i != hover) {
      hover = i;
      update();
    }
    // With a drop-down open, moving along the bar opens the neighbours' drop-downs.
    if (view_.barOpen && i >= 0) OpenAt(i);
    // A press on the bar dragged down into the drop-down lights its items.
    if ((e->buttons() & Qt::LeftButton) && !view_.panels.empty()) {
      // Qt sends all moves to the widget where the button went down, so a panel sees nothing of
      // this drag. The bar converts the point to screen coordinates and tests each panel itself.
      const Point screen = internal::ToScreen(this, pos);
      for (auto& panel : view_.panels) {
        if (!panel) continue;
        QPoint local = internal::FromScreen(panel, screen);
        if (panel->rect().contains(local)) {
          int k = panel->IndexAt(local);
          if (k >= 0 && !panel->items[static_cast<std::size_t>(k)]->IsLine()) panel->SetHot(k);
        }
      }
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() != Qt::LeftButton || rect().contains(e->position().toPoint())) return;
    // Pressed on the bar and let go over an item of the drop-down: that item is chosen.
    const Point screen = internal::ToScreen(this, e->position().toPoint());
    for (auto& panel : view_.panels) {
      if (!panel) continue;
      QPoint local = internal::FromScreen(panel, screen);
      if (panel->rect().contains(local)) {
        panel->Release(panel->IndexAt(local));
        // The loop must end here: choosing an item closes all menus and so empties the list being
        // walked.
        return;
      }
    }
  }
  void leaveEvent(QEvent*) override {
    hover = -1;
    update();
  }

 private:
  MenuView& view_;
};

namespace {
// Looks through the parents as well, so a child widget of a panel or bar would count as part of
// the menu. It is defined here because dynamic_cast needs both classes complete.
bool IsMenuWidget(QWidget* w) {
  for (QWidget* x = w; x; x = x->parentWidget())
    if (dynamic_cast<MenuPanel*>(x) || dynamic_cast<MenuBarWidget*>(x)) return true;
  return false;
}
}  // namespace

MenuView::~MenuView() {
  CloseAll();
  NoteClosed(this);
  // A menu may be freed by its own item's handler while Qt is inside one of its widgets:
  // the widgets go once that event is over.
  for (auto& p : panels)
    if (p) p->deleteLater();
  if (bar) {
    bar->hide();
    // Taken out of its parent so that it leaves the form at once, although it is freed later.
    bar->setParent(nullptr);
    bar->deleteLater();
  }
}

bool MenuView::IsOpen() const {
  for (const auto& p : panels)
    if (p && p->isVisible()) return true;
  return false;
}

MenuPanel* MenuView::Deepest() const {
  // Searches from the innermost level outwards and skips panels that Qt has already deleted or
  // that are hidden.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    if (*it && (*it)->isVisible()) return *it;
  return nullptr;
}

// Closes this level and deeper ones, runs the handler, then builds and places the panel. The
// visible items must be looked up after the handler, since it may add, hide or rename them.
bool MenuView::Open(MenuItem* item, Point at, int level, bool rightAligned) {
  CloseFrom(level);
  // Opening a drop-down runs its item's OnClick first, so the game can refresh its lines.
  if (item && item->Parent()) {
    if (!CallHandler(item->OnClick, item)) return false;
  }
  if (Shown(item).empty()) return false;
  auto* panel = new MenuPanel(*this, item, level);
  int x = rightAligned ? at.x - panel->width() : at.x;
  int y = at.y;
  const int sw = Screen().Width(), sh = Screen().Height();
  // At level 0 the panel is pushed back to the right edge: on an 800-pixel screen a 150-pixel
  // panel at 700 moves to 650. A submenu flips to the left of its parent panel instead, keeping
  // the three-pixel overlap: with the parent at 600 it goes to 453.
  if (x + panel->width() > sw) x = level > 0 && !panels.empty() && panels.back() ? panels.back()->x() - panel->width() + 3 : sw - panel->width();
  if (x < 0) x = 0;
  // At level 0 the panel opens upwards from the point, so at y = 500 with height 200 on a
  // 600-pixel screen it starts at 300. A submenu only slides up until it fits, here to 400.
  if (y + panel->height() > sh) y = std::max(0, (level == 0 ? at.y - panel->height() : sh - panel->height()));
  panel->move(x, y);
  // Keeps a panel's index in the list equal to its level, which CloseFrom relies on.
  panels.resize(static_cast<std::size_t>(level));
  panels.push_back(panel);
  panel->show();
  RaiseOverlay(panel);
  InstallMenuFilter();
  NoteOpen(this);
  return true;
}

// Closes from the innermost panel outwards and leaves the levels below the given one open. With
// three panels, CloseFrom(1) closes two.
void MenuView::CloseFrom(int level) {
  if (level < 0) level = 0;
  while (static_cast<int>(panels.size()) > level) {
    QPointer<MenuPanel> p = panels.back();
    // Taken off the list before it is hidden, so that code reached through hide finds the list
    // already shortened.
    panels.pop_back();
    if (p) {
      p->hide();
      p->deleteLater();
    }
  }
  // Only closing level 0 ends the menu as a whole: the view leaves the open list, and the filter
  // stops once that list is empty.
  if (level == 0) {
    barOpen = nullptr;
    NoteClosed(this);
    if (bar) bar->update();
  }
}

void MenuView::CloseAll() { CloseFrom(0); }

void MenuView::Update() {
  if (bar) bar->Rebuild();
  for (auto& p : panels)
    if (p) p->Rebuild();
}

// Drops the pointers the view holds to this item. It must run while the item is still linked to
// its menu, before it is hidden from view, removed or freed.
void MenuView::ItemGone(MenuItem* item) {
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
    MenuPanel* p = panels[static_cast<std::size_t>(i)];
    if (!p) continue;
    if (p->parentItem() == item || std::find(p->items.begin(), p->items.end(), item) != p->items.end()) {
      // Closing level i also closes all deeper ones, so the search can stop. If the item stands in
      // the second of three panels, the first stays open.
      CloseFrom(i);
      break;
    }
  }
  if (barOpen == item) CloseAll();
  if (bar) {
    auto& v = bar->items;
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
    bar->update();
  }
}

void MenuView::Key(QKeyEvent* e) {
  MenuPanel* p = Deepest();
  // Moves the highlight with wrap-around and skips separators: with five items, Down from index 4
  // gives (4 + 1 + 5) % 5 = 0. With nothing lit, Down starts at index 0. The count of k ends the
  // loop even if every row is a separator.
  auto step = [&](int d) {
    if (!p || p->items.empty()) return;
    int n = static_cast<int>(p->items.size());
    int i = p->hot;
    for (int k = 0; k < n; ++k) {
      i = (i + d + n) % n;
      if (i < 0) i = d > 0 ? 0 : n - 1;
      if (!p->items[static_cast<std::size_t>(i)]->IsLine()) break;
    }
    // Set directly and not through SetHot, so moving with the arrows neither opens submenus nor
    // runs their OnClick; the Right key does that.
    p->hot = i;
    p->update();
  };
  switch (e->key()) {
    case Qt::Key_Escape:
      // Leaves one level at a time; only at the outermost level does the whole menu close.
      if (p && p->level() > 0) CloseFrom(p->level());
      else CloseAll();
      break;
    case Qt::Key_Up: step(-1); break;
    case Qt::Key_Down: step(1); break;
    case Qt::Key_Right:
      if (p && p->hot >= 0 && p->items[static_cast<std::size_t>(p->hot)]->Count() > 0) {
        int h = p->hot;
        // SetHot ignores an unchanged index, so the highlight is cleared first to make it open the
        // submenu.
        p->hot = -1;
        p->SetHot(h);
      } else if (bar && barOpen) {
        int i = static_cast<int>(std::find(bar->items.begin(), bar->items.end(), barOpen) - bar->items.begin());
        // An item without children passes the key on to the bar, which opens the next top item and
        // wraps from the last to the first.
        if (!bar->items.empty()) bar->OpenAt((i + 1) % static_cast<int>(bar->items.size()));
      }
      break;
    case Qt::Key_Left:
      if (p && p->level() > 0) CloseFrom(p->level());
      else if (bar && barOpen) {
        int n = static_cast<int>(bar->items.size());
        int i = static_cast<int>(std::find(bar->items.begin(), bar->items.end(), barOpen) - bar->items.begin());
        if (n > 0) bar->OpenAt((i - 1 + n) % n);
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (p && p->hot >= 0) p->Release(p->hot);
      break;
    default: break;
  }
}

// --- MenuItem ---------------------------------------------------------------------------------

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() {
  // Done first, while the parent links still lead to the menu; later the view could not be found
  // and would keep a dangling pointer.
  if (ui::Menu* m = Menu(); m && m->view_) m->View().ItemGone(this);
  // The children go with their parent, whoever owns them.
  while (!items_.empty()) delete items_.back();
  if (parent_) parent_->Remove(this);
}

// An item that is in no menu has nothing to refresh. Otherwise the bar and all open panels are
// rebuilt, so they fit the new captions and states at once.
void MenuItem::Changed() {
  if (ui::Menu* m = Menu(); m && m->view_) m->View().Update();
}

void MenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed();
}

// Writes the flags directly without calling Changed; the callers refresh once afterwards.
void MenuItem::UncheckRadioSiblings() {
  if (!parent_) return;
  for (MenuItem* s : parent_->items_)
    if (s != this && s->radio_ && s->groupIndex_ == groupIndex_ && s->checked_) s->checked_ = false;
}

void MenuItem::SetChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  if (on && radio_) UncheckRadioSiblings();
  Changed();
}

void MenuItem::SetRadioItem(bool on) {
  radio_ = on;
  // The item that changes wins: one already checked when it becomes a radio item, or when it moves
  // to another group, unchecks the others there.
  if (on && checked_) UncheckRadioSiblings();
  Changed();
}

void MenuItem::SetGroupIndex(int index) {
  groupIndex_ = index;
  if (radio_ && checked_) UncheckRadioSiblings();
  Changed();
}

void MenuItem::SetEnabled(bool on) {
  enabled_ = on;
  Changed();
}

void MenuItem::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  if (!on)
    if (ui::Menu* m = Menu(); m && m->view_) m->View().ItemGone(this);
  Changed();
}

MenuItem* MenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int MenuItem::IndexOf(const MenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

// Also moves an item, within the same parent or from another one. Null, the item itself and any
// ancestor are ignored, since a cycle would make the walks up the parents endless.
void MenuItem::Insert(int index, MenuItem* item) {
  if (!item || item == this) return;
  for (MenuItem* p = this; p; p = p->parent_)
    if (p == item) return;  // an item cannot hold its own ancestor
  if (item->parent_) item->parent_->Remove(item);
  // Clamped after the removal, because that may have shortened this very list. Inserting A at 3
  // into A, B, C first leaves B, C, then clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  // Needs the parent set above to find the siblings. An inserted item that is checked takes over
  // its radio group.
  if (item->radio_ && item->checked_) item->UncheckRadioSiblings();
  Changed();
}

void MenuItem::Remove(MenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  // The view is told before the link is cut, so it closes the panels that show the item or its
  // children.
  if (ui::Menu* m = Menu(); m && m->view_) m->View().ItemGone(item);
  items_.erase(it);
  item->parent_ = nullptr;
  Changed();
}

void MenuItem::Delete(int index) {
  // The item's destructor takes it out of this list, so nothing is erased here; an index out of
  // range gives null and does nothing.
  if (MenuItem* i = Items(index)) delete i;
}

void MenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

// Compares without '&', so "File" finds "&File", but upper and lower case must match. Among equal
// captions the first one wins.
MenuItem* MenuItem::Find(const std::string& caption) const {
  auto plain = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
  };
  for (MenuItem* i : items_)
    if (plain(i->caption_) == plain(caption)) return i;
  return nullptr;
}

// Only a root carries the menu pointer, so an item in a detached tree ends at a top item whose
// pointer is null.
ui::Menu* MenuItem::Menu() const {
  const MenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->menu_;
}

void MenuItem::Click() { CallHandler(OnClick, this); }

// --- Menu, MainMenu, PopupMenu ----------------------------------------------------------------

Menu::Menu(Component* owner) : Component(owner), view_(std::make_unique<MenuView>(*this)) {
  root_ = new MenuItem(this);
  // This link is what lets every item below find the menu. The view is already built at this
  // point.
  root_->menu_ = this;
  // Filters go in before any event is being filtered (one put in during that would see it).
  InstallMenuFilter();
}

Menu::~Menu() {
  // The items go first, while the view can still close what shows them.
  delete root_;
  root_ = nullptr;
  view_.reset();
}

// Searches by component name, not caption, and leaves the root itself out.
MenuItem* Menu::FindItem(const std::string& name) const {
  std::vector<MenuItem*> stack{root_};
  while (!stack.empty()) {
    MenuItem* i = stack.back();
    stack.pop_back();
    if (i != root_) {
      const std::string& n = i->Name();
      if (n.size() == name.size() &&
          std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
            return lower(a) == lower(b);
          }))
        return i;
    }
    // Pushed in reverse so that the first child is taken from the stack first. A with child B,
    // followed by C, is visited as A, B, C, and the first match in that order is returned.
    for (int k = i->Count() - 1; k >= 0; --k) stack.push_back(i->Items(k));
  }
  return nullptr;
}

MainMenu::MainMenu(Component* owner) : Menu(owner) {
  view_->bar = new MenuBarWidget(*view_);
  view_->bar->hide();
  // Comes last because attaching needs the bar to exist. A form that already has a menu keeps it.
  if (auto* form = dynamic_cast<Form*>(owner); form && !form->Menu()) form->SetMenu(this);
}

MainMenu::~MainMenu() {
  // Remembered because AttachTo clears form_. This must happen here and not in the base
  // destructor, which frees the view and its bar.
  Form* f = form_;
  AttachTo(nullptr);
  if (f && f->Menu() == this) f->SetMenu(nullptr);
}

int MainMenu::BarHeight() { return QFontMetrics(MenuFont()).height() + 7; }

QWidget* MainMenu::BarWidget() const { return view_ ? view_->bar : nullptr; }

void MainMenu::AttachTo(Form* form) {
  if (form_ == form) return;
  if (Form* old = form_) {
    view_->CloseAll();
    // Cleared before SetMenu is called below. SetMenu calls AttachTo again, and that call then
    // finds nothing to change and returns.
    form_ = nullptr;
    // A form that is going away (no longer among the screen's forms) is not laid out again:
    // its handlers must not run any more.
    const auto& forms = Screen().Forms();
    if (std::find(forms.begin(), forms.end(), old) != forms.end()) AttachMenuBar(*old, nullptr, 0);
    else view_->bar->hide();
    if (old->Menu() == this) old->SetMenu(nullptr);
  }
  if (!form) return;
  // Set before SetMenu for the same reason: the nested call sees this form already attached and
  // stops.
  form_ = form;
  view_->bar->Rebuild();
  AttachMenuBar(*form, view_->bar, BarHeight());
  if (form->Menu() != this) form->SetMenu(this);
}

PopupMenu::PopupMenu(Component* owner) : Menu(owner) {}
PopupMenu::~PopupMenu() = default;

// OnPopup runs before anything is measured, so it can still fill or change the menu. With no
// visible items nothing opens.
void PopupMenu::Popup(int x, int y) {
  CloseAllMenus();
  if (!CallHandler(OnPopup, this)) return;
  int ax = x;
  bool right = alignment_ == PopupAlignment::Right;
  if (alignment_ == PopupAlignment::Center) {
    // The width is known only once a panel is built, so one is made just for measuring. With x =
    // 300 and a width of 120 the menu starts at 240; for right alignment Open subtracts the width
    // itself.
    auto* probe = new MenuPanel(*view_, &Items(), 0);
    ax = x - probe->width() / 2;
    delete probe;
  }
  view_->Open(&Items(), {ax, y}, 0, right);
}

void PopupMenu::PopupAt(Point screenPos) { Popup(screenPos.x, screenPos.y); }

bool PopupMenu::IsOpen() const { return view_->IsOpen(); }
void PopupMenu::CloseMenu() { view_->CloseAll(); }

// --- free functions ---------------------------------------------------------------------------

void CloseAllMenus() {
  // Works on a copy, because CloseAll removes each view from the open list during the loop.
  auto open = OpenViews();
  for (MenuView* v : open) v->CloseAll();
}

bool AnyMenuOpen() {
  for (MenuView* v : OpenViews())
    if (v->IsOpen()) return true;
  return false;
}

bool ChooseMenuItem(MenuItem& item) {
  if (!Choosable(&item)) return false;
  CloseAllMenus();
  // The handler may free the item or its menu, so neither is touched afterwards.
  item.Click();
  return true;
}

}  // namespace ui
