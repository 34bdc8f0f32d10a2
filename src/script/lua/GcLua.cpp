/*
 * Lets a script drive the garbage collector of the Lua state it runs in: a full collection, a
 * count of the bytes in use and one incremental step. Each function does its work inside
 * Script::GuardedCall, with a static Site that also goes to its argument checks. They are
 * registered as raw statics, so they read and push on the Lua stack themselves.
 */
#include "bind/Bind.h"
#include "bind/Lua.h"
#include "script/lua/StdlibBindings.h"

namespace coil::Lua {
namespace {

// A script-facing class with static members only; its C++ type is a tag.
struct GcClass {};

// Lua reports whole KiB and the remaining bytes separately, so 3 and 500 give 3 * 1024 + 500 =
// 3572. Widening before the multiplication keeps a heap of 2 GiB or more from overflowing int.
std::int64_t HeapBytes(lua_State* L) {
  return std::int64_t{lua_gc(L, LUA_GCCOUNT)} * 1024 + lua_gc(L, LUA_GCCOUNTB);
}

int Collect(lua_State* L) {
  static const Script::Site site{"Std.GC", "Collect"};
  return Script::GuardedCall(L, site, [L] {
    lua_gc(L, LUA_GCCOLLECT);
    return 0;
  });
}

int GetTotalMemory(lua_State* L) {
  static const Script::Site site{"Std.GC", "GetTotalMemory"};
  return Script::GuardedCall(L, site, [L] {
    // With no argument the check is skipped and nothing is collected first.
    const bool collectFirst = lua_gettop(L) >= 1 && Script::Check<bool>(L, 1, site, 1);
    if (collectFirst) lua_gc(L, LUA_GCCOLLECT);
    lua_pushinteger(L, HeapBytes(L));
    return 1;
  });
}

int Step(lua_State* L) {
  static const Script::Site site{"Std.GC", "Step"};
  return Script::GuardedCall(L, site, [L] {
    const int kilobytes = lua_gettop(L) >= 1 ? Script::Check<int>(L, 1, site, 1) : 0;
    // A negative size is passed on as 0, which asks Lua for a single basic step.
    lua_pushboolean(L, lua_gc(L, LUA_GCSTEP, kilobytes < 0 ? 0 : kilobytes) != 0);
    return 1;
  });
}

}  // namespace

void BindGc(Script::Binder& b) {
  b.Class<GcClass>("Std.GC", "The script environment's garbage collector.")
      .RawStatic("Collect", &Collect, "()", "Runs a full collection now.")
      .RawStatic("GetTotalMemory", &GetTotalMemory, "(collectFirst: boolean?) -> integer",
                 "Bytes the script environment holds; with true after a full collection.")
      .RawStatic("Step", &Step, "(kilobytes: integer?) -> boolean",
                 "One incremental step, as if so many kilobytes were allocated; whether a cycle ended.");
}

}  // namespace coil::Lua
