-- The host bridge as scripts see it, with the desktop host of coil behind
-- AndPlatform: the binding choice, callbacks by message id, host answers,
-- advert registration and its errors, the token's round trip on a later
-- frame and the web view.
local PlatformManager = Native.PlatformManager
local SDKs = PlatformManager.SDKs

local manager = PlatformManager.GetInstance()
assert(manager == PlatformManager.GetInstance(), "one instance")
assert(SDKs["and"] == 0 and SDKs.ios == 1 and SDKs.iosjdz == 2 and SDKs.andjdz == 3)
assert(manager.sdktype == SDKs["and"])
manager:Init("IOS")
assert(manager.sdktype == SDKs["and"], "a wrong-case name keeps the type")
manager:Init("andjdz")
assert(manager.sdktype == SDKs.andjdz)

local platform = manager.CurPlatform
assert(Native.isKindOf(platform, Native.AndPlatform), "Android is the default binding")
assert(platform == manager.CurPlatform, "made once")
assert(platform.adMethodNameDic[105] == "registerVideoAdComplete")

local raised = {}
local function record(id)
  platform:Register(id, function(body) raised[#raised + 1] = id .. ":" .. body end)
end
record("OnAppLaunched")
record("OnGetProtocolVersion")
platform:Register("OnAppLaunched", function() error("a second handler of an id is ignored") end)

platform:StartGameFromApp()
platform:GetProtocolVersion()
assert(raised[1] == "OnAppLaunched:{}", raised[1])
assert(raised[2] == "OnGetProtocolVersion:1.0", raised[2])
assert(platform:NativeBattery() == 100)
assert(platform:NativeDeviceSignalStatus() == "Wifi")
assert(platform:NativeDeviceSignalLevel() == 4)
assert(platform:IsHasVideoAd() == true)
assert(manager:IsRecrodPermission() == true)
platform:NativeDeviceVibrate(1 << 40)
platform:RegisterVideoAdAllCallback({100, 105})
platform:RegisterVideoAdAllCallback(nil)

local ok, message = pcall(platform.RegisterVideoAdAllCallback, platform, {101, 99})
assert(not ok and tostring(message):find("no advert method for the id 99"), tostring(message))

-- A missing callback only logs; the callback table shows what is registered.
platform:InvokeCallback("OnGetQRCode", "{}")
assert(platform.registeredAction.OnAppLaunched ~= nil and platform.registeredAction.OnGetQRCode == nil)
platform:UnRegister("OnAppLaunched")
assert(platform.registeredAction.OnAppLaunched == nil)

-- The token arrives through "RUV/Response" on the frame after the request.
local token
platform:Register("OnTokenRefresh", function(body) token = body end)
local asked
Native.App.SetOnFrame(function(frame)
  if frame == 1 then
    platform:ToRefreshToken()
    asked = frame
    assert(token == nil, "the token comes on a later frame")
  elseif frame == 2 then
    assert(token == "desktop-token", "token after one frame: " .. tostring(token))
    Native.App.SetOnFrame(nil)
    print("platform test: the token came back on frame " .. frame .. " after the request on frame " .. asked)
  end
end)

local view = manager:CreateWebView()
local second = manager:CreateWebView()
assert(view ~= second and view.node == second.node, "two views on one node \"WebView\"")
local insets = view:GetInsets()
assert(insets[1] == 5 and insets[2] == 5 and insets[3] == 5 and insets[4] == 5)
assert(view:RequestClose() == false, "a view asked to close hides instead")
assert(view.toolBarShown == false)
