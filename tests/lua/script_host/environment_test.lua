-- What scripts see of the environment: built-in modules, the loader, the
-- persistent ticking component.
local json = require("rapidjson")
assert(json.decode(json.encode({ lives = 3 })).lives == 3)
assert(type(require("pb")) == "table")
assert(require("script_host.Panel") == require("script_host.Panel"), "modules load once")

local ok, message = pcall(require, "script_host.Missing")
assert(not ok and message:find("no script 'LuaScripts/script_host/Missing.lua'"), message)

local Env = Native.CSLuaEnvComponent
local env = Env.Create()
assert(env == Env.Create(), "one component, on CSLuaEnvGo")
assert(env.node.name == "CSLuaEnvGo")
assert(Env.gcInterval == 0.5)
Env.gcInterval = 2
assert(Env.gcInterval == 2)
Env.gcInterval = 0.5
env.param = "kept"
assert(env.param == "kept")

local v = Native.Vector3(1, 2) + Native.Vector3(0, 0, 3)
assert(v == Native.Vector3(1, 2, 3) and tostring(v) == "(1, 2, 3)")
env.node.localPosition = v
assert(env.node.localPosition.z == 3)
