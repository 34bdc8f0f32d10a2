-- game.Main: the entry point, the script of the start scene's LuaComponent
-- (game.json names it as "entry"). `class` comes from the bootstrap,
-- LuaScripts/engine/LuaCSBridge.lua, which makes one instance of this class
-- for the component and calls its Awake, Start, Update, ... with it as self.
local Main = class()

local SPIN_DEGREES_PER_SECOND = 90

function Main:Start()
  -- Resources/Templates/Star.prefab: one node that draws Resources/Sprites/star.png.
  self.star = Native.ResManager.GetInstance():Load("Templates/Star")
  print("the star is out")
end

function Main:Update()
  local angles = self.star.localEulerAngles
  angles.z = angles.z + SPIN_DEGREES_PER_SECOND * Native.Time.deltaTime
  self.star.localEulerAngles = angles
end

return Main
