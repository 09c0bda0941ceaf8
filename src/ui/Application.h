// The application object: title, help file, hint timing, form creation and the message loop.
//
//   int main(int argc, char** argv) {
//     ui::Application().Initialize(argc, argv);
//     ui::Application().SetTitle("コルバト");
//     ui::Application().CreateForm(open);  // the first form created is the main form
//     ...
//     ui::Application().Run();             // until the main form closes (Terminate)
//     ui::Application().ShutDown();        // frees the forms, the screen and Qt
//   }
//
// An exception escaping any handler the layer calls is shown in an error box with its
// message; it stops that handler only and the program goes on.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "ui/platform/Component.h"

namespace ui {

class Form;

class ApplicationObject : public Component {
 public:
  ApplicationObject();
  ~ApplicationObject() override;
  std::string ClassName() const override { return "Application"; }

  // Starts Qt for the program when it has not been started yet (tests start their own).
  // Sets the Japanese font as every text's default.
  void Initialize(int& argc, char** argv);
  // Frees the forms (newest first), the screen and the Qt application started by Initialize.
  void ShutDown();

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(std::string file) { helpFile_ = std::move(file); }
  // Milliseconds from resting the mouse on a control to its hint, and the hint's stay.
  std::uint32_t HintPause() const { return hintPause_; }
  void SetHintPause(std::uint32_t ms) { hintPause_ = ms; }
  std::uint32_t HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(std::uint32_t ms) { hintHidePause_ = ms; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool on);

  // The first form created through CreateForm; closing it ends the program.
  Form* MainForm() const { return mainForm_; }

  // Creates a form owned by the application, in order. The variable holds the form already
  // while its constructor runs (the form's creation handler may use it); it is cleared again
  // when the constructor throws.
  template <class T>
  void CreateForm(T*& var) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* memory = ::operator new(sizeof(T));
    var = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      var = nullptr;
      ::operator delete(memory);
      throw;
    }
    FormCreated(var);
  }

  // The message loop: shows the main form and handles events until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the events waiting now and runs the clock's work that is due, then returns.
  void ProcessMessages();

  // Shows the error box for an exception's message.
  void ShowException(const std::string& message);
  // Inside a catch block: reports the exception being handled.
  void HandleException();

  // Inside the layer: the main form went away, a form was created, reset for tests.
  void FormGone(Form* f);
  void FormCreated(Form* f);
  void ResetTerminated() { terminated_ = false; }
  // Points the uncaught exceptions (ui::ReportException) at ShowException; done at creation
  // and by Initialize.
  void CatchUncaught();

 private:
  std::string title_;
  std::string helpFile_;
  std::uint32_t hintPause_ = 500;
  std::uint32_t hintHidePause_ = 2500;
  bool showHint_ = true;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  bool ownsQt_ = false;
  void* mainLoop_ = nullptr;  // the running QEventLoop of Run
};

ApplicationObject& Application();

}  // namespace ui
