-- frames: 3000
-- Networking as scripts meet it without a server: a connection that is
-- refused and an HTTP request that cannot connect both end in the scripts'
-- callbacks with the reason, on a later frame; sending without a
-- connection drops the bytes. The run ends once both answers came.
local LAST_FRAME = 3000           -- the "frames:" line above
-- A loopback port that nothing listens on: the discard service's, never
-- served on a test machine.
local CLOSED = "127.0.0.1"
local CLOSED_PORT = 9

local events = {}
local function Note(event) events[#events + 1] = event end

local net = Native.NetManagerZephlyCS()
net:RegConnectingCallback(function() Note("connecting") end)
net:RegConnectedCallback(function() Note("connected") end)
net:RegOnErrorallback(function(message) Note("error " .. tostring(message)) end)
net:RegDisconnectedCallback(function() Note("disconnected") end)
net:Send("dropped: there is no connection")
net:ConnectIPPort(CLOSED, CLOSED_PORT)

local answer
net:_HttpGetRequest(("http://%s:%d/nothing"):format(CLOSED, CLOSED_PORT), function(request)
  answer = { done = request.isDone, ok = request.succeeded, code = request.responseCode, error = request.error }
end)
assert(answer == nil, "answers come on a later frame, never inside the call")

-- A package passes bytes through unchanged, zeros too.
local package = Native.PackageExample()
local packed
package:Pack("a\0b", function(bytes) packed = bytes end)
assert(packed == "a\0b", "Pack")

local function Failed()
  for _, event in ipairs(events) do
    if event:find("^error ") then return event end
  end
  return nil
end

Native.App.SetOnFrame(function(frame)
  if answer ~= nil and Failed() then
    local all = table.concat(events, "; ")
    assert(events[1] == "connecting", "connecting comes first: " .. all)
    assert(not all:find("connected;", 1, true) and events[#events] ~= "connected", "never connected: " .. all)
    assert(Failed():find("refused", 1, true), "the error says why: " .. all)
    assert(answer.done and not answer.ok and answer.code == 0, "the request failed without a response")
    assert(answer.error ~= "", "and says why")
    net:Disconnect()
    print("net test: " .. all .. "; HTTP: " .. answer.error)
    Native.App.Quit(0)
  elseif frame >= LAST_FRAME - 1 then
    error("no answer: events " .. table.concat(events, "; ") .. ", HTTP " .. tostring(answer and answer.error))
  end
end)
