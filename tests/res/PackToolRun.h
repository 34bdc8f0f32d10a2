#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "PackTool.h"

namespace coil::test {

// What one run of the pack tool answered and wrote.
struct PackOutcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the pack tool's verb with these arguments, as the command line would.
inline PackOutcome Pack(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = PackTool::Run(arguments, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace coil::test
