-- One round from the lobby: a few key-free selections, Play, a match of
-- matchSeconds, and back to the lobby with the result in the list.
local played, returned = false, false

Native.App.SetOnFrame(function(frame)
  local session = DemoSession
  assert(session ~= nil and session.lobby ~= nil, "the lobby is open")
  local lobby = session.lobby
  if frame == 3 then
    local me = lobby.board.myIndex
    assert(lobby.list.SelectedIndex == me, "the player's entry is selected: " .. lobby.list.SelectedIndex)
    lobby:Select(me - 1)
    assert(lobby.list.SelectedIndex == me - 1)
  elseif frame == 5 then
    lobby:Play()
    assert(not lobby:IsShown() and session.match ~= nil, "Play starts a match")
    played = true
  elseif played and not returned and lobby:IsShown() then
    returned = true
    assert(session.match == nil, "the match has ended")
    assert(lobby.board.last ~= nil and lobby.result.text:find("Last match", 1, true), lobby.result.text)
    local me = lobby.board.myIndex
    assert(lobby.list.SelectedIndex == me and lobby.list.DataProvider[me + 1].me, "the player's entry again")
    print("lobby-round returned at frame " .. frame .. " with " .. lobby.board.last)
  end
end)
