#pragma once

#include <exception>

#include "bind/Lua.h"

namespace coil::Script {

#if defined(COIL_SCRIPT_STACK_CHECKS)
inline constexpr bool kStackChecks = true;
#else
inline constexpr bool kStackChecks = false;
#endif

// Reports a broken stack promise and aborts: a binding that leaves the stack
// unbalanced corrupts the caller's frame, so it must not pass silently.
[[noreturn]] void StackCheckFailed(const char* where, int expected, int actual);

// Verifies, in checked builds, that a scope leaves the Lua stack `delta` slots
// above where it found it; lua_CFunctions promise their result count through
// Returns(). Unwinding scopes (an error being raised) are not checked.
class StackCheck {
public:
  StackCheck(lua_State* L, const char* where, int delta = 0) : m_L(L), m_where(where), m_delta(delta) {
    if constexpr (kStackChecks) {
      m_start = lua_gettop(L);
      m_exceptions = std::uncaught_exceptions();
    }
  }
  StackCheck(const StackCheck&) = delete;
  StackCheck& operator=(const StackCheck&) = delete;

  ~StackCheck() {
    if constexpr (kStackChecks) {
      if (m_armed && std::uncaught_exceptions() == m_exceptions) Verify(m_delta);
    }
  }

  // For a lua_CFunction: checks that exactly `results` values sit above the
  // arguments and hands the count back.
  int Returns(int results) {
    if constexpr (kStackChecks) {
      Verify(results);
      m_armed = false;
    }
    return results;
  }

  // Stops checking; used when a scope ends by raising a script error.
  void Disarm() { m_armed = false; }

private:
  void Verify(int delta) const {
    int top = lua_gettop(m_L);
    if (top != m_start + delta) StackCheckFailed(m_where, m_start + delta, top);
  }

  lua_State* m_L;
  const char* m_where;
  int m_delta;
  int m_start = 0;
  int m_exceptions = 0;
  bool m_armed = true;
};

}  // namespace coil::Script
