-- game.Player: one snake of the match, as the scripts keep it.
--
-- The match simulation only stores a snake's trail and reports what its head
-- meets; where the snake goes, how long it is and what happens to it are the
-- scripts' business. A Player holds that: the head's position and heading
-- (the scripts feed them to SnakeCS.MoveTo, so they are the truth), the
-- length in logic nodes, boost, protection, item effects and scores, and the
-- brain that steers it (game.Bot or game.Hero).

local Heading = require("game.Heading")
local Items = require("game.Items")

local Player = class()

Player.START_LENGTH = 60     -- logic nodes of a new snake (the step is 0.1 units)
Player.MIN_LENGTH = 40       -- boosting stops here
Player.MAX_LENGTH = 900
Player.KEY_STEP = 4          -- every 4th logic node enters the collision grid
Player.VISUAL_STEP = 3       -- a body segment every 3 logic nodes (times the size)

local TURN = 4.8             -- degrees per logic frame
local BOOST_TURN = 3.6
local SWERVE_TURN = 7.5
local BURN_FRAMES = 4        -- a boosting snake loses one node this often
local EAT_RADIUS = 0.8       -- times the size

function Player.new(id, name, skin, brain, isHero)
  local self = setmetatable({}, Player)
  self.id = id
  self.name = name
  self.skin = skin             -- index into Match.SKINS
  self.brain = brain
  self.isHero = isHero
  self.alive = false
  self.snake = nil
  self.x, self.y, self.heading = 0, 0, 0
  self.length = 0
  self.size = 1
  self.boosting = false
  self.burn = 0
  self.protectedUntil = 0
  self.effects = { magnet = 0, speed = 0, shield = 0, laugh = 0, angry = 0 }
  self.spawns = 0
  self.kills = 0
  self.best = 0
  self.respawnAt = nil
  self.icon = nil
  return self
end

-- Sets the snake down at (x, y) facing heading: protected (status 0, the
-- cover shows) until the frame protectedUntil.
function Player:Spawn(match, x, y, heading, frame, protectFrames)
  local snake = match.snakes:Add(self.id, match.SKINS[self.skin], 1.0, Player.KEY_STEP, Player.VISUAL_STEP,
                                 self.id, Items.ALL_KINDS)
  self.snake = snake
  self.alive = true
  self.x, self.y, self.heading = x, y, heading
  self.length = Player.START_LENGTH
  self.size = 1
  self.boosting = false
  self.burn = 0
  for effect in pairs(self.effects) do self.effects[effect] = 0 end
  self.respawnAt = nil
  self.bodyAheadFrame = nil
  self.spawns = self.spawns + 1
  self.icon = nil

  -- The whole body starts on one spot and unfolds as the head moves on.
  snake:AddLogicNodeToHeads(x, y, Heading.ToSnakeAngle(heading), Player.START_LENGTH)
  snake:SetEatR(EAT_RADIUS)
  snake:SetObstacleProbeFrequency(2)
  snake:SetObstacleProbeDistance(2.5)
  snake:SetStatus(0)
  self.protectedUntil = frame + protectFrames
  self.brain:Reset(heading)
  match:BindSnake(self)
  local head = self:Head()
  if head ~= nil then
    head:SetName(self.name)
    head:SetIconByID(-1)
  end
end

-- The head's visual node (it carries the name tip and the icon).
function Player:Head()
  local node = self.snake and self.snake.VHead
  if node == nil then return nil end
  return node:GetComponent("Snake.VSnakeNodeHeadCS")
end

function Player:CanBoost()
  return self.effects.speed > 0 or self.length > Player.MIN_LENGTH + 4
end

-- One logic frame of movement: turn towards the wanted heading, then one
-- step (two while boosting; the trail keeps its spacing).
function Player:Advance(match, wanted, boost, swerve)
  local snake = self.snake
  local turn = swerve and SWERVE_TURN or (boost and BOOST_TURN or TURN)
  self.heading = Heading.TurnTowards(self.heading, wanted, turn)
  local rad = math.rad(self.heading)
  local dx, dy = math.cos(rad), math.sin(rad)
  local steps = boost and 2 or 1
  for _ = 1, steps do
    self.x = self.x + dx * match.step
    self.y = self.y + dy * match.step
    snake:MoveTo(self.x, self.y, dx, dy)
  end
  DemoStats.moves = DemoStats.moves + steps
  if self.isHero then DemoStats.heroDistance = DemoStats.heroDistance + steps * match.step end

  if boost ~= self.boosting then
    self.boosting = boost
    snake:SetFlash(boost)
    match.sound:Boost(self, boost)
  end
  -- Boosting burns length (not under the speed item) and leaves a trail of
  -- small food behind the tail.
  if boost and self.effects.speed <= 0 then
    self.burn = self.burn + 1
    if self.burn >= BURN_FRAMES and self.length > Player.MIN_LENGTH then
      self.burn = 0
      snake:RemoveLogicNode(1)
      self.length = self.length - 1
      if self.length % 3 == 0 then snake:DropFood(match.food:NextDropId(), match.food.DROP_KIND) end
      self:RefreshSize()
    end
  end
end

function Player:Grow(nodes)
  nodes = math.min(nodes, Player.MAX_LENGTH - self.length)
  if nodes <= 0 then return end
  self.snake:AddLogicNodeToTail(nodes)
  self.length = self.length + nodes
  if self.length > self.best then self.best = self.length end
  self:RefreshSize()
end

-- Longer snakes grow thicker; the eating radius follows the size.
function Player:RefreshSize()
  local size = 1 + math.min(1.2, math.max(0, self.length - Player.START_LENGTH) / 600)
  if math.abs(size - self.size) >= 0.02 then
    self.size = size
    self.snake:SetSize(size)
    self:RefreshEatRadius()
  end
end

function Player:RefreshEatRadius()
  local bonus = self.effects.magnet > 0 and 1.6 or 0
  self.snake:SetEatR(self.size * EAT_RADIUS + bonus)
end

-- Counts the effects down; ends protection when its time is over.
function Player:Tick(match, frame)
  local effects = self.effects
  for effect, left in pairs(effects) do
    if left > 0 then
      effects[effect] = left - 1
      if left == 1 and effect == "magnet" then self:RefreshEatRadius() end
    end
  end
  -- Protection ends on time, unless a body lies right ahead: then it lasts
  -- a little longer (at most a second), so that a snake is not killed the
  -- moment its cover goes.
  if self.snake.status == 0 and frame >= self.protectedUntil and effects.shield <= 0 then
    local warned = self.bodyAheadFrame ~= nil and frame - self.bodyAheadFrame < 10
    if not warned or frame >= self.protectedUntil + match.framesPerSecond then self.snake:SetStatus(1) end
  end
end

-- The icon over the head: the leader wears the crown, otherwise the
-- strongest mood of the moment shows (none most of the time).
function Player:Mood(isLeader)
  local e = self.effects
  if isLeader then return 7 end
  if e.angry > 0 then return 3 end
  if e.laugh > 0 then return 1 end
  if e.speed > 0 then return 5 end
  if e.magnet > 0 then return 6 end
  if e.shield > 0 then return 4 end
  if self.spawns > 1 and self.snake.status == 0 then return 2 end
  return -1
end

function Player:ShowMood(isLeader)
  local icon = self:Mood(isLeader)
  if icon ~= self.icon then
    self.icon = icon
    local head = self:Head()
    if head ~= nil then head:SetIconByID(icon) end
  end
end

return Player
