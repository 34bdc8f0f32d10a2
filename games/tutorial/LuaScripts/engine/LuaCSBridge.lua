-- engine.LuaCSBridge: the bootstrap script of the script host.
--
-- Every script-backed component (LuaComponent and its kin) gets its behaviour
-- from a component script: a module that returns a class made with `class`.
--
--   -- LuaScripts/ui/LoginPanel.lua
--   local LoginPanel = class(BasePanel)   -- or class() for no base class
--   function LoginPanel:Awake()  self.clicks = 0 end
--   function LoginPanel:Start()  print(self.node.name) end
--   return LoginPanel
--
-- For each component the native side calls CSCallLua_NewLuaComponent, which
-- makes an instance of the class: a table whose methods the component calls
-- ("Awake", "Start", "Update", "OnDestroy", ...) with the instance as self.
-- `self.component` is the native component and `self.node` its scene node.
--
-- A class may set `nativeComponent` to the native component class that
-- GameObjectLuaCompExt.AddComponentLua must add for it (default
-- "LuaComponent"), for example "LuaInputGestureComponent".

-- A new class, deriving from base when given: instances find their methods in
-- the class, then in its bases. `super` is the base class.
function class(base)
  local cls = {}
  cls.__index = cls
  cls.super = base
  return setmetatable(cls, { __index = base })
end

-- The class of a component script, loaded on first use. Raises an error that
-- names the script when the module does not return a class.
local function ScriptClass(luaScriptName)
  local cls = require(luaScriptName)
  if type(cls) ~= "table" then
    error(("component script '%s' must return a class table, got %s"):format(luaScriptName, type(cls)), 3)
  end
  return cls
end

function CSCallLua_NewLuaComponent(luaScriptName, compObj)
  local instance = setmetatable({}, ScriptClass(luaScriptName))
  instance.component = compObj
  instance.node = compObj.node
  return instance
end

function CSCallLua_GetCompName(luaScriptName)
  return ScriptClass(luaScriptName).nativeComponent or "LuaComponent"
end

-- Whether self is an instance of the class of the script className or of a
-- class derived from it. Only scripts already loaded count: a class that no
-- loaded script derives from cannot be the kind of a live instance.
function CSCallLua_IsKindOf(self, className)
  local wanted = package.loaded[className]
  if type(self) ~= "table" or type(wanted) ~= "table" then return false end
  local cls = getmetatable(self)
  while cls ~= nil do
    if cls == wanted then return true end
    cls = cls.super
  end
  return false
end
