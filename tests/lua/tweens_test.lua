-- Tween options from scripts: incremental loops, relative and from values,
-- time scale and ids.
local Tweens, LoopType = Native.Tweens, Native.LoopType

local function Number(start)
  local box = { value = start }
  box.get = function() return box.value end
  box.set = function(v) box.value = v end
  return box
end

-- Zero-length tweens land on their final value in the first frame.
local stacked = Number(1)
Tweens.FloatTo(stacked.get, stacked.set, 2, 0):SetRelative():SetLoops(3, LoopType.Incremental)
local shifted = Number(5)
Tweens.FloatTo(shifted.get, shifted.set, 1, 0):SetRelative()

-- A frozen from-tween shows the value it was given until it is completed.
local frozen = Number(5)
local held = Tweens.FloatTo(frozen.get, frozen.set, 9, 100):From():SetTimeScale(0):SetId("frozen")
assert(held.timeScale == 0 and held.id == "frozen")
assert(Tweens.KillById("nobody") == 0)
Native.TweenSettings.timeScale = -1
assert(Native.TweenSettings.timeScale == 0, "a negative time scale holds every tween")
Native.TweenSettings.timeScale = 1

-- Goto applies the value at that time at once; Rewind holds the start value.
local jumped = Number(0)
local jump = Tweens.FloatTo(jumped.get, jumped.set, 10, 1)
jump:Goto(0.5)
assert(jumped.value == 5 and jump.isAlive, "half way: " .. jumped.value)
jump:Rewind()
assert(jumped.value == 0 and not jump.isPlaying)

-- A speed-based tween: 6 units at 3 per second.
local sped = Number(0)
local speedy = Tweens.FloatTo(sped.get, sped.set, 6, 3):SetSpeedBased()

-- A punch ends where it began.
local punched = Native.Node.Create("punched", nil)
punched.localPosition = Native.Vector3(1, 2, 3)
Tweens.PunchPosition(punched, Native.Vector3(5, 0, 0), 0, 3)

-- Rotations through the angles.
local turned = Native.Node.Create("turned", nil)
Tweens.RotateTo(turned, Native.Vector3(0, 450, 0), 0, Native.RotateMode.FastBeyond360)

-- A closed path ends back on its first point.
local looper = Native.Node.Create("looper", nil)
local square = { Native.Vector3(0, 0, 0), Native.Vector3(1, 0, 0), Native.Vector3(1, 1, 0) }
Tweens.PathTo(looper, square, 0, Native.TweenSpace.Local, Native.PathType.Linear, true)
local facing = Native.Node.Create("facing", nil)
Tweens.PathTo(facing, { Native.Vector3(0, 0, 0), Native.Vector3(5, 0, 0) }, 1):SetLookAhead(0.2)
local opened = Native.Node.Create("opened", nil)
Tweens.PathTo(opened, square, 0, Native.TweenSpace.Local, Native.PathType.CatmullRom, false)

Native.App.SetOnFrame(function(frame)
  if frame < 2 then return end
  assert(stacked.value == 7, "three loops of +2 from 1: " .. stacked.value)
  assert(shifted.value == 6, "relative: " .. shifted.value)
  assert(frozen.value == 9, "from: " .. frozen.value)
  assert(Tweens.KillById("frozen", true) == 1 and not held.isAlive)
  assert(frozen.value == 5, "completed on the value it started from: " .. frozen.value)
  assert(speedy.duration == 2, "seconds from the speed: " .. speedy.duration)
  assert(math.abs(turned.eulerAngles.y - 90) < 1e-3, "turned: " .. turned.eulerAngles.y)
  assert(punched.localPosition == Native.Vector3(1, 2, 3))
  assert(jumped.value == 0, "a rewound tween holds: " .. jumped.value)
  local heading = facing.eulerAngles.y
  assert(math.abs(heading - 90) < 1e-3, "faces along +x: " .. heading)
  assert(looper.localPosition == square[1] and opened.localPosition == square[3])
  Native.App.SetOnFrame(nil)
end)
