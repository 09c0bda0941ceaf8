/*
 * Keeps the one main window and the shared state of all forms: their creation and stacking order,
 * the active form, the modal runs and the overlays. Forms enter through RegisterForm; activation
 * then moves a form to the top of the stacking list, RestackForms turns the lists into widget
 * order, and focus changes from Qt come back through NoteFocusChange to activate the form they
 * land in. A modal run blocks the forms that existed when it began, and activation, focus and hit
 * testing all ask IsBlockedByModal. The window is created on first demand by EnsureScreen.
 */
#include "ui/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <map>

#include "ui/Application.h"
#include "ui/internal/FormInternal.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {
namespace internal {
namespace {

constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;

class DesktopArea : public QWidget {
 public:
  DesktopArea() { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 128));
  }
};

// The program's one window. Its client area is the screen.
class MainWindowWidget : public QWidget {
 public:
  MainWindowWidget() {
    setMouseTracking(true);
    desktop = new DesktopArea;
    desktop->setParent(this);
    resize(kDefaultWidth, kDefaultHeight);
    // Set by hand because Qt holds back the resize event of a hidden widget until it is shown.
    desktop->setGeometry(0, 0, kDefaultWidth, kDefaultHeight);
  }
  DesktopArea* desktop;

 protected:
  void resizeEvent(QResizeEvent* e) override { desktop->setGeometry(0, 0, e->size().width(), e->size().height()); }
  // Closing the window is closing the main form (which may refuse).
  void closeEvent(QCloseEvent* e) override {
    // The event is refused in every case, so Qt does not close the window itself; what happens
    // next is up to the main form or to Terminate.
    e->ignore();
    if (Form* f = Application().MainForm()) Guarded([&] { f->Close(); });
    else Application().Terminate();
  }
};

// One modal form and the forms it locks out. Runs nest, the latest at the back of the list.
struct ModalRun {
  Form* form;
  std::vector<Form*> blocked;
};

struct ScreenState {
  QPointer<MainWindowWidget> main;
  std::vector<Form*> forms;   // creation order
  std::vector<Form*> zorder;  // bottom to top
  Form* active = nullptr;
  std::vector<ModalRun> modal;
  // Widgets kept above all forms. QPointer turns null when one is deleted, so owners need not sign
  // off.
  std::vector<QPointer<QWidget>> overlays;
  int cursor = crDefault;
  std::map<int, CursorShape> cursors;
};

ScreenState& S() {
  static ScreenState s;
  return s;
}

void NoteFocusChange(QWidget* now);

void EnsureScreen() {
  ScreenState& s = S();
  if (s.main) return;
  // Stored before the steps below, so that a call which comes back here during them returns at
  // once instead of making a second window.
  s.main = new MainWindowWidget;
  s.main->setWindowTitle(QString::fromStdString(Application().Title()));
  InstallInputRouter();
  // The window is the connection's context, so the connection ends with it.
  QObject::connect(qApp, &QApplication::focusChanged, s.main, [](QWidget*, QWidget* now) { NoteFocusChange(now); });
}

}  // namespace

QWidget* MainWindow() {
  EnsureScreen();
  return S().main;
}

void ShowMainWindow() {
  EnsureScreen();
  QWidget* w = S().main;
  if (!w->isVisible()) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
  }
}

void DestroyScreen() {
  ScreenState& s = S();
  MainWindowWidget* main = s.main.data();
  s.main = nullptr;  // nothing asks for the screen while it goes
  s.overlays.clear();
  delete main;
}

void RegisterForm(Form* f) {
  S().forms.push_back(f);
  S().zorder.push_back(f);
}

// Takes the form out of every list that holds its pointer, the blocked lists of other runs
// included. Its own modal run goes too, which frees the forms that only this run blocked. No
// OnDeactivate is called for it.
void UnregisterForm(Form* f) {
  ScreenState& s = S();
  auto drop = [f](std::vector<Form*>& v) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); };
  drop(s.forms);
  drop(s.zorder);
  for (ModalRun& run : s.modal) drop(run.blocked);
  s.modal.erase(std::remove_if(s.modal.begin(), s.modal.end(), [f](const ModalRun& r) { return r.form == f; }),
                s.modal.end());
  if (s.active == f) s.active = nullptr;
}

// Each raise puts a widget above all its siblings, so the groups go from lowest to highest: normal
// forms, stay-on-top forms, modal forms, overlays. With A, B (stay-on-top) and C in the list and M
// modal, the result from the bottom is A, C, B, M.
void RestackForms() {
  ScreenState& s = S();
  auto isModal = [&](Form* f) {
    return std::any_of(s.modal.begin(), s.modal.end(), [f](const ModalRun& r) { return r.form == f; });
  };
  for (Form* f : s.zorder)
    if (f->GetFormStyle() == FormStyle::Normal && !isModal(f)) FrameWidget(*f)->raise();
  for (Form* f : s.zorder)
    if (f->GetFormStyle() == FormStyle::StayOnTop && !isModal(f)) FrameWidget(*f)->raise();
  for (const ModalRun& r : s.modal) FrameWidget(*r.form)->raise();
  // Deleted overlays are dropped first, as the loop below uses the pointers without a test.
  s.overlays.erase(std::remove_if(s.overlays.begin(), s.overlays.end(), [](const QPointer<QWidget>& w) { return !w; }),
                   s.overlays.end());
  for (const QPointer<QWidget>& w : s.overlays)
    if (w->isVisible()) w->raise();
}

void BringFormToFront(Form* f) {
  ScreenState& s = S();
  s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), f), s.zorder.end());
  s.zorder.push_back(f);
  RestackForms();
}

void ActivateForm(Form* f) {
  ScreenState& s = S();
  if (!f || !f->Visible() || !f->Enabled() || IsBlockedByModal(f) || Destroying(*f)) return;
  // Already active: no handlers run, and the focus is fetched back only if it lies outside the
  // form.
  if (s.active == f) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || FormOfWidget(focus) != f) {
      Control* ac = f->ActiveControl();
      if (ac && ac->CanFocus()) ControlPrivate::Of(*ac).eventWidget->setFocus(Qt::ActiveWindowFocusReason);
      else ClientWidget(*f)->setFocus(Qt::ActiveWindowFocusReason);
    }
    return;
  }
  Form* old = s.active;
  // Set before any focus moves or handler runs, so that NoteFocusChange sees the form as active
  // and does not activate it again.
  s.active = f;
  BringFormToFront(f);
  std::weak_ptr<bool> alive = AliveToken(*f);
  if (old) {
    FrameWidget(*old)->update();
    CallHandler(old->OnDeactivate, old);
    // OnDeactivate may have destroyed this form or activated another; in both cases this
    // activation is over.
    if (alive.expired() || s.active != f) return;
  }
  FrameWidget(*f)->update();
  Control* ac = f->ActiveControl();
  if (ac && ac->CanFocus()) ControlPrivate::Of(*ac).eventWidget->setFocus(Qt::ActiveWindowFocusReason);
  else ClientWidget(*f)->setFocus(Qt::ActiveWindowFocusReason);
  CallHandler(f->OnActivate, f);
}

void FormHidden(Form* f) {
  ScreenState& s = S();
  if (s.active != f) return;
  s.active = nullptr;
  FrameWidget(*f)->update();
  std::weak_ptr<bool> alive = AliveToken(*f);
  CallHandler(f->OnDeactivate, f);
  // The handler may have activated a form itself, and that choice stands.
  if (s.active) return;
  // The form on top of the rest takes over, as the desktop gives the focus to the next window.
  for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it) {
    Form* g = *it;
    if (g != f && g->Visible() && g->Enabled() && !IsBlockedByModal(g)) {
      // ActivateForm reorders zorder and so invalidates the iterator; the loop must not go on
      // after it.
      ActivateForm(g);
      return;
    }
  }
}

void SetActiveFormNone() { S().active = nullptr; }

// The blocked list is a snapshot: a form created during the run, such as a nested box, stays
// usable. If M1 blocks A and M2 then starts, M2 blocks A and M1, and ending M1 early still leaves
// A blocked.
void BeginModal(Form* f) {
  ModalRun run{f, {}};
  for (Form* g : S().forms)
    if (g != f) run.blocked.push_back(g);
  S().modal.push_back(std::move(run));
  RestackForms();
}

void EndModal(Form* f) {
  auto& m = S().modal;
  m.erase(std::remove_if(m.begin(), m.end(), [f](const ModalRun& r) { return r.form == f; }), m.end());
  RestackForms();
}

bool IsBlockedByModal(const Form* f) {
  for (const ModalRun& r : S().modal)
    if (std::find(r.blocked.begin(), r.blocked.end(), f) != r.blocked.end()) return true;
  return false;
}

Form* CurrentModalForm() { return S().modal.empty() ? nullptr : S().modal.back().form; }

Point ToScreen(const QWidget* w, QPoint p) {
  QWidget* desk = DesktopWidget();
  if (!w) return {p.x(), p.y()};
  QPoint q;
  if (w == desk) q = p;
  else if (desk->isAncestorOf(w)) q = w->mapTo(desk, p);
  else q = desk->mapFromGlobal(w->mapToGlobal(p));
  return {q.x(), q.y()};
}

QPoint FromScreen(const QWidget* w, Point p) {
  QWidget* desk = DesktopWidget();
  const QPoint q(p.x, p.y);
  if (!w || w == desk) return q;
  if (desk->isAncestorOf(w)) return w->mapFrom(desk, q);
  return w->mapFromGlobal(desk->mapToGlobal(q));
}

Control* ControlAtScreen(Point p) {
  QWidget* desk = DesktopWidget();
  QWidget* w = desk->childAt(QPoint(p.x, p.y));
  if (!w) return nullptr;
  Form* f = FormOfWidget(w);
  // Forms behind a modal one count as empty space here.
  if (f && IsBlockedByModal(f)) return nullptr;
  return ControlOf(w);
}

namespace {

// A form keeps the control that last had its focus: OnExit and OnEnter run when that changes
// within a form, not when the focus goes to another form and comes back.
void NoteFocusChange(QWidget* now) {
  // Null means that no widget of the program has the focus; the active form and its control are
  // kept.
  if (!now) return;
  Form* f = FormOfWidget(now);
  if (!f) return;
  Control* c = ControlOf(now);
  // Focus on the form itself counts as no focused control.
  if (c == f) c = nullptr;
  if (S().active != f && f->Visible() && f->Enabled() && !IsBlockedByModal(f)) ActivateForm(f);
  NoteFocusIn(*f, c);
}

}  // namespace

// Forms, overlays, installed cursors and the window stay as they are.
void ResetScreenForTests() {
  ScreenState& s = S();
  s.modal.clear();
  s.active = nullptr;
  s.cursor = crDefault;
}

}  // namespace internal

QWidget* DesktopWidget() {
  internal::EnsureScreen();
  return internal::S().main->desktop;
}

// Listed once however often it is raised; the list lets RestackForms put it back on top after
// forms have moved.
void RaiseOverlay(QWidget* w) {
  auto& o = internal::S().overlays;
  if (std::find(o.begin(), o.end(), w) == o.end()) o.push_back(w);
  w->raise();
}

int ScreenObject::Width() const { return DesktopWidget()->width(); }
int ScreenObject::Height() const { return DesktopWidget()->height(); }

void ScreenObject::SetSize(int width, int height) {
  QWidget* main = internal::MainWindow();
  main->resize(width, height);
  // Needed while the window is hidden, when its resize event has not yet come.
  DesktopWidget()->setGeometry(0, 0, width, height);
}

// This is the live list: creating or destroying a form changes it, so a loop that does either
// needs a copy.
const std::vector<Form*>& ScreenObject::Forms() const { return internal::S().forms; }

Form* ScreenObject::FindForm(std::string_view className) const {
  for (Form* f : internal::S().forms)
    if (f->ClassName() == className) return f;
  return nullptr;
}

Form* ScreenObject::ActiveForm() const { return internal::S().active; }

Control* ScreenObject::ActiveControl() const {
  Form* f = ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

int ScreenObject::Cursor() const { return internal::S().cursor; }

void ScreenObject::SetCursor(int cursor) {
  internal::S().cursor = cursor;
  internal::UpdateOverrideCursor();
}

// The reference points into the map and stays valid as other numbers are added; a new shape for
// the same number shows through it.
const CursorShape& ScreenObject::Cursors(int number) const {
  static const CursorShape arrow;
  auto& m = internal::S().cursors;
  auto it = m.find(number);
  return it == m.end() ? arrow : it->second;
}

void ScreenObject::SetCursors(int number, const CursorShape& shape) { internal::S().cursors[number] = shape; }

ScreenObject& Screen() {
  static ScreenObject screen;
  return screen;
}

}  // namespace ui
