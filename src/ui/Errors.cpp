#include "ui/Errors.h"

#include <cstdio>
#include <string>
#include <utility>

namespace ui {
namespace {
ExceptionHandler& Handler() {
  static ExceptionHandler handler;
  return handler;
}

void PrintToStderr(std::exception_ptr error) {
  std::fprintf(stderr, "korvat: uncaught exception: %s\n", DescribeException(error).c_str());
}
}  // namespace

std::string DescribeException(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void ReportException(std::exception_ptr error) {
  if (!error) return;
  // A copy: the handler may replace itself (or be replaced from the box it shows).
  ExceptionHandler handler = Handler();
  if (!handler) {
    PrintToStderr(error);
    return;
  }
  try {
    handler(error);
  } catch (...) {
    // The error box itself failed: the original exception must still be seen somewhere.
    PrintToStderr(error);
    PrintToStderr(std::current_exception());
  }
}

ExceptionHandler SetExceptionHandler(ExceptionHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace ui
