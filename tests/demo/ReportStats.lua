-- Run with `coil --exec`: prints the demo's counters (the global DemoStats)
-- every 50 logic frames as one line, "demo-stats key=value ...", so that a
-- test can read the last line the run printed.
local Match = require("game.Match")

local KEYS = { "logicFrames", "moves", "heroDistance", "foodEaten", "itemsTaken", "deaths", "respawns", "kills",
               "snakesAlive" }

local step = Match.OnEnterFrame
function Match:OnEnterFrame(frameIndex)
  step(self, frameIndex)
  if frameIndex % 50 == 0 then
    local parts = { "demo-stats" }
    -- Whole numbers only (heroDistance is rounded down).
    for _, key in ipairs(KEYS) do parts[#parts + 1] = key .. "=" .. tostring(math.floor(DemoStats[key])) end
    print(table.concat(parts, " "))
  end
end
