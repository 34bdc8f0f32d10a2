#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "match/ItemCells.h"
#include "match/PoolRef.h"
#include "match/UIFlight.h"

namespace coil {
class Node;
}  // namespace coil

namespace coil::Snake {

class ItemCS;
class SnakeCS;

// The items of a match: pick-ups placed, moved and removed by the scripts by
// id, nodes of the pool "Item" under "SRoot/ItemRoot" (kept at the world
// origin, unrotated, unscaled). Tells a snake which items its head touches
// and plays the pick-up animation of a taken item, after which the node goes
// back to the pool. Items are visited in the order they were added. One per
// process; main thread only.
class ItemManagerCS {
public:
  // Items still registered stop telling the manager about their changes.
  ~ItemManagerCS();

  static ItemManagerCS* GetInstance();

  // Takes the pool "Item" and the node "SRoot/ItemRoot".
  void Init();
  void Reg(int staticID, const std::string& resName, int count);
  // Places an item of template staticID at local (x, y, 0) with scale size.
  // Its pos is left as it was (zero for a new node): the caller sets it with
  // MoveTo. An id that is already registered and a template the pool cannot
  // make are refused (std::invalid_argument, std::runtime_error) before
  // anything is registered.
  ItemCS* Add(int id, int staticID, float x, float y, float size, int inMask, int animType);
  ItemCS* Find(int id) const;
  // Without animation: the item is released (a running move ends and calls
  // its callback) and its node goes back to the pool.
  void Remove(int id);
  void RemoveByList(const std::vector<int>& ids);
  // Takes the item and plays its pick-up animation; (x, y) is the taker's
  // head. Unregistered ids are ignored.
  void RemoveAndPlayAnimation(int id, float x, float y);
  // Ids of the items whose mask shares a bit with the snake's item mask and
  // whose centre is closer to its head than (snake size + item size) / 2, in
  // registry order. The list is reused by the next call.
  const std::vector<int>& FindItems(const SnakeCS& snake);
  // FindItems, then RemoveAndPlayAnimation of each at the snake's head.
  const std::vector<int>& FindAndRemove(const SnakeCS& snake);
  void SetItemAniTargetTF(Node* tf);
  void SetAniMiddlePostion(float x, float y);
  // Releases every registered item (as Remove) and empties the registry.
  void Clear();
  // Clear, then the pool's Clear.
  void Destroy();

  std::size_t Count() const { return itemList.size(); }

private:
  friend class ItemCS;

  ItemManagerCS();
  // The pool "Item", named again once its manager has gone.
  const PoolRef& Pool();
  // Takes the id out of the registry; its item, or null.
  ItemCS* Unregister(int id);
  // Copies the item's current values into every slot naming it.
  void Refresh(ItemCS& item);
  void Copy(const ItemCS& item, std::uint32_t slot);
  // The position observer of a registered item's node.
  static void ItemNodeMoved(Object& item, Node& node);
  // The flight of animType 1 (and the second half of 2).
  void FlyToTarget(Node* node);

  PoolRef cache;
  // id -> slot in m_cells.
  std::unordered_map<int, std::uint32_t> itemList;
  Handle<Node> itemRoot;

public:
  float actItemMoveToHeadDuration = 0.1f;
  float actHeadToUIDuration = 1.0f;
  Handle<Node> itemTargetTF;
  // Offset of the flight path's middle point, in itemTargetTF's space.
  Vector3 aniMiddlePostion{-100.0f, 150.0f, 0.0f};

private:
  UICameraRef uiCamera;
  std::vector<int> retVal;
  static std::unique_ptr<ItemManagerCS> m_instance;

  // The registered items in registry order, with copies of what FindItems
  // tests. Each item refreshes its copy whenever one of them changes
  // (ItemCS::Changed, and its node's position observer), so FindItems reads
  // as if live.
  ItemCells m_cells;
  // The ids FindAndRemove is taking, apart from retVal, which the scripts'
  // callbacks may refill meanwhile.
  std::vector<int> m_taking;
};

}  // namespace coil::Snake
