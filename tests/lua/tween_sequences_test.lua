-- Sequences, shakes, vector value tweens, manual updates and the controls by
-- target or id, from scripts. Manual tweens advance only when told, so the
-- numbers are exact.
local Tweens, UpdateType, LoopType = Native.Tweens, Native.UpdateType, Native.LoopType

local function Number(start)
  local box = { value = start }
  box.get = function() return box.value end
  box.set = function(v) box.value = v end
  box.To = function(to, seconds) return Tweens.FloatTo(box.get, box.set, to, seconds) end
  return box
end

local function Step(seconds) Tweens.ManualUpdate(seconds) end

-- A time line: a prepended tween moves the first one later; a nested,
-- yoyo-looped sequence plays inside; callbacks fire once each.
local first, second, inner = Number(0), Number(0), Number(0)
local calls = {}
local nested = Native.TweenSequence():Append(inner.To(2, 0.5)):SetLoops(2, LoopType.Yoyo)
local sequence = Native.TweenSequence()
    :Append(second.To(8, 1))
    :Prepend(first.To(4, 1))
    :InsertCallback(1.5, function() calls[#calls + 1] = "mid" end)
    :Append(nested)
    :SetUpdate(UpdateType.Manual)
    :OnComplete(function() calls[#calls + 1] = "end" end)
assert(sequence.duration == 3, "two seconds of tweens and a nested second: " .. sequence.duration)
assert(nested.tween.isInSequence and nested.tween.state == Native.TweenState.Playing)
Step(0.5)
assert(first.value == 2 and second.value == 0, "the prepended tween plays first")
Step(1.25)
assert(second.value == 6 and #calls == 1 and calls[1] == "mid", "one step over the callback calls it once")
Step(0.75)
assert(inner.value == 2, "the nested sequence at the end of its first loop: " .. inner.value)
Step(0.25)
assert(inner.value == 1, "and half way back: " .. inner.value)
sequence:Goto(1)
assert(inner.value == 0 and first.value == 4 and second.value == 0, "Goto back puts later tweens on their start")
sequence:Complete()
assert(table.concat(calls, ",") == "mid,mid,end", table.concat(calls, ","))
assert(not sequence.isAlive and not nested.isAlive)

-- A tween in a sequence is played by it alone and is placed only once.
local held = Number(0)
local placed = held.To(1, 1)
local owner = Native.TweenSequence():Append(placed):SetUpdate(UpdateType.Manual)
Native.TweenSettings.logBehaviour = Native.LogBehaviour.ErrorsOnly
placed:Kill()
Native.TweenSettings.logBehaviour = Native.LogBehaviour.Default
assert(placed.isAlive, "its own Kill is ignored")
local ok, err = pcall(owner.Append, Native.TweenSequence(), placed)
assert(not ok and tostring(err):find("placed once"), tostring(err))
owner:Kill()
assert(not placed.isAlive)

-- Shakes: one seed, one trajectory; back on the start at the end.
local a = Native.Node.Create("shakenA", nil)
local b = Native.Node.Create("shakenB", nil)
for _, n in ipairs({ a, b }) do
  n.localPosition = Native.Vector3(1, 2, 3)
  Tweens.ShakePosition(n, 1, Native.Vector3(1, 1, 0), 10, 90, true, Native.ShakeRandomness.Full, 42)
      :SetUpdate(UpdateType.Manual)
end
Step(0.35)
assert(a.localPosition == b.localPosition and a.localPosition ~= Native.Vector3(1, 2, 3))
Step(1)
assert(a.localPosition == Native.Vector3(1, 2, 3))

-- Vector value tweens through a getter and a setter.
local flat = Native.Vector2(0, 0)
Tweens.Vector2To(function() return flat end, function(v) flat = v end, Native.Vector2(4, -2), 1)
    :SetUpdate(UpdateType.Manual)
local deep = Native.Vector3(1, 1, 1)
Tweens.Vector3To(function() return deep end, function(v) deep = v end, Native.Vector3(2, 0, 0), 1)
    :SetRelative():SetUpdate(UpdateType.Manual)
Step(0.5)
assert(flat == Native.Vector2(2, -1), tostring(flat))
assert(deep == Native.Vector3(2, 1, 1), tostring(deep))

-- Controls by target or id, counts, and a params record for many tweens.
local params = Native.TweenParams():SetId("group"):SetUpdate(UpdateType.Manual):SetEase(Native.Ease.OutQuad)
local mover = Native.Node.Create("mover", nil)
local move = Tweens.MoveTo(mover, Native.Vector3(4, 0, 0), 1):SetAs(params)
local value = Number(0)
value.To(4, 1):SetAs(params)
assert(move.id == "group" and Tweens.IsTweening("group") and Tweens.IsTweening(mover))
local playing = Tweens.PlayingCount()
assert(Tweens.Pause("group") == 2 and not Tweens.IsTweening(mover, true))
assert(Tweens.PausedCount() == 2 and Tweens.PlayingCount() == playing - 2)
assert(Tweens.Goto("group", 0.5) == 2 and value.value == 3, "eased out half way: " .. value.value)
assert(Tweens.Control(Native.TweenControl.Complete, mover, 0) == 1 and mover.position == Native.Vector3(4, 0, 0))
assert(Tweens.Kill("group") == 1 and not Tweens.IsTweening("group"))

-- Camera shortcuts: the tween dies with its camera.
local eye = Native.Node.Create("eye", nil)
local camera = eye:AddComponent("Camera")
camera.orthographicSize = 5
local zoom = Native.CameraTweens.OrthoSizeTo(camera, 10, 1):SetUpdate(UpdateType.Manual)
Step(0.5)
assert(camera.orthographicSize == 7.5, "half way: " .. camera.orthographicSize)
Native.CameraTweens.ShakePosition(camera, 1, Native.Vector3(1, 1, 0)):SetUpdate(UpdateType.Manual)
Step(0.25)
assert(eye.localPosition ~= Native.Vector3(0, 0, 0), "the camera's node shakes")
assert(zoom.isAlive)

-- Material shortcuts: a named property.
local glow = Native.Material(nil)
glow:SetFloat("_Power", 2)
Native.MaterialTweens.FloatTo(glow, "_Power", 4, 1):SetUpdate(UpdateType.Manual)
Step(0.5)
assert(glow:GetFloat("_Power") == 3, "half way: " .. glow:GetFloat("_Power"))
