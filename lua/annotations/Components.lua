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
---@param arg1 string
---@return Sprite?
function Components_AtlasAsset:GetSpriteByName(arg1) end

---Appends a sprite.
---@param arg1 Sprite?
function Components_AtlasAsset:AddSprite(arg1) end

