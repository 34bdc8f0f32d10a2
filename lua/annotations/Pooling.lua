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
---@param name string
---@param parent Node?
---@return Node?
---A live instance of the template at the scene's top.
---@overload fun(self: Pooling.PoolManager, name: string): Node?
function Pooling_PoolManager:Spawn(name, parent) end

---Parks an instance the manager spawned (destroyed beyond the pool's capacity); false for any other node.
---@param node Node?
---@return boolean
function Pooling_PoolManager:Despawn(node) end

---Parks new instances until the pool holds so many; how many it holds.
---@param name string
---@param count integer
---@return integer
function Pooling_PoolManager:Preload(name, count) end

---Most instances the pool parks (0 to 4096; 64 by default).
---@param name string
---@param capacity integer
function Pooling_PoolManager:SetCapacity(name, capacity) end

---Most instances the pool parks.
---@param name string
---@return integer
function Pooling_PoolManager:GetCapacity(name) end

---Instances waiting in the pool.
---@param name string
---@return integer
function Pooling_PoolManager:ParkedCount(name) end

---Live instances spawned from the pool and not despawned.
---@param name string
---@return integer
function Pooling_PoolManager:SpawnedCount(name) end

---Destroys the pool's parked instances and forgets its spawned ones.
---@param name string
function Pooling_PoolManager:Clear(name) end

---Clear for every pool.
function Pooling_PoolManager:ClearAll() end

