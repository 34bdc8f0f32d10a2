/*
 * Keeps the registry of pick-up items and moves their nodes between the pool, the scene and the
 * pick-up animations. itemList maps an id to a slot of m_cells, which holds the copied values that
 * searches test. Changes to an item or its node's position come back through Refresh, which
 * rewrites those copies. Every removal unregisters first and then releases the item; an animated
 * one returns the node to the pool only when its flight or animation ends.
 */
#include "match/ItemManagerCS.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "match/ItemCS.h"
#include "match/SnakeCS.h"
#include "match/UIFlight.h"

namespace coil::Snake {

std::unique_ptr<ItemManagerCS> ItemManagerCS::m_instance;

ItemManagerCS::ItemManagerCS() {
  retVal.reserve(5);
  m_taking.reserve(5);
}

// Items can outlive the manager, so their observers are detached; a later node move would
// otherwise call GetInstance from ItemNodeMoved.
ItemManagerCS::~ItemManagerCS() {
  for (const std::uint32_t slot : m_cells.Order()) {
    if (ItemCS* item = m_cells.At(slot).item.Get()) {
      item->m_registrations = 0;
      item->GetNode().SetLocalPositionObserver(nullptr, nullptr);
    }
  }
}

ItemManagerCS* ItemManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new ItemManagerCS());
  return m_instance.get();
}

const PoolRef& ItemManagerCS::Pool() {
  if (!cache) cache = PoolRef::Named("Item");
  return cache;
}

// Registered items are left alone. Without an engine itemRoot becomes null.
void ItemManagerCS::Init() {
  cache = PoolRef::Named("Item");
  Engine* engine = Engine::Current();
  itemRoot = engine != nullptr ? engine->Find("SRoot/ItemRoot") : nullptr;
}

void ItemManagerCS::Reg(int staticID, const std::string& resName, int count) {
  if (PrefabCache* pool = Pool().Get()) pool->Reg(staticID, resName, count);
}

ItemCS* ItemManagerCS::Add(int id, int staticID, float x, float y, float size, int inMask, int animType) {
  if (itemList.contains(id)) {
    throw std::invalid_argument("ItemManagerCS.Add: the item " + std::to_string(id) + " exists already");
  }
  Node* node = Pool().Take(staticID);
  node->SetParent(itemRoot.Get());
  node->SetLocalScale(Vector3(size, size, size));
  node->SetLocalPosition(Vector3(x, y, 0.0f));
  // A reused node already carries its ItemCS, so one is added only to a node without it.
  ItemCS* item = node->GetComponent<ItemCS>();
  if (item == nullptr) item = node->AddComponent<ItemCS>();
  if (item == nullptr) {
    cache.GiveBack(node);
    throw std::runtime_error("ItemManagerCS.Add: cannot add the item component");
  }
  // Must come before the probe is filled, because the probe copies mask and size from the item.
  item->Init(id, 0, size, inMask, animType);
  const Vector3& position = node->LocalPosition();
  ItemCells::Probe probe;
  probe.id = id;
  probe.mask = item->mask;
  probe.half = item->size * 0.5f;
  probe.x = position.x;
  probe.y = position.y;
  probe.item = item;
  const std::uint32_t slot = m_cells.Insert(probe);
  itemList.emplace(id, slot);
  item->m_entry = slot;
  // One observer serves all registrations of the same item, so only the first attaches it.
  if (item->m_registrations++ == 0) node->SetLocalPositionObserver(item, &ItemNodeMoved);
  return item;
}

void ItemManagerCS::Copy(const ItemCS& item, std::uint32_t slot) {
  const Vector3& position = item.GetNode().LocalPosition();
  m_cells.Update(slot, item.mask, item.size * 0.5f, position.x, position.y);
}

// With a single registration m_entry is the slot to update. With several, every slot naming the
// item has to be rewritten.
void ItemManagerCS::Refresh(ItemCS& item) {
  if (item.m_registrations == 1) {
    Copy(item, item.m_entry);
    return;
  }
  const Handle<ItemCS> handle(&item);
  for (const std::uint32_t slot : m_cells.Order()) {
    if (m_cells.At(slot).item == handle) Copy(item, slot);
  }
}

void ItemManagerCS::ItemNodeMoved(Object& item, Node& node) {
  (void)node;
  GetInstance()->Refresh(static_cast<ItemCS&>(item));
}

ItemCS* ItemManagerCS::Find(int id) const {
  const auto it = itemList.find(id);
  return it != itemList.end() ? m_cells.At(it->second).item.Get() : nullptr;
}

ItemCS* ItemManagerCS::Unregister(int id) {
  const auto it = itemList.find(id);
  if (it == itemList.end()) return nullptr;
  const std::uint32_t slot = it->second;
  // Copied, not referenced, because the slot is erased below while the handle is still needed.
  const Handle<ItemCS> handle = m_cells.At(slot).item;
  ItemCS* item = handle.Get();
  itemList.erase(it);
  m_cells.Erase(slot);
  // The observer goes with the last registration. If others remain and m_entry named the erased
  // slot, it is pointed at a surviving one.
  if (item != nullptr && --item->m_registrations == 0) {
    item->GetNode().SetLocalPositionObserver(nullptr, nullptr);
  } else if (item != nullptr && item->m_entry == slot) {
    // Another slot still names it.
    for (const std::uint32_t other : m_cells.Order()) {
      if (m_cells.At(other).item == handle) item->m_entry = other;
    }
  }
  return item;
}

void ItemManagerCS::Remove(int id) {
  // Unregistered first: the move callback that Release runs may call back in.
  const Handle<ItemCS> item = Unregister(id);
  if (ItemCS* live = item.Get()) live->Release();
  // The handle is read again because the callback run by Release may have destroyed the item.
  if (ItemCS* live = item.Get()) cache.GiveBack(&live->GetNode());
}

void ItemManagerCS::RemoveByList(const std::vector<int>& ids) {
  for (const int id : ids) Remove(id);
}

// The id leaves the registry before anything plays, so a search during the animation cannot return
// it again.
void ItemManagerCS::RemoveAndPlayAnimation(int id, float x, float y) {
  if (!itemList.contains(id)) return;
  const Handle<ItemCS> handle = Unregister(id);
  ItemCS* item = handle.Get();
  if (item == nullptr) return;
  item->Release();
  item = handle.Get();
  if (item == nullptr) return;
  Node& node = item->GetNode();
  const Handle<Node> nodeHandle(&node);
  switch (item->animType) {
    case 0:
      // Captures a handle rather than a pointer, as the node may be destroyed before the animation
      // finishes.
      item->Play("die", [nodeHandle] { GetInstance()->cache.GiveBack(nodeHandle.Get()); });
      return;
    case 1:
      FlyToTarget(&node);
      return;
    case 2: {
      const Tween tween = Tweens::MoveTo(node, Vector3(x, y, 0.0f), actItemMoveToHeadDuration)
                              .SetEase(Ease::Linear)
                              .OnComplete([nodeHandle] { GetInstance()->FlyToTarget(nodeHandle.Get()); });
      // Without a live tween there is no completion to wait for, so the node goes back now and
      // skips the second flight.
      if (!tween.IsAlive()) cache.GiveBack(&node);
      return;
    }
    default:
      cache.GiveBack(&node);
      return;
  }
}

// The node is null when it was destroyed on its way to the head.
void ItemManagerCS::FlyToTarget(Node* node) {
  if (node == nullptr) return;
  FlyToUIOrGiveBack(*node, itemTargetTF.Get(), uiCamera.Get(), aniMiddlePostion, actHeadToUIDuration,
                    [](Node* flown) { GetInstance()->cache.GiveBack(flown); });
}

const std::vector<int>& ItemManagerCS::FindItems(const SnakeCS& snake) {
  // Takes the full snake size, which Find halves: a snake of size 2 touches an item of size 3 at
  // distances below 2.5.
  m_cells.Find(snake.hpos(), snake.size, snake.itemMask, retVal);
  return retVal;
}

const std::vector<int>& ItemManagerCS::FindAndRemove(const SnakeCS& snake) {
  const Vector2 head = snake.hpos();
  // Works on a copy, since callbacks run during removal may call FindItems and overwrite retVal.
  // The loop goes by index and rereads the size because a nested call could replace m_taking too.
  m_taking = FindItems(snake);
  for (std::size_t i = 0; i < m_taking.size(); ++i) RemoveAndPlayAnimation(m_taking[i], head.x, head.y);
  retVal = m_taking;
  return retVal;
}

void ItemManagerCS::SetItemAniTargetTF(Node* tf) { itemTargetTF = tf; }

void ItemManagerCS::SetAniMiddlePostion(float x, float y) {
  aniMiddlePostion = Vector3(x, y, aniMiddlePostion.z);
}

// Looks up the last item afresh on each turn, because callbacks run by Remove may add or remove
// items; those added meanwhile are removed as well.
void ItemManagerCS::Clear() {
  while (!m_cells.Empty()) Remove(m_cells.At(m_cells.Order().back()).id);
}

// Clear comes first so that registered nodes are back in the pool before it is emptied. Nodes
// still animating are no longer registered and are not covered by Clear.
void ItemManagerCS::Destroy() {
  Clear();
  if (PrefabCache* pool = cache.Get()) pool->Clear();
}

}  // namespace coil::Snake
