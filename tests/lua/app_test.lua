-- What --exec scripts get of the run: the per-frame hook Native.App.SetOnFrame.
-- coil runs this test for 3 frames of 1/60 s with --fail-on-script-error, so
-- an assert failing inside the hook fails the test too.
local App = Native.App

local ok, message = pcall(App.SetOnFrame, 3)
assert(not ok and message:find("App.SetOnFrame: argument 1 expected function, got number"), message)

App.SetOnFrame(function() error("a replaced hook is not called") end)
local frames = {}
App.SetOnFrame(function(frame, deltaTime)
  frames[#frames + 1] = frame
  assert(math.type(frame) == "integer" and frame == #frames, "frame " .. frame .. " in call " .. #frames)
  assert(frame == Native.Time.frameCount)
  assert(math.abs(deltaTime - 1 / 60) < 1e-6, "deltaTime " .. deltaTime)
  if frame == 2 then
    -- Replaced from inside its own call: the new one runs from the next frame on.
    App.SetOnFrame(function(next)
      assert(next == 3, "the replacement first runs in frame 3, not " .. next)
      App.SetOnFrame(nil)
      print("app test: the frame hook ran in frames 1, 2 and 3")
    end)
  end
end)
