-- game.Match: a whole match of the demo, driven the way the real game is.
--
-- The match simulation (Native.Snake) decides nothing by itself. Every fixed
-- step GameCS calls the function given to SetOnEnterFrame; in it these
-- scripts move every snake once (SnakeCS.MoveTo), grow and shrink them, and
-- add food and items. Right after, in the same step, the snakes' logic frame
-- runs and reports back through each snake's callbacks: food eaten
-- (OnEate1..4), items and bodies touched and the map's edge (OnCollide), and
-- obstacles ahead (OnTriggerObstacle). Every rendered frame the snakes are
-- laid out by the native side; the scripts only move the camera and
-- refresh the HUD.
--
-- Online (options.online, a game.Online), the relay's frames drive the
-- match instead: GameCS stays paused, and StepOnline runs each frame the
-- relay sent, with every player's input in it; players left out of a frame
-- are steered by their bots, on every client alike. The local player's
-- steering (LocalInput) only goes to the relay.
--
-- Counters for whoever runs the match (tests, the coil executable's
-- summary) are kept in the global table DemoStats and, when the executable
-- offers them, in Native.App.

local Arena = require("game.Arena")
local Bot = require("game.Bot")
local FoodField = require("game.FoodField")
local Hero = require("game.Hero")
local Items = require("game.Items")
local Player = require("game.Player")
local Random = require("game.Random")
local Sound = require("game.Sound")

local Match = class()

local HERO_ID = 1
local SPEED = 5                 -- world units per second at normal pace
local PROTECT_SECONDS = 3
local RESPAWN_SECONDS = 1.5
local FEAST_SECONDS = 4
local GRID_CELL = 4             -- cells of the collision and food grids, in world units

-- Snake skins: template ids in the "Snake" pool, as SnakeManagerCS.Add takes
-- them: head, tail, first body, second body (the body alternates).
local SKIN_NAMES = { "Lime", "Sky", "Coral", "Grape", "Sun", "Mint" }
-- Body food a dead snake of each skin turns into: warm or cool orbs.
local SKIN_BODY_FOOD = { 1001, 1002, 1001, 1002, 1001, 1002 }
Match.SKINS = {}
for i = 1, #SKIN_NAMES do
  local base = i * 10
  Match.SKINS[i] = { base + 1, base + 2, base + 3, base + 4 }
end

local BOT_NAMES = {
  "Ziggy", "Noodle", "Pip", "Marlo", "Quill", "Bramble", "Tansy", "Orzo", "Fennel", "Juno",
  "Kestrel", "Lumen", "Mochi", "Nyx", "Olive", "Pesto", "Quasar", "Rook", "Saffron", "Tofu",
  "Umber", "Vesper", "Wren", "Yuzu", "Zephyr", "Basil", "Cinder", "Dash", "Ember", "Fable",
}

local function NewStats(seed)
  return {
    seed = seed,
    logicFrames = 0,   -- logic frames the scripts have driven
    moves = 0,         -- SnakeCS.MoveTo calls: steps of all snakes
    heroDistance = 0,  -- world units the hero's head has travelled
    foodEaten = 0,
    itemsTaken = 0,
    deaths = 0,
    respawns = 0,
    kills = 0,         -- deaths on another snake's body
    snakesAlive = 0,
    heroLength = 0,
    heroBest = 0,
  }
end

function Match.new(options)
  local self = setmetatable({}, Match)
  self.options = options
  self.random = Random.new(options.seed)
  self.arena = Arena.new(options)
  self.players = {}
  self.feasts = {}
  self.frame = 0
  self.heroId = options.heroId or HERO_ID
  self.online = options.online
  DemoStats = NewStats(options.seed)
  return self
end

-- Scene nodes the managers look for: "SRoot/SnakeRoot", "SRoot/FoodRoot" and
-- "SRoot/ItemRoot", with the map's floor under them all.
local function MakeSceneRoots()
  local root = Native.Node.Find("SRoot") or Native.Node.Create("SRoot", nil)
  local function Child(name)
    return root:Find(name) or Native.Node.Create(name, root)
  end
  return Child("MapRoot"), Child("FoodRoot"), Child("ItemRoot"), Child("SnakeRoot")
end

function Match:Begin()
  local options = self.options
  local arena = self.arena
  local mapRoot = MakeSceneRoots()

  -- Where the logic frames come from: one per fixed step.
  local game = Native.Snake.GameCS.GetInstance()
  self.game = game
  game:Init()
  game:SetMapData(options.mapType, options.mapWidth, options.mapHeight)
  game:SetLogicFrameFrequency(1)
  game:SetHeroID(self.heroId)
  if self.online ~= nil then
    -- The room's frame rate is the match's: speeds and durations follow it.
    self.framesPerSecond = options.rate
    self.step = SPEED / options.rate
  else
    game:SetOnEnterFrame(function(frameIndex) self:OnEnterFrame(frameIndex) end)
    self.step = SPEED * Native.Time.fixedDeltaTime
    self.framesPerSecond = math.max(1, math.floor(1 / Native.Time.fixedDeltaTime + 0.5))
  end

  -- BecomeFood scatters a dead body with the clock unless told otherwise;
  -- the match's seed fixes the scatter too (coil --seed sets the same).
  Native.Snake.SnakeCS.foodSeedOverride = math.floor(options.seed) % 0x100000000

  self.snakes = Native.Snake.SnakeManagerCS.GetInstance()
  self.snakes:Init(GRID_CELL, GRID_CELL)
  self.food = FoodField.new(arena, self.random:Fork(1), self:FoodTarget())
  self.food.manager:Init(1, GRID_CELL, GRID_CELL)
  self.items = Items.new(arena, self.random:Fork(2), math.max(4, math.floor(options.snakeCount / 4)))
  self.items.manager:Init()

  self:RegisterTemplates()
  self.tiles = arena:Build(mapRoot)
  for _ = 1, self.food.target do self.food:Place() end
  for _ = 1, self.items.target do self.items:Place() end
  self.sound = Sound.new()
  self:SpawnPlayers()
  self.sound:StartMusic()
  if self.online == nil then game:SetPause(false) end
end

-- About one food per 14 square units of map.
function Match:FoodTarget()
  local arena = self.arena
  local area = arena:IsRectangle() and arena.width * arena.height or math.pi * arena.radius * arena.radius
  return math.floor(area / 14)
end

function Match:RegisterTemplates()
  local count = self.options.snakeCount
  local perSkin = math.ceil(count / #SKIN_NAMES)
  for i, name in ipairs(SKIN_NAMES) do
    local skin = Match.SKINS[i]
    local folder = "Prefabs/Snake/" .. name .. "/"
    self.snakes:Reg(skin[1], folder .. "Head", perSkin)
    self.snakes:Reg(skin[2], folder .. "Tail", perSkin)
    self.snakes:Reg(skin[3], folder .. "BodyA", perSkin * 12)
    self.snakes:Reg(skin[4], folder .. "BodyB", perSkin * 12)
  end
  -- The "Common" pool: 1 the protection cover, 2 the boost mark.
  local common = Native.Snake.PrefabCacheManager.GetInstance():Get("Common")
  common:Reg(1, "Prefabs/Common/Cover", count)
  common:Reg(2, "Prefabs/Common/Boost", 16)
  self.food:RegisterTemplates()
  self.items:RegisterTemplates()
end

function Match:SpawnPlayers()
  local count = self.options.snakeCount
  for id = 1, count do
    local player
    if self.online ~= nil then
      -- Every snake has a bot, made the same on every client whoever plays
      -- it; the local player steers through a Hero of its own.
      local random = self.random:Fork(100 + id)
      local skill = random:Range(0.65, 0.95)
      local skin = (id - 1) % #SKIN_NAMES + 1
      local isHero = id == self.heroId
      local name = isHero and "You" or BOT_NAMES[(id - 2) % #BOT_NAMES + 1]
      player = Player.new(id, name, skin, Bot.new(random, skill), isHero)
      if isHero then self.steering = Hero.new(Bot.new(Random.new(self.options.seed ~ 0x5EED), 0.97)) end
    elseif id == HERO_ID then
      player = Player.new(id, "You", 1, Hero.new(Bot.new(self.random:Fork(100), 0.97)), true)
    else
      local random = self.random:Fork(100 + id)
      local skill = random:Range(0.65, 0.95)
      local skin = (id - 1) % #SKIN_NAMES + 1
      player = Player.new(id, BOT_NAMES[(id - 2) % #BOT_NAMES + 1], skin, Bot.new(random, skill), false)
    end
    self.players[id] = player
    self:SpawnAtRandom(player, 0)
  end
  self.hero = self.players[self.heroId]
end

-- A free spot for a new snake: away from the edge and from other heads.
function Match:SpawnAtRandom(player, frame)
  local x, y
  for _ = 1, 12 do
    x, y = self.arena:RandomPoint(self.random, 6)
    local clear = true
    for _, other in ipairs(self.players) do
      if other ~= player and other.alive then
        local dx, dy = other.x - x, other.y - y
        if dx * dx + dy * dy < 25 then clear = false break end
      end
    end
    if clear then break end
  end
  local heading = self.arena:InwardHeading(x, y) + self.random:Range(-70, 70)
  player:Spawn(self, x, y, heading, frame, PROTECT_SECONDS * self.framesPerSecond)
end

-- Connects the snake's callbacks to this match. A snake is a new object
-- after every respawn, so this runs for every spawn.
function Match:BindSnake(player)
  local snake = player.snake
  local function Eat(id)
    self:OnEat(player, id)
  end
  snake:SetOnEate(Eat,
    function(a, b) Eat(a) Eat(b) end,
    function(a, b, c) Eat(a) Eat(b) Eat(c) end,
    function(a, b, c, d) Eat(a) Eat(b) Eat(c) Eat(d) end)
  snake:SetOnCollide(function(what) self:OnCollide(player, what) end)
  snake:SetOnObstacle(function(kind, id, x, y)
    if kind == 2 then player.bodyAheadFrame = self.frame end
    player.brain:OnObstacle(player, self, kind, id, x, y)
    if player.isHero and self.steering ~= nil then self.steering:OnObstacle(player, self, kind, id, x, y) end
  end)
  -- Body food was eaten at (x, y): the feast there is still on.
  snake:SetOnFoodDir(function(x, y) self:AddFeast(x, y) end)
end

-- The step callback: everything the scripts do in one logic frame. Online,
-- inputs holds the relay's inputs of the frame by snake id.
function Match:OnEnterFrame(frameIndex, inputs)
  self.frame = frameIndex
  local food, items = self.food, self.items
  food:Replenish(6)
  if frameIndex % 25 == 0 then items:Replenish() end
  items:Float(frameIndex)

  local alive = 0
  for _, player in ipairs(self.players) do
    if player.alive then
      player:Tick(self, frameIndex)
      local heading, boost, swerve
      local input = inputs and inputs[player.id]
      if input ~= nil then
        heading, boost, swerve = input.heading, input.boost and player:CanBoost(), false
      else
        heading, boost, swerve = player.brain:Think(player, self, frameIndex)
      end
      player:Advance(self, heading, boost, swerve)
      alive = alive + 1
    elseif player.respawnAt ~= nil and frameIndex >= player.respawnAt then
      self:SpawnAtRandom(player, frameIndex)
      self.sound:Respawn(player)
      DemoStats.respawns = DemoStats.respawns + 1
      alive = alive + 1
    end
  end
  self:ExpireFeasts(frameIndex)

  local stats = DemoStats
  stats.logicFrames = stats.logicFrames + 1
  stats.snakesAlive = alive
  stats.heroLength = self.hero.alive and self.hero.length or 0
  stats.heroBest = self.hero.best
  self:PublishCounters()
end

-- One frame from the relay: what GameCS does on a fixed step, with the
-- frame's inputs.
function Match:StepOnline(frameIndex, inputs)
  self.game.frameIndex = frameIndex
  self:OnEnterFrame(frameIndex, inputs)
  self.snakes:OnEnterFrame(frameIndex)
end

-- The local player's steering for the next frame: a heading in degrees and
-- whether to boost.
function Match:LocalInput()
  local hero = self.hero
  if not hero.alive then return hero.heading, false end
  local heading, boost = self.steering:Think(hero, self, self.frame)
  return heading, boost and true or false
end

-- A 32-bit hash of the match state after a logic frame: every snake (id,
-- head, heading, length, size, status, the native head slot), the food the
-- scripts placed and the ids they hand out, and the items. Positions count
-- to a thousandth of a unit; food adds up in any order.
local FNV_PRIME, FNV_BASIS, MASK32 = 16777619, 2166136261, 0xFFFFFFFF
local function Mix(hash, value)
  return ((hash ~ (value & MASK32)) * FNV_PRIME) & MASK32
end
local function Fixed(value)
  return math.floor(value * 1000 + 0.5)
end

function Match:StateHash()
  local hash = Mix(FNV_BASIS, self.frame)
  for _, player in ipairs(self.players) do
    hash = Mix(hash, player.id)
    if player.alive then
      local snake = player.snake
      hash = Mix(Mix(Mix(hash, Fixed(player.x)), Fixed(player.y)), Fixed(player.heading))
      hash = Mix(Mix(Mix(hash, player.length), Fixed(player.size)), snake.status + 2)
      local head = snake.hpos
      hash = Mix(Mix(Mix(hash, Fixed(head.x)), Fixed(head.y)), snake.hPtr)
    else
      hash = Mix(hash, player.respawnAt or 0)
    end
  end
  local food, foodSum = self.food, 0
  for id, entry in pairs(food.foods) do
    foodSum = (foodSum + Mix(Mix(Mix(FNV_BASIS, id), Fixed(entry.x)), Fixed(entry.y))) & MASK32
  end
  hash = Mix(Mix(Mix(Mix(hash, foodSum), food.count), food.nextDropId), food.nextBodyId)
  for _, entry in ipairs(self.items.live) do
    hash = Mix(Mix(Mix(hash, entry.id), Fixed(entry.x)), Fixed(entry.y))
  end
  return hash
end

function Match:OnEat(player, id)
  if not player.alive then return end
  DemoStats.foodEaten = DemoStats.foodEaten + 1
  self.sound:Eat(player, self.frame)
  player:Grow(self.food:Eaten(id))
end

-- what < 0: the head touches item -what; 0: the head left the map; > 0: the
-- head ran into the body of snake what.
function Match:OnCollide(player, what)
  if not player.alive then return end
  if what < 0 then
    self:TakeItem(player, -what)
  else
    self:Kill(player, what)
  end
end

function Match:TakeItem(player, id)
  local kind = self.items:Take(id, player.x, player.y)
  if kind == nil then return end
  DemoStats.itemsTaken = DemoStats.itemsTaken + 1
  self.sound:Item(player)
  local effects = player.effects
  local frames = (kind.seconds or 0) * self.framesPerSecond
  if kind.effect == "star" then
    player:Grow(kind.growth)
    effects.laugh = 2 * self.framesPerSecond
  elseif kind.effect == "magnet" then
    effects.magnet = frames
    player:RefreshEatRadius()
  elseif kind.effect == "speed" then
    effects.speed = frames
  elseif kind.effect == "shield" then
    effects.shield = frames
    player.protectedUntil = math.max(player.protectedUntil, self.frame + frames)
    player.snake:SetStatus(0)
  end
end

-- The snake dies at once: its body turns into food, it leaves the registry
-- at the end of this logic frame, and it comes back after a while.
function Match:Kill(player, killerId)
  local snake = player.snake
  player.alive = false
  player.boosting = false
  snake:BecomeFood(self.food:NextBodyBlock(), 1, SKIN_BODY_FOOD[player.skin])
  self.snakes:Remove(player.id)
  player.snake = nil
  player.respawnAt = self.frame + math.floor(RESPAWN_SECONDS * self.framesPerSecond)
  self:AddFeast(player.x, player.y)
  self.sound:Death(player)

  DemoStats.deaths = DemoStats.deaths + 1
  local killer = killerId > 0 and self.players[killerId] or nil
  if killer ~= nil then
    killer.kills = killer.kills + 1
    killer.effects.angry = 3 * self.framesPerSecond
    DemoStats.kills = DemoStats.kills + 1
  end
end

function Match:AddFeast(x, y)
  for _, feast in ipairs(self.feasts) do
    local dx, dy = feast.x - x, feast.y - y
    if dx * dx + dy * dy < 9 then
      feast.untilFrame = self.frame + FEAST_SECONDS * self.framesPerSecond
      return
    end
  end
  self.feasts[#self.feasts + 1] = { x = x, y = y, untilFrame = self.frame + FEAST_SECONDS * self.framesPerSecond }
end

function Match:ExpireFeasts(frame)
  for i = #self.feasts, 1, -1 do
    if self.feasts[i].untilFrame <= frame then table.remove(self.feasts, i) end
  end
end

function Match:NearestFeast(x, y, range)
  local best, bestD2 = nil, range * range
  for _, feast in ipairs(self.feasts) do
    local dx, dy = feast.x - x, feast.y - y
    local d2 = dx * dx + dy * dy
    if d2 < bestD2 and d2 > 0.25 then best, bestD2 = feast, d2 end
  end
  return best
end

-- The live players, longest first (ties by id).
function Match:Ranking()
  local ranking = {}
  for _, player in ipairs(self.players) do
    if player.alive then ranking[#ranking + 1] = player end
  end
  table.sort(ranking, function(a, b)
    if a.length ~= b.length then return a.length > b.length end
    return a.id < b.id
  end)
  return ranking
end

-- Icons over the heads; called a few times a second, not every frame.
function Match:RefreshMoods()
  local leader = self:Ranking()[1]
  for _, player in ipairs(self.players) do
    if player.alive then player:ShowMood(player == leader) end
  end
end

-- The counters the coil executable prints in its summary.
function Match:PublishCounters()
  if self.appCounters == false then return end
  local app, stats = Native.App, DemoStats
  local ok = app ~= nil and pcall(function()
    app.logicFrames = stats.logicFrames
    app.snakesAlive = stats.snakesAlive
    app.moves = stats.moves
    app.heroDistance = stats.heroDistance
    app.foodEaten = stats.foodEaten
    app.itemsTaken = stats.itemsTaken
    app.deaths = stats.deaths
    app.respawns = stats.respawns
  end)
  if not ok then self.appCounters = false end
end

-- The end of the match: stop the clock and give every node back.
function Match:End()
  if self.game == nil or Native.isNull(self.game) then return end
  self.game:SetPause(true)
  self.game:SetOnEnterFrame(nil)
  self.sound:Stop()
  self.snakes:Destroy()
  self.food.manager:Destroy()
  self.items.manager:Destroy()
end

return Match
