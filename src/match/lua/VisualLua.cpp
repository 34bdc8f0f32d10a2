/*
 * Binds the visual side of the match in one go: the node components, the atlas of sprites and the
 * template pools. BindMatchVisuals is the entry and runs BindVNodes, then BindPools. Pools need
 * special care, because scripts refer to them by a number made from the holder node: PoolHandle
 * makes that number, and ResolvePool turns it back into a pool or into null when the pool can no
 * longer be found.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/AtlasAsset.h"
#include "match/PrefabCache.h"
#include "match/PrefabCacheManager.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"
#include "match/VSnakeNodeTailCS.h"
#include "match/lua/MatchBindings.h"
#include "script/bind/Bind.h"

namespace coil::Lua {
namespace {

using Snake::PrefabCache;
using Snake::PrefabCacheManager;
using Snake::VNodeCS;

// A pool lives as long as its manager and its holder node, so script handles
// name it by the holder: the holder's parent carries the manager, which
// keeps the pool under the holder's name. (A script that renames a holder
// loses its handles to that pool, and the lookup makes an empty pool of the
// new name.)
std::uint64_t PoolHandle(const PrefabCache& pool) {
  // A pool without a holder gets 0, as there is no node to name it by.
  const Node* holder = pool.Parent();
  return holder != nullptr ? holder->GetHandle().Key() : 0;
}

// Walks from the number to the holder, then to its parent, the manager on it and the pool of that
// name. Each step passes null on, so a broken chain ends in null and not in a bad pointer.
PrefabCache* ResolvePool(std::uint64_t handle) {
  // The key is split into its low and high 32 bits: 0x0000000200000005 gives 5 and 2. The
  // dynamic_cast yields null both for a null object and for one that is not a Node.
  auto* holder = dynamic_cast<Node*>(
      Object::Resolve(static_cast<std::uint32_t>(handle), static_cast<std::uint32_t>(handle >> 32)));
  Node* managerNode = holder != nullptr ? holder->Parent() : nullptr;
  auto* manager = managerNode != nullptr ? managerNode->GetComponent<PrefabCacheManager>() : nullptr;
  // A non-null manager implies a non-null holder, so holder can be used below without another
  // test.
  if (manager == nullptr) return nullptr;
  PrefabCache* pool = manager->Get(holder->Name());
  // The name alone is not proof: after a rename, or with two holders of one name, the manager may
  // return a pool that hangs on a different node. Comparing the holders keeps a script from
  // reaching the wrong pool.
  return pool->Parent() == holder ? pool : nullptr;
}

void BindPools(Script::Binder& b) {
  // count in Reg is a target, not an increment: with 3 parked, a count of 5 makes 2 more. Back
  // finds the stack by the node's name, so a script must not rename an instance it has borrowed.
  // An instance from Get may still sit under the inactive holder and needs a new parent before it
  // can show. Arrange(2) on stacks of 5 and 1 destroys three instances from the first and none
  // from the second.
  b.Class<PrefabCache>("Snake.PrefabCache",
                       "A pool of template instances: per template id its resource name and spare instances parked "
                       "under an inactive holder; every instance is named with its template id.")
      .Liveness(&PoolHandle, &ResolvePool)
      .Constructor<Node*>("A pool whose holder is parent.")
      .Method("Reg", &PrefabCache::Reg,
              "The first registration of an id wins its resource name; pre-makes instances until count are parked "
              "(an error when the template does not load).")
      .Method("Get", &PrefabCache::Get,
              "A parked instance (still under the holder), else a new one without a parent; an error for a template "
              "that cannot be made.")
      .Method("Back", &PrefabCache::Back, "Parks the node on the stack its name names, else destroys it.")
      .Method("Arrange", &PrefabCache::Arrange, "Destroys parked instances until no stack holds more than maxCount.")
      .Method("Clear", &PrefabCache::Clear, "Destroys every parked instance and forgets the registrations.");

  b.Class<PrefabCacheManager>("Snake.PrefabCacheManager",
                              "The named template pools (\"Snake\", \"Common\", \"Food\", \"Item\") on "
                              "\"RUV/PrefabCacheManager\".")
      .Base<Component>()
      .Static("GetInstance", &PrefabCacheManager::GetInstance, "The manager, made on first use under \"RUV\".")
      .Method("Get", &PrefabCacheManager::Get, "The pool of that name, made with a new holder when missing.")
      .Method("Clear", &PrefabCacheManager::Clear, "Clears every pool; the pools and their holders stay.");
}

// VNodeCS is bound ahead of the head and tail classes, which name it as their base.
void BindVNodes(Script::Binder& b) {
  b.Class<VNodeCS>("Snake.VNodeCS",
                   "The component on every visual node of the match: its sprite and animator on the child \"node\", "
                   "draw order, named animations and attachment slots.")
      .Base<Component>()
      .Field("zorder", &VNodeCS::zorder, "Draw order given to the renderer on creation.")
      .Property("render", &VNodeCS::Renderer, "The sprite renderer, or nil.")
      .Property("anim", &VNodeCS::GetAnimator, "The animator, or nil.")
      .Property(
          "slot",
          [](const VNodeCS& node) {
            // The handles are resolved into a fresh map on each read, so a script gets a snapshot
            // ordered by slot id and cannot alter the node through it.
            std::map<int, Node*> slots;
            for (const auto& [id, slot] : node.slot) slots[id] = slot.Get();
            return slots;
          },
          "The attachment points by slot id.")
      .Method("SetSortingOrder", &VNodeCS::SetSortingOrder, "The renderer's sorting order.")
      .Method("Play", &VNodeCS::Play, "Plays the state name at time seconds into its clip (wrapped).")
      .Method("PlayAndCB", &VNodeCS::PlayAndCB,
              "Plays the state and calls the function when its clip has played once (at once without such a state).")
      .Method(
          "DoPlayAndCB",
          [](VNodeCS& node, std::string name, VNodeCS::Callback cb) {
            // The task outlives this call, so it must own its name and function; both are moved
            // in, and the node runs it.
            node.StartTask(node.DoPlayAndCB(std::move(name), std::move(cb)));
          },
          "Runs PlayAndCB's task on this node: plays the clip of that name, then calls the function; without such "
          "a clip it ends without calling.")
      .Method("RegSlot", &VNodeCS::RegSlot, "Moves slot slotID to local (x, y, 0), making \"Slot_<id>\" when missing.")
      .Method("AddSlot", &VNodeCS::AddSlot, "Attaches an instance of template commonResID of the pool \"Common\".")
      .Method("RemoveSlot", &VNodeCS::RemoveSlot, "Removes the slot's attachment.")
      .Method("GetSlot", &VNodeCS::GetSlot, "The slot's node, or nil.");

  using Snake::VSnakeNodeHeadCS;
  b.Class<VSnakeNodeHeadCS>("Snake.VSnakeNodeHeadCS",
                            "A snake head: its sprite on \"node/sprite\" and an upright name tip with an icon.")
      .Base<VNodeCS>()
      .StaticField("IconAtlasPath", &VSnakeNodeHeadCS::IconAtlasPath, "The atlas template of head icons.")
      .Static("GetSprite", &VSnakeNodeHeadCS::GetSprite, "The icon atlas's sprite of that name, or nil.")
      .Method("SetTipSortingOrder", &VSnakeNodeHeadCS::SetTipSortingOrder, "The name tip's canvas sorting order.")
      .Method("SetName", &VSnakeNodeHeadCS::SetName, "The name label's text.")
      .Method("SetIconByID", &VSnakeNodeHeadCS::SetIconByID, "The icon named by the id; hidden for a negative id.")
      .Method("SetIconByString", &VSnakeNodeHeadCS::SetIconByString, "The icon of that sprite name; hidden for \"\".")
      .Property("tip", &VSnakeNodeHeadCS::Tip, "The name tip node, or nil.")
      .Property("nameLabel", &VSnakeNodeHeadCS::NameLabel, "The name label, or nil.")
      .Property("icon", &VSnakeNodeHeadCS::Icon, "The icon, or nil.")
      .Property("tipCanvas", &VSnakeNodeHeadCS::TipCanvas, "The name tip's canvas, or nil.");

  b.Class<Snake::VSnakeNodeTailCS>("Snake.VSnakeNodeTailCS", "A snake tail: its sprite on \"node/sprite\" and slot 4.")
      .Base<VNodeCS>();

  using Components::AtlasAsset;
  // Reading spriteList gives a copy, so a changed table has no effect until it is assigned back;
  // AddSprite appends directly. When two sprites share a name, the lookup finds the earlier one.
  b.Class<AtlasAsset>("Components.AtlasAsset", "The sprites of an atlas template, looked up by name.")
      .Base<Component>()
      .Field("spriteList", &AtlasAsset::spriteList, "The sprites (a copy; assign a table to change them).")
      .Property("sprites", &AtlasAsset::sprites, "The sprites.")
      .Property("Count", &AtlasAsset::Count, "The number of sprites.")
      .Method("GetSpriteByName", &AtlasAsset::GetSpriteByName, "The first sprite of exactly that name, or nil.")
      .Method("AddSprite", &AtlasAsset::AddSprite, "Appends a sprite.");
}

}  // namespace

// Component and the other engine types must be bound before this runs, because the classes here
// name them as bases and results.
void BindMatchVisuals(Script::Binder& b) {
  BindVNodes(b);
  BindPools(b);
}

}  // namespace coil::Lua
