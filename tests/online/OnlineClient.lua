-- Run with coil --online ... --exec: prints the state hash of every frame the
-- match applied, as "hash FRAME HASH". With COIL_ONLINE_DROP=FROM:TO
-- (seconds of match time) the client drops its connection once it has
-- applied FROM seconds of frames, and connects again when the room should be
-- at TO seconds.
local drop = os.getenv("COIL_ONLINE_DROP")
local dropFrom, dropTo
if drop ~= nil then
  dropFrom, dropTo = drop:match("^(%d+):(%d+)$")
  dropFrom, dropTo = tonumber(dropFrom), tonumber(dropTo)
end
local printed = 0
local dropped = false

Native.App.SetOnFrame(function()
  local online = DemoOnline
  if online == nil then return end
  for frame = printed + 1, online.applied do print(("hash %d %d"):format(frame, online.hashes[frame])) end
  printed = online.applied
  local room = online.room
  if dropFrom ~= nil and not dropped and room ~= nil and online.applied >= dropFrom * room.rate then
    dropped = true
    print("dropped at frame " .. online.applied)
    online:Drop((dropTo - dropFrom) * room.rate / room.frameRate)
  end
end)
