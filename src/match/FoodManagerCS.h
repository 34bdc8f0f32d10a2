#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/FoodMapGride.h"
#include "match/PoolRef.h"
#include "match/UIFlight.h"

namespace coil {
class Node;
}  // namespace coil

namespace coil::Snake {

// The food of a match: food placed and removed by ids the scripts choose,
// found by snake heads through the food grid, and flown to the eater's head
// (and, for the local player with actType 2, on to a score target) when
// eaten. A food is a node of the pool "Food" under "SRoot/FoodRoot" at local
// (x, y, 0) with local scale (size, size, staticID); ids of static id 1000 or
// more are food that came from a snake's body. A food node outlives its
// registration by the length of its animation and then goes back to the pool.
// One per process; main thread only.
class FoodManagerCS {
public:
  static FoodManagerCS* GetInstance();

  // Takes the pool "Food" and the node "SRoot/FoodRoot", and makes a new grid
  // over GameCS's map (cell sizes below 1 are refused, std::invalid_argument).
  // Registered food is kept (see Clear).
  void Init(int actType, int gridWidth, int gridHeight);
  void Reg(int staticID, const std::string& resName, int count);
  // An id that is already registered, a call before Init and a template the
  // pool cannot make are refused (std::invalid_argument, std::logic_error,
  // std::runtime_error) before anything is registered. Food outside the grid
  // is shown but cannot be eaten.
  void Add(int id, int staticID, float x, float y, float size);
  // Entries [id, staticID, x, y, size]; id and staticID truncated to int.
  void AddByList(const std::vector<std::vector<float>>& p);
  // Without animation; unregistered ids are ignored.
  void Remove(int id);
  void RemoveByList(const std::vector<int>& ids);
  // Gives every registered food back to the pool and takes it out of the grid;
  // food already flying finishes its flight.
  void Clear();
  // Clear, then the pool's Clear.
  void Destroy();
  void SetFoodAniTargetTF(Node* tf);
  void SetAniMiddlePostion(float x, float y);
  // Unregisters the food and flies its node to toPos (see the class comment).
  void RemoveAndPlayAnimation(int id, Vector2 toPos, bool isMoveToUI);
  // Removes (and animates) every food strictly within r of pos and returns
  // their ids; bodyPos receives the position of the first of them with a
  // static id of 1000 or more. The list is reused by the next call.
  const std::vector<int>& FindAndRemove(Vector2 pos, float r, Vector2& bodyPos, bool isMoveToUI);
  // The food's static id (its node's z scale, rounded half to even), or -1
  // for an unregistered id.
  int GetFoodStaticID(int id) const;

  FoodMapGride* Gride() const { return gride.get(); }
  std::size_t Count() const { return foodList.size(); }

private:
  struct Food {
    Handle<Node> node;
    // Where the food was entered in the grid, so that it leaves the grid
    // from there even if its node moved or is gone.
    Vector2 gridPos;
    int staticID = 0;
  };

  FoodManagerCS();
  // The pool "Food", named again once its manager has gone.
  const PoolRef& Pool();
  // Takes the food out of the grid and the registry; its node, or null.
  Node* Unregister(int id);
  // The end of the flight to the head.
  void OnReachedHead(Node* node, bool isMoveToUI);

  std::unique_ptr<FoodMapGride> gride;
  PoolRef cache;
  // Keeps the registry's freed entries for the next food, so that food coming
  // and going every logic frame allocates nothing once the match has warmed up.
  std::pmr::unsynchronized_pool_resource m_foodMemory;
  std::pmr::unordered_map<int, Food> foodList{&m_foodMemory};
  Handle<Node> foodRoot;

public:
  // How the local player's eaten food ends: 1 (and any value but 2) vanishes
  // at the head, 2 flies on to foodTargetTF.
  int actType = 1;
  float actFoodMoveToHeadDuration = 0.1f;
  float actHeadToUIDuration = 1.0f;
  Handle<Node> foodTargetTF;
  // Offset of the flight path's middle point, in foodTargetTF's space.
  Vector3 aniMiddlePostion{-100.0f, 250.0f, 0.0f};

private:
  UICameraRef uiCamera;
  std::vector<int> retVal;
  static std::unique_ptr<FoodManagerCS> m_instance;
};

}  // namespace coil::Snake
