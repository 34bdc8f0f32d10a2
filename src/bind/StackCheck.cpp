/*
 * Prints the stack mismatch to stderr, then aborts without unwinding, so no destructors run.
 */
#include "bind/StackCheck.h"

#include <cstdio>
#include <cstdlib>

namespace coil::Script {

void StackCheckFailed(const char* where, int expected, int actual) {
  std::fprintf(stderr, "coil script: %s left the Lua stack at %d, promised %d\n", where, actual, expected);
  std::abort();
}

}  // namespace coil::Script
