events = ""
ws = Native.NetWebSocket()
ws:OnOpen(function(text)
  events = events .. "open[" .. text .. "];"
  ws:Send("hi")
  ws:SendBytes("\0\1\2")
end)
ws:OnMessage(function(text) events = events .. "message " .. text .. ";" end)
ws:OnData(function(bytes)
  events = events .. "data " .. #bytes .. ";"
  assert(bytes == "\0\1\2")
  ws:Send("close:bye")
end)
ws:OnClose(function(message) events = events .. "close " .. message .. ";" end)
ws:OnError(function(text) events = events .. "error " .. text .. ";" end)
ws:Open(url)
