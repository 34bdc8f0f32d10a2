-- game.Lobby: the screen before and between matches.
--
-- A leaderboard of 1,000 entries in a vertical scroll list (Prefabs/Lobby/
-- Lobby, rows from Prefabs/Lobby/Row, each bound by game.LobbyRow's OnData),
-- selection by the keys or a tap, "Jump to my rank", the list's own
-- scroll bar that shows while the list moves, and Play. The lobby is laid
-- out for a screen 720 pixels high and scaled to the real one.

local Leaderboard = require("game.Leaderboard")
local Screens = require("game.Screens")

local Lobby = class()

local ENTRIES = 1000
local REFERENCE_HEIGHT = 720
-- Rows above the selected one when the list scrolls to it.
local ROWS_ABOVE = 3
-- Rows Page Up and Page Down move the selection by: the rows in view.
local PAGE_ROWS = 10
-- A row's pitch in the list: its height and the gap below it. The view is
-- ten rows high less the last gap, so that a jump's steps (a tenth of the
-- view) stay within one row and the pool keeps up with them.
local ROW_PITCH = 48

function Lobby.new(seed, onPlay)
  local self = setmetatable({}, Lobby)
  self.onPlay = onPlay
  self.board = Leaderboard.new(ENTRIES, seed)
  local res = Native.ResManager.GetInstance()
  local ui = Screens.Parent()
  self.root = res:LoadUI("Prefabs/Lobby/Lobby", ui)
  self.origin = ui ~= nil
  if ui == nil then
    self.root:GetComponent("Canvas").renderMode = Native.Canvas.RenderMode.ScreenSpaceOverlay
  end
  self.rect = self.root:GetComponent("UI.RectTransform")
  local content = self.root:Find("View/List")
  self.list = content:GetComponent("Components.ScrollList")
  self.content = content:GetComponent("UI.RectTransform")
  self.list.ItemRender = res:Load(Native.ResType.Prefab, "Prefabs/Lobby/Row", nil)
  self.result = self.root:Find("Result"):GetComponent("UI.Text")
  self.root:Find("MyRank"):GetComponent("UI.Button"):AddClickListener(function() self:JumpToMe() end)
  self.root:Find("Play"):GetComponent("UI.Button"):AddClickListener(function() self:Play() end)
  -- Touches reach the list, its rows and the buttons through the event system.
  if Native.Node.Find("EventSystem") == nil then
    Native.Node.Create("EventSystem", nil):AddComponent("UI.EventSystem")
  end
  self.screenWidth, self.screenHeight = 0, 0
  self:Layout()
  self:Show()
  return self
end

-- The root's rectangle covers the screen in the lobby's units.
function Lobby:Layout()
  local width, height = Native.Screen.width, Native.Screen.height
  if width == self.screenWidth and height == self.screenHeight then return end
  self.screenWidth, self.screenHeight = width, height
  local scale = math.max(0.25, height / REFERENCE_HEIGHT)
  self.root.localScale = Native.Vector3(scale, scale, 1)
  self.rect.sizeDelta = Native.Vector2(width / scale, height / scale)
  if not self.origin then self.rect.anchoredPosition = Native.Vector2(width * 0.5, height * 0.5) end
end

-- Binds the list to the leaderboard and selects the player's entry.
function Lobby:Show()
  self.root:SetActive(true)
  self.list.DataProvider = self.board.entries
  self:JumpToMe()
  local last = self.board.last
  if last == nil then
    self.result.text = ("You are #%d of %d.\nPlay to climb."):format(self.board.myIndex + 1, ENTRIES)
  else
    self.result.text = ("Last match: %d\nBest: %d, #%d of %d"):format(last, self.board.me.score,
      self.board.myIndex + 1, ENTRIES)
  end
end

function Lobby:Hide()
  self.root:SetActive(false)
end

function Lobby:Destroy()
  if not Native.isNull(self.root) then self.root:Destroy() end
end

function Lobby:IsShown()
  return self.root.activeSelf
end

function Lobby:JumpToMe()
  self:Select(self.board.myIndex, true)
end

-- Selects an index. With jump the list walks there at once (StartGoToIndex);
-- else, when the index is off the rows in view, the list glides there, less
-- than a row a frame, so that every frame's scroll event recycles the row
-- that left the view.
function Lobby:Select(index, jump)
  index = math.max(0, math.min(ENTRIES - 1, index))
  self.list:SetSelectIndex(index)
  local top = self.content.anchoredPosition.y / ROW_PITCH
  local first = math.max(0, index - ROWS_ABOVE)
  if jump then
    self.glideTo = nil
    self.list:StartGoToIndex(first)
  elseif index < top or index >= top + PAGE_ROWS - 1 then
    self.glideTo = math.min(first * ROW_PITCH, self.list.MaxCanMoveSize)
  end
end

function Lobby:Glide()
  if self.glideTo == nil then return end
  local at = self.content.anchoredPosition
  local step = math.max(1 - ROW_PITCH, math.min(ROW_PITCH - 1, self.glideTo - at.y))
  self.content.anchoredPosition = Native.Vector2(at.x, at.y + step)
  if at.y + step == self.glideTo then self.glideTo = nil end
end

function Lobby:Play()
  if not self:IsShown() then return end
  self:Hide()
  if self.onPlay ~= nil then self.onPlay() end
end

-- A match ended with that score: back to the list, which shows it.
function Lobby:Return(score)
  self.board:Record(score)
  self:Show()
end

function Lobby:Update()
  if not self:IsShown() then return end
  self:Layout()
  local Input, Key = Native.Input, Native.KeyCode
  local selected = self.list.SelectedIndex
  if Input.GetKeyDown(Key.DownArrow) then self:Select(selected + 1) end
  if Input.GetKeyDown(Key.UpArrow) then self:Select(selected - 1) end
  if Input.GetKeyDown(Key.PageDown) then self:Select(selected + PAGE_ROWS) end
  if Input.GetKeyDown(Key.PageUp) then self:Select(selected - PAGE_ROWS) end
  if Input.GetKeyDown(Key.Home) then self:JumpToMe() end
  if Input.GetKeyDown(Key.Return) then self:Play() end
  self:Glide()
end

return Lobby
