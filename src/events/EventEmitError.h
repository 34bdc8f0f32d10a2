#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace coil {

// A listener failed while an event was raised. The message is
// "Error emit event " + the listener's error message + " " + its stack trace;
// the listener's error stays attached (Inner, or std::rethrow_if_nested).
class EventEmitError : public std::runtime_error, public std::nested_exception {
public:
  // Must be made inside the handler that caught the listener's error.
  EventEmitError();

  std::exception_ptr Inner() const { return nested_ptr(); }
};

}  // namespace coil
