-- game.Hud: what the player sees on top of the match.
--
-- The camera follows the hero's head (and zooms out as the hero grows). The
-- HUD template (Prefabs/Hud/Hud) goes on the UI canvas "RUV/UI/UIRoot",
-- whose units are screen pixels from the middle of the screen; its own
-- canvas draws above the snakes' name tips. It holds the score panel (top
-- left), the leaderboard (top right) and a line of help (bottom).

local Arena = require("game.Arena")

local Hud = class()

local BASE_VIEW = 9            -- orthographic half height at size 1, world units
local VIEW_PER_SIZE = 4
local FOLLOW_RATE = 10         -- how fast the camera catches up, per second
local REFERENCE_HEIGHT = 720   -- screen height the HUD's pixel sizes are made for

-- Sizes a panel to width x height pixels, centred on node: its children
-- are the nine slices of the panel picture (named tl, t, tr, l, c, r, bl, b,
-- br); the corners keep their size, the edges and the middle stretch.
local function NineSlice(node, width, height)
  local border = 16
  local x, y = width * 0.5 - border * 0.5, height * 0.5 - border * 0.5
  local sx, sy = (width - 2 * border) / 32, (height - 2 * border) / 32
  local slices = {
    { "tl", -x, y, 1, 1 }, { "t", 0, y, sx, 1 }, { "tr", x, y, 1, 1 },
    { "l", -x, 0, 1, sy }, { "c", 0, 0, sx, sy }, { "r", x, 0, 1, sy },
    { "bl", -x, -y, 1, 1 }, { "b", 0, -y, sx, 1 }, { "br", x, -y, 1, 1 },
  }
  for _, slice in ipairs(slices) do
    local piece = node:Find(slice[1])
    piece.localPosition = Native.Vector3(slice[2], slice[3], 0)
    piece.localScale = Native.Vector3(slice[4], slice[5], 1)
  end
end

function Hud.new(match)
  local self = setmetatable({}, Hud)
  self.match = match
  local ui = Native.Node.Find("RUV/UI/UIRoot")
  self.root = Native.ResManager.GetInstance():LoadUI("Prefabs/Hud/Hud", ui)
  -- Without the UI canvas, the HUD draws straight on the screen, whose
  -- pixels count from the bottom left.
  self.origin = 0.5
  if ui == nil then
    self.root:GetComponent("Canvas").renderMode = Native.Canvas.RenderMode.ScreenSpaceOverlay
    self.origin = 0
  end
  self.score = self.root:Find("score")
  self.scoreLabel = self.score:Find("label"):GetComponent("UI.Text")
  self.board = self.root:Find("board")
  self.boardLabel = self.board:Find("label"):GetComponent("UI.Text")
  self.hint = self.root:Find("hint"):GetComponent("UI.Text")
  NineSlice(self.score:Find("panel"), 430, 56)
  NineSlice(self.board:Find("panel"), 230, 150)
  self.hintText = self.hint.text
  self.screenWidth, self.screenHeight = 0, 0
  self.frames = 0
  self.camera = Native.Camera.main
  if self.camera ~= nil then
    local bg = Arena.BACKGROUND
    self.camera.backgroundColor = Native.Color(bg[1], bg[2], bg[3], 1)
    self.view = BASE_VIEW
    self.camera.orthographicSize = self.view
  end
  return self
end

-- Keeps the panels in their corners when the screen changes size. The HUD
-- is laid out for a screen 720 pixels high and scaled to the real one.
function Hud:Layout()
  local width, height = Native.Screen.width, Native.Screen.height
  if width == self.screenWidth and height == self.screenHeight then return end
  self.screenWidth, self.screenHeight = width, height
  local scale = math.max(0.5, math.min(2, height / REFERENCE_HEIGHT))
  self.root.localScale = Native.Vector3(scale, scale, 1)
  width, height = width / scale, height / scale
  local left, bottom = -width * self.origin, -height * self.origin
  self.score.localPosition = Native.Vector3(left + 228, bottom + height - 42, 0)
  self.board.localPosition = Native.Vector3(left + width - 130, bottom + height - 130, 0)
  self.hint.node.localPosition = Native.Vector3(left + width * 0.5, bottom + 22, 0)
end

local function SetText(label, text)
  if label.text ~= text then label.text = text end
end

function Hud:Update()
  self:Layout()
  local match = self.match
  local hero = match.hero
  self.frames = self.frames + 1
  if self.frames % 10 ~= 1 then return end

  local ranking = match:Ranking()
  local rank = 0
  for i, player in ipairs(ranking) do
    if player == hero then rank = i break end
  end
  -- Online, the help line is the room's line: its players, the round trip
  -- and how far behind the relay this client is.
  local online = match.online
  if hero.alive then
    SetText(self.scoreLabel, ("Length %d   Kills %d   #%d of %d"):format(hero.length, hero.kills, rank, #ranking))
    SetText(self.hint, online and online:StatusLine() or self.hintText)
  else
    SetText(self.scoreLabel, ("Best %d   Kills %d"):format(hero.best, hero.kills))
    SetText(self.hint, online and online:StatusLine() or "You ran into something. Back in a moment...")
  end
  local lines = { "Longest snakes" }
  for i = 1, math.min(5, #ranking) do
    local player = ranking[i]
    lines[#lines + 1] = ("%d. %s  %d"):format(i, player.name, player.length)
  end
  SetText(self.boardLabel, table.concat(lines, "\n"))
  match:RefreshMoods()
end

function Hud:Destroy()
  if not Native.isNull(self.root) then self.root:Destroy() end
end

-- After every update of the frame: the camera goes where the hero's head is.
function Hud:FollowHero(deltaTime)
  local camera, hero = self.camera, self.match.hero
  if camera == nil or not hero.alive then return end
  local node = camera.node
  local at = node.position
  local t = math.min(1, FOLLOW_RATE * deltaTime)
  if self.placed == nil then t, self.placed = 1, true end
  node.position = Native.Vector3(at.x + (hero.x - at.x) * t, at.y + (hero.y - at.y) * t, at.z)
  local view = BASE_VIEW + (hero.size - 1) * VIEW_PER_SIZE
  self.view = self.view + (view - self.view) * math.min(1, deltaTime)
  camera.orthographicSize = self.view
end

return Hud
