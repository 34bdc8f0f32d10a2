#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace coil {

// An error that carries the stack trace of where it happened (a script
// error's traceback, for instance), so that logs and re-raised errors can
// show it beside the message.
class TracedError : public std::runtime_error {
public:
  TracedError(const std::string& message, std::string stackTrace)
      : std::runtime_error(message), m_stackTrace(std::move(stackTrace)) {}

  const std::string& StackTrace() const { return m_stackTrace; }

  struct Description {
    std::string message;
    std::string stackTrace;
  };
  // Message and stack trace of any caught error: empty trace for errors that
  // carry none, "unknown error" for what is not a std::exception.
  static Description Describe(const std::exception_ptr& error);

private:
  std::string m_stackTrace;
};

}  // namespace coil
