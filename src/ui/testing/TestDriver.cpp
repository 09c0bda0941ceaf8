/*
 * Plays the user's part in tests: it finds controls by path, sends input only where a user could
 * give it, and records failures instead of throwing them. Queued steps run from RunQueued, or from
 * RunModal once a form opens modally, so a script goes on inside the modal run that its own step
 * started. BoxWatch logs message boxes, and RunModal answers them by pressing their buttons.
 * Settle follows the input and the steps, so that events and due timers are handled before the
 * next check. Drivers may nest but must end in reverse order, because each puts back the hooks and
 * boxes it found.
 */
#include "ui/testing/TestDriver.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "base/FileStore.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/internal/ControlInternal.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/Menus.h"
#include "ui/MessageForm.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {

// A single '&' is dropped and a double one becomes one: "&Save && Exit" gives "Save & Exit". A '&'
// at the very end is dropped too.
std::string WithoutAccelerators(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

void DestroyAllForms() {
  // A copy, so that the walk does not depend on the screen's list while forms are being destroyed.
  const std::vector<Form*> forms = Screen().Forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) internal::DestroyForm(*it);
}

void ResetLayerForTests() { internal::ResetForTests(); }

namespace {

TestDriver* g_current = nullptr;

bool CaptionMatches(const Control& c, std::string_view caption) {
  const std::string own = c.Caption();
  return own == caption || WithoutAccelerators(own) == caption;
}

// The control's size in its own coordinates (a form's: its client area).
Point CentreOf(const Control& c) {
  if (dynamic_cast<const Form*>(&c)) return {c.ClientWidth() / 2, c.ClientHeight() / 2};
  return {c.Width() / 2, c.Height() / 2};
}

QWidget* InputWidget(const Control& c) { return ControlPrivate::Of(c).eventWidget; }

bool IsDue() {
  // The signed difference stays right across the 32-bit wrap: a due time of 5 at tick 0xFFFFFFFE
  // is 7 ms ahead, so it is not yet due.
  return Clock::HasPending() && static_cast<std::int32_t>(Clock::NextDue() - TickCount()) <= 0;
}

bool WritePng(QWidget* w, const std::filesystem::path& png, std::string* error) {
  // Always with an alpha channel, whether or not the widget paints all of itself, so that a
  // shot's file does not change with how the widget is drawn.
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QByteArray bytes;
  // The picture is encoded in memory first, so a failed encoding does not touch the file.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    *error = "the picture could not be encoded";
    return false;
  }
  return base::WriteWhole(png, bytes.constData(), static_cast<std::size_t>(bytes.size()), error);
}

}  // namespace

// Sees every box on its way to the in-screen boxes, so that the log holds it and the modal run
// of its form knows which box it is.
class TestDriver::BoxWatch : public MessageBoxes {
 public:
  explicit BoxWatch(TestDriver& d) : d_(d) {}
  int Show(const MessageRequest& r) override {
    BoxRecord rec;
    rec.type = r.type;
    rec.buttons = r.buttons;
    rec.text = r.text;
    rec.caption = r.caption;
    rec.helpContext = r.helpContext;
    rec.at = r.at;
    // The record is found again by index, because another box opened during Show may grow boxes_
    // and move its elements.
    const std::size_t index = d_.boxes_.size();
    d_.boxes_.push_back(std::move(rec));
    // The innermost box is last; RunModal reads it to tie the form it is given to this record.
    d_.openBoxes_.push_back(index);
    int result = mrCancel;
    try {
      result = InScreenMessageBoxes().Show(r);
    } catch (...) {
      // Taken off on a throw as well, or a later message form would be matched with this box's
      // record. The record gets no result in that case.
      d_.openBoxes_.pop_back();
      throw;
    }
    d_.openBoxes_.pop_back();
    d_.boxes_[index].result = result;
    return result;
  }

 private:
  TestDriver& d_;
};

TestDriver::TestDriver() : boxWatch_(std::make_unique<BoxWatch>(*this)) {
  previousDriver_ = g_current;
  g_current = this;
  previousBoxes_ = ReplacedMessageBoxes();
  SetMessageBoxes(boxWatch_.get());
  // Both hooks lead to RunModal; the flag only changes the wording of the failure when nothing is
  // queued.
  previousHook_ = internal::SetModalHook([this](Form& f) { RunModal(f, false); });
  previousResumeHook_ = internal::SetModalResumeHook([this](Form& f) { RunModal(f, true); });
  // This records a failure and nothing more; the driver is installed all the same.
  if (!Clock::IsVirtual()) Fail("the test driver needs the virtual clock (ui::Clock::UseVirtual)");
}

TestDriver::~TestDriver() {
  // Steps that never ran may hold checks that were never made, so leftovers count as a failure. It
  // is reported while the callback and the hooks are still in place.
  if (!queue_.empty())
    Fail(std::to_string(queue_.size()) + " queued step(s) never ran" +
         (queue_.front().label.empty() ? std::string() : " (first: " + queue_.front().label + ")"));
  internal::SetModalHook(std::move(previousHook_));
  internal::SetModalResumeHook(std::move(previousResumeHook_));
  SetMessageBoxes(previousBoxes_);
  g_current = previousDriver_;
}

TestDriver* TestDriver::Current() { return g_current; }

// ---- Finding

Form* TestDriver::FindForm(std::string_view className) const {
  // Several forms may share a class name. The current modal form wins, then the last visible one
  // in the screen's list, then the last one of all, so a hidden form can still be named.
  if (Form* modal = internal::CurrentModalForm(); modal && modal->ClassName() == className) return modal;
  const std::vector<Form*>& forms = Screen().Forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->ClassName() == className && (*it)->Visible()) return *it;
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if ((*it)->ClassName() == className) return *it;
  return nullptr;
}

Control* TestDriver::Find(std::string_view path) const {
  // Without a dot, substr takes the whole path and the form itself is the result. Otherwise the
  // rest is tried as a component name, then as the caption of a showing control, then of any
  // control, so a hidden control does not win over a showing one with the same caption.
  const std::size_t dot = path.find('.');
  Form* form = FindForm(path.substr(0, dot));
  if (!form || dot == std::string_view::npos) return form;
  const std::string_view name = path.substr(dot + 1);
  if (auto* c = dynamic_cast<Control*>(form->FindComponent(name))) return c;
  if (Control* c = FindByCaption(*form, name, true)) return c;
  return FindByCaption(*form, name, false);
}

MenuItem* TestDriver::FindMenuItem(std::string_view path) const {
  const std::size_t dot = path.find('.');
  if (dot == std::string_view::npos) return nullptr;
  Form* form = FindForm(path.substr(0, dot));
  if (!form) return nullptr;
  // Menu items are matched by component name alone, not by caption; a component of another type
  // gives nullptr.
  return dynamic_cast<MenuItem*>(form->FindComponent(path.substr(dot + 1)));
}

std::string TestDriver::NameOf(const Control& c) const {
  const Form* f = c.ParentForm();
  const std::string form = f ? f->ClassName() : std::string("(no form)");
  if (&c == f) return form;
  return form + "." + (c.Name().empty() ? "\"" + c.Caption() + "\"" : c.Name());
}

// ---- Input

Control* TestDriver::FindByCaption(const Control& parent, std::string_view caption, bool showingOnly) {
  // Goes depth first, so a match inside the first child comes before the second child itself.
  // Hidden containers are searched too, even when only showing controls may match.
  for (Control* c : parent.Controls()) {
    if (CaptionMatches(*c, caption) && (!showingOnly || c->IsShowing())) return c;
    if (Control* inner = FindByCaption(*c, caption, showingOnly)) return inner;
  }
  return nullptr;
}

// Returns the first obstacle found, or an empty string when input may go ahead. The form's
// visibility is tested before the control's, so that a control on a form not shown is reported by
// its form.
std::string TestDriver::WhyNoInput(const Control& c) const {
  const Form* f = c.ParentForm();
  if (!f) return "it lies on no form";
  if (!f->Visible()) return "the form " + f->ClassName() + " is not shown";
  if (!c.IsShowing()) return "it is hidden";
  if (!f->Enabled()) return "the form " + f->ClassName() + " is disabled";
  if (internal::IsBlockedByModal(f)) {
    Form* modal = internal::CurrentModalForm();
    return "the form " + f->ClassName() + " is blocked by the modal run of " +
           (modal ? modal->ClassName() : std::string("another form"));
  }
  // Enabled is the control's own flag; when it is set, the cause must lie in a container.
  if (!c.IsEffectivelyEnabled()) return c.Enabled() ? "a container of it is disabled" : "it is disabled";
  return {};
}

bool TestDriver::CanTakeInput(Control& c, std::string_view what) {
  const std::string why = WhyNoInput(c);
  if (why.empty()) return true;
  Fail(std::string(what) + " " + NameOf(c) + " refused: " + why);
  return false;
}

// The control hit at this screen point must be the target itself. A child lying over the centre of
// its parent counts as covering it, so such a parent needs a point of its own.
bool TestDriver::CheckPoint(Control& c, Point p, std::string_view what) {
  const Point screen = internal::ToScreen(InputWidget(c), QPoint(p.x, p.y));
  Control* hit = internal::ControlAtScreen(screen);
  if (hit == &c) return true;
  Fail(std::string(what) + " " + NameOf(c) + " refused: its point (" + std::to_string(p.x) + ", " +
       std::to_string(p.y) + ") " + (hit ? "is covered by " + NameOf(*hit) : std::string("is off the screen")));
  return false;
}

// The shared path of the click, press, release and move methods. Once the event is sent the
// control is not used again here, since a handler may have destroyed it. True means that the event
// was sent, not that anything reacted.
bool TestDriver::MouseAction(Control& c, std::optional<Point> at, std::string_view what,
                             const std::function<void(Control&, Point)>& send) {
  if (!CanTakeInput(c, what)) return false;
  const Point p = at.value_or(CentreOf(c));
  if (!CheckPoint(c, p, what)) return false;
  send(c, p);
  Settle();
  return true;
}

Control* TestDriver::FindOrFail(std::string_view path, std::string_view what) {
  Control* c = Find(path);
  if (!c) Fail(std::string(what) + " " + std::string(path) + ": not found");
  return c;
}

bool TestDriver::Click(std::string_view path, std::optional<Point> at) {
  Control* c = FindOrFail(path, "click on");
  // FindOrFail has already recorded the failure, so a missing control just gives false.
  return c && Click(*c, at);
}

bool TestDriver::Click(Control& control, std::optional<Point> at) {
  return MouseAction(control, at, "click on", [](Control& c, Point p) {
    internal::SendClick(InputWidget(c), QPoint(p.x, p.y), MouseButton::Left);
  });
}

bool TestDriver::DoubleClick(std::string_view path, std::optional<Point> at) {
  Control* c = FindOrFail(path, "double click on");
  return c && DoubleClick(*c, at);
}

bool TestDriver::DoubleClick(Control& control, std::optional<Point> at) {
  return MouseAction(control, at, "double click on", [](Control& c, Point p) {
    internal::SendDoubleClick(InputWidget(c), QPoint(p.x, p.y));
  });
}

bool TestDriver::RightClick(std::string_view path, std::optional<Point> at) {
  Control* c = FindOrFail(path, "right click on");
  return c && RightClick(*c, at);
}

bool TestDriver::RightClick(Control& control, std::optional<Point> at) {
  return MouseAction(control, at, "right click on", [](Control& c, Point p) {
    internal::SendClick(InputWidget(c), QPoint(p.x, p.y), MouseButton::Right);
  });
}

bool TestDriver::MouseDown(std::string_view path, Point at, MouseButton button, ShiftState shift) {
  Control* found = FindOrFail(path, "mouse down on");
  // Capturing by reference works because MouseAction calls the function before it returns.
  return found && MouseAction(*found, at, "mouse down on", [&](Control& c, Point p) {
    internal::SendMousePress(InputWidget(c), QPoint(p.x, p.y), button, shift);
  });
}

// The target is checked afresh, so the release is refused if the press has disabled, hidden or
// covered the control.
bool TestDriver::MouseUp(std::string_view path, Point at, MouseButton button, ShiftState shift) {
  Control* found = FindOrFail(path, "mouse up on");
  return found && MouseAction(*found, at, "mouse up on", [&](Control& c, Point p) {
    internal::SendMouseRelease(InputWidget(c), QPoint(p.x, p.y), button, shift);
  });
}

bool TestDriver::MouseMove(std::string_view path, Point at, ShiftState shift) {
  Control* found = FindOrFail(path, "mouse move over");
  return found && MouseAction(*found, at, "mouse move over", [&](Control& c, Point p) {
    internal::SendMouseMove(InputWidget(c), QPoint(p.x, p.y), shift);
  });
}

bool TestDriver::Drag(std::string_view from, std::string_view to, std::optional<Point> fromAt,
                      std::optional<Point> toAt) {
  // Plain Find is used so that one message can name both ends; when both are missing, the source
  // is the one reported.
  Control* source = Find(from);
  Control* target = Find(to);
  if (!source || !target) {
    Fail("drag from " + std::string(from) + " to " + std::string(to) + ": " +
         std::string(source ? to : from) + " not found");
    return false;
  }
  return Drag(*source, *target, fromAt, toAt);
}

bool TestDriver::Drag(Control& from, Control& to, std::optional<Point> fromAt, std::optional<Point> toAt) {
  // Both ends are checked before the press, so a refused drag does not leave the button held down.
  if (!CanTakeInput(from, "drag from") || !CanTakeInput(to, "drop on")) return false;
  const Point p1 = fromAt.value_or(CentreOf(from));
  const Point p2 = toAt.value_or(CentreOf(to));
  if (!CheckPoint(from, p1, "drag from") || !CheckPoint(to, p2, "drop on")) return false;
  QWidget* grab = InputWidget(from);
  // The pressed widget keeps the mouse until the release, as on the platform, so every move
  // and the release go to it, in its own coordinates.
  const QPoint start(p1.x, p1.y);
  const QPoint end = internal::FromScreen(grab, internal::ToScreen(InputWidget(to), QPoint(p2.x, p2.y)));
  internal::SendMousePress(grab, start, MouseButton::Left, ssLeft);
  Settle();
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // From x 10 to x 50 the moves go to 20, 30, 40 and 50; the last step lands exactly on the end.
    // Each is settled, so handlers see the drag pass over the points between.
    const QPoint p = start + (end - start) * i / kSteps;
    internal::SendMouseMove(grab, p, ssLeft);
    Settle();
  }
  internal::SendMouseRelease(grab, end, MouseButton::Left, 0);
  Settle();
  return true;
}

bool TestDriver::Type(std::string_view path, std::string_view text) {
  Control* c = FindOrFail(path, "typing into");
  return c && Type(*c, text);
}

bool TestDriver::Type(Control& control, std::string_view text) {
  auto* edit = dynamic_cast<Edit*>(&control);
  auto* memo = dynamic_cast<Memo*>(&control);
  if (!edit && !memo) {
    Fail("typing into " + NameOf(control) + " refused: it is not an edit or a memo");
    return false;
  }
  if (!CanTakeInput(control, "typing into")) return false;
  if (edit ? edit->ReadOnly() : memo->ReadOnly()) {
    Fail("typing into " + NameOf(control) + " refused: it is read-only");
    return false;
  }
  // Focus handlers run before the old text is touched.
  control.SetFocus();
  Settle();
  // The player selects the old text and types over it; a memo has no selection to give, so
  // its text is emptied first.
  if (edit) edit->SelectAll();
  else memo->Clear();
  Settle();
  // Typing nothing over a selection keeps it; the player would press Delete instead.
  if (edit && text.empty()) return Key(control, VK_DELETE) && edit->Text().empty();
  // The result is what TypeText reports; a false here is returned but not recorded as a failure.
  const bool taken = edit ? edit->TypeText(std::string(text)) : memo->TypeText(std::string(text));
  Settle();
  return taken;
}

bool TestDriver::Key(std::string_view path, std::uint16_t key, ShiftState shift, bool repeat) {
  Control* c = FindOrFail(path, "key at");
  return c && Key(*c, key, shift, repeat);
}

bool TestDriver::Key(Control& control, std::uint16_t key, ShiftState shift, bool repeat) {
  if (!CanTakeInput(control, "key at")) return false;
  // Keys go where the keyboard focus is: the form (its focused control, or the form itself)
  // or the control, which takes the focus first.
  auto* form = dynamic_cast<Form*>(&control);
  if (form) {
    if (!form->Active()) form->SetFocus();
  } else {
    if (!control.CanFocus()) {
      Fail("key at " + NameOf(control) + " refused: it cannot take the keyboard focus");
      return false;
    }
    if (!control.Focused()) control.SetFocus();
  }
  Settle();
  // The key goes to the widget that really has the focus after the handlers ran. If that is not on
  // the expected form, a key meant for a form falls back to its client area, while one meant for a
  // control is refused.
  QWidget* to = QApplication::focusWidget();
  Form* owner = control.ParentForm();
  if (!to || internal::FormOfWidget(to) != owner) {
    if (!form) {
      Fail("key at " + NameOf(control) + " refused: the focus did not stay on its form");
      return false;
    }
    to = internal::ClientWidget(*form);
  }
  internal::SendKeyPress(key, shift, repeat, to);
  Settle();
  internal::SendKeyRelease(key, shift, to);
  Settle();
  return true;
}

bool TestDriver::ChooseMenu(std::string_view path) {
  MenuItem* item = FindMenuItem(path);
  const std::string what = "menu item " + std::string(path);
  if (!item) {
    Fail(what + ": not found");
    return false;
  }
  // Cannot be null: FindMenuItem has just found the item through the same form lookup.
  Form* form = FindForm(path.substr(0, path.find('.')));
  if (!CanTakeInput(*form, "choosing")) return false;
  ui::Menu* menu = item->Menu();
  if (!menu) {
    Fail("choosing " + what + " refused: it is in no menu");
    return false;
  }
  auto* popup = dynamic_cast<PopupMenu*>(menu);
  if (auto* bar = dynamic_cast<MainMenu*>(menu); bar && bar->AttachedForm() != form) {
    Fail("choosing " + what + " refused: its menu bar is not on the form " + form->ClassName());
    return false;
  }
  // A popup has to be opened by an earlier step, such as a right click; it is not opened from
  // here.
  if (popup && !popup->IsOpen()) {
    Fail("choosing " + what + " refused: its popup menu " + popup->Name() + " is not open");
    return false;
  }
  std::vector<MenuItem*> chain;  // the items above it, top first, the menu's root left out
  // An entry without a parent is the menu's root and is no item to open. For an item Open under
  // File and Recent, the chain is File, Recent.
  for (MenuItem* p = item->Parent(); p && p->Parent(); p = p->Parent()) chain.insert(chain.begin(), p);
  // Each level is tested only after the one above it has run its OnClick, which may change the
  // items below.
  for (MenuItem* p : chain) {
    if (!p->Visible() || !p->Enabled()) {
      Fail("choosing " + what + " refused: the item above it, " + p->Name() + ", is " +
           (p->Visible() ? "disabled" : "hidden"));
      return false;
    }
    // Opening a drop-down runs its item's OnClick; a popup's own top line is open already.
    if (!popup || p->Parent() != &menu->Items()) internal::Guarded([&] { p->Click(); });
    Settle();
  }
  // Tested last, because an OnClick run above may just have hidden, shown, enabled or disabled
  // this item.
  if (item->IsLine() || !item->Visible() || !item->Enabled()) {
    Fail("choosing " + what + " refused: it is " +
         std::string(item->IsLine() ? "a separator" : item->Visible() ? "disabled" : "hidden"));
    return false;
  }
  if (!ChooseMenuItem(*item)) {
    Fail("choosing " + what + " refused by its menu");
    return false;
  }
  Settle();
  return true;
}

// ---- Scripts

void TestDriver::Then(std::function<void()> action, std::string label) {
  Step s;
  s.action = std::move(action);
  s.label = std::move(label);
  queue_.push_back(std::move(s));
}

// Only a modal run that shows a box can use this step; met anywhere else, it becomes a failure.
void TestDriver::Answer(int result, std::string label) {
  Step s;
  s.isAnswer = true;
  s.answer = result;
  s.label = std::move(label);
  queue_.push_back(std::move(s));
}

void TestDriver::RunStep(Step& step) {
  // The label stands before failures recorded while the step runs. Labels pile up when the step
  // opens a modal form whose own steps run inside it.
  labels_.push_back(step.label);
  try {
    if (step.action) step.action();
  } catch (const std::exception& e) {
    // An exception is turned into a failure, so that the label is taken off again and later steps
    // still run.
    Fail(std::string("the step threw: ") + e.what());
  } catch (...) {
    Fail("the step threw");
  }
  labels_.pop_back();
  Settle();
}

bool TestDriver::RunQueued() {
  const std::size_t failuresBefore = failures_.size();
  while (!queue_.empty()) {
    // Taken off the queue before it runs, because the step may open a modal form, and RunModal
    // then takes the steps that follow from the same queue.
    Step step = std::move(queue_.front());
    queue_.pop_front();
    if (step.isAnswer) {
      labels_.push_back(step.label);
      Fail(std::string("answer ") + ModalResultName(step.answer) + " queued, but no box is shown");
      labels_.pop_back();
      continue;
    }
    RunStep(step);
  }
  // Only failures added during this call count, including those from modal runs inside it.
  return failures_.size() == failuresBefore;
}

bool TestDriver::PressAnswer(Form& box, int answer) {
  auto* form = dynamic_cast<MessageForm*>(&box);
  Control* button = form ? form->ButtonFor(answer) : nullptr;
  // Null when the form is no message form or has no button for this answer.
  if (!button) return false;
  // The box may stand off the screen (a position asked for): the player then reaches the
  // button with the keyboard and presses it with the space bar.
  const Point screen = internal::ToScreen(InputWidget(*button), QPoint(button->Width() / 2, button->Height() / 2));
  if (internal::ControlAtScreen(screen) == button) return Click(*button);
  return Key(*button, VK_SPACE);
}

// Runs the script for as long as the form stays modal. With a click and then mrYes queued,
// RunQueued takes the click, the box opens within it, this method takes mrYes and presses the
// button, and RunQueued finds the queue empty afterwards.
void TestDriver::RunModal(Form& form, bool resumed) {
  // A step may destroy the form; the expired token is the sign that it must not be touched any
  // more.
  std::weak_ptr<bool> alive = internal::AliveToken(form);
  // The box being shown, when this run is its form (its record is kept by index: the log
  // grows while the run goes on).
  const bool box = dynamic_cast<MessageForm*>(&form) && !openBoxes_.empty();
  const std::size_t boxIndex = box ? openBoxes_.back() : 0;
  if (box) {
    // The record now gets the caption and place the form really has, in place of the request's
    // caption.
    boxes_[boxIndex].caption = form.Caption();
    boxes_[boxIndex].bounds = form.BoundsRect();
  }
  // The token is tested first, so a destroyed form is not read. A modal result other than mrNone
  // ends the loop too.
  auto open = [&] { return !alive.expired() && form.Modal() && form.ModalResult() == mrNone; };
  // The failure is recorded before the run is abandoned, while the form can still be described.
  auto giveUp = [&](const std::string& why, int result) {
    Fail(why);
    internal::AbandonModalRun(form, result);
  };
  while (open()) {
    if (queue_.empty()) {
      if (box) {
        // An unexpected box is closed with its cancel answer, a result that its buttons could have
        // given.
        const BoxRecord& b = boxes_[boxIndex];
        giveUp("unexpected box (" + std::string(MsgTypeName(b.type)) + ", " + MsgButtonsName(b.buttons) + "): \"" +
                   b.text + "\"",
               CancelAnswer(b.buttons));
      } else {
        giveUp(resumed ? "modal form " + form.ClassName() + " refused to close and nothing more was queued for it"
                       : "unexpected modal form " + form.ClassName() + " (\"" + form.Caption() +
                             "\"): nothing was queued for it",
               mrCancel);
      }
      return;
    }
    Step step = std::move(queue_.front());
    queue_.pop_front();
    if (!step.isAnswer) {
      RunStep(step);
      continue;
    }
    labels_.push_back(step.label);
    if (!box) {
      giveUp(std::string("answer ") + ModalResultName(step.answer) + " queued for a box, but the modal form " +
                 form.ClassName() + " opened",
             mrCancel);
      labels_.pop_back();
      return;
    }
    // This reference is used only up to the press, which may open another box and grow boxes_;
    // after it the record is reached by index again.
    const BoxRecord& b = boxes_[boxIndex];
    if (!HasAnswer(b.buttons, step.answer)) {
      giveUp(std::string("answer ") + ModalResultName(step.answer) + " queued, but the box \"" + b.text + "\" has " +
                 MsgButtonsName(b.buttons),
             CancelAnswer(b.buttons));
      labels_.pop_back();
      return;
    }
    // If the press closed the box, the loop ends; if the box stays open, the next queued step is
    // taken for it.
    if (PressAnswer(form, step.answer)) boxes_[boxIndex].answered = true;
    labels_.pop_back();
  }
}

// ---- Time

void TestDriver::Settle() {
  // Handles events for at least three rounds, then goes on until no timer is due. The cap of 1000
  // rounds keeps a timer that is always due from hanging the test.
  for (int round = 0; round < 1000; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Read before RunDue, so a round that ran timers is followed by another that handles what they
    // posted.
    const bool due = IsDue();
    if (due) Clock::RunDue();
    if (!due && round >= 2) break;
  }
}

void TestDriver::Advance(std::uint32_t ms) {
  if (!Clock::IsVirtual()) {
    Fail("Advance needs the virtual clock");
    return;
  }
  Settle();
  // Taken after Settle, since a handler that sleeps moves the virtual time. Time that handlers use
  // up later counts towards the target.
  const std::uint32_t target = TickCount() + ms;
  for (;;) {
    const std::uint32_t now = TickCount();
    if (static_cast<std::int32_t>(target - now) <= 0) break;
    // Stops at each due time on the way, so that timers do not all run at the final tick. With
    // timers due after 40 and 80 ms, Advance(100) moves by 40, 40 and 20.
    if (Clock::HasPending() && static_cast<std::int32_t>(Clock::NextDue() - target) <= 0) {
      const std::uint32_t next = Clock::NextDue();
      // A due time already reached needs no move of the clock, only a run of what is waiting.
      if (static_cast<std::int32_t>(next - now) > 0) Clock::Advance(next - now);
      else Clock::RunDue();
      Settle();
      continue;
    }
    Clock::Advance(target - now);
    break;
  }
  Settle();
}

// ---- State

bool TestDriver::IsShown(std::string_view path) const {
  Control* c = Find(path);
  // Nothing found counts as not shown and is not recorded as a failure.
  if (!c) return false;
  Form* f = c->ParentForm();
  return f && f->Visible() && c->IsShowing();
}

bool TestDriver::IsEnabled(std::string_view path) const {
  Control* c = Find(path);
  if (!c) return false;
  Form* f = c->ParentForm();
  // A form blocked by another's modal run counts as disabled, even while its own flag is set.
  return f && f->Enabled() && !internal::IsBlockedByModal(f) && c->IsEffectivelyEnabled();
}

bool TestDriver::IsModal(std::string_view path) const {
  Control* c = Find(path);
  Form* f = c ? c->ParentForm() : nullptr;
  return f && f->Modal();
}

std::string TestDriver::CaptionOf(std::string_view path) const {
  Control* c = Find(path);
  // An empty result can mean an empty caption or a control that was not found.
  return c ? c->Caption() : std::string();
}

// ---- Pictures

bool TestDriver::RenderForm(std::string_view path, const std::filesystem::path& png) {
  Control* c = Find(path);
  if (!c) {
    Fail("picture of " + std::string(path) + ": not found");
    return false;
  }
  // Pending events and due timers come first, so that the picture shows their effect.
  Settle();
  auto* form = dynamic_cast<Form*>(c);
  // A form is pictured with its frame, any other control by its own widget alone.
  QWidget* w = form ? internal::FrameWidget(*form) : c->Widget();
  std::string error;
  if (!WritePng(w, png, &error)) {
    Fail("picture of " + std::string(path) + " not written: " + error);
    return false;
  }
  return true;
}

bool TestDriver::RenderScreen(const std::filesystem::path& png) {
  Settle();
  std::string error;
  if (!WritePng(DesktopWidget(), png, &error)) {
    Fail("picture of the screen not written: " + error);
    return false;
  }
  return true;
}

// ---- Failures

void TestDriver::Fail(std::string message) {
  // Labels are joined from the outermost in: with "save" and "confirm" active, the message starts
  // "save: confirm: ".
  std::string prefix;
  for (const std::string& l : labels_)
    if (!l.empty()) prefix += l + ": ";
  message = prefix + message;
  failures_.push_back(message);
  // Called after the message is stored, so the callback finds it in Report.
  if (onFailure_) onFailure_(message);
}

std::string TestDriver::Report() const {
  std::string out;
  // One message after another, oldest first; an empty report means that there were no failures.
  for (const std::string& f : failures_) out += f + "\n";
  return out;
}

}  // namespace ui
