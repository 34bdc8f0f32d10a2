#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace coil::Script {

// The names scripts see for a bound function's parameters, in order, as a
// trailing argument of a declaration: Params{"from", "to", "duration"}. Out
// parameters are not among them (scripts do not pass them). Without names the
// reference and the editor annotations show arg1, arg2...
struct Params {
  Params(std::initializer_list<const char*> list) : names(list.begin(), list.end()) {}

  std::vector<std::string> names;
};

}  // namespace coil::Script
