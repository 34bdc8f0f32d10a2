-- The log front end and the console as scripts use them: lines reach the
-- console with their module tag and level, formats fill their places, and
-- levels below Log.logLevel are dropped.
local Log, Console, LogType = Native.Halden.Log, Native.Halden.Console, Native.LogType

-- The console's entries since `mark` whose message contains text, in order.
local function EntriesSince(mark, text)
  local found = {}
  for i, entry in ipairs(Console.logs) do
    if i > mark and entry.message:find(text, 1, true) then found[#found + 1] = entry end
  end
  return found
end

local mark = #Console.logs
Log.Info("diag plain line", "DiagTest")
Log.Waring("DiagTest", "diag {0} of {1}", 3, "four")
Log.Error("DiagTest", "diag table {0}{1}", { "a", "b" })
Log.Info("DiagTest", "diag no values {0}", {})

local plain = EntriesSince(mark, "diag plain line")
assert(#plain == 1 and plain[1].message:find("[DiagTest]", 1, true), "the module tag is on the line")
assert(plain[1].message:match("^%d%d/%d%d/%d%d %d%d:%d%d:%d%d"), "the line starts with the time: " .. plain[1].message)
local warned = EntriesSince(mark, "diag 3 of four")
assert(#warned == 1 and warned[1].type == LogType.Warning, "a warning fills its places")
local failed = EntriesSince(mark, "diag table ab")
assert(#failed == 1 and failed[1].type == LogType.Error, "one table gives the values")
assert(#EntriesSince(mark, "diag no values {0}") == 1, "a place without a value stays as written")

-- Levels below logLevel are dropped; the setting is the scripts' to change.
local before = Log.logLevel
Log.logLevel = 3
mark = #Console.logs
Log.Debug("diag dropped debug", "DiagTest")
Log.Info("diag dropped info", "DiagTest")
Log.Waring("diag kept warning", "DiagTest")
assert(#EntriesSince(mark, "diag dropped") == 0, "debug and info are below level 3")
assert(#EntriesSince(mark, "diag kept warning") == 1, "a warning is level 3")
Log.logLevel = before

-- Entries added straight to the console, and its window.
mark = #Console.logs
Console.AddLog("diag direct entry", "at the test", LogType.Log)
local direct = EntriesSince(mark, "diag direct entry")
assert(#direct == 1 and direct[1].stackTrace == "at the test", "AddLog keeps the stack trace")
local console = assert(Console.GetInstance(), "the start scene has a console")
assert(console.isVisible == false, "the console starts hidden")
console.isVisible = true
assert(console.isVisible, "scripts open the console")
console.isVisible = false

Console.CacheLog("diag cached")
assert(Console.CachedLogString:find("diag cached", 1, true), "cached strings are listed")
Console.ClearCachedLog()
assert(not Console.CachedLogString:find("diag cached", 1, true), "and cleared")
