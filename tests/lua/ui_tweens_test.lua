-- The UI and audio tween shortcuts from scripts, advanced by manual steps so
-- the numbers are exact.
local Tweens, UpdateType = Native.Tweens, Native.UpdateType

local function Manual(tween) return tween:SetUpdate(UpdateType.Manual) end
local function Step(seconds) Tweens.ManualUpdate(seconds) end

local node = Native.Node.Create("tweened", nil)
local rect = node:AddComponent("UI.RectTransform")
local image = node:AddComponent("UI.Image")
local label = Native.Node.Create("label", node):AddComponent("UI.Text")

-- Graphics and rectangles.
rect.anchoredPosition = Native.Vector2(0, 0)
local fade = Manual(Native.GraphicTweens.FadeTo(image, 0, 1)):SetId("fades")
Manual(Native.GraphicTweens.AnchoredPositionTo(rect, Native.Vector2(40, -20), 1))
Step(0)
Step(0.25)
assert(math.abs(image.alpha - 0.75) < 1e-6, "a quarter faded: " .. image.alpha)
assert(rect.anchoredPosition.x == 10 and rect.anchoredPosition.y == -5, "a quarter moved")
assert(Tweens.Pause("fades") == 1 and not fade.isPlaying)
Manual(Native.GraphicTweens.PunchAnchoredPosition(rect, Native.Vector2(5, 5), 0.5)):Complete()

-- Counting and typing in a text.
Manual(Native.TextTweens.CountTo(label, 0, 1000, 1, 0, "{} coins"))
Step(0)
Step(0.5)
assert(label.text == "500 coins", label.text)
local typing = Manual(Native.TextTweens.TypeText(label, "snake", 5)):SetEase(Native.Ease.Linear)
Step(0)
Step(2)
assert(label.text == "sn", label.text)
typing:Complete()
assert(label.text == "snake")

-- Sound: a fade out that stops its source, beside the script's own completion.
local source = node:AddComponent("AudioSource")
local done = false
Manual(Native.AudioTweens.FadeOut(source, 1)):OnComplete(function() done = true end)
Step(0)
Step(0.5)
assert(math.abs(source.volume - 0.5) < 1e-6, "half faded: " .. source.volume)
Step(0.5)
assert(source.volume == 0 and done and not source.isPlaying)

-- Control by target: the paused fade and a new colour tween of the image.
local late = Manual(Native.GraphicTweens.ColorTo(image, Native.Color(1, 0, 0, 1), 1))
assert(Tweens.KillAll(image) == 2 and not late.isAlive and not fade.isAlive)

-- The graphic helpers play on the same shortcuts: blendable colours add up,
-- each calling its completion once.
local tinted = Native.Node.Create("tinted", nil):AddComponent("UI.Image")
local completions = 0
local function Completed() completions = completions + 1 end
Manual(tinted:PlayBlendableColor(Native.Color(1, 0, 1, 1), 1, 0, Native.Ease.Linear, 1, Completed))
Manual(Native.Halden.GraphicExt.PlayBlendableColor(tinted, Native.Color(1, 1, 0, 1), 1, 0, Native.Ease.Linear, 1,
  Completed))
Step(0)
Step(0.5)
local tint = tinted.color
assert(tint.r == 1 and math.abs(tint.g - 0.5) < 1e-6 and math.abs(tint.b - 0.5) < 1e-6, "half way on both")
Step(0.5)
assert(completions == 2 and tinted.color.g == 0 and tinted.color.b == 0)
