#pragma once

#include <string>

#include "bind/LuaRef.h"
#include "engine/Task.h"

namespace coil {

// Wait values that scripts hand to LuaComponent.YieldAndCallback or yield
// from a coroutine run by it (bound as Native.WaitForSeconds(s), ...).
// Seconds are doubles so that a script's 0.3 waits 0.3, not 0.3 rounded to a float.
struct WaitForSeconds {
  double seconds = 0.0;
};
struct WaitForSecondsRealtime {
  double seconds = 0.0;
};
struct WaitForEndOfFrame {};

// Turns a script value into the wait it stands for. This is what a task body
// implemented by a script (a script enumerator) may yield, and what
// LuaComponent.YieldAndCallback takes:
//
//   nil                      the next frame
//   WaitForSeconds(s)        s seconds of scaled game time
//   WaitForSecondsRealtime(s) s seconds of real time
//   WaitForEndOfFrame()      the end of the frame
//   a WebRequest             until the request is done
//   a coroutine              a nested task: the coroutine is resumed, then
//                            each value it yields is waited for in turn,
//                            until it returns
//   a function               the same, run as a new coroutine
//
// A coroutine that raises an error is reported through the script error path
// with its traceback and ends there, as if it had returned: what waits for
// it goes on, and no other task is touched. Stopping the task, or destroying
// its component, drops the coroutines it was running.
class YieldInstruction {
public:
  // Empty when the value can be waited for, else why not.
  static std::string Check(const Script::LuaRef& value);
  // Empty when the value is a task body (a function or coroutine), else why not.
  static std::string CheckBody(const Script::LuaRef& value);
  // The task that waits; values that cannot be waited for are reported and
  // wait one frame. A task body runs through it too.
  static Task WaitFor(Script::LuaRef value);

  // Enumerators waiting on enumerators, at most: a deeper one is reported
  // and not run, and its yielder goes on a frame later, so that a body
  // yielding itself cannot nest without end. Likewise bodies resumed inside
  // one another (each starting the next at once): a deeper one is reported
  // and ends unrun.
  static constexpr int kMaxNesting = 64;

private:
  static Task WaitAt(Script::LuaRef value, int depth);
  static Task RunCoroutine(Script::LuaRef coroutine, int depth);
  // Resumes once: true with the yielded value while the coroutine is
  // suspended, false once it has returned or failed.
  static bool Resume(const Script::LuaRef& coroutine, Script::LuaRef& yielded);
};

}  // namespace coil
