// Control: a visible piece of a form. Every control and form has the properties and events
// below; the kinds (Panel, Button, ListBox, ...) add their own.
//
// Semantics the game relies on:
// - Setting a property in code fires no click (OnClick comes from the player, or from Click()).
// - Enabled() is the control's own flag; IsEffectivelyEnabled() is false when it or any
//   container above it is disabled (a disabled group box blocks its children while their own
//   Enabled stays true). A control that is not effectively enabled takes no input.
// - A control's owner is the form it lies on, whatever container is its parent, so that
//   Form::FindComponent("panel" + n) finds every control of the form.
// - A container frees its child controls with it (before its own widget goes).
// - Mouse events come in the control's own coordinates; a left press and release inside it
//   is a click (OnMouseDown, OnClick, OnMouseUp); a double click runs OnDblClick and then
//   OnMouseDown with ssDouble. A right click opens the control's PopupMenu (or the nearest
//   container's) at the mouse.
// - Hints: with ShowHint (its own, else the nearest container's) the Hint (the part before a
//   "|", or the nearest container's when its own is empty) appears after the application's
//   HintPause and goes after HintHidePause.
// - Drag and drop stays inside the screen: BeginDrag(false) starts once the mouse has moved
//   5 pixels; OnDragOver says whether the control under the mouse accepts (it accepts when it
//   has the handler and the handler leaves accept true); OnDragDrop runs on release over an
//   accepting control; OnEndDrag runs on the source in every case (target nullptr when none).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/platform/Color.h"
#include "ui/platform/Component.h"
#include "ui/platform/Font.h"
#include "ui/platform/Types.h"

class QWidget;

namespace ui {

class Form;
class PopupMenu;
class ControlPrivate;

enum class Align { None, Top, Bottom, Left, Right, Client };

class Control : public Component {
 public:
  // parent: the container the control lies in (a form, panel, group box, tab sheet ...).
  explicit Control(Control* parent);
  ~Control() override;

  std::string ClassName() const override { return "Control"; }

  Control* Parent() const { return parent_; }
  Form* ParentForm() const;  // the form this control lies on (itself for a form)
  const std::vector<Control*>& Controls() const { return children_; }

  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& text);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }

  TColor Color() const;
  virtual void SetColor(TColor color);
  ui::Font& Font();  // changing it repaints the control
  bool ParentFont() const;
  void SetParentFont(bool on);

  bool Visible() const;
  virtual void SetVisible(bool on);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool IsShowing() const;  // visible and every container above it visible
  bool Enabled() const;
  virtual void SetEnabled(bool on);
  bool IsEffectivelyEnabled() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  virtual void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const;
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  virtual void SetClientWidth(int v);
  virtual void SetClientHeight(int v);
  Align GetAlign() const;
  void SetAlign(Align a);
  // Lays out the aligned children again (done by itself whenever a size or an Align changes).
  void Realign();

  const std::string& Hint() const;
  void SetHint(const std::string& hint);
  bool ShowHint() const;
  void SetShowHint(bool on);
  int Cursor() const;
  void SetCursor(int cursor);
  ui::PopupMenu* PopupMenu() const;
  void SetPopupMenu(ui::PopupMenu* menu);

  // Control coordinates to screen coordinates (the screen is the main window's client area).
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  void BringToFront();
  void SendToBack();
  virtual void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  void Invalidate();
  void Repaint();
  void Refresh() { Repaint(); }
  void Update();

  // Runs the click as the player's click would (OnClick; for buttons also the modal result).
  virtual void Click();

  // Drag and drop: BeginDrag starts dragging this control with the mouse.
  void BeginDrag(bool immediate);
  bool Dragging() const;
  void EndDrag(bool drop);
  int DragCursor() const;
  void SetDragCursor(int cursor);

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  MouseEvent OnMouseDown;
  MouseMoveEvent OnMouseMove;
  MouseEvent OnMouseUp;
  KeyEvent OnKeyDown;
  KeyEvent OnKeyUp;
  KeyPressEvent OnKeyPress;
  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  NotifyEvent OnChange;
  DragOverEvent OnDragOver;
  DragDropEvent OnDragDrop;
  EndDragEvent OnEndDrag;
  NotifyEvent OnResize;

  // The Qt widget behind the control. Only code inside src/ui may use it.
  QWidget* Widget() const;

 protected:
  // For kinds that make their own widget: the control takes ownership of it.
  Control(Control* parent, QWidget* widget);
  ControlPrivate& Private() const { return *d_; }

  // Kinds that are containers put their children into this widget (a group box's inside,
  // a tab sheet's page); by default the control's own widget.
  virtual QWidget* ChildArea() const;

 private:
  friend class ControlPrivate;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::unique_ptr<ControlPrivate> d_;
};

}  // namespace ui
