local platform = Native.PlatformManager.GetInstance().CurPlatform
for _, id in ipairs({"OnAppLaunched", "OnClickBack", "OnGetQRCode", "OnShareCircleCompleted", "OnAdCallback"}) do
  platform:Register(id, function(body)
    print("host message " .. id .. " " .. body .. " on frame " .. Native.Time.frameCount)
  end)
end
platform:Register("OnTokenRefresh", function(token)
  assert(token == "tok-SECRET-" .. "4471")
  print("host message OnTokenRefresh on frame " .. Native.Time.frameCount)
end)
platform:StartGameFromApp()
print("battery " .. platform:NativeBattery())
Native.App.SetOnFrame(function(frame)
  if frame == 1 then
    platform:RegisterVideoAdAllCallback({100, 101, 102, 103, 104, 105, 106, 107})
    platform:PlayVideoAd()
    platform:ToRefreshToken()
  end
end)
