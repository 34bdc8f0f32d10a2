-- Run with `coil --exec`: instead of following the hero, the camera shows the
-- whole map, centred, with a tenth of its height to spare (the map's height
-- is 1.1 times the screen's), and the HUD is hidden. A test can then tell
-- the floor from what lies outside it.
local Hud = require("game.Hud")

function Hud:FollowHero()
  if self.root.activeSelf then self.root:SetActive(false) end
  local camera = self.camera
  if camera == nil then return end
  local arena = self.match.arena
  local at = camera.node.position
  camera.node.position = Native.Vector3(arena.cx, arena.cy, at.z)
  camera.orthographicSize = arena.height * 0.55
end
