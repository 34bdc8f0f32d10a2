assert(Native.NetWebSocket.MaxMessageSize == 64 * 1024 * 1024)
Native.NetWebSocket.MaxMessageSize = 4096
assert(Native.NetWebSocket.MaxMessageSize == 4096)
assert(not pcall(function() Native.NetWebSocket.MaxMessageSize = 0 end))
Native.NetWebSocket.MaxMessageSize = 64 * 1024 * 1024
local ws = Native.NetWebSocket()
ws.Pause = true
assert(ws.Pause == true)
ws:Send("dropped: there is no connection")
ws:SendBytes("\0")
ws:Close()
local ok, message = pcall(function() ws:Open("http://127.0.0.1:1/") end)
assert(not ok)
assert(string.find(message, 'the scheme "http" is not ws or wss', 1, true), message)
