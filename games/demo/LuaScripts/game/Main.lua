-- game.Main: the demo game's entry point, the script of the start scene's
-- LuaComponent (game.json names it as "entry").
--
-- It reads the options, starts one match and forwards the component's frame
-- callbacks: the HUD every rendered frame, the camera after all updates
-- (when the snakes have been laid out). The match itself runs from the
-- fixed steps through GameCS.SetOnEnterFrame.

local Hud = require("game.Hud")
local Match = require("game.Match")
local Options = require("game.Options")

local Main = class()

function Main:Start()
  self.match = Match.new(Options.Read())
  self.match:Begin()
  self.hud = Hud.new(self.match)
end

-- (Nothing to do when the start failed: its error has been reported.)
function Main:Update()
  if self.hud ~= nil then self.hud:Update() end
end

function Main:LateUpdate()
  if self.hud ~= nil then self.hud:FollowHero(Native.Time.deltaTime) end
end

function Main:OnDestroy()
  if self.match ~= nil then self.match:End() end
end

return Main
