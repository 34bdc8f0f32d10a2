#pragma once

#include <stdexcept>
#include <string>

namespace coil {

// A listener or an event argument of the wrong type for an event action.
class EventTypeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace coil
