-- Image kinds and fills from scripts: a sliced panel over a bordered sprite
-- and a cooldown ring whose fill a tween drives.
local ImageType, FillMethod = Native.UI.ImageType, Native.UI.FillMethod

local texture = Native.Texture(12, 8)
local framed = Native.Sprite.Create(texture, Native.Rect(0, 0, 12, 8), Native.Vector2(0.5, 0.5), 100,
  Native.SpriteBorder(2, 1, 3, 20))
local border = framed.border
assert(border.left == 2 and border.bottom == 1 and border.right == 3 and border.top == 8, "top clamped to the rect")
assert(Native.Sprite.Create(texture, Native.Rect(0, 0, 12, 8)).border.left == 0, "no border by default")

local panel = Native.Node.Create("panel", nil)
panel:AddComponent("UI.RectTransform")
local sliced = panel:AddComponent("UI.Image")
assert(sliced.type == ImageType.Simple and sliced.fillCenter and sliced.fillAmount == 1, "defaults")
sliced.sprite = framed
sliced.type = ImageType.Sliced
sliced.fillCenter = false
assert(sliced.type == ImageType.Sliced and not sliced.fillCenter)

local ring = Native.Node.Create("ring", nil):AddComponent("UI.Image")
ring.type = ImageType.Filled
ring.fillMethod = FillMethod.Radial360
ring.fillOrigin = 2
ring.fillClockwise = false
ring.preserveAspect = true
assert(ring.fillMethod == FillMethod.Radial360 and ring.fillOrigin == 2 and not ring.fillClockwise
  and ring.preserveAspect)
ring.fillAmount = 7
assert(ring.fillAmount == 1, "clamped: " .. ring.fillAmount)
assert(not pcall(function() ring.fillAmount = 0 / 0 end), "NaN refused")
assert(ring.fillAmount == 1, "kept after NaN")
assert(not pcall(function() ring.fillOrigin = 4 end), "origin past the last refused")

local tween = Native.GraphicTweens.FillAmountTo(ring, 0, 2):SetUpdate(Native.UpdateType.Manual)
  :SetEase(Native.Ease.Linear)
Native.Tweens.ManualUpdate(0)
Native.Tweens.ManualUpdate(0.5)
assert(math.abs(ring.fillAmount - 0.75) < 1e-6, "a quarter emptied: " .. ring.fillAmount)
tween:Complete()
assert(ring.fillAmount == 0)
