-- The touch controls and layout widgets from a script.

local stick = Native.Node.Create("luatest.stick")
local knob = Native.Node.Create("knob", stick)
local joystick = stick:AddComponent("Joystick")
joystick.control = knob
assert(joystick.locked == true, "locked by default")
joystick.locked = false

local seen = {}
local owner = {}
function owner:OnMove(key, value) seen[#seen + 1] = {key, value} end
joystick:AddOnTouchMove(owner.OnMove, owner)
local downs = 0
local function onDown() downs = downs + 1 end
joystick:AddOnTouchDown(onDown)

joystick:OnTouchBegan(Native.Vector2(100, 100))
assert(downs == 0, "unlocked: distance 0 at touch-down raises no down")
joystick:OnTouchMoved(Native.Vector2(100, 200))
assert(#seen == 2 and seen[1][1] == 11 and seen[2][1] == 12, "cosine then sine")
assert(math.abs(seen[2][2] - 1) < 1e-6, "straight up: sine 1")

joystick:RemoveOnTouchMove(owner.OnMove, owner)
joystick:OnTouchMoved(Native.Vector2(100, 300))
assert(#seen == 2, "a removed listener is not called")

local group = Native.Node.Create("luatest.group")
for _, name in ipairs({"a", "sep", "b", "sep"}) do Native.Node.Create(name, group) end
local items = group:AddComponent("ItemGroup")
items.haveDivide = true
items.divideName = "sep"
items.orderType = Native.ItemGroup.ChildAlignType.XMiddleCenter
items.gap = 50
items:RefreshPos()
assert(group:GetChild(1).activeSelf and not group:GetChild(3).activeSelf, "trailing separator hidden")
assert(group:GetChild(0).localPosition.x == -50, "centred: " .. group:GetChild(0).localPosition.x)
