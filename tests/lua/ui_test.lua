-- The engine's UI layer as scripts build and drive it.

local Node, Vector2 = Native.Node, Native.Vector2
local UI = Native.UI

local canvas = Node.Create("ScriptCanvas", nil)
canvas:AddComponent("UI.RectTransform")
canvas:AddComponent("Canvas").renderMode = Native.Canvas.RenderMode.ScreenSpaceOverlay
local scaler = canvas:AddComponent("UI.CanvasScaler")
scaler.uiScaleMode = UI.CanvasScaler.ScaleMode.ScaleWithScreenSize
scaler.referenceResolution = Vector2(640, 360)
scaler:Apply()
assert(canvas:GetComponent("Canvas").scaleFactor > 0, "the scaler sets the canvas scale")

local function rect(name, parent, w, h)
  local node = Node.Create(name, parent)
  local r = node:AddComponent("UI.RectTransform")
  r.sizeDelta = Vector2(w, h)
  return r, node
end

-- Anchors stretch a child over its parent, less the size delta.
local panel = rect("panel", canvas, 200, 100)
local fill, fillNode = rect("fill", panel.node, -20, -10)
fill.anchorMin = Vector2(0, 0)
fill.anchorMax = Vector2(1, 1)
assert(fill.width == 180 and fill.height == 90, "stretched size " .. fill.width .. " x " .. fill.height)
panel.sizeDelta = Vector2(300, 100)
assert(fill.width == 280, "the child follows its parent")
assert(#fill:GetWorldCorners() == 4, "four world corners")

-- A toggle group keeps one toggle on.
local group = panel.node:AddComponent("UI.ToggleGroup")
local changes = {}
local toggles = {}
for i = 1, 2 do
  local _, node = rect("toggle" .. i, panel.node, 50, 50)
  local toggle = node:AddComponent("UI.Toggle")
  toggle.group = group
  toggle:AddValueChangedListener(function(on) changes[#changes + 1] = i .. tostring(on) end)
  toggles[i] = toggle
end
toggles[1].isOn = true
toggles[2].isOn = true
assert(not toggles[1].isOn and toggles[2].isOn, "turning one on turns the other off")
assert(table.concat(changes, ",") == "1true,1false,2true", "change order " .. table.concat(changes, ","))
toggles[2].isOn = false
assert(toggles[2].isOn, "the group keeps its last toggle on")

-- A scroll view reports its content's moves in the frame after them.
local view, viewNode = rect("view", canvas, 100, 100)
viewNode:AddComponent("UI.Mask")
local content = rect("content", viewNode, 100, 500)
content.anchorMin, content.anchorMax, content.pivot = Vector2(0, 1), Vector2(0, 1), Vector2(0, 1)
content.anchoredPosition = Vector2(0, 0)
local scroll = viewNode:AddComponent("UI.ScrollRect")
scroll.content = content
scroll.horizontal = false
scroll.movementType = UI.ScrollRect.MovementType.Clamped
local reported
scroll:AddValueChangedListener(function(position) reported = position.y end)
assert(scroll.verticalNormalizedPosition == 1, "the top shows first")
scroll.verticalNormalizedPosition = 0.5
assert(content.anchoredPosition.y == 200, "half of 400 hidden: " .. content.anchoredPosition.y)

local grid = content.node:AddComponent("UI.GridLayout")
grid.cellSize = Vector2(100, 40)
grid.constraint = UI.GridLayout.Constraint.FixedColumnCount
grid.constraintCount = 1
local rows = {}
for i = 1, 3 do rows[i] = rect("row" .. i, content.node, 1, 1) end
grid:SetLayout()
assert(rows[3].anchoredPosition.y == -100, "third row's centre: " .. rows[3].anchoredPosition.y)

local frames = 0
Native.App.SetOnFrame(function()
  frames = frames + 1
  if frames == 2 then assert(reported == 0.5, "value change reported: " .. tostring(reported)) end
end)
