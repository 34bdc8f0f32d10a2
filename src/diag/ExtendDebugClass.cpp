#include "diag/ExtendDebugClass.h"

#include <cstdio>
#include <string>

namespace coil::Halden {

void ExtendDebugClass::ConsolePrint(const Component*, std::string_view message) {
  // One write per line, so lines from several threads do not interleave.
  std::string line(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace coil::Halden
