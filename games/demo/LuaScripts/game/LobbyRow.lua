-- game.LobbyRow: the script of one pooled row of the lobby's leaderboard
-- (Assets.Scripts.Components.ScrollListItem). The scroll list binds a row to
-- an entry (OnData) and marks the selected one (OnSelectChange).

local LobbyRow = class()

local TEXT = Native.Color(0.92, 0.95, 1, 1)
local TEXT_SELECTED = Native.Color(0.1, 0.1, 0.14, 1)
local MINE = Native.Color(0.55, 0.85, 1, 1)

function LobbyRow:OnInit()
  local node = self.node
  self.highlight = node:Find("Highlight"):GetComponent("UI.Image")
  self.rank = node:Find("Rank"):GetComponent("UI.Text")
  self.name = node:Find("Name"):GetComponent("UI.Text")
  self.score = node:Find("Score"):GetComponent("UI.Text")
  self.selected = false
end

function LobbyRow:Paint()
  local entry = self.component.Data
  local colour = self.selected and TEXT_SELECTED or ((entry ~= nil and entry.me) and MINE or TEXT)
  self.rank.color, self.name.color, self.score.color = colour, colour, colour
end

function LobbyRow:OnData()
  local entry = self.component.Data
  if entry == nil then return end
  self.rank.text = "#" .. entry.rank
  self.name.text = entry.name
  self.score.text = tostring(entry.score)
  self:Paint()
end

function LobbyRow:OnSelectChange(selected)
  self.selected = selected
  self.highlight.enabled = selected
  self:Paint()
end

return LobbyRow
