---@meta
-- Generated from the binding declarations; do not edit.

Native.Zephly = Native.Zephly or {}
Native.Zephly.Tcp = Native.Zephly.Tcp or {}

---Turns outgoing messages into wire bytes and received bytes into messages.
---@class Zephly.Tcp.IPackage : Std.Object
local Zephly_Tcp_IPackage = {}
Native.Zephly.Tcp.IPackage = Zephly_Tcp_IPackage

---Calls onUnpacked(message) for each message in the bytes.
---@param source string
---@param onUnpacked fun(arg1: string)
function Zephly_Tcp_IPackage:Unpack(source, onUnpacked) end

---Calls onPacked(wireBytes) with the bytes to send for the message.
---@param source string
---@param onPacked fun(arg1: string)
function Zephly_Tcp_IPackage:Pack(source, onPacked) end

---A named watcher attached to a connection.
---@class Zephly.Tcp.IPlugin : Std.Object
---@field Name string (read-only) The plugin's name.
---@field TcpConnection Zephly.Tcp.TcpConnection? The connection the plugin was last added to, or nil.
local Zephly_Tcp_IPlugin = {}
Native.Zephly.Tcp.IPlugin = Zephly_Tcp_IPlugin

---A TCP socket whose messages pass through a package.
---@class Zephly.Tcp.TcpConnection : Zephly.Tcp.TcpSocket
---@overload fun(package: Zephly.Tcp.IPackage?): Zephly.Tcp.TcpConnection
local Zephly_Tcp_TcpConnection = {}
Native.Zephly.Tcp.TcpConnection = Zephly_Tcp_TcpConnection

---A connection that packs and unpacks through the package.
---@param package Zephly.Tcp.IPackage?
---@return Zephly.Tcp.TcpConnection
function Zephly_Tcp_TcpConnection.new(package) end

---Packs the message and sends the packed bytes.
---@param bytes string
---Sends length raw bytes from index (0-based), without the package.
---@overload fun(self: Zephly.Tcp.TcpConnection, bytes: string, index: integer, length: integer)
function Zephly_Tcp_TcpConnection:Send(bytes) end

---Attaches a plugin under its name; a taken name is an error.
---@param plugin Zephly.Tcp.IPlugin?
function Zephly_Tcp_TcpConnection:AddPlugin(plugin) end

---Removes the plugin of that name, if any.
---@param name string
function Zephly_Tcp_TcpConnection:RemovePlugin(name) end

---Whether a plugin of that name is attached.
---@param name string
---@return boolean
function Zephly_Tcp_TcpConnection:IsPluginExist(name) end

---The plugin of that name; an unknown name is an error.
---@param name string
---@return Zephly.Tcp.IPlugin?
function Zephly_Tcp_TcpConnection:GetPlugin(name) end

---An asynchronous TCP client connection; its events are not scriptable.
---@class Zephly.Tcp.TcpSocket : Std.Object
---@field IsConnected boolean (read-only) Whether the socket exists and is connected.
---@field SendBacklogLimit integer The most bytes that may wait to be sent (16 MiB); a send past it is refused, sending nothing.
---@overload fun(bufferSize: integer): Zephly.Tcp.TcpSocket
local Zephly_Tcp_TcpSocket = {}
Native.Zephly.Tcp.TcpSocket = Zephly_Tcp_TcpSocket

---A socket whose send and receive buffers hold bufferSize bytes.
---@param bufferSize integer
---@return Zephly.Tcp.TcpSocket
function Zephly_Tcp_TcpSocket.new(bufferSize) end

---Starts connecting to a numeric IPv4 or IPv6 address and a port.
---@param ip string
---@param port integer
function Zephly_Tcp_TcpSocket:Connect(ip, port) end

---Resolves a host name (blocking) and starts connecting to its first address.
---@param www string
---@param port integer
function Zephly_Tcp_TcpSocket:ConnectWWW(www, port) end

---Starts sending the bytes.
---@param bytes string
---Starts sending length bytes from index (0-based).
---@overload fun(self: Zephly.Tcp.TcpSocket, bytes: string, index: integer, length: integer)
function Zephly_Tcp_TcpSocket:Send(bytes) end

---Shuts the connection down and closes it.
function Zephly_Tcp_TcpSocket:Disconnect() end

---Disconnects and releases the socket; it cannot connect again.
function Zephly_Tcp_TcpSocket:Dispose() end

