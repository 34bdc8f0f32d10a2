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
