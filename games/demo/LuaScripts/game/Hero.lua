-- game.Hero: the steering of the local player's snake.
--
-- The arrow keys (or A and D) turn the snake, the mouse points it towards
-- the cursor, Space, the up arrow, W or the left mouse button boost; on a
-- touch screen the on-screen stick points it and the boost button boosts
-- (game.TouchControls, when the match has them). Until
-- the player touches a key or moves the mouse, an autopilot (a skilled bot)
-- steers, so a match left alone still has a hero that plays.

local Heading = require("game.Heading")

local Hero = class()

function Hero.new(autopilot)
  local self = setmetatable({}, Hero)
  self.autopilot = autopilot
  self.manual = false
  self.byMouse = false
  self.mouseX, self.mouseY = nil, nil
  return self
end

function Hero:Reset(heading)
  self.autopilot:Reset(heading)
end

local function Held(...)
  local Input = Native.Input
  for _, key in ipairs({ ... }) do
    if Input.GetKey(key) then return true end
  end
  return false
end

function Hero:Think(player, match, frame)
  local Input, Key = Native.Input, Native.KeyCode
  local left = Held(Key.LeftArrow, Key.A)
  local right = Held(Key.RightArrow, Key.D)
  local boost = Held(Key.Space, Key.UpArrow, Key.W) or Input.GetMouseButton(0)

  local mouse = Input.mousePosition
  if self.mouseX == nil then
    self.mouseX, self.mouseY = mouse.x, mouse.y
  elseif mouse.x ~= self.mouseX or mouse.y ~= self.mouseY then
    self.mouseX, self.mouseY = mouse.x, mouse.y
    self.manual, self.byMouse = true, true
  end
  local touch = match.touch
  local stick = touch ~= nil and touch:Heading() or nil
  if touch ~= nil and touch.boosting then boost = true end
  if left or right or boost or stick ~= nil then self.manual = true end
  if stick ~= nil then return stick, boost and player:CanBoost() end
  if left or right then self.byMouse = false end
  if not self.manual then return self.autopilot:Think(player, match, frame) end

  boost = boost and player:CanBoost()
  if left ~= right then return player.heading + (left and 90 or -90), boost end
  if self.byMouse then
    -- Towards the cursor, seen from the head's place on the screen.
    local head = Native.Camera.main:WorldToScreenPoint(Native.Vector3(player.x, player.y, 0))
    local dx, dy = self.mouseX - head.x, self.mouseY - head.y
    if dx * dx + dy * dy > 100 then return Heading.To(0, 0, dx, dy), boost end
  end
  return player.heading, boost
end

function Hero:OnObstacle(player, match, kind, id, x, y)
  if not self.manual then self.autopilot:OnObstacle(player, match, kind, id, x, y) end
end

return Hero
