-- What scripts see of the audio manager and the engine's audio sources. The
-- test game holds one clip, Sound/tick (0.2 s); audio plays on the dummy driver.
local AudioManager = Native.Halden.AudioManager
local am = AudioManager.GetInstance()
assert(am == AudioManager.GetInstance(), "one manager")
assert(am.Music and am.Sound and am.MusicVolume == 1 and am.SoundVolume == 1, "defaults")
assert(math.abs(AudioManager.soundVolumeFactor - 0.6) < 1e-6, "soundVolumeFactor")

am.SoundVolume = 0.5
local slot = am:PlayInSlot("Sound/tick", false, 1)
assert(slot and slot.isPlaying, "a slot plays")
assert(math.abs(slot.volume - 0.3) < 1e-6, "0.5 x 1 x 0.6 is " .. slot.volume)
assert(math.abs(am:GetSlotAudioLength(0) - 0.2) < 1e-3, "slot length " .. am:GetSlotAudioLength(0))
assert(am:GetSlotAudioLength(1) == -1 and am:GetSlotAudioLength(-1) == -1, "slots out of range")
am:StopBySlot(0)
assert(am:GetSlotAudioLength(0) == 0 and not slot.isPlaying, "a stopped slot is free")

am.Sound = false
assert(am:PlayInSlot("Sound/tick", false, 1) == nil, "Sound off: no slot")
local node = Native.Node.Create("Speaker", nil)
local own = node:AddComponent("AudioSource")
am:Play("Sound/tick", 1, own, 1)
assert(own.isPlaying, "a given source plays with Sound off")
own:Stop()
am.Sound = true

am:PlayBackground("Sound/tick", 0.5, 0)
local music = Native.Node.Find("RUV/AudioManager")
assert(music, "the manager's node")
am:PauseAll()
am:ResumeAll()
am:StopBackground(0.5)
am:StopAll()

assert(AudioManager.RandomAudioClip("hit1", 1) == "hit1", "count 1 keeps the name")
assert(AudioManager.RandomAudioClip("hit1", 3):match("^hit[123]$"), "count 3 picks 1 to 3")

am.Mute = true
assert(am.Mute and Native.AudioListener.volume == 0, "muted")
am.Mute = false
assert(not am.Mute and Native.AudioListener.volume == 1, "unmuted")

local clip = own.clip
assert(clip == nil, "a one-shot leaves the clip unset")

-- Pitch: clamped to 0.1 .. 3, NaN refused, tweened like the volume.
assert(own.pitch == 1, "default pitch " .. own.pitch)
for _, case in ipairs({{2, 2}, {7, 3}, {0, 0.1}, {-1, 0.1}}) do
  own.pitch = case[1]
  assert(math.abs(own.pitch - case[2]) < 1e-6, case[1] .. " gives pitch " .. own.pitch)
end
own.pitch = 1.5
local ok, err = pcall(function() own.pitch = 0 / 0 end)
assert(not ok and tostring(err):find("NaN is not a pitch", 1, true), "NaN: " .. tostring(err))
assert(own.pitch == 1.5, "a refused pitch leaves it")
local revs = Native.AudioTweens.PitchTo(own, 2.5, 1):SetUpdate(Native.UpdateType.Manual)
Native.Tweens.ManualUpdate(0)
Native.Tweens.ManualUpdate(0.5)
assert(math.abs(own.pitch - 2) < 1e-6, "half way to 2.5: " .. own.pitch)
revs:Complete()
assert(math.abs(own.pitch - 2.5) < 1e-6, "at 2.5: " .. own.pitch)
ok = pcall(Native.AudioTweens.PitchTo, own, 0 / 0, 1)
assert(not ok, "a NaN target is refused")
print("audio test: the manager and its sources answered")
