-- game.Online: the match played through a relay (coil --online HOST:PORT).
--
-- The relay seats the player in a room and, once the room's match starts,
-- sends every logic frame's inputs: a heading (hundredths of a degree) and
-- a boost flag for each player who steered; a player left out of a frame
-- (gone, or not steering yet) is driven by its bot, the same on every
-- client. The match advances only by these frames, one StepOnline each, so
-- every client computes the same match. This module keeps the connection,
-- the frames not yet applied, and sends the local player's steering with
-- the frame it was chosen after, every HASH_EVERY frames with the hashes of
-- the match state, which the relay compares across clients.
--
-- A lost connection is made again after a second; the room takes the
-- player back into its slot and sends the frames missed, which are applied
-- before the next rendered frame.

local rapidjson = require("rapidjson")

local Online = class()

Online.HASH_EVERY = 10
local RECONNECT_SECONDS = 1
local PING_SECONDS = 1
-- Rendered frames without a new logic frame after which the input still
-- goes out, so the relay knows the client is there.
local KEEPALIVE_FRAMES = 15

local function Now()
  return Native.Time.realtimeSinceStartup
end

function Online.new(address, name)
  local self = setmetatable({}, Online)
  local host, port = address:match("^(.+):(%d+)$")
  self.host, self.port = host, math.tointeger(tonumber(port))
  self.name = name
  self.state = "connecting"   -- connecting, lobby, playing, reconnecting, over, refused
  self.frames = {}            -- frame index -> { [slot] = { heading, boost } }, not applied yet
  self.received = 0           -- frames received, all in order
  self.applied = 0
  self.hashes = {}            -- frame index -> state hash, every frame applied
  self.reports = {}           -- { frame, hash } waiting to go out
  self.players = {}
  self.roundTrip = nil
  self.behind = 0
  self.quiet = 0
  self.onJoined = nil         -- function(room) on the first join
  self:MakeServer()
  self:Connect()
  return self
end

function Online:MakeServer()
  local server = Native.NetManagerCS()
  self.server = server
  server:RegResetCallback(function() self:Join() end)
  server:RegProcessMessage(function(type, _, route, json)
    if type == 3 then self:OnPush(route, rapidjson.decode(json)) end
  end)
  server:RegDisconnect(function(err) self:OnDisconnect(err) end)
end

function Online:Connect()
  self.reconnectAt = nil
  self.server:Connect(self.host, self.port)
end

function Online:Join()
  local request = { name = self.name, from = self.received }
  self.server:Request("room.join", rapidjson.encode(request), function(json) self:OnJoined(rapidjson.decode(json)) end)
end

function Online:OnJoined(data)
  if data.error ~= nil then
    print("game.Online: the relay did not seat us: " .. tostring(data.error))
    self.state = "refused"
    self.server:Close()
    return
  end
  local first = self.room == nil
  self.room = data
  self.slot = data.player
  self.state = data.started and "playing" or "lobby"
  print(("game.Online: %s is player %d in room %d (frame %d)"):format(self.name, data.player, data.room, data.frame))
  if first and self.onJoined ~= nil then self.onJoined(data) end
end

function Online:OnPush(route, data)
  if route == "frame" or route == "frames" then
    self:AddFrames(data.f, data.i)
  elseif route == "room.players" then
    self.players = data.players
  elseif route == "room.start" then
    self.state = "playing"
  elseif route == "room.end" then
    self.endFrame = data.frame
  end
end

function Online:AddFrames(first, list)
  for k, inputs in ipairs(list) do
    local index = first + k - 1
    if index == self.received + 1 then
      local frame = {}
      for _, input in ipairs(inputs) do
        frame[input[1]] = { heading = input[2] / 100, boost = input[3] == 1 }
      end
      self.frames[index] = frame
      self.received = index
    elseif index > self.received + 1 then
      error(("game.Online: frame %d came after frame %d"):format(index, self.received))
    end
  end
end

function Online:OnDisconnect(err)
  if self.endFrame ~= nil then
    self.state = "over"
    return
  end
  if self.state == "refused" then return end
  self.state = "reconnecting"
  if self.reconnectAt == nil then self.reconnectAt = Now() + RECONNECT_SECONDS end
  print(("game.Online: disconnected (%d) at frame %d"):format(err, self.applied))
end

-- Closes the connection as if it was lost, and connects again after seconds.
function Online:Drop(seconds)
  self.reconnectAt = Now() + seconds
  self.server:Close()
end

-- Once per rendered frame: applies every frame received, then sends the
-- local steering (and the hashes due) with the last frame applied.
function Online:Pump(match)
  if self.reconnectAt ~= nil and Now() >= self.reconnectAt and not self.server.IsConnected then self:Connect() end
  if match == nil then return end
  local advanced = false
  while self.applied < self.received do
    local index = self.applied + 1
    local inputs = self.frames[index]
    self.frames[index] = nil
    match:StepOnline(index, inputs)
    self.applied = index
    local hash = match:StateHash()
    self.hashes[index] = hash
    if index % Online.HASH_EVERY == 0 then self.reports[#self.reports + 1] = { index, hash } end
    advanced = true
  end
  if self.endFrame ~= nil and self.applied >= self.endFrame then
    if not self.finished then
      self.finished = true
      print(("game.Online: the match is over after %d frames"):format(self.applied))
      if Native.App ~= nil then pcall(Native.App.Quit, 0) end
    end
    return
  end
  if self.server.IsConnected and self.state == "playing" then
    self.quiet = advanced and 0 or self.quiet + 1
    if advanced or self.quiet >= KEEPALIVE_FRAMES then self:SendInput(match) end
    self:Ping()
  end
end

function Online:SendInput(match)
  self.quiet = 0
  local heading, boost = match:LocalInput()
  local data = { f = self.applied, h = math.floor(heading * 100 + 0.5), b = boost and 1 or 0 }
  if #self.reports > 0 then
    -- At most 64 reports go with one input; the rest follow with the next.
    local reports = {}
    for i = 1, math.min(64, #self.reports) do reports[i] = self.reports[i] end
    data.hs = reports
    self.reports = { table.unpack(self.reports, #reports + 1) }
  end
  self.server:Notify("input", rapidjson.encode(data))
end

function Online:Ping()
  local now = Now()
  if self.pingAt ~= nil and now - self.pingAt < PING_SECONDS then return end
  self.pingAt = now
  self.server:Request("ping", "{}", function(json)
    local data = rapidjson.decode(json)
    self.roundTrip = Now() - now
    self.behind = math.max(0, (data.frame or 0) - self.applied)
  end)
end

function Online:PlayerNames()
  local names = {}
  for _, player in ipairs(self.players) do
    names[#names + 1] = player.here and player.name or (player.name .. " (bot)")
  end
  return names
end

-- The lobby line before the match, the HUD line during it.
function Online:StatusLine()
  local room = self.room and ("Room " .. self.room.room) or "Relay " .. self.host .. ":" .. tostring(self.port)
  if self.state == "connecting" then return room .. " - connecting..." end
  if self.state == "refused" then return room .. " - no seat in any room" end
  if self.state == "lobby" then
    return ("%s - waiting for the match: %s"):format(room, table.concat(self:PlayerNames(), ", "))
  end
  if self.state == "reconnecting" then return room .. " - connection lost, reconnecting..." end
  if self.state == "over" or self.endFrame ~= nil then return room .. " - the match is over" end
  local rtt = self.roundTrip and ("%d ms"):format(math.floor(self.roundTrip * 1000 + 0.5)) or "-"
  return ("%s - %d players - round trip %s - %d frames behind"):format(room, #self.players, rtt, self.behind)
end

return Online
