-- game.Main: the demo game's entry point, the script of the start scene's
-- LuaComponent (game.json names it as "entry").
--
-- It reads the options, starts one match and forwards the component's frame
-- callbacks: the HUD every rendered frame, the camera after all updates
-- (when the snakes have been laid out). The match itself runs from the
-- fixed steps through GameCS.SetOnEnterFrame; with coil --online it waits
-- for the relay's room instead and runs on the room's frames (game.Online).

local Hud = require("game.Hud")
local Match = require("game.Match")
local Online = require("game.Online")
local Options = require("game.Options")

local Main = class()

function Main:Start()
  local options = Options.Read()
  if options.online ~= nil then
    -- The match begins once the relay has seated us: its seed, its rate
    -- and our slot make it the same match as everyone else's in the room.
    local online = Online.new(options.online, options.name)
    self.online = online
    DemoOnline = online
    online.onJoined = function(room)
      options.seed, options.rate, options.heroId, options.online = room.seed, room.rate, room.player, online
      self:BeginMatch(options)
    end
    return
  end
  self:BeginMatch(options)
end

function Main:BeginMatch(options)
  self.match = Match.new(options)
  self.match:Begin()
  self.hud = Hud.new(self.match)
end

-- (Nothing to do when the start failed: its error has been reported.)
function Main:Update()
  if self.online ~= nil then self.online:Pump(self.match) end
  if self.hud ~= nil then self.hud:Update() end
end

function Main:LateUpdate()
  if self.hud ~= nil then self.hud:FollowHero(Native.Time.deltaTime) end
end

function Main:OnDestroy()
  if self.match ~= nil then self.match:End() end
end

return Main
