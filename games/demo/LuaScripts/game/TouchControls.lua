-- game.TouchControls: the on-screen joystick (left) and boost button
-- (right) of a match, for touch screens (Prefabs/Hud/Controls). The stick's
-- direction and the button's press are read by game.Hero beside the keys
-- and the mouse.

local Heading = require("game.Heading")
local Screens = require("game.Screens")

local TouchControls = class()

local REFERENCE_HEIGHT = 720
local COSINE, SINE = 11, 12

function TouchControls.new()
  local self = setmetatable({}, TouchControls)
  local ui = Screens.Parent()
  self.root = Native.ResManager.GetInstance():LoadUI("Prefabs/Hud/Controls", ui)
  self.origin = ui ~= nil
  if ui == nil then
    self.root:GetComponent("Canvas").renderMode = Native.Canvas.RenderMode.ScreenSpaceOverlay
  end
  self.rect = self.root:GetComponent("UI.RectTransform")
  self.stick = self.root:Find("Stick"):GetComponent("Joystick")
  self.boost = self.root:Find("Boost"):GetComponent("JButton")
  self.x, self.y = 0, 0
  self.steering, self.boosting = false, false
  self.stick:AddOnTouchMove(TouchControls.OnStick, self)
  self.stick:AddOnTouchUp(TouchControls.OnRelease, self)
  self.stick:AddOnTouchCancel(TouchControls.OnRelease, self)
  self.boost:AddOnTouchDown(function() self.boosting = true end)
  self.boost:AddOnTouchUp(function() self.boosting = false end)
  self.boost:AddOnTouchCancel(function() self.boosting = false end)
  self.screenWidth, self.screenHeight = 0, 0
  self:Layout()
  return self
end

-- The root covers the screen; the controls measure themselves again in
-- their corners whenever its size changes.
function TouchControls:Layout()
  local width, height = Native.Screen.width, Native.Screen.height
  if width == self.screenWidth and height == self.screenHeight then return end
  self.screenWidth, self.screenHeight = width, height
  local scale = math.max(0.25, height / REFERENCE_HEIGHT)
  self.root.localScale = Native.Vector3(scale, scale, 1)
  self.rect.sizeDelta = Native.Vector2(width / scale, height / scale)
  if not self.origin then self.rect.anchoredPosition = Native.Vector2(width * 0.5, height * 0.5) end
  self.stick:LayLeft()
  self.boost:LayRight()
end

function TouchControls:OnStick(key, value)
  if key == COSINE then self.x = value elseif key == SINE then self.y = value end
  self.steering = true
end

function TouchControls:OnRelease()
  self.steering = false
end

-- The heading the stick points to, or nil while it is not held.
function TouchControls:Heading()
  if not self.steering then return nil end
  return Heading.To(0, 0, self.x, self.y)
end

function TouchControls:Destroy()
  if not Native.isNull(self.root) then self.root:Destroy() end
end

return TouchControls
