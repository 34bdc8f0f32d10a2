#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "match/PoolRef.h"

namespace coil {
class Camera;
class Node;
}  // namespace coil

namespace coil::Snake {

class ItemCS;
class SnakeCS;

// The items of a match: pick-ups placed, moved and removed by the scripts by
// id, nodes of the pool "Item" under "SRoot/ItemRoot". Tells a snake which
// items its head touches and plays the pick-up animation of a taken item.
// Items are visited in the order they were added. One per process; main
// thread only.
class ItemManagerCS {
public:
  static ItemManagerCS* GetInstance();

  void Init();
  void Reg(int staticID, const std::string& resName, int count);
  // An id that is already registered is refused (std::invalid_argument)
  // before anything is placed.
  ItemCS* Add(int id, int staticID, float x, float y, float size, int inMask, int animType);
  ItemCS* Find(int id) const;
  void Remove(int id);
  void RemoveByList(const std::vector<int>& ids);
  void RemoveAndPlayAnimation(int id, float x, float y);
  // Ids of the items whose mask shares a bit with the snake's item mask and
  // whose centre is closer to its head than (snake size + item size) / 2, in
  // registry order. The list is reused by the next call.
  const std::vector<int>& FindItems(const SnakeCS& snake);
  const std::vector<int>& FindAndRemove(const SnakeCS& snake);
  void SetItemAniTargetTF(Node* tf);
  void SetAniMiddlePostion(float x, float y);
  void Clear();
  void Destroy();

  std::size_t Count() const { return itemList.size(); }

private:
  struct Entry {
    int id;
    Handle<ItemCS> item;
  };

  ItemManagerCS();
  void Unregister(int id);

  PoolRef cache;
  // id -> index into m_order.
  std::unordered_map<int, std::size_t> itemList;
  Handle<Node> itemRoot;

public:
  float actItemMoveToHeadDuration = 0.1f;
  float actHeadToUIDuration = 1.0f;
  Handle<Node> itemTargetTF;
  Vector3 aniMiddlePostion{-100.0f, 150.0f, 0.0f};

private:
  Handle<Camera> uiCamera;
  std::vector<int> retVal;
  static std::unique_ptr<ItemManagerCS> m_instance;

  // Registry order.
  std::vector<Entry> m_order;
};

}  // namespace coil::Snake
