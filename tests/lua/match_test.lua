-- frames: 600
-- A match driven the way game scripts drive one: the scripts move the
-- snakes every logic frame, the simulation reports food eaten, a head on
-- another snake's body and a head off the map, and refuses bad input with
-- an error that names it. The run ends as soon as everything was seen.
local LAST_FRAME = 600            -- the "frames:" line above
local Snake = Native.Snake
local EATER, WALL, RUNAWAY = 1, 2, 3
local SKIN = { 1, 2, 3 }
local FOOD, FOOD_ID = 1, 7
local STEP = 0.1

local game = Snake.GameCS.GetInstance()
local snakes = Snake.SnakeManagerCS.GetInstance()
local foods = Snake.FoodManagerCS.GetInstance()
local root = Native.Node.Create("SRoot", nil)
for _, name in ipairs({ "SnakeRoot", "FoodRoot", "ItemRoot" }) do Native.Node.Create(name, root) end

game:Init()
game:SetMapData(1, 20, 20)
game:SetLogicFrameFrequency(1)
snakes:Init(2, 2)
snakes:Reg(SKIN[1], "Snake/Head", 3)
snakes:Reg(SKIN[2], "Snake/Tail", 3)
snakes:Reg(SKIN[3], "Snake/Body", 30)
Snake.PrefabCacheManager.GetInstance():Get("Common"):Reg(1, "Snake/Cover", 3)
foods:Init(1, 2, 2)
foods:Reg(FOOD, "Templates/Marker", 2)

-- Bad input is refused with errors that name what is wrong.
for _, case in ipairs({
  { function() snakes:Add(0, SKIN, 1, 4, 3, 0, 0) end, "snake ids" },
  { function() snakes:Add(9, { 1, 2 }, 1, 4, 3, 9, 0) end, "skin" },
  { function() snakes:Add(9, { 1, 2, 77 }, 1, 4, 3, 9, 0) end, "has no template 77" },
  { function() game:SetLogicFrameFrequency(0) end, "frequenc" },
}) do
  local ok, err = pcall(case[1])
  assert(not ok and tostring(err):find(case[2], 1, true), "expected an error with '" .. case[2] .. "': " .. tostring(err))
end
assert(snakes:Find(9) == nil, "a refused snake is not made")

-- Heads at (x, y) moving along (dx, dy), one step per logic frame.
local movers = {}
local function AddSnake(id, x, y, dx, dy, length)
  local snake = assert(snakes:Add(id, SKIN, 1.0, 4, 3, id, 0))
  snake:AddLogicNodeToHeads(x, y, math.deg(math.atan(dy, dx)) - 90, length)
  snake:SetEatR(0.8)
  snake:SetStatus(1)
  movers[id] = { snake = snake, x = x, y = y, dx = dx, dy = dy }
  return snake
end

local seen = { eaten = nil, hitBody = nil, leftMap = nil }
local eater = AddSnake(EATER, 4, 10, 1, 0, 20)
eater:SetOnEate1(function(id) seen.eaten = id end)
eater:SetOnCollide(function(what)
  if what > 0 then seen.hitBody = what end
  movers[EATER] = nil
  snakes:Remove(EATER)
end)
foods:Add(FOOD_ID, FOOD, 6, 10, 1)
assert(foods:GetFoodStaticID(FOOD_ID) == FOOD, "the food is placed")

-- A wall: a snake laid out upright across the eater's path, then left still.
local wall = AddSnake(WALL, 8, 5, 0, 1, 100)
for i = 1, 100 do wall:MoveTo(8, 5 + i * STEP, 0, 1) end
wall:SetOnCollide(function() error("the wall does not move, so it hits nothing") end)

local runaway = AddSnake(RUNAWAY, 19, 3, 1, 0, 10)
runaway:SetOnCollide(function(what)
  if what == 0 then seen.leftMap = true end
  movers[RUNAWAY] = nil
  snakes:Remove(RUNAWAY)
end)

local frames = 0
game:SetOnEnterFrame(function(frameIndex)
  frames = frames + 1
  assert(frameIndex == frames, "frame indexes count the logic frames")
  for id, mover in pairs(movers) do
    if id ~= WALL then
      mover.x, mover.y = mover.x + mover.dx * STEP, mover.y + mover.dy * STEP
      mover.snake:MoveTo(mover.x, mover.y, mover.dx, mover.dy)
    end
  end
end)
game:SetPause(false)

Native.App.SetOnFrame(function(frame)
  local done = seen.eaten ~= nil and seen.hitBody ~= nil and seen.leftMap ~= nil
  if done then
    assert(seen.eaten == FOOD_ID and foods:GetFoodStaticID(FOOD_ID) == -1, "the eaten food is gone")
    assert(seen.hitBody == WALL, "the eater ran into the wall")
    assert(snakes:Find(EATER) == nil and snakes:Find(RUNAWAY) == nil, "removed snakes leave the registry")
    assert(snakes:Find(WALL) ~= nil, "the wall stays")
    game:SetPause(true)
    game:SetOnEnterFrame(nil)
    snakes:Destroy()
    foods:Destroy()
    print("match test: food eaten, a body hit and the map left, in " .. frames .. " logic frames")
    Native.App.Quit(0)
  elseif frame >= LAST_FRAME - 1 then
    error(("after %d logic frames: eaten %s, body hit %s, map left %s"):format(frames, tostring(seen.eaten),
      tostring(seen.hitBody), tostring(seen.leftMap)))
  end
end)
