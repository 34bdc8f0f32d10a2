-- What component scripts see of script-backed components and their lookups.
local Ext = Native.GameObjectLuaCompExt

local node = Native.Node.Create("panel")
local login = Ext.AddComponentLua(node, "script_host.LoginPanel")
assert(login.awake, "Awake ran with the table as self")
assert(login.node == node, "the table knows its node")
local comp = login.component
assert(comp.scriptName == "script_host.LoginPanel")
assert(comp.csCompObj == comp)
assert(comp.luaScriptObj == login)
assert(comp:IsKindOf(login, "script_host.Panel"))
assert(not comp:IsKindOf(login, "script_host.Other"))
assert(Native.isKindOf(comp, Native.LuaComponent) and Native.isKindOf(comp, Native.Component))

-- By name, by kind, or nothing.
assert(Ext.GetComponentLua(node, "script_host.LoginPanel") == login)
assert(Ext.GetComponentLua(node, "script_host.Panel") == login)
assert(Ext.GetComponentLua(node, "script_host.Other") == nil)
assert(Ext.GetComponentLua(nil, "script_host.Panel") == nil)

-- Errors name the class and the member.
local ok, message = pcall(function() return comp.nosuch end)
assert(not ok and message:find("LuaComponent has no member 'nosuch'"), message)

-- Removal waits for the end of the frame; a destroyed object answers isNull
-- while the script still holds it.
local doomed = Native.Node.Create("doomed")
Ext.RemoveComponentLua(node, "script_host.Panel")
doomed:Destroy()
assert(not Ext.isNull(comp) and not Ext.isNull(doomed))
assert(Ext.isNull(nil))

return {
  frames = 1,
  check = function()
    assert(Ext.isNull(comp), "the component is gone")
    assert(loginPanelsDestroyed == 1, "its OnDestroy ran")
    assert(Ext.isNull(doomed), "the node is gone")
    assert(not Ext.isNull(node))
    assert(Ext.GetComponentLua(node, "script_host.Panel") == nil)
    local ok2, message2 = pcall(function() return doomed.name end)
    assert(not ok2 and message2:find("Node: the object has been destroyed"), message2)
  end,
}
