-- Glides the lobby's list on by a few units every frame, as a finger would,
-- so that the last frame shows the scroll bar (it hides once the list stops)
-- and a row cut by the view's mask at the top edge: after 40 steps of 7 the
-- list is 40 units into a row of 48.
local STEP = 7

Native.App.SetOnFrame(function(frame)
  local lobby = DemoSession and DemoSession.lobby
  assert(lobby ~= nil, "the lobby is open")
  if frame < 3 then return end
  -- A row further down, which the glide brings to the middle of the view.
  if frame == 3 then lobby.list:SetSelectIndex(lobby.board.myIndex + 6) end
  local at = lobby.content.anchoredPosition
  lobby.content.anchoredPosition = Native.Vector2(at.x, at.y + STEP)
end)
