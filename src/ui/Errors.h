// What becomes of an exception that nobody caught: a timer's handler, a scheduled call, a
// thread's Execute or one of its synchronized calls. Such an exception is handed to one
// handler, which the application points at its error box, and the program goes on. Until then it is printed on
// stderr.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace ui {

// Hands the exception to the handler; a null pointer is ignored.
void ReportException(std::exception_ptr error);

using ExceptionHandler = std::function<void(std::exception_ptr error)>;
// An empty handler brings back the default (a line on stderr). Returns the handler it
// replaces, so that a test can put it back.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// The exception's text: what() for a standard exception, a fixed text for anything else.
std::string DescribeException(std::exception_ptr error);

}  // namespace ui
