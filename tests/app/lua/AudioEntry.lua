local Main = {}
function Main:Start()
  self.am = Native.Halden.AudioManager.GetInstance()
  self.am.SoundVolume = 0.5
end
function Main:Update()
  local frame, now = Native.Time.frameCount, Native.Time.time
  if frame == 30 then
    print(string.format("eat at %.6f", now))
    self.am:Play("Audio/eat", 1)
  elseif frame == 60 then
    print(string.format("music at %.6f", now))
    self.am:PlayBackground("Audio/music_a", 1, 0)
  elseif frame == 120 then
    print(string.format("fade at %.6f", now))
    self.am:PlayBackground("Audio/music_b", 1, 1.0)
  end
end
return Main
