-- Task bodies as component scripts write them: waits, nested bodies,
-- stopping, and what is refused.
local Ext = Native.GameObjectLuaCompExt

local node = Native.Node.Create("ticker")
local comp = Ext.AddComponentLua(node, "script_host.LoginPanel").component
local seen = {}
local ticks = 0

local function waitFrames(n)
  for _ = 1, n do coroutine.yield() end
end

local main = comp:StartCoroutine(function()
  seen[#seen + 1] = "start"
  coroutine.yield(function() waitFrames(2) seen[#seen + 1] = "nested" end)
  coroutine.yield(Native.WaitForSeconds(0.05))
  seen[#seen + 1] = "waited"
end)
local forever = comp:StartCoroutine(coroutine.create(function()
  while true do
    coroutine.yield()
    ticks = ticks + 1
  end
end))
assert(table.concat(seen, " ") == "start", "a body runs at once up to its first yield")
assert(comp:IsCoroutineRunning(main) and comp:IsCoroutineRunning(forever))
local ok, message = pcall(function() return comp:StartCoroutine("later") end)
assert(not ok and message:find("a task body is a function or a coroutine, not a string", 1, true), message)

return {
  frames = 6,  -- of 0.02 s
  check = function()
    assert(table.concat(seen, " ") == "start nested waited", table.concat(seen, " "))
    assert(not comp:IsCoroutineRunning(main), "a body that returned has ended")
    assert(ticks == 6, "one tick a frame: " .. ticks)
    comp:StopCoroutine(forever)
    assert(not comp:IsCoroutineRunning(forever), "stopped")
  end,
}
