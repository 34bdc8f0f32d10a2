-- A scroll list whose script binds the rows itself, and items with their own
-- scripts, as a screen builds them; the pool is placed by hand (no template).

local Node, Vector2 = Native.Node, Native.Vector2
local UI = Native.UI

local bound = {}
local List = {}
List.__index = List
function List:UpdateChildren(index, item)
  assert(self.component ~= nil and item ~= nil, "called on the list's table with the item node")
  bound[#bound + 1] = index
end
package.loaded["luatest.List"] = List

local view = Node.Create("luatest.view", nil)
view:AddComponent("UI.RectTransform").sizeDelta = Vector2(100, 220)
local content = Node.Create("Rows", view)
content:SetActive(false)
local contentRect = content:AddComponent("UI.RectTransform")
contentRect.anchorMin = Vector2(0, 0)
contentRect.anchorMax = Vector2(1, 1)
contentRect.pivot = Vector2(0, 1)
contentRect.anchoredPosition = Vector2(0, 0)
local grid = content:AddComponent("UI.GridLayout")
grid.cellSize = Vector2(100, 100)
grid.constraint = UI.GridLayout.Constraint.FixedColumnCount
grid.constraintCount = 1
content:AddComponent("Components.Driver.ScrollListDriver")
for i = 0, 3 do
  local row = Node.Create("row" .. i, content)
  row:AddComponent("UI.RectTransform")
  row:AddComponent("Assets.Scripts.Components.ScrollListItem")
end
local scroll = view:AddComponent("UI.ScrollRect")
scroll.content = contentRect
scroll.horizontal = false
local list = content:AddComponent("Components.ScrollList")
list.luaScriptName = "luatest.List"
content:SetActive(true)

assert(list.luaScriptObj ~= nil and getmetatable(list.luaScriptObj) == List, "the list's table comes from its script")
assert(list.ViewRowOrCol == 2)
-- Three items do not change the row count, so the placed pool of four stays.
list.DataProvider = {"a", "b", "c"}
assert(list.ItemCount == 3)

local checked = false
Native.App.SetOnFrame(function(frame)
  if frame == 3 then assert(checked, "checked in frame 2") end
  if frame ~= 2 then return end
  checked = true
  -- The script received every binding, also index 3 past the data's end,
  -- and the items were not touched by the list.
  assert(table.concat(bound, ",") == "0,1,2,3", "bound " .. table.concat(bound, ","))
  local item = content:GetChild(0):GetComponent("Assets.Scripts.Components.ScrollListItem")
  assert(item.Index == -1 and item.Data == nil, "UpdateChildren replaces the built-in binding")
  local changes = {}
  list:AddOnChange(function(index) changes[#changes + 1] = index end)
  list.SelectedItem = "b"
  assert(list.SelectedIndex == 1 and list.SelectedItem == "b", "selected by value")
  list.SelectedItem = "zzz"
  assert(list.SelectedIndex == -1 and #changes == 2, "an absent value selects nothing")
end)
