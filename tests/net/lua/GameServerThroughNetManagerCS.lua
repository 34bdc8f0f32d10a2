events = ""
net = Native.NetManagerCS()
assert(net.EncodingMode == 1)
net:RegResetCallback(function()
  events = events .. "reset;"
  net:Notify("lobby.hello", '{"v":1}')
end)
net:RegProcessMessage(function(type, id, route, json)
  events = events .. string.format("message %d %d %s %s;", type, id, route, json)
end)
net:RegDisconnect(function(err) events = events .. "disconnect " .. err .. ";" end)
net:Connect("127.0.0.1", port)
id = net:Request("lobby.enter", '{"name":"lua"}', function(json) events = events .. "reply " .. json .. ";" end)
ok, refused = pcall(function() net:Request("lobby.enter", "[1]", nil) end)
