-- Scene nodes, components, value types, the camera and the clock as game
-- scripts use them; a destroyed node becomes null at the end of its frame
-- and any use of it is then an error, not a crash.
local Node, Vector2, Vector3, Color, Quaternion = Native.Node, Native.Vector2, Native.Vector3, Native.Color,
  Native.Quaternion

local function Near(a, b) return math.abs(a - b) < 1e-4 end
local function NearVector(a, b) return Near(a.x, b.x) and Near(a.y, b.y) and Near(a.z, b.z) end

-- A small tree: positions and scales compose through the parents.
local root = assert(Node.Create("EngineTestRoot", nil))
local arm = assert(Node.Create("Arm", root))
local hand = assert(Node.Create("Hand", arm))
assert(Node.Find("EngineTestRoot") == root and root:Find("Arm/Hand") == hand, "paths find nodes")
assert(root.childCount == 1 and root:GetChild(0) == arm and hand.parent == arm, "the tree")
root.position = Vector3(10, 0, 0)
arm.localScale = Vector3(2, 2, 1)
hand.localPosition = Vector3(1, 1, 0)
assert(NearVector(hand.position, Vector3(12, 2, 0)), "world position through a scaled parent: " .. tostring(hand.position))
assert(NearVector(root:InverseTransformPoint(hand.position), Vector3(2, 2, 0)), "InverseTransformPoint")
arm.localEulerAngles = Vector3(0, 0, 90)
assert(NearVector(hand.position, Vector3(8, 2, 0)), "a quarter turn of the parent: " .. tostring(hand.position))
hand:SetParent(root)
assert(hand.parent == root and root.childCount == 2, "SetParent moves the node")

-- Deactivation reaches the children; activeSelf stays their own.
arm:SetActive(false)
local armChild = Node.Create("ArmChild", arm)
assert(not armChild.activeInHierarchy and armChild.activeSelf, "a child of an inactive node")
arm:SetActive(true)

-- Components by class name; unknown classes answer nil.
local renderer = assert(hand:AddComponent("SpriteRenderer"))
assert(renderer.node == hand and renderer.className == "SpriteRenderer", "the component knows its node")
assert(hand:GetComponent("SpriteRenderer") == renderer, "GetComponent finds it")
renderer.color = Color(1, 0, 0, 0.5)
assert(renderer.color == Color(1, 0, 0, 0.5), "colour round trip")
assert(hand:GetComponent("NoSuchComponent") == nil, "an unknown class is nil")

-- Value types.
assert(Vector2(3, 4).magnitude == 5 and Vector3(1, 2, 3) + Vector3(1, 1, 1) == Vector3(2, 3, 4), "vectors")
assert(NearVector(Vector3.Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1)), "Cross")
assert(Near(Vector3.Distance(Vector3(0, 0, 0), Vector3(0, 3, 4)), 5), "Distance")
local lerped = Color.Lerp(Color.black, Color.white, 0.25)
assert(Near(lerped.r, 0.25) and Near(lerped.a, 1), "Color.Lerp")
local turn = Quaternion.Euler(0, 0, 90)
assert(NearVector(turn * Vector3(1, 0, 0), Vector3(0, 1, 0)), "a quaternion turns a vector")
assert(Near(Quaternion.Angle(Quaternion.identity, turn), 90), "Quaternion.Angle")

-- The camera maps the world to the screen and back.
local camera = assert(Native.Camera.main, "the start scene has a main camera")
local screen = camera:WorldToScreenPoint(Vector3(1, 2, 0))
assert(NearVector(camera:ScreenToWorldPoint(screen), Vector3(1, 2, 0)), "screen and world round trip")
assert(Native.Screen.width == 1280 and Native.Screen.height == 720, "the screen is the target's size")
assert(camera.screenRect.width == 1280 and camera.pixelRect.width == 1280, "a camera drawing on the screen")

-- Across frames: the clock advances, Destroy takes effect at the frame's end.
local start = Native.Time.frameCount
Native.App.SetOnFrame(function(frame)
  if frame == 1 then
    assert(Native.Time.frameCount == start + 1 and Native.Time.deltaTime > 0, "one frame later")
    arm:Destroy()
    assert(not Native.isNull(arm), "a destroyed node lives to the end of the frame")
  elseif frame == 2 then
    assert(Native.isNull(arm) and Native.isNull(armChild), "gone with its subtree")
    assert(not Native.isNull(hand), "a node moved away stays")
    local ok, err = pcall(function() return arm.name end)
    assert(not ok and tostring(err):find("destroyed"), "using a destroyed node is an error: " .. tostring(err))
    root:Destroy()
  end
end)
