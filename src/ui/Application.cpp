/*
 * Holds the program's one application object, which starts Qt, runs the main event loop and takes
 * everything down again. Initialize comes before Run, and ShutDown after it. Terminate raises a
 * flag and ends the running loops but frees nothing; that is left to ShutDown. Exceptions nobody
 * caught are led to the error box here.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>

#include <cstdio>
#include <memory>

#include "ui/Clock.h"
#include "ui/platform/Dialogs.h"
#include "ui/Errors.h"
#include "ui/platform/Font.h"
#include "ui/Form.h"
#include "ui/Help.h"
#include "ui/MessageForm.h"
#include "ui/internal/FormInternal.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui {
namespace {

// Filled only when Initialize had to start Qt itself; a QApplication made elsewhere is never put
// here, so ShutDown leaves it running.
std::unique_ptr<QApplication>& OwnedQt() {
  static std::unique_ptr<QApplication> app;
  return app;
}

void UseJapaneseFont() {
  QFont f(QString::fromUtf8(kDefaultFontName));
  f.setPixelSize(ui::Font().Height());
  QApplication::setFont(f);
}

}  // namespace

namespace internal {
void ReportCurrentException() { ReportException(std::current_exception()); }
}  // namespace internal

// The screen's boxes and the help window serve the game's rules from now on.
ApplicationObject::ApplicationObject() {
  SetScreenMessageBoxes(&InScreenMessageBoxes());
  SetHelpService(&HelpWindowService());
  CatchUncaught();
}

// Whatever nobody caught (handlers, timers, threads) ends in the application's error box.
void ApplicationObject::CatchUncaught() {
  SetExceptionHandler([this](std::exception_ptr e) { ShowException(DescribeException(e)); });
}

ApplicationObject::~ApplicationObject() {
  // Without Qt the forms can no longer be freed; the program is ending anyway.
  if (!qApp)
    while (!Components().empty()) Components().back()->SetOwner(nullptr);
}

void ApplicationObject::Initialize(int& argc, char** argv) {
  if (!qApp) {
    OwnedQt() = std::make_unique<QApplication>(argc, argv);
    ownsQt_ = true;
  }
  UseJapaneseFont();
  CatchUncaught();
}

void ApplicationObject::ShutDown() {
  // Each deletion must take the component out of the list, or this loop would not end.
  while (!Components().empty()) {
    Component* c = Components().back();
    if (auto* f = dynamic_cast<Form*>(c)) internal::DestroyForm(f);
    else delete c;
  }
  mainForm_ = nullptr;
  if (qApp) {
    internal::DestroyScreen();
    // Deletions put off with deleteLater wait for an event loop, so they are carried out here
    // while the QApplication still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (ownsQt_) {
    OwnedQt().reset();
    ownsQt_ = false;
  }
}

void ApplicationObject::SetTitle(std::string title) {
  title_ = std::move(title);
  if (qApp) internal::MainWindow()->setWindowTitle(QString::fromStdString(title_));
}

void ApplicationObject::SetShowHint(bool on) {
  showHint_ = on;
  if (!on) internal::CancelHint();
}

void ApplicationObject::FormCreated(Form* f) {
  // Once FormGone has cleared the main form, the next form created takes its place.
  if (!mainForm_) mainForm_ = f;
}

void ApplicationObject::FormGone(Form* f) {
  if (mainForm_ == f) mainForm_ = nullptr;
}

void ApplicationObject::Run() {
  if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
  // Only the flag ends the run: a loop left for another reason is entered again, and a Terminate
  // before Run means no loop starts.
  while (!terminated_) {
    QEventLoop loop;
    mainLoop_ = &loop;
    loop.exec();
    mainLoop_ = nullptr;
  }
}

void ApplicationObject::Terminate() {
  // Set before the modal forms are told to end, because close queries such as the reply list's ask
  // Terminated and would otherwise refuse.
  terminated_ = true;
  // Modal runs end (with mrCancel) and then the main loop.
  for (Form* f : Screen().Forms())
    if (f->Modal()) f->SetModalResult(mrCancel);
  if (mainLoop_) static_cast<QEventLoop*>(mainLoop_)->exit();
}

void ApplicationObject::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Clock::RunDue();
}

void ApplicationObject::ShowException(const std::string& message) {
  MessageRequest r;
  r.text = message;
  r.type = MsgType::Error;
  r.buttons = MsgButtons::Ok;
  // A failing box must not throw out of the handler of last resort, so the failure goes to stderr.
  try {
    ShowMessageBox(r);
  } catch (...) {
    std::fprintf(stderr, "korvat: the error box failed\n");
  }
}

void ApplicationObject::HandleException() { internal::ReportCurrentException(); }

ApplicationObject& Application() {
  static ApplicationObject app;
  return app;
}

}  // namespace ui
