/*
 * Lets C++ tasks wait for whatever a script yields and drive script coroutines frame by frame.
 * Decode classifies a Lua value; WaitAt awaits the matching engine wait or, for a coroutine or
 * function, hands over to RunCoroutine, which resumes it and passes each yielded value back to
 * WaitAt. Check and CheckBody use the same classification to refuse a value beforehand, without
 * running anything. Two limits apply: one on enumerators nested through yields, the other on
 * resumes active inside one another.
 */
#include "script/host/YieldInstruction.h"

#include <memory>
#include <utility>

#include "bind/ConvertClass.h"
#include "bind/ErrorSink.h"
#include "bind/ScriptError.h"
#include "bind/StackCheck.h"
#include "engine/Wait.h"
#include "engine/web/WebRequest.h"

namespace coil {
namespace {

// The ledger's name for the coroutines and yielded values a wait holds.
constexpr Script::Site kWaitOwner{"LuaComponent", "YieldAndCallback"};

enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Request, Coroutine, Function, Invalid };

// Besides kind, a field counts only for its own kinds: seconds for the two timed waits, typeName
// for Invalid, request for Request.
struct Decoded {
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::string typeName = {};
  std::shared_ptr<WebRequest> request = {};
};

// The web request at the top of the stack, shared with the script that holds
// it; null for another value, and for a request lent by native code, which
// the wait could outlive.
std::shared_ptr<WebRequest> ReadRequest(lua_State* L) {
  if (!Script::Convert<WebRequest>::Is(L, -1)) return nullptr;
  const Script::Box* box = Script::ToBox(L, -1);
  std::shared_ptr<void> owner = box ? Script::SharedOwner(*box) : nullptr;
  void* object = box ? Script::BoxObject(*box) : nullptr;
  if (!owner || !object) return nullptr;
  static const Script::Site site{"YieldInstruction", "WaitFor"};
  return Script::Convert<std::shared_ptr<WebRequest>>::Get(L, -1, Script::ArgRef{&site, 1});
}

// Tells whether the value on top is a T. A wait type without a seconds member leaves the output
// untouched.
template <class T>
bool ReadWait(lua_State* L, double& seconds) {
  if (!Script::Convert<T>::Is(L, -1)) return false;
  static const Script::Site site{"YieldInstruction", "WaitFor"};
  if constexpr (requires(T t) { t.seconds; }) {
    seconds = Script::Convert<T>::Get(L, -1, Script::ArgRef{&site, 1}).object->seconds;
  }
  return true;
}

Decoded Decode(const Script::LuaRef& value) {
  // Tested before the state, because an unset value means a bare yield, which waits one frame,
  // whereas a set value whose environment is gone waits for nothing.
  if (!value.IsSet()) return {Kind::NextFrame};
  lua_State* L = value.LiveState();
  // The environment is gone: there is nothing left to wait for or call.
  if (L == nullptr) return {Kind::None};
  Script::StackCheck check(L, "YieldInstruction::Decode");
  value.Push(L);
  Decoded decoded;
  double seconds = 0.0;
  if (ReadWait<WaitForSeconds>(L, seconds)) {
    decoded = {Kind::Seconds, seconds};
  } else if (ReadWait<WaitForSecondsRealtime>(L, seconds)) {
    decoded = {Kind::RealSeconds, seconds};
  } else if (ReadWait<WaitForEndOfFrame>(L, seconds)) {
    decoded = {Kind::EndOfFrame};
  } else if (std::shared_ptr<WebRequest> request = ReadRequest(L)) {
    decoded = {Kind::Request, 0.0, {}, std::move(request)};
  } else if (lua_isthread(L, -1)) {
    decoded = {Kind::Coroutine};
  } else if (lua_isfunction(L, -1)) {
    // A table with a __call metamethod is not a function to this test and ends up as Invalid.
    decoded = {Kind::Function};
  } else {
    decoded = {Kind::Invalid, 0.0, Script::TypeNameAt(L, -1)};
  }
  lua_pop(L, 1);
  return decoded;
}

// The function is moved onto the new thread's own stack, which is how Resume recognises a
// coroutine that has yet to start. The reference is taken before the pop, since nothing else keeps
// the thread from being collected.
Script::LuaRef NewCoroutine(const Script::LuaRef& function) {
  lua_State* L = function.LiveState();
  if (L == nullptr) return {};
  Script::StackCheck check(L, "YieldInstruction::NewCoroutine");
  lua_State* coroutine = lua_newthread(L);
  function.Push(L);
  lua_xmove(L, coroutine, 1);
  Script::LuaRef held(L, -1, function.Environment()->references.OwnerOf(function.Id()));
  lua_pop(L, 1);
  return held;
}

// Resumes in progress, each inside the one before: a body that starts
// another at once resumes it from within its own resume, on the native stack.
int g_resumeDepth = 0;

// Covers just the lua_resume call, so a body suspended in a wait does not count towards the depth.
class ResumeDepth {
public:
  ResumeDepth() { ++g_resumeDepth; }
  ~ResumeDepth() { --g_resumeDepth; }
  ResumeDepth(const ResumeDepth&) = delete;
  ResumeDepth& operator=(const ResumeDepth&) = delete;
};

std::string CannotWaitFor(const std::string& typeName) {
  return "cannot wait for a " + typeName +
         " (expected nil, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, a WebRequest, a coroutine or a "
         "function)";
}

}  // namespace

std::string YieldInstruction::Check(const Script::LuaRef& value) {
  const Decoded decoded = Decode(value);
  return decoded.kind == Kind::Invalid ? CannotWaitFor(decoded.typeName) : std::string();
}

// Stricter than Check, since the wait values and nil are no bodies. Kind::None passes: with the
// environment gone there is nothing to run.
std::string YieldInstruction::CheckBody(const Script::LuaRef& value) {
  const Decoded decoded = Decode(value);
  if (decoded.kind == Kind::Coroutine || decoded.kind == Kind::Function || decoded.kind == Kind::None) return {};
  if (decoded.kind == Kind::NextFrame) return "a task body is a function or a coroutine, not nil";
  if (decoded.kind == Kind::Invalid) return "a task body is a function or a coroutine, not a " + decoded.typeName;
  return "a task body is a function or a coroutine, not a wait value";
}

Task YieldInstruction::WaitFor(Script::LuaRef value) { return WaitAt(std::move(value), 0); }

// depth counts the enumerators entered so far: a function given to WaitFor at depth 0 runs at
// depth 1, and a coroutine it yields runs at depth 2. The value is taken by copy because it must
// last across the suspensions.
Task YieldInstruction::WaitAt(Script::LuaRef value, int depth) {
  Decoded decoded = Decode(value);
  const bool nested = decoded.kind == Kind::Coroutine || decoded.kind == Kind::Function;
  if (nested && depth >= kMaxNesting) {
    Script::ReportScriptError("a task body: enumerators nested more than " + std::to_string(kMaxNesting) +
                              " deep; the innermost is not run and the one that yielded it goes on next frame");
    // Costs a frame, so a body that yields such values in a loop still gives way to the rest of
    // the frame.
    co_await Wait::NextFrame();
    co_return;
  }
  switch (decoded.kind) {
    case Kind::None:
      break;
    case Kind::NextFrame:
      co_await Wait::NextFrame();
      break;
    case Kind::Seconds:
      co_await Wait::Seconds(decoded.seconds);
      break;
    case Kind::RealSeconds:
      co_await Wait::RealSeconds(decoded.seconds);
      break;
    case Kind::EndOfFrame:
      co_await Wait::EndOfFrame();
      break;
    case Kind::Request: {
      // The wait co-owns the request, so the script may drop its handle.
      std::shared_ptr<WebRequest> request = std::move(decoded.request);
      // Capturing by reference works because the local lives in this task's frame, which stays in
      // place while the wait is pending.
      co_await Wait::Until([&request] { return request->IsDone(); });
      break;
    }
    case Kind::Coroutine:
      co_await RunCoroutine(std::move(value), depth + 1);
      break;
    case Kind::Function:
      // A function starts from its beginning each time it is yielded; a coroutine continues from
      // where it stopped.
      co_await RunCoroutine(NewCoroutine(value), depth + 1);
      break;
    case Kind::Invalid:
      Script::ReportScriptError("a task body: " + CannotWaitFor(decoded.typeName));
      co_await Wait::NextFrame();
      break;
  }
}

Task YieldInstruction::RunCoroutine(Script::LuaRef coroutine, int depth) {
  Script::LuaRef yielded;
  while (Resume(coroutine, yielded)) {
    // Emptied on each round, since Resume writes yielded only when there is a value. Otherwise a
    // bare yield after a two-second wait would wait two seconds again instead of one frame.
    co_await WaitAt(std::exchange(yielded, {}), depth);
  }
}

// Runs the coroutine up to its next yield and returns true only if it yielded. A finished, failed
// or refused coroutine gives false, which ends RunCoroutine's loop.
bool YieldInstruction::Resume(const Script::LuaRef& coroutine, Script::LuaRef& yielded) {
  lua_State* L = coroutine.LiveState();
  if (L == nullptr) return false;
  Script::StackCheck check(L, "YieldInstruction::Resume");
  coroutine.Push(L);
  lua_State* thread = lua_tothread(L, -1);
  lua_pop(L, 1);  // the held reference keeps the coroutine alive
  if (thread == nullptr) return false;
  const int status = lua_status(thread);
  // LUA_OK alone is ambiguous: a coroutine yet to start still has its function on the stack, while
  // a finished one has an empty stack.
  if (status != LUA_YIELD && !(status == LUA_OK && lua_gettop(thread) > 0)) return false;  // dead
  // Unlike the depth in WaitAt, this also counts unrelated bodies that start one another, as each
  // takes up native stack.
  if (g_resumeDepth >= kMaxNesting) {
    Script::ReportScriptError("a task body: task bodies resumed inside one another more than " +
                              std::to_string(kMaxNesting) + " deep; the innermost is not run");
    return false;
  }
  int results = 0;
  int resumed = LUA_OK;
  {
    const ResumeDepth nested;
    resumed = lua_resume(thread, L, 0, &results);
  }
  if (resumed == LUA_YIELD) {
    // Takes the first yielded value and drops the rest: for two values, results is 2 and index -2
    // is the first. The reference must exist before the pop.
    if (results > 0) yielded = Script::LuaRef(thread, -results, kWaitOwner);
    lua_pop(thread, results);
    return true;
  }
  if (resumed == LUA_OK) {
    // Dropping the return values empties the stack, so a later Resume finds the coroutine dead.
    lua_pop(thread, results);
    return false;
  }
  const char* message = lua_tostring(thread, -1);
  // Built before the pop because message points into the string on the thread's stack. A failed
  // coroutine keeps its call frames, so the traceback shows where the error arose.
  luaL_traceback(L, thread, message ? message : "(error object is not a string)", 0);
  lua_pop(thread, 1);
  Script::ReportScriptError(lua_tostring(L, -1));
  lua_pop(L, 1);
  return false;
}

}  // namespace coil
