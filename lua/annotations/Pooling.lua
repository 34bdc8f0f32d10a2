---@meta
-- Generated from the binding declarations; do not edit.

Native.Pooling = Native.Pooling or {}

---Pools of template instances keyed by resource name; parked instances wait inactive under the node "PoolManager".
---@class Pooling.PoolManager : Std.Object
local Pooling_PoolManager = {}
Native.Pooling.PoolManager = Pooling_PoolManager

---The manager.
---@return Pooling.PoolManager
function Pooling_PoolManager.GetInstance() end

---A live instance of the template under the parent (nil: the scene's top), parked or new; nil when the template is not found.
---@param arg1 string
---@param arg2 Node?
---@return Node?
---A live instance of the template at the scene's top.
---@overload fun(self: Pooling.PoolManager, arg1: string): Node?
function Pooling_PoolManager:Spawn(arg1, arg2) end

---Parks an instance the manager spawned (destroyed beyond the pool's capacity); false for any other node.
---@param arg1 Node?
---@return boolean
function Pooling_PoolManager:Despawn(arg1) end

---Parks new instances until the pool holds so many; how many it holds.
---@param arg1 string
---@param arg2 integer
---@return integer
function Pooling_PoolManager:Preload(arg1, arg2) end

---Most instances the pool parks (0 to 4096; 64 by default).
---@param arg1 string
---@param arg2 integer
function Pooling_PoolManager:SetCapacity(arg1, arg2) end

---Most instances the pool parks.
---@param arg1 string
---@return integer
function Pooling_PoolManager:GetCapacity(arg1) end

---Instances waiting in the pool.
---@param arg1 string
---@return integer
function Pooling_PoolManager:ParkedCount(arg1) end

---Live instances spawned from the pool and not despawned.
---@param arg1 string
---@return integer
function Pooling_PoolManager:SpawnedCount(arg1) end

---Destroys the pool's parked instances and forgets its spawned ones.
---@param arg1 string
function Pooling_PoolManager:Clear(arg1) end

---Clear for every pool.
function Pooling_PoolManager:ClearAll() end

