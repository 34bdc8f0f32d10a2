-- The packages offered to scripts: the gesture package's detectors and its
-- global touch filter, and the WAV encoder writing into the data folder.

local Gesture, Std = Native.Gesture, Native.Std

-- Detectors are components; listeners come back with an id to remove them by.
local node = Native.Node.Create("touchable", nil)
local area = node:AddComponent("Gesture.GestureArea")
area.rect = Native.Rect(-1, -1, 2, 2)
assert(area.camera == nil, "no camera set: the default one")
local tap = node:AddComponent("Gesture.TapRecognizer")
tap.maxDuration = 0.25
local id = tap:AddOnTap(function(gesture) error("no finger touched") end)
assert(math.type(id) == "integer")
tap:RemoveOnTap(id)
local motion = node:AddComponent("Gesture.FingerMotionDetector")
motion:RemoveOnFingerStationary(motion:AddOnFingerStationary(function() end))

-- The touch joystick: settings, its latest report and its move callback.
local stick = node:AddComponent("Gesture.TouchJoystick")
stick.radius = 80
stick.axes = Gesture.JoystickAxes.Horizontal
assert(not stick.isHeld and stick.current.phase == Gesture.JoystickPhase.Ended and stick.current.magnitude == 0)
stick:RemoveOnMove(stick:AddOnMove(function(move) error("no finger holds the stick: " .. move.angle) end))
local knob = Native.Node.Create("knob", node):AddComponent("Gesture.JoystickKnob")
assert(knob.joystick == stick, "no joystick given: the one above it")
knob.travel = 0.5
knob.joystick = nil

-- The global touch filter holds a function until it is cleared with nil.
local seen = {}
Gesture.GestureManager.SetTouchFilter(function(finger, position)
  seen[#seen + 1] = finger
  return position.x > 0
end)
assert(Gesture.GestureManager.hasTouchFilter)
Gesture.GestureManager.SetTouchFilter(nil)
assert(not Gesture.GestureManager.hasTouchFilter)

-- WAV data from samples, saved with the standard library's files.
local samples = {}
for i = 1, 800 do samples[i] = math.floor(math.sin(i / 10) * 12000) end
local wav = Native.WavEncoder.Encode(samples, 1, 8000)
assert(wav:sub(1, 4) == "RIFF" and wav:sub(9, 12) == "WAVE", "a RIFF WAVE header")
assert(#wav == 44 + 2 * #samples, "16-bit samples after a plain header: " .. #wav)
Std.File.WriteAllBytes("packages_test/tone.wav", wav)
assert(Std.FileSystemEntry("packages_test/tone.wav").Length == #wav)
Std.Directory.Delete("packages_test", true)
local ok, err = pcall(Native.WavEncoder.Encode, {1, 2, 3}, 2, 8000)
assert(not ok and tostring(err):find("not whole frames"), tostring(err))
assert(Native.WavEncoder.EncodeRecording(Native.RecordVoiceClass.new()):sub(1, 4) == "RIFF", "an empty recording")

-- Pools of template instances, of the test game's template "Pool/ball".
local pools = Native.Pooling.PoolManager.GetInstance()
local first = pools:Spawn("Pool/ball", node)
assert(first and first:Find("shine") and first.parent == node, "a new instance under the parent")
assert(pools:Despawn(first) and first.parent.name == "PoolManager" and not first.activeSelf, "parked, inactive")
assert(not pools:Despawn(first), "already parked")
assert(pools:Spawn("Pool/ball") == first and first.activeSelf, "the parked instance comes back")
assert(pools:Spawn("Pool/none") == nil, "an unknown template spawns nothing")
assert(not pools:Despawn(node), "a node the manager did not spawn")
pools:SetCapacity("Pool/ball", 1)
assert(pools:Preload("Pool/ball", 5) == 1, "preloading stops at the capacity")
assert(pools:Despawn(first) and pools:ParkedCount("Pool/ball") == 1, "beyond the capacity: destroyed")
pools:ClearAll()
assert(pools:ParkedCount("Pool/ball") == 0 and pools:GetCapacity("Pool/ball") == 64)

-- Inline rich text: the runs a script's markup makes.
local rich = Native.Node.Create("rich", nil):AddComponent("UI.RichText")
rich.fontSize = 18
rich.text = "Score <color=#FFD700>1200</color> <size=30>!</size>\n<img=coin> x3 <b>"
assert(rich.plainText == "Score 1200 !\n x3 <b>", rich.plainText)
local lines = rich:GetLines()
assert(#lines == 2 and lines[1][2].text == "1200" and math.abs(lines[1][2].color.g - 215 / 255) < 1e-6)
assert(lines[1][4].size == 30 and lines[2][1].kind == Native.UI.RichTextRun.Kind.Image and lines[2][1].text == "coin")
assert(rich:GetImage("coin") == nil, "no sprite given for the image yet")
assert(#Native.UI.RichText.Parse("<size=999>x", Native.Color(1, 1, 1, 1), 12)[1] == 1, "an out-of-range size is text")
local Markup = Native.UI.RichTextMarkup
assert(Markup.PlainText("<color=#00FF0080>go</color><img=arrow>!") == "go!")
local read = Markup.Parse("a<size=20>b</size>", Native.Color(0, 0, 1, 1), 10)
assert(#read == 1 and read[1][1].size == 10 and read[1][2].size == 20 and read[1][2].color.b == 1)
assert(Markup.maxSize == 512 and Markup.maxDepth == 16 and Markup.maxLength == 64 * 1024)

-- Tween settings: defaults of the tweens made from now on.
assert(Native.TweenSettings.defaultEase == Native.Ease.Linear and not Native.TweenSettings.defaultIgnoreTimeScale)
Native.TweenSettings.defaultEase = Native.Ease.OutBack
assert(Native.TweenSettings.defaultEase == Native.Ease.OutBack)
Native.TweenSettings.defaultEase = Native.Ease.Linear

-- Tween shortcuts: a number driven through a getter and a setter, a node
-- moved in local space, and a tween that dies with its target.
local value = 0
local done = false
Native.Tweens.FloatTo(function() return value end, function(v) value = v end, 10, 0)
    :OnComplete(function() done = true end)
local mover = Native.Node.Create("mover", node)
local move = Native.Tweens.MoveTo(mover, Native.Vector3(3, 4, 0), 0, Native.TweenSpace.Local)
assert(move.isAlive and move.duration == 0)
local doomed = Native.Node.Create("doomed", nil)
local fade = Native.Tweens.ScaleTo(doomed, Native.Vector3(2, 2, 2), 5)
assert(Native.Tweens.KillAll(doomed) == 1 and not fade.isAlive, "KillAll kills the node's tweens")
-- A sequence: a callback between two zero-length steps, then the end.
local order = {}
local stepper = Native.Node.Create("stepper", node)
local sequence = Native.TweenSequence()
sequence:Append(Native.Tweens.MoveTo(stepper, Native.Vector3(1, 0, 0), 0, Native.TweenSpace.Local))
    :AppendCallback(function() order[#order + 1] = "callback" end)
    :AppendInterval(0)
    :OnComplete(function() order[#order + 1] = "complete" end)
assert(sequence.isAlive and sequence.duration == 0)
local ok, err = pcall(sequence.Append, sequence, Native.Tweens.ScaleTo(stepper, Native.Vector3(1, 1, 1), 1):SetLoops(-1))
assert(not ok and tostring(err):find("endless"), tostring(err))
Native.App.SetOnFrame(function(frame)
  if frame < 3 then return end
  assert(#order == 2 and not sequence.isAlive, "the sequence ran: " .. table.concat(order, ","))
  assert(done and value == 10, "the zero-length tween completed on its value: " .. value)
  assert(mover.localPosition == Native.Vector3(3, 4, 0), "moved in local space")
  assert(stepper.localPosition == Native.Vector3(1, 0, 0))
  assert(not move.isAlive)
  Native.App.SetOnFrame(nil)
end)
