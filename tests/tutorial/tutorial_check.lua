-- Watches the tutorial's match through the match API while it runs: the
-- logic frames advance, both snakes move, stars are eaten and put back, and
-- a snake that dies leaves its body as stars and comes back.
local Snake = Native.Snake
local HERO, RIVAL = 1, 2
local FIRST_NEW_STAR = 61         -- the game places stars 1 to 60 at the start
local FIRST_BODY_STAR = 100000
local LAST_FRAME = 900

local game, snakes, stars = Snake.GameCS.GetInstance(), Snake.SnakeManagerCS.GetInstance(), Snake.FoodManagerCS.GetInstance()
local seen = { bodyStars = false, newStars = false, heroBack = false }
local start = {}
local heroDied = false

-- The entry's Start has run by the end of the first frame.
local function CheckTheStart()
  assert(game.mapSize.x == 40 and game.mapSize.y == 24, "the map is 40 x 24")
  assert(stars:GetFoodStaticID(1) == 1 and stars:GetFoodStaticID(60) == 1, "60 stars are out")
  for _, id in ipairs({ HERO, RIVAL }) do
    local at = assert(snakes:Find(id), "snake " .. id .. " is in the registry").hpos
    start[id] = { x = at.x, y = at.y }
  end
end

Native.App.SetOnFrame(function(frame)
  if frame == 1 then CheckTheStart() end
  if stars:GetFoodStaticID(FIRST_NEW_STAR) ~= -1 then seen.newStars = true end
  if stars:GetFoodStaticID(FIRST_BODY_STAR) ~= -1 then seen.bodyStars = true end
  if snakes:Find(HERO) == nil then heroDied = true elseif heroDied then seen.heroBack = true end
  if frame < LAST_FRAME then return end
  assert(game.frameIndex > 600, "logic frames ran: " .. game.frameIndex)
  local at = assert(snakes:Find(RIVAL), "the rival is alive").hpos
  assert(at.x ~= start[RIVAL].x or at.y ~= start[RIVAL].y, "the rival moved")
  for what, ok in pairs(seen) do assert(ok, "not seen: " .. what) end
  print("tutorial check: the match is played")
end)
