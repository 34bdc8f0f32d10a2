#include "match/FoodManagerCS.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "match/GameCS.h"

namespace coil::Snake {

std::unique_ptr<FoodManagerCS> FoodManagerCS::m_instance;

FoodManagerCS::FoodManagerCS() {
  foodList.reserve(1024);
  retVal.reserve(10);
  if (Engine* engine = Engine::Current()) {
    if (Node* node = engine->Find("RUV/UI/UICamera")) uiCamera = Camera::Of(*node);
  }
}

FoodManagerCS* FoodManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new FoodManagerCS());
  return m_instance.get();
}

void FoodManagerCS::Init(int inActType, int gridWidth, int gridHeight) {
  const GameCS* game = GameCS::GetInstance();
  const Vector2 mapSize = game != nullptr ? game->mapSize : Vector2(100.0f, 100.0f);
  gride = std::make_unique<FoodMapGride>(mapSize.x, mapSize.y, gridWidth, gridHeight);
  Engine* engine = Engine::Current();
  foodRoot = engine != nullptr ? engine->Find("SRoot/FoodRoot") : nullptr;
  actType = inActType;
}

void FoodManagerCS::Add(int id, int staticID, float x, float y, float size) {
  if (foodList.contains(id)) {
    throw std::invalid_argument("FoodManagerCS.Add: the food " + std::to_string(id) + " exists already");
  }
  Engine* engine = Engine::Current();
  Node* node = engine != nullptr ? engine->CreateNode(std::to_string(staticID), foodRoot.Get()) : nullptr;
  if (node != nullptr) {
    node->SetLocalScale(Vector3(size, size, static_cast<float>(staticID)));
    node->SetLocalPosition(Vector3(x, y, 0.0f));
  }
  foodList.emplace(id, Handle<Node>(node));
  if (gride) gride->Add(Vector2(x, y), id);
}

void FoodManagerCS::AddByList(const std::vector<std::vector<float>>& p) {
  for (const auto& entry : p) {
    if (entry.size() < 5) throw std::invalid_argument("FoodManagerCS.AddByList: an entry needs 5 numbers");
    Add(static_cast<int>(entry[0]), static_cast<int>(entry[1]), entry[2], entry[3], entry[4]);
  }
}

void FoodManagerCS::Remove(int id) {
  auto it = foodList.find(id);
  if (it == foodList.end()) return;
  if (Node* node = it->second.Get()) {
    if (gride) gride->Remove(node->LocalPosition().XY(), id);
    node->DestroyNow();
  }
  foodList.erase(it);
}

void FoodManagerCS::RemoveByList(const std::vector<int>& ids) {
  for (const int id : ids) Remove(id);
}

void FoodManagerCS::Clear() {
  for (auto& [id, handle] : foodList) {
    if (Node* node = handle.Get()) node->DestroyNow();
  }
  foodList.clear();
}

void FoodManagerCS::Destroy() { Clear(); }

void FoodManagerCS::SetFoodAniTargetTF(Node* tf) { foodTargetTF = tf; }

void FoodManagerCS::SetAniMiddlePostion(float x, float y) {
  aniMiddlePostion = Vector3(x, y, aniMiddlePostion.z);
}

void FoodManagerCS::RemoveAndPlayAnimation(int id, Vector2 toPos, bool isMoveToUI) {
  (void)toPos;
  (void)isMoveToUI;
  Remove(id);
}

const std::vector<int>& FoodManagerCS::FindAndRemove(Vector2 pos, float r, Vector2& bodyPos, bool isMoveToUI) {
  retVal.clear();
  if (!gride) return retVal;
  retVal = gride->Find(pos, r, bodyPos);
  for (const int id : retVal) RemoveAndPlayAnimation(id, pos, isMoveToUI);
  return retVal;
}

int FoodManagerCS::GetFoodStaticID(int id) const {
  auto it = foodList.find(id);
  if (it == foodList.end()) return -1;
  const Node* node = it->second.Get();
  return node != nullptr ? static_cast<int>(std::nearbyint(node->LocalScale().z)) : -1;
}

}  // namespace coil::Snake
