-- game.Main: the finished game of docs/first-game.md, a small snake match.
--
-- You steer the hero with the arrow keys (or A and D); a rival wanders the
-- map. Stars are food: eating one makes a snake longer. A head that runs
-- into another snake's body or off the map dies, its body turns into stars,
-- and the snake comes back a moment later.
--
-- The match simulation decides nothing by itself: every logic frame this
-- script moves each snake one step, and the simulation answers through the
-- snakes' callbacks (food eaten, collisions).
local Main = class()

local MAP_WIDTH, MAP_HEIGHT = 40, 24
local HERO, RIVAL = 1, 2
local SKIN = { 1, 2, 3 }          -- the "Snake" pool's templates: head, tail, body
local STAR = 1                    -- the "Food" pool's template
local STAR_COUNT = 60
local BODY_STAR_BASE = 100000     -- ids of the stars a dead snake leaves
local STEP = 0.1                  -- world units a head moves per logic frame
local TURN = 5                    -- degrees a snake turns per logic frame
local START_LENGTH = 40           -- logic nodes of a new snake
local GROWTH = 3                  -- logic nodes a star adds
local KEY_STEP, VISUAL_STEP = 4, 3
local EAT_RADIUS = 0.8
local RESPAWN_FRAMES = 50
local CAMERA_VIEW = 8             -- half the visible height, in world units
local POST_SPACING = 2            -- world units between the posts that mark the map's edge

-- The scene nodes the match managers put their nodes under.
local function MakeSceneRoots()
  local root = Native.Node.Create("SRoot", nil)
  for _, name in ipairs({ "SnakeRoot", "FoodRoot", "ItemRoot" }) do Native.Node.Create(name, root) end
end

-- Small stars around the map, so that its edge can be seen.
local function MakeBorder()
  local res = Native.ResManager.GetInstance()
  local function Post(x, y)
    local post = res:Load("Templates/Star")
    post.position = Native.Vector3(x, y, 0)
    post.localScale = Native.Vector3(0.3, 0.3, 1)
  end
  for x = 0, MAP_WIDTH, POST_SPACING do
    Post(x, 0)
    Post(x, MAP_HEIGHT)
  end
  for y = POST_SPACING, MAP_HEIGHT - POST_SPACING, POST_SPACING do
    Post(0, y)
    Post(MAP_WIDTH, y)
  end
end

function Main:Start()
  MakeSceneRoots()
  MakeBorder()
  local game = Native.Snake.GameCS.GetInstance()
  game:Init()
  game:SetMapData(1, MAP_WIDTH, MAP_HEIGHT)
  game:SetLogicFrameFrequency(1)
  game:SetHeroID(HERO)
  game:SetOnEnterFrame(function(frame) self:OnEnterFrame(frame) end)
  self.game = game

  self.snakes = Native.Snake.SnakeManagerCS.GetInstance()
  self.snakes:Init(4, 4)
  self.snakes:Reg(SKIN[1], "Snake/Head", 2)
  self.snakes:Reg(SKIN[2], "Snake/Tail", 2)
  self.snakes:Reg(SKIN[3], "Snake/Body", 40)
  -- Template 1 of the "Common" pool is the cover of a protected snake.
  Native.Snake.PrefabCacheManager.GetInstance():Get("Common"):Reg(1, "Snake/Cover", 2)

  self.stars = Native.Snake.FoodManagerCS.GetInstance()
  self.stars:Init(1, 4, 4)
  self.stars:Reg(STAR, "Templates/Star", STAR_COUNT)
  self.nextStar = 1
  for _ = 1, STAR_COUNT do self:PlaceStar() end
  self.nextBodyStar = BODY_STAR_BASE

  self.players = {
    { id = HERO, name = "You", score = 0 },
    { id = RIVAL, name = "Rival", score = 0 },
  }
  for _, player in ipairs(self.players) do self:Spawn(player) end
  Native.Camera.main.orthographicSize = CAMERA_VIEW
  game:SetPause(false)
end

function Main:PlaceStar()
  local x, y = math.random() * MAP_WIDTH, math.random() * MAP_HEIGHT
  self.stars:Add(self.nextStar, STAR, x, y, 0.5)
  self.nextStar = self.nextStar + 1
end

-- A new snake in the middle third of the map, heading somewhere at random.
function Main:Spawn(player)
  player.x = MAP_WIDTH * (1 + math.random()) / 3
  player.y = MAP_HEIGHT * (1 + math.random()) / 3
  player.heading = math.random() * 360
  player.alive = true
  local snake = self.snakes:Add(player.id, SKIN, 1.0, KEY_STEP, VISUAL_STEP, player.id, 0)
  -- The simulation's angles start at +y, the script's at +x.
  snake:AddLogicNodeToHeads(player.x, player.y, player.heading - 90, START_LENGTH)
  snake:SetEatR(EAT_RADIUS)
  snake:SetStatus(1)
  local function Eat(...)
    for _ = 1, select("#", ...) do self:Eat(player) end
  end
  snake:SetOnEate(Eat, Eat, Eat, Eat)
  snake:SetOnCollide(function(what) self:Collide(player, what) end)
  player.snake = snake
end

function Main:Eat(player)
  if not player.alive then return end
  player.score = player.score + 1
  player.snake:AddLogicNodeToTail(GROWTH)
  self:PlaceStar()
end

-- what: 0 the head left the map, a snake id: it ran into that snake's body.
function Main:Collide(player, what)
  if not player.alive or what < 0 then return end
  player.alive = false
  player.snake:BecomeFood(self.nextBodyStar, 1, STAR)
  self.nextBodyStar = self.nextBodyStar + 1000
  self.snakes:Remove(player.id)
  player.snake = nil
  player.respawnAt = self.game.frameIndex + RESPAWN_FRAMES
  print(("%s died with %d stars"):format(player.name, player.score))
  player.score = 0
end

-- How far to turn this frame: the hero by the keys, the rival towards the
-- middle of the map when it nears an edge, else at a slow wobble.
function Main:Turn(player, frame)
  if player.id == HERO then
    local Input, Key = Native.Input, Native.KeyCode
    local turn = 0
    if Input.GetKey(Key.LeftArrow) or Input.GetKey(Key.A) then turn = turn + TURN end
    if Input.GetKey(Key.RightArrow) or Input.GetKey(Key.D) then turn = turn - TURN end
    return turn
  end
  local margin = 4
  if player.x < margin or player.y < margin or player.x > MAP_WIDTH - margin or player.y > MAP_HEIGHT - margin then
    local towards = math.deg(math.atan(MAP_HEIGHT / 2 - player.y, MAP_WIDTH / 2 - player.x))
    local difference = (towards - player.heading + 180) % 360 - 180
    return math.max(-TURN, math.min(TURN, difference))
  end
  return TURN * math.sin(frame / 40)
end

-- One logic frame: every live snake moves one step; dead ones come back.
function Main:OnEnterFrame(frame)
  for _, player in ipairs(self.players) do
    if player.alive then
      player.heading = player.heading + self:Turn(player, frame)
      local dx, dy = math.cos(math.rad(player.heading)), math.sin(math.rad(player.heading))
      player.x, player.y = player.x + dx * STEP, player.y + dy * STEP
      player.snake:MoveTo(player.x, player.y, dx, dy)
    elseif frame >= player.respawnAt then
      self:Spawn(player)
    end
  end
end

-- After the snakes are laid out: the camera follows the hero.
function Main:LateUpdate()
  local hero = self.players and self.players[1]
  if hero == nil or not hero.alive then return end
  local camera = Native.Camera.main.node
  camera.position = Native.Vector3(hero.x, hero.y, camera.position.z)
end

function Main:OnDestroy()
  if self.game == nil or Native.isNull(self.game) then return end
  self.game:SetPause(true)
  self.game:SetOnEnterFrame(nil)
  self.snakes:Destroy()
  self.stars:Destroy()
end

return Main
