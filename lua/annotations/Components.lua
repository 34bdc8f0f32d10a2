---@meta
-- Generated from the binding declarations; do not edit.

Native.Components = Native.Components or {}

---The sprites of an atlas template, looked up by name.
---@class Components.AtlasAsset : Component
---@field spriteList (Sprite?)[] The sprites (a copy; assign a table to change them).
---@field sprites (Sprite?)[] (read-only) The sprites.
---@field Count integer (read-only) The number of sprites.
local Components_AtlasAsset = {}
Native.Components.AtlasAsset = Components_AtlasAsset

---The first sprite of exactly that name, or nil.
---@param name string
---@return Sprite?
function Components_AtlasAsset:GetSpriteByName(name) end

---Appends a sprite.
---@param sprite Sprite?
function Components_AtlasAsset:AddSprite(sprite) end

---A long list shown through a small pool of recycled item nodes, bound by the items' OnData or the list script's UpdateChildren(self, index, item).
---@class Components.ScrollList : Component
---@field luaScriptName string Name of the list's script; empty: none.
---@field luaScriptObj table (read-only) The list's script table.
---@field scriptName string (read-only) The list's script name.
---@field csCompObj Component? (read-only) The list itself once it has a script table.
---@field ItemRender NodeTemplate? The item template; setting it rebuilds the pool.
---@field ViewRowOrCol integer Rows (or columns) meant to be visible; the pool has one more. Setting it rebuilds the pool.
---@field DefaultViewRowOrCol integer Floor below which ViewRowOrCol is reset when data arrives.
---@field ItemCount integer Number of data items.
---@field mItemCount integer Number of data items.
---@field DataProvider any[] The data objects; setting a list binds the pool from index 0.
---@field ContentSize Vector2 (read-only) The size the content rectangle has.
---@field ScrollSize Vector2 (read-only) The size of the visible rows.
---@field MaxCanMoveSize number (read-only) How far the content can move from home.
---@field SelectedIndex integer The selected index, -1 for none; setting it raises OnChange.
---@field SelectedItem any The selected data object; setting one selects its index (-1 when absent).
local Components_ScrollList = {}
Native.Components.ScrollList = Components_ScrollList

---Whether self counts as being of the kind of the script className ("CSCallLua_IsKindOf").
---@param arg1 table
---@param arg2 string
---@return boolean
function Components_ScrollList:IsKindOf(arg1, arg2) end

---The same as setting DataProvider.
---@param data any[]
function Components_ScrollList:SetDataProvider(data) end

---Lays the pool out in a hidden frame, then binds it from index 0.
function Components_ScrollList:StartDoInitChildren() end

---Every pooled item home, bound from index 0.
function Components_ScrollList:ResetAll() end

---Binds the i-th pooled item to index i.
function Components_ScrollList:RefreshByNewData() end

---Selects now, or once the pool is initialised.
---@param index integer
function Components_ScrollList:SetSelectIndex(index) end

---Scrolls the row of the index to the top (or left) edge, or once the pool is initialised.
---@param index integer
function Components_ScrollList:StartGoToIndex(index) end

---Calls fn (on target when given) on every change of selection: fn(index).
---@param fn function
---@param target any
function Components_ScrollList:AddOnChange(fn, target) end

---Stops the latest AddOnChange of fn on target.
---@param fn function
---@param target any
function Components_ScrollList:RemoveOnChange(fn, target) end

