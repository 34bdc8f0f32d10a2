local package = Native.PackageExample()
local packed
package:Pack("a\0b", function(bytes) packed = bytes end)
assert(packed == "a\0b")
local unpacked = {}
package:Unpack("chunk", function(bytes) unpacked[#unpacked + 1] = bytes end)
assert(#unpacked == 1 and unpacked[1] == "chunk")

local connection = Native.Zephly.Tcp.TcpConnection(package)
assert(connection.IsConnected == false)
assert(connection:IsPluginExist("ping") == false)
connection:RemovePlugin("ping")
assert(not pcall(function() return connection:GetPlugin("ping") end))
connection:Dispose()

local socket = Native.Zephly.Tcp.TcpSocket(1024)
assert(socket.IsConnected == false)
socket:Disconnect()
assert(socket.SendBacklogLimit == 16 * 1024 * 1024)
socket.SendBacklogLimit = 0
assert(socket.SendBacklogLimit == 0)

local net = Native.NetManagerZephlyCS()
net.Pause = true
assert(net.Pause == true)
assert(net.SendBacklogLimit == 16 * 1024 * 1024)
net.SendBacklogLimit = 4096
assert(net.SendBacklogLimit == 4096)
assert(not pcall(function() net.SendBacklogLimit = -1 end))
assert(net.SendBacklogLimit == 4096)
net:RegOnPack(function(bytes, reply) reply(bytes) end)
net:RegOnUnpack(function(bytes, reply) reply(bytes) end)
local resets = 0
net:RegResetCallback(function() resets = resets + 1 end)
net:Reset()
assert(resets == 1)
net:Send("dropped: there is no connection")
