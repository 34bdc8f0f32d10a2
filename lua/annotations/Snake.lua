---@meta
-- Generated from the binding declarations; do not edit.

Native.Snake = Native.Snake or {}

---The food of a match: placed and removed by id, eaten by snake heads, flown to the eater's head (and the local player's on to a score target).
---@class Snake.FoodManagerCS : Std.Object
---@field actType integer 1: eaten food vanishes at the head; 2: the hero's flies on.
---@field actFoodMoveToHeadDuration number Seconds to reach the head.
---@field actHeadToUIDuration number Seconds from the head to the target.
---@field foodTargetTF Node? The score target in the user interface, or nil.
---@field aniMiddlePostion Vector3 Offset of the flight path's middle point, in the target's space.
local Snake_FoodManagerCS = {}
Native.Snake.FoodManagerCS = Snake_FoodManagerCS

---The food manager, made on first use.
---@return Snake.FoodManagerCS?
function Snake_FoodManagerCS.GetInstance() end

---Takes the "Food" pool and "SRoot/FoodRoot" and makes the food grid.
---@param actType integer
---@param gridWidth integer
---@param gridHeight integer
function Snake_FoodManagerCS:Init(actType, gridWidth, gridHeight) end

---Registers a template of the "Food" pool.
---@param staticID integer
---@param resName string
---@param count integer
function Snake_FoodManagerCS:Reg(staticID, resName, count) end

---Places food id of kind staticID at (x, y) with a size.
---@param id integer
---@param staticID integer
---@param x number
---@param y number
---@param size number
function Snake_FoodManagerCS:Add(id, staticID, x, y, size) end

---Add for each {id, staticID, x, y, size}.
---@param p number[][]
function Snake_FoodManagerCS:AddByList(p) end

---Removes the food without animation.
---@param id integer
function Snake_FoodManagerCS:Remove(id) end

---Remove for each id.
---@param ids integer[]
function Snake_FoodManagerCS:RemoveByList(ids) end

---Gives every food back to the pool.
function Snake_FoodManagerCS:Clear() end

---Clear, then the pool's Clear.
function Snake_FoodManagerCS:Destroy() end

---foodTargetTF = tf.
---@param tf Node?
function Snake_FoodManagerCS:SetFoodAniTargetTF(tf) end

---aniMiddlePostion = (x, y, its z).
---@param x number
---@param y number
function Snake_FoodManagerCS:SetAniMiddlePostion(x, y) end

---Unregisters the food and flies its node to toPos (and on to the target).
---@param id integer
---@param toPos Vector2
---@param isMoveToUI boolean
function Snake_FoodManagerCS:RemoveAndPlayAnimation(id, toPos, isMoveToUI) end

---Removes and animates the food within r of pos: local ids, bodyPos = foods:FindAndRemove(pos, r, bodyPos, isMoveToUI).
---@param pos Vector2
---@param r number
---@param bodyPos Vector2
---@param isMoveToUI boolean
---@return integer[]
---@return Vector2
function Snake_FoodManagerCS:FindAndRemove(pos, r, bodyPos, isMoveToUI) end

---The food's kind, or -1 for an unknown id.
---@param id integer
---@return integer
function Snake_FoodManagerCS:GetFoodStaticID(id) end

---The clock of a match on "RUV/GameCS": hands every fixed step to the scripts and runs the snakes' logic frame on every logicFrameFrequency-th; lays the snakes out every rendered frame.
---@class Snake.GameCS : Component
---@field mapSize Vector2 Map width and height; the playable area is [0, x] x [0, y].
---@field mapType integer 1: rectangle; anything else: a circle of radius mapSize.x / 2 at its centre.
---@field heroID integer Id of the local player's snake.
---@field frameIndex integer Fixed steps handed to the scripts.
local Snake_GameCS = {}
Native.Snake.GameCS = Snake_GameCS

---The frame driver, made on first use under "RUV".
---@return Snake.GameCS?
function Snake_GameCS.GetInstance() end

---Paused, frame index 0.
function Snake_GameCS:Init() end

---heroID = id.
---@param id integer
function Snake_GameCS:SetHeroID(id) end

---function(frameIndex) called on every counted step before the logic frame; nil removes it.
---@param callback fun(arg1: integer)
function Snake_GameCS:SetOnEnterFrame(callback) end

---Overwrites the step counter.
---@param frameIndex integer
function Snake_GameCS:SetFrameIndex(frameIndex) end

---While paused, fixed steps do nothing.
---@param isPause boolean
function Snake_GameCS:SetPause(isPause) end

---mapType = type, mapSize = (width, height).
---@param type integer
---@param width integer
---@param height integer
function Snake_GameCS:SetMapData(type, width, height) end

---Fixed steps per logic frame; 1 or more.
---@param frameCount integer
function Snake_GameCS:SetLogicFrameFrequency(frameCount) end

---The component on an item's node: its logical position, applied every frame.
---@class Snake.ItemCS : Component
---@field item Snake.VNodeCS? The visual node, or nil.
---@field id integer The item's id.
---@field pos Vector2 Logical position, applied every rendered frame.
---@field dir Vector2 Applied as the local rotation angles (dir.x, dir.y, 0).
---@field size number Diameter and uniform scale.
---@field mask integer Bit mask of the item's kind.
---@field animType integer Pick-up animation: 0 "die", 1 fly to the target, 2 head then target.
---@field isDie boolean Taken or released: the node is no longer driven.
local Snake_ItemCS = {}
Native.Snake.ItemCS = Snake_ItemCS

---Resets the item (staticID is not used).
---@param id integer
---@param staticID integer
---@param size number
---@param inMask integer
---@param animType integer
function Snake_ItemCS:Init(id, staticID, size, inMask, animType) end

---size and the node's scale.
---@param size number
function Snake_ItemCS:SetSize(size) end

---mask = mask.
---@param mask integer
function Snake_ItemCS:SetMask(mask) end

---Stores function(id); nothing calls it.
---@param callback fun(arg1: integer)
function Snake_ItemCS:SetOnDie(callback) end

---pos = (x, y) unless taken.
---@param x number
---@param y number
function Snake_ItemCS:MoveTo(x, y) end

---Moves the node to (x, y) at speed units per second, then calls cb.
---@param x number
---@param y number
---@param speed number
---@param cb fun()
function Snake_ItemCS:MoveToAndCB(x, y, speed, cb) end

---Plays an animation on the visual node, then calls onFinish.
---@param animName string
---@param onFinish fun()
function Snake_ItemCS:Play(animName, onFinish) end

---isDie = true; a running move ends and calls its function.
function Snake_ItemCS:Release() end

---The items of a match: placed, moved and removed by id; tells snakes what they touch.
---@class Snake.ItemManagerCS : Std.Object
---@field actItemMoveToHeadDuration number Seconds to reach the head.
---@field actHeadToUIDuration number Seconds of the flight to the target.
---@field itemTargetTF Node? The user-interface target of taken items, or nil.
---@field aniMiddlePostion Vector3 Offset of the flight path's middle point, in the target's space.
local Snake_ItemManagerCS = {}
Native.Snake.ItemManagerCS = Snake_ItemManagerCS

---The item manager, made on first use.
---@return Snake.ItemManagerCS?
function Snake_ItemManagerCS.GetInstance() end

---Takes the "Item" pool and "SRoot/ItemRoot".
function Snake_ItemManagerCS:Init() end

---Registers a template of the "Item" pool.
---@param staticID integer
---@param resName string
---@param count integer
function Snake_ItemManagerCS:Reg(staticID, resName, count) end

---Places item id of template staticID; set its pos with MoveTo.
---@param id integer
---@param staticID integer
---@param x number
---@param y number
---@param size number
---@param inMask integer
---@param animType integer
---@return Snake.ItemCS?
function Snake_ItemManagerCS:Add(id, staticID, x, y, size, inMask, animType) end

---The registered item, or nil.
---@param id integer
---@return Snake.ItemCS?
function Snake_ItemManagerCS:Find(id) end

---Releases the item and parks its node, without animation.
---@param id integer
function Snake_ItemManagerCS:Remove(id) end

---Remove for each id.
---@param ids integer[]
function Snake_ItemManagerCS:RemoveByList(ids) end

---Takes the item and plays its pick-up animation; (x, y) is the taker's head.
---@param id integer
---@param x number
---@param y number
function Snake_ItemManagerCS:RemoveAndPlayAnimation(id, x, y) end

---Ids of the items the snake's head touches.
---@param snake Snake.SnakeCS
---@return integer[]
function Snake_ItemManagerCS:FindItems(snake) end

---FindItems, then RemoveAndPlayAnimation of each.
---@param snake Snake.SnakeCS
---@return integer[]
function Snake_ItemManagerCS:FindAndRemove(snake) end

---itemTargetTF = tf.
---@param tf Node?
function Snake_ItemManagerCS:SetItemAniTargetTF(tf) end

---aniMiddlePostion = (x, y, its z).
---@param x number
---@param y number
function Snake_ItemManagerCS:SetAniMiddlePostion(x, y) end

---Releases every item and empties the registry.
function Snake_ItemManagerCS:Clear() end

---Clear, then the pool's Clear.
function Snake_ItemManagerCS:Destroy() end

---A pool of template instances: per template id its resource name and spare instances parked under an inactive holder; every instance is named with its template id.
---@class Snake.PrefabCache : Std.Object
---@overload fun(parent: Node?): Snake.PrefabCache
local Snake_PrefabCache = {}
Native.Snake.PrefabCache = Snake_PrefabCache

---A pool whose holder is parent.
---@param parent Node?
---@return Snake.PrefabCache
function Snake_PrefabCache.new(parent) end

---The first registration of an id wins its resource name; pre-makes instances until count are parked (an error when the template does not load).
---@param staticID integer
---@param resName string
---@param count integer
function Snake_PrefabCache:Reg(staticID, resName, count) end

---A parked instance (still under the holder), else a new one without a parent; an error for a template that cannot be made.
---@param staticID integer
---@return Node?
function Snake_PrefabCache:Get(staticID) end

---Parks the node on the stack its name names, else destroys it.
---@param go Node?
function Snake_PrefabCache:Back(go) end

---Destroys parked instances until no stack holds more than maxCount.
---@param maxCount integer
function Snake_PrefabCache:Arrange(maxCount) end

---Destroys every parked instance and forgets the registrations.
function Snake_PrefabCache:Clear() end

---The named template pools ("Snake", "Common", "Food", "Item") on "RUV/PrefabCacheManager".
---@class Snake.PrefabCacheManager : Component
local Snake_PrefabCacheManager = {}
Native.Snake.PrefabCacheManager = Snake_PrefabCacheManager

---The manager, made on first use under "RUV".
---@return Snake.PrefabCacheManager?
function Snake_PrefabCacheManager.GetInstance() end

---The pool of that name, made with a new holder when missing.
---@param name string
---@return Snake.PrefabCache?
function Snake_PrefabCacheManager:Get(name) end

---Clears every pool; the pools and their holders stay.
function Snake_PrefabCacheManager:Clear() end

---One snake: the scripts move it once per logic frame; it eats, touches items, tests the map bound and other snakes and probes ahead, and reports through its callbacks.
---@class Snake.SnakeCS : Component
---@field IsCutSnake boolean (static) Off-screen snakes and segments are not laid out.
---@field foodSeedOverride integer? (static) Seeds the scatter of BecomeFood (0 to 2^32 - 1) instead of the clock; nil: the clock. coil --seed sets it.
---@field parentGO Node? The child "vsnake": parent of every visual node.
---@field VHead Node? The head's node.
---@field VTail Node? The tail's node, or nil.
---@field VPCover Node? The protection cover's node.
---@field vNodeCountPerFlash integer Visual nodes per boost-pattern period.
---@field isFlash boolean The snake is boosting.
---@field isObstacleProbeFrame boolean This logic frame probes for snakes ahead.
---@field obstacleProbeDistance number Reach of the probe beyond the head's rim.
---@field foodRandomRangeFactor number Spread of the food a dead snake becomes, as a fraction of its size.
---@field targetID integer Snake to circle (FindSurroundRotate); negative: none.
---@field surroundDis number Extra reach of the circling search.
---@field surroundTargetPoint Vector3 Last node the circling search found: x, y and heading; zero: none.
---@field nearSelfDis number Reach of IsNearSelfNode, as a fraction of the size.
---@field id integer The snake's id.
---@field status integer 1 normal, 0 protected, -1 dead.
---@field hdir Vector2 Head direction of the last MoveTo.
---@field size number Diameter of head and body.
---@field eatR number Radius within which the head eats food.
---@field VPCoverEnable boolean The protection cover is shown.
---@field groupID integer Team: snakes of one group never collide.
---@field itemMask integer Bit mask of the item kinds the snake can touch.
---@field hpos Vector2 (read-only) The head position.
---@field hPtr integer (read-only) The slot the next head node goes to.
local Snake_SnakeCS = {}
Native.Snake.SnakeCS = Snake_SnakeCS

---Called once by SnakeManagerCS.Add.
---@param gride Snake.SnakeMapGride?
---@param id integer
---@param keyStep integer
---@param groupID integer
---@param inItemMask integer
function Snake_SnakeCS:Init(gride, id, keyStep, groupID, inItemMask) end

---1 normal, 0 protected (cover shown), -1 dead.
---@param status integer
function Snake_SnakeCS:SetStatus(status) end

---Shows or hides the protection cover.
---@param enable boolean
function Snake_SnakeCS:SetPCoverEnable(enable) end

---Starts or stops boosting.
---@param enable boolean
function Snake_SnakeCS:SetFlash(enable) end

---targetID = id.
---@param targetID integer
function Snake_SnakeCS:SetTargetID(targetID) end

---groupID = id.
---@param groupID integer
function Snake_SnakeCS:SetGroupID(groupID) end

---itemMask = mask.
---@param mask integer
function Snake_SnakeCS:SetItemMask(mask) end

---eatR = r.
---@param r number
function Snake_SnakeCS:SetEatR(r) end

---surroundDis = distance.
---@param distance number
function Snake_SnakeCS:SetSurroundDis(distance) end

---nearSelfDis = distance.
---@param distance number
function Snake_SnakeCS:SetNearSelfDis(distance) end

---Logic frames per probe; 1 or more.
---@param frameCount integer
function Snake_SnakeCS:SetObstacleProbeFrequency(frameCount) end

---The probe's reach; the next logic frame probes.
---@param distance number
function Snake_SnakeCS:SetObstacleProbeDistance(distance) end

---function(x, y) of eaten body food; nil removes it.
---@param callback fun(arg1: number, arg2: number)
function Snake_SnakeCS:SetOnFoodDir(callback) end

---function(id): 0 the map bound, a snake id its body, -(item id) an item; nil removes it.
---@param callback fun(arg1: integer)
function Snake_SnakeCS:SetOnCollide(callback) end

---function(kind, id, x, y): 1 the bound ahead, 2 a body ahead; nil removes it.
---@param callback fun(arg1: integer, arg2: integer, arg3: number, arg4: number)
function Snake_SnakeCS:SetOnObstacle(callback) end

---function(a) for one eaten food id; nil removes it.
---@param callback fun(arg1: integer)
function Snake_SnakeCS:SetOnEate1(callback) end

---function(a, b) for two eaten food ids.
---@param callback fun(arg1: integer, arg2: integer)
function Snake_SnakeCS:SetOnEate2(callback) end

---function(a, b, c) for three eaten food ids.
---@param callback fun(arg1: integer, arg2: integer, arg3: integer)
function Snake_SnakeCS:SetOnEate3(callback) end

---function(a, b, c, d) for every four eaten food ids.
---@param callback fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer)
function Snake_SnakeCS:SetOnEate4(callback) end

---The four eating callbacks at once.
---@param onEate1 fun(arg1: integer)
---@param onEate2 fun(arg1: integer, arg2: integer)
---@param onEate3 fun(arg1: integer, arg2: integer, arg3: integer)
---@param onEate4 fun(arg1: integer, arg2: integer, arg3: integer, arg4: integer)
function Snake_SnakeCS:SetOnEate(onEate1, onEate2, onEate3, onEate4) end

---Appends a head node at (x, y) heading r.
---@param x number
---@param y number
---@param r number
function Snake_SnakeCS:AddLogicNodeToHead(x, y, r) end

---AddLogicNodeToHead count times.
---@param x number
---@param y number
---@param r number
---@param count integer
function Snake_SnakeCS:AddLogicNodeToHeads(x, y, r, count) end

---Grows the tail by count nodes on the old tail.
---@param count integer
function Snake_SnakeCS:AddLogicNodeToTail(count) end

---Drops count nodes from the tail.
---@param count integer
function Snake_SnakeCS:RemoveLogicNode(count) end

---One step: the head to (x, y) heading (dirx, diry); the length stays.
---@param x number
---@param y number
---@param dirx number
---@param diry number
function Snake_SnakeCS:MoveTo(x, y, dirx, diry) end

---Does nothing.
function Snake_SnakeCS:FindWay() end

---The logic frame (called by SnakeManagerCS).
---@param frameIndex integer
function Snake_SnakeCS:OnEnterFrame(frameIndex) end

---Whether a head at pos leaves the map, and the collide point: local hit, at = snake:TryCollideBound(pos).
---@param pos Vector2
---@return boolean
---@return Vector2
function Snake_SnakeCS:TryCollideBound(pos) end

---The eating step of the logic frame.
function Snake_SnakeCS:TryCollideFood() end

---The item step of the logic frame.
function Snake_SnakeCS:TryCollideItem() end

---Takes the snake's key nodes out of the grid.
function Snake_SnakeCS:RemoveFromGride() end

---Status -1, cover off, out of the grid.
function Snake_SnakeCS:Die() end

---Food startFoodID ... at the key nodes, scattered.
---@param startFoodID integer
---@param count integer
---@param foodStaticID integer
function Snake_SnakeCS:BecomeFood(startFoodID, count, foodStaticID) end

---Food of size 1 at the tail.
---@param id integer
---@param foodStaticID integer
function Snake_SnakeCS:DropFood(id, foodStaticID) end

---Whether its own body well behind the head is near the head.
---@return boolean
function Snake_SnakeCS:IsNearSelfNode() end

---The heading of the target snake's body near the head, or -999.
---@return number
function Snake_SnakeCS:FindSurroundRotate() end

---{head, tail (0: none), body[, body2]} and the visual node spacing.
---@param skin integer[]
---@param vKeyStep integer
function Snake_SnakeCS:SetSkin(skin, vKeyStep) end

---The size; the snake node's scale follows.
---@param size number
function Snake_SnakeCS:SetSize(size) end

---SetSize, then eatR.
---@param inSize number
---@param r number
function Snake_SnakeCS:SetSizeAndEatR(inSize, r) end

---Visual slots from head to tail.
---@return integer
function Snake_SnakeCS:GetVNodeCount() end

---The layout pass (called by SnakeManagerCS).
function Snake_SnakeCS:OnUpdate() end

---The next boost mark of this frame.
---@return Snake.VNodeCS?
function Snake_SnakeCS:GetFlashNode() end

---Hides the segments not placed this frame.
function Snake_SnakeCS:HideVNode() end

---Gives the segments not placed this frame back to the pools.
function Snake_SnakeCS:BackVNode() end

---Geometric helpers of the match.
---@class Snake.SnakeCommon : Std.Object
local Snake_SnakeCommon = {}
Native.Snake.SnakeCommon = Snake_SnakeCommon

---Whether the circle at o of squared radius r2 lies wholly outside the rectangle at rc with half-extents rwh.
---@param o Vector2
---@param r2 number
---@param rc Vector2
---@param rwh Vector2
---@return boolean
function Snake_SnakeCommon.IsCircleIntersectRectangle(o, r2, rc, rwh) end

---The snake registry: every snake by id, their shared grid, the "Snake" pool and the sorting-order counters of the layout pass.
---@class Snake.SnakeManagerCS : Std.Object
---@field zOrder integer Next sorting order of a head or body node; 10000 every frame.
---@field tipZorder integer Next sorting order of a name tip; 11000 every frame.
---@field coverZorder integer Next sorting order of a cover; 10950 every frame.
---@field flashZorder integer Next sorting order of a boost mark; 10900 every frame.
local Snake_SnakeManagerCS = {}
Native.Snake.SnakeManagerCS = Snake_SnakeManagerCS

---The registry, made on first use.
---@return Snake.SnakeManagerCS?
function Snake_SnakeManagerCS.GetInstance() end

---Takes the "Snake" pool and "SRoot/SnakeRoot" and makes the grid over GameCS's map; after SetMapData.
---@param gridWidth integer
---@param gridHeight integer
function Snake_SnakeManagerCS:Init(gridWidth, gridHeight) end

---Registers a template of the "Snake" pool, count instances made ahead.
---@param staticID integer
---@param resName string
---@param count integer
function Snake_SnakeManagerCS:Reg(staticID, resName, count) end

---The snake of that id, made when new; re-skinned and resized in every case.
---@param id integer
---@param skin integer[]
---@param size number
---@param keyStep integer
---@param vKeyStep integer
---@param groupID integer
---@param itemMask integer
---@return Snake.SnakeCS?
function Snake_SnakeManagerCS:Add(id, skin, size, keyStep, vKeyStep, groupID, itemMask) end

---The registered snake, or nil.
---@param id integer
---@return Snake.SnakeCS?
function Snake_SnakeManagerCS:Find(id) end

---The snake dies at once and is destroyed by the next SnakeGC.
---@param id integer
function Snake_SnakeManagerCS:Remove(id) end

---Destroys and unregisters the snake at once.
---@param id integer
function Snake_SnakeManagerCS:RemoveImmediate(id) end

---Destroys the removed snakes.
function Snake_SnakeManagerCS:SnakeGC() end

---Destroys every snake and empties the registry.
function Snake_SnakeManagerCS:Clear() end

---Clear, then the "Snake" pool's Clear.
function Snake_SnakeManagerCS:Destroy() end

---The layout pass over every live snake.
function Snake_SnakeManagerCS:OnUpdate() end

---The logic frame over every snake, then SnakeGC.
---@param frameIndex integer
function Snake_SnakeManagerCS:OnEnterFrame(frameIndex) end

---+size when a snake's size is set, -size when a snake dies.
---@param newSize number
function Snake_SnakeManagerCS:RefreshMaxSnakeSize(newSize) end

---The largest size among live snakes (1 or more).
---@return number
function Snake_SnakeManagerCS:GetMaxSnakeSize() end

---The snakes' shared spatial grid, internal to the match.
---@class Snake.SnakeMapGride : Std.Object
local Snake_SnakeMapGride = {}
Native.Snake.SnakeMapGride = Snake_SnakeMapGride

---The component on every visual node of the match: its sprite and animator on the child "node", draw order, named animations and attachment slots.
---@class Snake.VNodeCS : Component
---@field zorder integer Draw order given to the renderer on creation.
---@field render SpriteRenderer? (read-only) The sprite renderer, or nil.
---@field anim Animator? (read-only) The animator, or nil.
---@field slot table<integer, Node?> (read-only) The attachment points by slot id.
local Snake_VNodeCS = {}
Native.Snake.VNodeCS = Snake_VNodeCS

---The renderer's sorting order.
---@param order integer
function Snake_VNodeCS:SetSortingOrder(order) end

---Plays the state name at time seconds into its clip (wrapped).
---@param name string
---@param time number
function Snake_VNodeCS:Play(name, time) end

---Plays the state and calls the function when its clip has played once (at once without such a state).
---@param name string
---@param cb fun()
function Snake_VNodeCS:PlayAndCB(name, cb) end

---Runs PlayAndCB's task on this node: plays the clip of that name, then calls the function; without such a clip it ends without calling.
---@param name string
---@param cb fun()
function Snake_VNodeCS:DoPlayAndCB(name, cb) end

---Moves slot slotID to local (x, y, 0), making "Slot_<id>" when missing.
---@param slotID integer
---@param x integer
---@param y integer
function Snake_VNodeCS:RegSlot(slotID, x, y) end

---Attaches an instance of template commonResID of the pool "Common".
---@param slotID integer
---@param commonResID integer
function Snake_VNodeCS:AddSlot(slotID, commonResID) end

---Removes the slot's attachment.
---@param slotID integer
function Snake_VNodeCS:RemoveSlot(slotID) end

---The slot's node, or nil.
---@param slotID integer
---@return Node?
function Snake_VNodeCS:GetSlot(slotID) end

---A snake head: its sprite on "node/sprite" and an upright name tip with an icon.
---@class Snake.VSnakeNodeHeadCS : Snake.VNodeCS
---@field IconAtlasPath string (static) The atlas template of head icons.
---@field tip Node? (read-only) The name tip node, or nil.
---@field nameLabel UI.Text? (read-only) The name label, or nil.
---@field icon UI.Image? (read-only) The icon, or nil.
---@field tipCanvas Canvas? (read-only) The name tip's canvas, or nil.
local Snake_VSnakeNodeHeadCS = {}
Native.Snake.VSnakeNodeHeadCS = Snake_VSnakeNodeHeadCS

---The icon atlas's sprite of that name, or nil.
---@param name string
---@return Sprite?
function Snake_VSnakeNodeHeadCS.GetSprite(name) end

---The name tip's canvas sorting order.
---@param order integer
function Snake_VSnakeNodeHeadCS:SetTipSortingOrder(order) end

---The name label's text.
---@param name string
function Snake_VSnakeNodeHeadCS:SetName(name) end

---The icon named by the id; hidden for a negative id.
---@param id integer
function Snake_VSnakeNodeHeadCS:SetIconByID(id) end

---The icon of that sprite name; hidden for "".
---@param path string
function Snake_VSnakeNodeHeadCS:SetIconByString(path) end

---A snake tail: its sprite on "node/sprite" and slot 4.
---@class Snake.VSnakeNodeTailCS : Snake.VNodeCS
local Snake_VSnakeNodeTailCS = {}
Native.Snake.VSnakeNodeTailCS = Snake_VSnakeNodeTailCS

