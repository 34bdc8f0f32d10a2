/*
 * Keeps one process-wide pair of accessor pointers and calls through them on each request, so a
 * later Install takes effect at once.
 */
#include "bind/ScriptComponentHost.h"

namespace coil {
namespace {

ScriptComponentHost::EntryPoints& Installed() {
  static ScriptComponentHost::EntryPoints entryPoints;
  return entryPoints;
}

}  // namespace

void ScriptComponentHost::Install(EntryPoints entryPoints) { Installed() = entryPoints; }

const ScriptComponentHost::NewLuaComponentDelegate& ScriptComponentHost::NewLuaComponent() {
  static const NewLuaComponentDelegate none;
  // The empty fallback is static so that the returned reference stays valid; calling it would
  // throw std::bad_function_call.
  return Installed().newLuaComponent != nullptr ? Installed().newLuaComponent() : none;
}

const ScriptComponentHost::Bool_LuaTableStringDelegate& ScriptComponentHost::IsKindOf() {
  static const Bool_LuaTableStringDelegate none;
  return Installed().isKindOf != nullptr ? Installed().isKindOf() : none;
}

}  // namespace coil
