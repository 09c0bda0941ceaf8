// Form: a window inside the screen (the main window). Modal or not, every form, box, popup
// and menu lives inside the screen, so positions and stacking are the same on every desktop
// and headless. Positions off the screen are allowed.
//
// A game form derives from Form; its constructor builds its controls and then runs what the
// game calls the form's creation handler, so a form created later may rely on earlier ones.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace ui {

class Canvas;
class MainMenu;

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class FormStyle { Normal, StayOnTop };
enum class CloseAction { None, Hide, Free, Minimize };

// Frame sizes are fixed, so that client size and outer size relate the same way everywhere:
// outer width = client width + 2 border; outer height = client height + 2 border + caption
// + the menu bar's height when the form has a menu bar.
//   None         border 0, caption 0
//   Single       border 3, caption 22
//   Dialog       border 3, caption 22
//   Sizeable     border 4, caption 22 (the player may resize it by its border)
//   ToolWindow   border 3, caption 16
//   SizeToolWin  border 4, caption 16
struct FrameMetrics {
  int border;   // each side
  int caption;  // caption bar height (0 when the style has none)
};
FrameMetrics FrameOf(BorderStyle style);

class FormPrivate;

class Form : public Control {
 public:
  explicit Form(Component* owner = nullptr);
  ~Form() override;

  std::string ClassName() const override { return "Form"; }

  // Show makes the form visible, brings it to the front and activates it (unless it is
  // disabled); OnShow runs before it appears. Hide runs OnHide and hides it.
  void Show();
  void Hide();
  void SetVisible(bool on) override;
  // Asks OnCloseQuery, then OnClose with the default action (Hide; Free for a form shown
  // with Release semantics); performs the action. A modal form ends its modal run instead.
  void Close();
  // Runs a nested event loop until ModalResult is set or the form is closed; returns it.
  int ShowModal();
  bool Modal() const;
  int ModalResult() const;
  void SetModalResult(int result);  // non-zero ends a modal run
  // Frees the form once the current event has been handled.
  void Release();

  BorderStyle GetBorderStyle() const;
  void SetBorderStyle(BorderStyle style);
  // The system menu's close box ("×"); the other border icons are not drawn.
  bool HasSystemMenu() const;
  void SetSystemMenu(bool on);
  FormStyle GetFormStyle() const;
  void SetFormStyle(FormStyle style);
  bool KeyPreview() const;
  void SetKeyPreview(bool on);
  Control* ActiveControl() const;
  void SetActiveControl(Control* c);
  ui::MainMenu* Menu() const;
  void SetMenu(ui::MainMenu* menu);
  bool Active() const;  // the form has the input focus among the screen's forms

  // Drawing on the form's client area, below its controls. The drawing stays until drawn over
  // (it is a picture the size of the client area); OnPaint runs before it is shown.
  ui::Canvas& Canvas();

  // The client area: the outer size less the frame, caption bar and menu bar.
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const std::string& text) override;
  void SetColor(TColor color) override;
  void SetEnabled(bool on) override;
  void SetFocus() override;

  // Asks OnCloseQuery (true when there is none).
  bool CloseQuery();

  std::function<void(Component* sender)> OnShow;
  std::function<void(Component* sender)> OnHide;
  std::function<void(Component* sender, CloseAction& action)> OnClose;
  std::function<void(Component* sender, bool& canClose)> OnCloseQuery;
  std::function<void(Component* sender)> OnDestroy;
  std::function<void(Component* sender)> OnActivate;
  std::function<void(Component* sender)> OnDeactivate;
  std::function<void(Component* sender)> OnPaint;

 protected:
  QWidget* ChildArea() const override;

 private:
  friend class FormPrivate;
  void CloseModal();
  void FitLayer();
  std::unique_ptr<FormPrivate> f_;
};

}  // namespace ui
