#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "match/IdIndex.h"
#include "match/PoolRef.h"
#include "match/SnakeMapGride.h"
#include "match/SnakeTraits.h"

namespace coil::Snake {

class SnakeCS;

// The snake registry of the match: every snake under its id, the grid they
// share, the "Snake" pool, the snakes waiting to be destroyed, the largest
// live size, and the sorting-order counters the layout pass draws from.
//
// Snakes are visited in the order they were added, by the logic pass and the
// layout pass alike, so a frame is repeatable. The registry may be changed
// while it is being walked (a script error): snakes added then wait for the
// next pass, and snakes unregistered then are skipped.
//
// One per process; main thread only.
class SnakeManagerCS {
public:
  int zOrder = 10000;
  int tipZorder = 11000;
  int coverZorder = 10950;
  int flashZorder = 10900;

  static SnakeManagerCS* GetInstance();
  // The instance if one was made, else null; never creates one.
  static SnakeManagerCS* Current() { return m_instance.get(); }

  // Needs GameCS's map data; cell sizes below 1 are refused (std::invalid_argument).
  void Init(int gridWidth, int gridHeight);
  void Reg(int staticID, const std::string& resName, int count);
  // Registers a new snake (node "snake_<id>" under "SRoot/SnakeRoot" with its
  // child "vsnake"), or re-skins and resizes the one registered under id.
  // Ids below 1, key or visual steps below 1 and bad skins or sizes are
  // refused (std::invalid_argument) before anything is made; a skin with a
  // template that cannot be made is refused (std::runtime_error) and a snake
  // made for it is destroyed again (a registered one keeps its old skin).
  SnakeCS* Add(int id, const std::vector<int>& skin, float size, int keyStep, int vKeyStep, int groupID,
               int itemMask);
  SnakeCS* Find(int id) const {
    const int slot = snakeList.Get(id);
    return slot != IdIndex::kNone ? m_order[static_cast<std::size_t>(slot)].snake : nullptr;
  }
  // The status, size and group of the snake registered under id, or null:
  // what the collision scan reads, without touching the snake itself.
  const SnakeTraits* FindTraits(int id) const {
    if (id > 0 && static_cast<std::size_t>(id) < m_traitsById.size()) {
      return m_traitsById[static_cast<std::size_t>(id)];
    }
    const int slot = snakeList.Get(id);
    return slot != IdIndex::kNone ? m_order[static_cast<std::size_t>(slot)].traits : nullptr;
  }
  void Remove(int id);
  void RemoveImmediate(int id);
  void SnakeGC();
  void Clear();
  void Destroy();
  void OnUpdate();
  void OnEnterFrame(int frameIndex);
  void RefreshMaxSnakeSize(float newSize);
  float GetMaxSnakeSize() const { return maxSnakeSize; }

  // The grid of snakes added from now on.
  const std::shared_ptr<SnakeMapGride>& Gride() const { return gride; }
  Node* SnakeRoot() const { return snakeRoot.Get(); }
  // Registered snakes, and their ids in registry order.
  std::size_t Count() const { return snakeList.Size(); }
  void Ids(std::vector<int>& out) const;
  const std::vector<int>& DestoryList() const { return destoryList; }
  // Called by a snake that is being destroyed, by whoever: the registry
  // keeps plain pointers and must not keep one to a snake that is gone.
  void Forget(int id, const SnakeCS* snake);

private:
  struct Entry {
    int id;
    SnakeCS* snake;
    const SnakeTraits* traits;
  };

  SnakeManagerCS();
  void Unregister(int id);
  void ForgetTraits(int id);
  void DestroySnake(SnakeCS& snake);
  void Compact();

  // Shared with the snakes made on it: Init makes a new grid for the snakes
  // added after it, while those already registered keep the one they were
  // given, which lives until the last of them is destroyed.
  std::shared_ptr<SnakeMapGride> gride;
  PoolRef cache;
  // id -> index into m_order.
  IdIndex snakeList;
  Handle<Node> snakeRoot;
  std::vector<int> destoryList;
  float maxSnakeSize = 1.0f;
  static std::unique_ptr<SnakeManagerCS> m_instance;

  // Registry order; unregistered entries are holes until the walk ends.
  std::vector<Entry> m_order;
  // The traits of registered snakes by id, for ids below kTraitsById (null:
  // none), so the collision scan finds them in one load.
  static constexpr int kTraitsById = 1 << 16;
  std::vector<const SnakeTraits*> m_traitsById;
  int m_walking = 0;
  bool m_holes = false;
};

}  // namespace coil::Snake
