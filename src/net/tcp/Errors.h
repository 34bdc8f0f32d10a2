#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace coil::Zephcore {

// Error kinds callers can tell apart, raised by the buffers, sockets and registries.
class ArgumentError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

class ArgumentNullError : public ArgumentError {
public:
  using ArgumentError::ArgumentError;
};

class KeyNotFoundError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

class NullReferenceError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// The full text of a failure: its demangled type, then its message, then the
// messages of any nested failures, one per line.
std::string DescribeException(const std::exception& error);
std::string DescribeException(const std::exception_ptr& error);

}  // namespace coil::Zephcore
