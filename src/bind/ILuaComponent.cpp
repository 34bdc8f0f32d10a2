/*
 * Asks the delegate held by ScriptComponentHost for the answer, and says false while that delegate
 * is empty.
 */
#include "bind/ILuaComponent.h"

#include "bind/ScriptComponentHost.h"

namespace coil {

bool ILuaComponent::IsKindOf(const Script::LuaTableRef& self, const std::string& className) const {
  const ScriptComponentHost::Bool_LuaTableStringDelegate& isKindOf = ScriptComponentHost::IsKindOf();
  return isKindOf && isKindOf(self, className);
}

}  // namespace coil
