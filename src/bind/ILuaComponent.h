#pragma once

#include <string>

#include "bind/LuaRef.h"

namespace coil {

class Component;

// The contract of a native component whose behaviour is a script table,
// followed by the script host's components and by widgets of the layers
// below it. The reset of the script environment finds components by this
// interface (with dynamic_cast over a node's components) and destroys their
// csCompObj; the lookups of GameObjectLuaCompExt compare scriptName and
// IsKindOf.
class ILuaComponent {
public:
  virtual ~ILuaComponent() = default;

  virtual const std::string& scriptName() const = 0;
  // Empty until the table is created and again after it is released.
  virtual const Script::LuaTableRef& luaScriptObj() const = 0;
  virtual void setLuaScriptObj(Script::LuaTableRef table) = 0;
  // The native component that owns the table (the component itself), which
  // is destroyed when the component is removed; null for holders that must
  // not be destroyed that way.
  virtual Component* csCompObj() const = 0;
  virtual void setCsCompObj(Component* component) = 0;
  // Whether self counts as being of the kind of the script className: asks
  // the bootstrap entry point "CSCallLua_IsKindOf" (ScriptComponentHost).
  virtual bool IsKindOf(const Script::LuaTableRef& self, const std::string& className) const;
};

}  // namespace coil
