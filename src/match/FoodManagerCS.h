#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/FoodMapGride.h"
#include "match/PoolRef.h"

namespace coil {
class Camera;
class Node;
}  // namespace coil

namespace coil::Snake {

// The food of a match: food placed and removed by ids the scripts choose,
// found by snake heads through the food grid, and flown to the eater's head
// (and, for the local player, on to a score target) when eaten. A food is a
// node of the pool "Food" under "SRoot/FoodRoot" at local (x, y, 0) with
// local scale (size, size, staticID). One per process; main thread only.
class FoodManagerCS {
public:
  static FoodManagerCS* GetInstance();

  // Needs GameCS's map data; cell sizes below 1 are refused (std::invalid_argument).
  void Init(int actType, int gridWidth, int gridHeight);
  void Reg(int staticID, const std::string& resName, int count);
  // An id that is already registered is refused (std::invalid_argument)
  // before anything is placed.
  void Add(int id, int staticID, float x, float y, float size);
  // Entries [id, staticID, x, y, size]; id and staticID truncated to int.
  void AddByList(const std::vector<std::vector<float>>& p);
  void Remove(int id);
  void RemoveByList(const std::vector<int>& ids);
  void Clear();
  void Destroy();
  void SetFoodAniTargetTF(Node* tf);
  void SetAniMiddlePostion(float x, float y);
  void RemoveAndPlayAnimation(int id, Vector2 toPos, bool isMoveToUI);
  // Removes (and animates) every food strictly within r of pos and returns
  // their ids; bodyPos receives the position of the first of them with a
  // static id of 1000 or more. The list is reused by the next call.
  const std::vector<int>& FindAndRemove(Vector2 pos, float r, Vector2& bodyPos, bool isMoveToUI);
  // The food's static id, or -1 for an unregistered id.
  int GetFoodStaticID(int id) const;

  FoodMapGride* Gride() const { return gride.get(); }
  std::size_t Count() const { return foodList.size(); }

private:
  FoodManagerCS();

  std::unique_ptr<FoodMapGride> gride;
  PoolRef cache;
  std::unordered_map<int, Handle<Node>> foodList;
  Handle<Node> foodRoot;

public:
  int actType = 1;
  float actFoodMoveToHeadDuration = 0.1f;
  float actHeadToUIDuration = 1.0f;
  Handle<Node> foodTargetTF;
  Vector3 aniMiddlePostion{-100.0f, 250.0f, 0.0f};

private:
  Handle<Camera> uiCamera;
  std::vector<int> retVal;
  static std::unique_ptr<FoodManagerCS> m_instance;
};

}  // namespace coil::Snake
