/*
 * Keeps the food of a match: foodList maps an id to its pooled node, the grid finds ids by
 * position, and both must change together. Init has to run before Add, as it builds the grid.
 * Eaten food leaves both at once, then its node flies to the head, in some cases on to the UI, and
 * returns to the pool.
 */
#include "match/FoodManagerCS.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "match/GameCS.h"
#include "match/UIFlight.h"

namespace coil::Snake {

std::unique_ptr<FoodManagerCS> FoodManagerCS::m_instance;

FoodManagerCS::FoodManagerCS() {
  foodList.reserve(1024);
  retVal.reserve(10);
}

FoodManagerCS* FoodManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new FoodManagerCS());
  return m_instance.get();
}

const PoolRef& FoodManagerCS::Pool() {
  if (!cache) cache = PoolRef::Named("Food");
  return cache;
}

// The new grid starts empty while foodList is kept, so call Clear first if food is still
// registered.
void FoodManagerCS::Init(int inActType, int gridWidth, int gridHeight) {
  cache = PoolRef::Named("Food");
  Engine* engine = Engine::Current();
  foodRoot = engine != nullptr ? engine->Find("SRoot/FoodRoot") : nullptr;
  const GameCS* game = GameCS::GetInstance();
  const Vector2 mapSize = game != nullptr ? game->mapSize : Vector2(100.0f, 100.0f);
  gride = std::make_unique<FoodMapGride>(mapSize.x, mapSize.y, gridWidth, gridHeight);
  actType = inActType;
}

void FoodManagerCS::Reg(int staticID, const std::string& resName, int count) {
  if (PrefabCache* pool = Pool().Get()) pool->Reg(staticID, resName, count);
}

// Both checks come before Take, so a refused call leaves no node outside the pool.
void FoodManagerCS::Add(int id, int staticID, float x, float y, float size) {
  if (foodList.contains(id)) {
    throw std::invalid_argument("FoodManagerCS.Add: the food " + std::to_string(id) + " exists already");
  }
  if (!gride) throw std::logic_error("FoodManagerCS.Add: Init has not run");
  Node* node = Pool().Take(staticID);
  node->SetParent(foodRoot.Get());
  // The z scale carries staticID; GetFoodStaticID reads it back from there.
  node->SetLocalScale(Vector3(size, size, static_cast<float>(staticID)));
  node->SetLocalPosition(Vector3(x, y, 0.0f));
  const Vector2 pos(x, y);
  foodList.emplace(id, Food{node, pos, staticID});
  gride->Add(pos, id);
}

// An entry is id, staticID, x, y, size. When a short entry throws, those before it stay added.
void FoodManagerCS::AddByList(const std::vector<std::vector<float>>& p) {
  for (const auto& entry : p) {
    if (entry.size() < 5) throw std::invalid_argument("FoodManagerCS.AddByList: an entry needs 5 numbers");
    Add(static_cast<int>(entry[0]), static_cast<int>(entry[1]), entry[2], entry[3], entry[4]);
  }
}

// Hands the node to the caller, who must return it to the pool. The pointer is read before erase,
// which invalidates the iterator.
Node* FoodManagerCS::Unregister(int id) {
  const auto it = foodList.find(id);
  if (it == foodList.end()) return nullptr;
  Node* node = it->second.node.Get();
  if (gride) gride->Remove(it->second.gridPos, id);
  foodList.erase(it);
  return node;
}

void FoodManagerCS::Remove(int id) {
  if (!foodList.contains(id)) return;
  cache.GiveBack(Unregister(id));
}

void FoodManagerCS::RemoveByList(const std::vector<int>& ids) {
  for (const int id : ids) Remove(id);
}

// Food already in flight is no longer listed, so its node is left to the tween's completion.
void FoodManagerCS::Clear() {
  for (auto& [id, food] : foodList) {
    if (gride) gride->Remove(food.gridPos, id);
    cache.GiveBack(food.node.Get());
  }
  foodList.clear();
}

void FoodManagerCS::Destroy() {
  Clear();
  if (PrefabCache* pool = cache.Get()) pool->Clear();
}

void FoodManagerCS::SetFoodAniTargetTF(Node* tf) { foodTargetTF = tf; }

void FoodManagerCS::SetAniMiddlePostion(float x, float y) {
  aniMiddlePostion = Vector3(x, y, aniMiddlePostion.z);
}

void FoodManagerCS::RemoveAndPlayAnimation(int id, Vector2 toPos, bool isMoveToUI) {
  if (!foodList.contains(id)) return;
  // Unregistering before the flight keeps the same food from being found and eaten again.
  Node* node = Unregister(id);
  if (node == nullptr) return;
  // The completion keeps only a handle and a flag, small enough for the
  // callable's own storage, so eating allocates nothing.
  const Handle<Node> handle(node);
  Tween tween = Tweens::MoveTo(*node, Vector3(toPos.x, toPos.y, 0.0f), actFoodMoveToHeadDuration)
                    .SetEase(Ease::Linear)
                    .OnComplete([handle, isMoveToUI] { GetInstance()->OnReachedHead(handle.Get(), isMoveToUI); });
  if (!tween.IsAlive()) cache.GiveBack(node);
}

// The handle yields null if the node died in flight. Only actType 2 with isMoveToUI set goes on to
// the UI.
void FoodManagerCS::OnReachedHead(Node* node, bool isMoveToUI) {
  if (node == nullptr) return;
  if (!isMoveToUI || actType != 2) {
    cache.GiveBack(node);
    return;
  }
  FlyToUIOrGiveBack(*node, foodTargetTF.Get(), uiCamera.Get(), aniMiddlePostion, actHeadToUIDuration,
                    [](Node* flown) { GetInstance()->cache.GiveBack(flown); });
}

// Returns the shared retVal, which the next call overwrites; copy the ids to keep them. Without a
// grid bodyPos stays untouched.
const std::vector<int>& FoodManagerCS::FindAndRemove(Vector2 pos, float r, Vector2& bodyPos, bool isMoveToUI) {
  retVal.clear();
  if (!gride) return retVal;
  retVal = gride->Find(pos, r, bodyPos);
  for (std::size_t i = 0; i < retVal.size(); ++i) RemoveAndPlayAnimation(retVal[i], pos, isMoveToUI);
  return retVal;
}

// Returns -1 for an unknown id. Rounding guards the cast: a scale of 2.9999998 gives 3, where
// truncation would give 2.
int FoodManagerCS::GetFoodStaticID(int id) const {
  const auto it = foodList.find(id);
  if (it == foodList.end()) return -1;
  const Node* node = it->second.node.Get();
  if (node == nullptr) return it->second.staticID;
  return static_cast<int>(std::nearbyint(node->LocalScale().z));
}

}  // namespace coil::Snake
