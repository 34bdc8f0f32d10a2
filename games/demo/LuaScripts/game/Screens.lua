-- game.Screens: where the lobby and the touch controls go. Their canvases
-- draw through the UI camera like the HUD's, but they sit in the scene, not
-- under the persistent "RUV/UI/UIRoot": a reset of the script environment
-- loads a new scene, which takes them away with the script functions their
-- buttons and controls hold. Units are screen pixels from the middle of the
-- screen, as under the UI root.

local Screens = {}

local PIXELS_PER_UNIT = 100

-- The parent node of the screens, made on first use; nil without a UI
-- camera (the screens then draw straight on the screen).
function Screens.Parent()
  if Native.Node.Find("RUV/UI/UICamera") == nil then return nil end
  local node = Native.Node.Find("Screens")
  if node == nil then
    node = Native.Node.Create("Screens", nil)
    local scale = 1 / PIXELS_PER_UNIT
    node.localScale = Native.Vector3(scale, scale, scale)
  end
  return node
end

return Screens
