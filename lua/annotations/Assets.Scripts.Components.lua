---@meta
-- Generated from the binding declarations; do not edit.

Native.Assets = Native.Assets or {}
Native.Assets.Scripts = Native.Assets.Scripts or {}
Native.Assets.Scripts.Components = Native.Assets.Scripts.Components or {}

---A pooled item of a scroll list: its index, data and selected look, forwarded to its script's OnInit, OnSelectChange(selected) and OnData.
---@class Assets.Scripts.Components.ScrollListItem : Component
---@field luaScriptName string Name of the item's script.
---@field luaScriptObj table (read-only) The item's script table.
---@field scriptName string (read-only) The item's script name.
---@field csCompObj Component? The native component that owns the table; an item leaves it unset.
---@field Index integer The bound data index.
---@field Data any The bound data object; setting it calls OnData.
---@field IsSelected boolean Shows selected; a change calls OnSelectChange.
local Assets_Scripts_Components_ScrollListItem = {}
Native.Assets.Scripts.Components.ScrollListItem = Assets_Scripts_Components_ScrollListItem

---Whether self counts as being of the kind of the script className ("CSCallLua_IsKindOf").
---@param arg1 table
---@param arg2 string
---@return boolean
function Assets_Scripts_Components_ScrollListItem:IsKindOf(arg1, arg2) end

---Takes (or adds) the node's toggle into the group; a toggle turning on calls onChange(index). Then calls the script's OnInit.
---@param group UI.ToggleGroup?
---@param onChange fun(arg1: integer)
function Assets_Scripts_Components_ScrollListItem:Initialize(group, onChange) end

