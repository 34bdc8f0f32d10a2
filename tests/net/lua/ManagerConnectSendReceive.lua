events = ""
received = ""
net = Native.NetManagerZephlyCS()
net:RegConnectingCallback(function() events = events .. "connecting;" end)
net:RegConnectedCallback(function()
  events = events .. "connected;"
  net:Send("hello\0lua")
end)
net:RegOnSendMessageMessage(function(bytes) events = events .. "sent " .. #bytes .. ";" end)
net:RegOnReceiveMessageMessage(function(bytes)
  received = received .. bytes
  if #received == 5 then net:Disconnect() end
end)
net:RegDisconnectedCallback(function() events = events .. "disconnected;" end)
net:ConnectIPPort("127.0.0.1", port)
