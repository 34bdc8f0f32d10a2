-- Event actions and the notification bus from a script.

local center = Native.EventCenter.GetInstance()
local listener = {count = 0}
function listener:OnScore(points) self.count = self.count + points end

center:On("luatest.score", listener.OnScore, listener, "int")
center:Emit("luatest.score", 5)
center:Emit("luatest.score")
assert(listener.count == 5, "int listener gets the value, then 0: " .. listener.count)
center:RemoveAllListenersByObj(listener)
center:Emit("luatest.score", 7)
assert(listener.count == 5, "removal by object")

local seen = 0
center:Once("luatest.once", function() seen = seen + 1 end)
center:Emit("luatest.once")
center:Emit("luatest.once")
assert(seen == 1, "a once-listener runs once")

center:On("luatest.fail", function() error("listener broke") end)
local ok, err = pcall(function() center:Emit("luatest.fail") end)
assert(not ok and tostring(err):find("Error emit event", 1, true), "listener errors are re-raised: " .. tostring(err))
center:Clear()
