/*
 * Forwards the kind test to the bridge's entry point and answers false when that is empty.
 */
#include "script/host/ILuaComponent.h"

#include "script/host/CSLuaBridge.h"

namespace coil {

bool ILuaComponent::IsKindOf(const Script::LuaTableRef& self, const std::string& className) const {
  const CSLuaBridge::Bool_LuaTableStringDelegate& isKindOf = CSLuaBridge::IsKindOf();
  return isKindOf && isKindOf(self, className);
}

}  // namespace coil
