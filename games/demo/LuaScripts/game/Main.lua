-- game.Main: the demo game's entry point, the script of the start scene's
-- LuaComponent (game.json names it as "entry").
--
-- It reads the options and opens the lobby (game.Lobby), whose Play button
-- starts a match; a match in the lobby's flow lasts matchSeconds of game
-- time (or until Escape) and goes back to the lobby with its score. Where
-- the options ask for no lobby (by default: when coil runs headless), one
-- match starts at once and lasts for the whole run. It forwards the
-- component's frame callbacks: the HUD every rendered frame, the camera
-- after all updates (when the snakes have been laid out). The match itself
-- runs from the fixed steps through GameCS.SetOnEnterFrame; with coil
-- --online there is no lobby: the match waits for the relay's room and runs
-- on the room's frames (game.Online).

local Hud = require("game.Hud")
local Lobby = require("game.Lobby")
local Match = require("game.Match")
local Online = require("game.Online")
local Options = require("game.Options")
local TouchControls = require("game.TouchControls")

local Main = class()

-- Whether the run shows the lobby: the "lobby" option is "always", "never"
-- or "window" (only when coil draws into a window).
local function ShowsLobby(options)
  if options.lobby == "always" then return true end
  if options.lobby == "never" then return false end
  local app = Native.App
  local ok, headless = pcall(function() return app.headless end)
  return not (ok and headless)
end

function Main:Start()
  -- For test scripts (coil --exec), as DemoStats: the lobby and the match.
  DemoSession = self
  self.options = Options.Read()
  self.matches = 0
  local options = self.options
  if options.online ~= nil then
    -- The match begins once the relay has seated us: its seed, its rate
    -- and our slot make it the same match as everyone else's in the room.
    local online = Online.new(options.online, options.name)
    self.online = online
    DemoOnline = online
    online.onJoined = function(room)
      options.seed, options.rate, options.heroId, options.online = room.seed, room.rate, room.player, online
      self:StartMatch()
    end
    return
  end
  if ShowsLobby(options) then
    self.lobby = Lobby.new(self.options.seed, function() self:StartMatch() end)
  else
    self:StartMatch()
  end
end

function Main:StartMatch()
  local options = self.options
  if self.lobby ~= nil then
    -- Every match of a session plays another map and other snakes.
    self.matches = self.matches + 1
    local copy = {}
    for key, value in pairs(options) do copy[key] = value end
    copy.seed = options.seed + self.matches - 1
    options = copy
    self.ends = Native.Time.time + options.matchSeconds
  end
  self.match = Match.new(options)
  self.match:Begin()
  self.match.touch = TouchControls.new()
  self.hud = Hud.new(self.match)
end

function Main:EndMatch()
  local match, hud = self.match, self.hud
  self.match, self.hud = nil, nil
  local score = match.hero.best
  match:End()
  match.touch:Destroy()
  hud:Destroy()
  self.lobby:Return(score)
end

-- (Nothing to do when the start failed: its error has been reported.)
function Main:Update()
  if self.online ~= nil then self.online:Pump(self.match) end
  if self.hud ~= nil then
    self.hud:Update()
    self.match.touch:Layout()
    if self.lobby ~= nil and (Native.Time.time >= self.ends or Native.Input.GetKeyDown(Native.KeyCode.Escape)) then
      self:EndMatch()
    end
  elseif self.lobby ~= nil then
    self.lobby:Update()
  end
end

function Main:LateUpdate()
  if self.hud ~= nil then self.hud:FollowHero(Native.Time.deltaTime) end
end

function Main:OnDestroy()
  if self.match ~= nil then
    self.match:End()
    self.match.touch:Destroy()
    self.hud:Destroy()
  end
  if self.lobby ~= nil then self.lobby:Destroy() end
  DemoSession = nil
end

return Main
