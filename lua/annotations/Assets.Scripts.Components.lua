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
---@field Index integer The bound data index.
---@field Data any The bound data object; setting it calls OnData.
---@field IsSelected boolean Shows selected; a change calls OnSelectChange.
local Assets_Scripts_Components_ScrollListItem = {}
Native.Assets.Scripts.Components.ScrollListItem = Assets_Scripts_Components_ScrollListItem

