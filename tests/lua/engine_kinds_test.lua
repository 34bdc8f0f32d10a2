-- The engine's geometry, curves, colliders, device services, texture kinds,
-- scenes and resources as scripts use them.

local N = Native
local Vector2, Vector3 = N.Vector2, N.Vector3

-- Bounds and rays.
local box = N.Bounds(Vector3(0, 0, 0), Vector3(2, 2, 2))
assert(box.min == Vector3(-1, -1, -1) and box.size == Vector3(2, 2, 2), "bounds corners")
assert(box:Contains(Vector3(1, 1, 1)) and not box:Contains(Vector3(2, 0, 0)), "faces are inside")
box:Encapsulate(Vector3(3, 0, 0))
assert(box.max.x == 3, "encapsulate grows the box")
local ray = N.Ray(Vector3(-10, 0, 0), Vector3(5, 0, 0))
assert(ray.direction == Vector3(1, 0, 0), "ray directions are normalised")
local hit, distance = box:IntersectRay(ray)
assert(hit and distance == 9, "the ray enters at 9, got " .. tostring(distance))
assert(not box:IntersectRay(N.Ray(Vector3(-10, 5, 0), Vector3(1, 0, 0))), "a ray beside the box misses")

-- Curves.
local curve = N.AnimationCurve.Linear(0, 0, 2, 10)
assert(curve:Evaluate(1) == 5 and curve:Evaluate(-1) == 0 and curve:Evaluate(5) == 10, "linear curve")
local keyed = N.AnimationCurve({N.Keyframe(1, 1), N.Keyframe(0, 0)})
assert(keyed.length == 2 and keyed.keys[1].time == 0, "keys are sorted")
assert(keyed:AddKey(0.5, 7) == 1 and keyed:AddKey(N.Keyframe(0.5, 1)) == -1, "one key per time")
assert(keyed:Evaluate(0.5) == 7, "the curve passes through its keys")

-- Colliders and overlap queries.
local a = N.Node.Create("colliderA", nil)
local square = a:AddComponent("BoxCollider2D")
square.size = Vector2(2, 2)
local b = N.Node.Create("colliderB", nil)
b.position = Vector3(5, 0, 0)
local round = b:AddComponent("CircleCollider2D")
round.radius = 1
assert(N.Physics2D.OverlapPoint(Vector2(0.5, 0.5)) == square, "the point is on the box")
assert(N.Physics2D.OverlapCircle(Vector2(3, 0), 1) == round, "the circles touch")
assert(#N.Physics2D.OverlapBoxAll(Vector2(2.5, 0), Vector2(10, 1), 0) == 2, "the box covers both")
round.enabled = false
assert(N.Physics2D.OverlapCircle(Vector2(3, 0), 1) == nil, "disabled colliders are not found")
assert(square.bounds.size == Vector3(2, 2, 0), "the collider's world box")

-- The application, the device and the screen.
assert(N.Application.platform == N.RuntimePlatform.LinuxPlayer and not N.Application.isMobilePlatform, "platform")
assert(N.Application.productName == N.App.gameName, "the product is the game")
N.Application.targetFrameRate = 0
assert(N.Application.targetFrameRate == -1, "frame rates below 1 mean the display's pace")
assert(N.SystemInfo.processorCount >= 1 and N.SystemInfo.systemMemorySize > 0, "system information")
N.Screen.sleepTimeout = N.SleepTimeout.NeverSleep
assert(N.Screen.sleepTimeout == -1, "sleep time-out")
N.Screen.sleepTimeout = N.SleepTimeout.SystemSetting

local location = N.Input.location
location:Start()
assert(location.status == N.LocationServiceStatus.Initializing, "waiting for a reading")
location:SetFixedLocation(48.1, 11.6)
assert(location.status == N.LocationServiceStatus.Running and location.lastData.latitude == 48.1, "fixed location")
assert(math.abs(location.lastData.timestamp - os.time()) < 60, "taken now")
location:Stop()
location:ClearFixedLocation()

-- Shaders, render textures and camera textures.
assert(N.Shader.Find("UI/Default") ~= nil and N.Shader.Find("No/Such") == nil, "shaders by name")
local material = N.Material(N.Shader.Find("Unlit/Color"))
assert(material.shader == "Unlit/Color" and material.shaderAsset == N.Shader.Find("Unlit/Color"), "material shader")
local target = N.RenderTexture(32, 16)
assert(target:Create() and target:IsCreated() and target.width == 32, "render texture")
assert(not target:SetSize(8, 8), "no resizing while created")
local lens = N.Node.Create("lens", nil):AddComponent("Camera")
lens.targetTexture = target
assert(lens.targetTexture == target and lens.pixelRect.width == 32 and lens.aspect == 2, "a camera into a texture")
lens.targetTexture = nil

local still = N.Texture(2, 2)
still:SetPixel(0, 0, N.Color.red)
still:Apply()
local camera = N.CameraTexture()
assert(not camera:Play(), "no camera without a still image")
N.CameraTexture.SetStillImage(still)
assert(#N.CameraTexture.devices == 1 and camera:Play(), "the still image is the camera")
assert(camera:GetPixel(0, 0) == N.Color.red and camera.didUpdateThisFrame, "playing copies the image")
N.CameraTexture.SetStillImage(nil)
assert(not camera.isPlaying, "the device went away")

-- Scenes and resources.
assert(N.SceneManager.HasScene(N.SceneManager.activeSceneName), "the loaded scene exists")
assert(not N.SceneManager.LoadScene("NoSuchScene"), "unknown scenes are refused")
local clip = N.Resources.Load("Sound/tick")
assert(clip ~= nil and N.isKindOf(clip, N.AudioClip), "a built-in resource by name")
assert(N.Resources.Load("Sound/tick", N.AssetKind.Sprite) == nil, "of a kind it is not")
assert(N.Resources.Load("Sound/missing") == nil, "missing resources are nil")

-- The entry widgets: slider, input field and drop-down.
local UI = N.UI
local canvas = N.Node.Create("EntryCanvas", nil)
canvas:AddComponent("UI.RectTransform")
canvas:AddComponent("Canvas")
local function widget(name, class)
  local node = N.Node.Create(name, canvas)
  node:AddComponent("UI.RectTransform").sizeDelta = Vector2(200, 40)
  return node:AddComponent(class), node
end

local slider = widget("slider", "UI.Slider")
slider.maxValue = 4
slider.wholeNumbers = true
local slid = {}
slider:AddValueChangedListener(function(v) slid[#slid + 1] = v end)
slider.value = 2.7
slider:SetValueWithoutNotify(1)
assert(slider.value == 1 and #slid == 1 and slid[1] == 3, "slider values and listener")
assert(slider.direction == UI.Slider.Direction.LeftToRight, "slider direction")

local field, fieldNode = widget("name", "UI.InputField")
local label = N.Node.Create("label", fieldNode)
label:AddComponent("UI.RectTransform")
field.textComponent = label:AddComponent("UI.Text")
field.characterLimit = 5
local edits = {}
field:AddValueChangedListener(function(text) edits[#edits + 1] = text end)
field.text = "Anaconda"
assert(field.text == "Anaco" and field.textComponent.text == "Anaco", "the limit cuts the text")
assert(edits[1] == "Anaco", "the change is reported")
local ended
field:AddEndEditListener(function(text) ended = text end)
field:ActivateInputField()
assert(field.isFocused and field.selectedText == "Anaco", "focus selects all")
field.selectionColor = N.Color.red
assert(field.selectionColor == N.Color.red, "selection colour")
field.caretPosition = 2
assert(field.selectionAnchorPosition == 2 and field.selectedText == "", "the caret clears the selection")
field:DeactivateInputField()
assert(ended == "Anaco" and not field.isFocused, "end edit")

local dropdown, dropNode = widget("colour", "UI.Dropdown")
local list = N.Node.Create("list", dropNode)
dropdown.template = list:AddComponent("UI.RectTransform")
dropdown.options = {"red", "green"}
dropdown:AddOptions({"blue"})
local chosen
dropdown:AddValueChangedListener(function(i) chosen = i end)
dropdown.value = 9
assert(dropdown.value == 2 and chosen == 2, "the value is clamped into the options")
dropdown:Show()
assert(dropdown.isExpanded and #dropdown:GetItems() == 3 and list.activeSelf, "the open list has an item an option")
dropdown:Hide()
assert(not dropdown.isExpanded and not list.activeSelf, "closed")
