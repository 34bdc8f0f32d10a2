#include "match/ItemManagerCS.h"

#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "match/ItemCS.h"
#include "match/SnakeCS.h"
#include "match/UIFlight.h"

namespace coil::Snake {

std::unique_ptr<ItemManagerCS> ItemManagerCS::m_instance;

namespace {

Camera* FindUICamera() {
  Engine* engine = Engine::Current();
  Node* node = engine != nullptr ? engine->Find("RUV/UI/UICamera") : nullptr;
  return node != nullptr ? Camera::Of(*node) : nullptr;
}

}  // namespace

ItemManagerCS::ItemManagerCS() {
  retVal.reserve(5);
  m_taking.reserve(5);
  uiCamera = FindUICamera();
}

ItemManagerCS* ItemManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new ItemManagerCS());
  return m_instance.get();
}

PrefabCache* ItemManagerCS::Pool() {
  if (!cache) cache = PoolRef::Named("Item");
  return cache.Get();
}

Camera* ItemManagerCS::UICamera() {
  if (!uiCamera.IsAlive()) uiCamera = FindUICamera();
  return uiCamera.Get();
}

void ItemManagerCS::Init() {
  cache = PoolRef::Named("Item");
  Engine* engine = Engine::Current();
  itemRoot = engine != nullptr ? engine->Find("SRoot/ItemRoot") : nullptr;
}

void ItemManagerCS::Reg(int staticID, const std::string& resName, int count) {
  if (PrefabCache* pool = Pool()) pool->Reg(staticID, resName, count);
}

ItemCS* ItemManagerCS::Add(int id, int staticID, float x, float y, float size, int inMask, int animType) {
  if (itemList.contains(id)) {
    throw std::invalid_argument("ItemManagerCS.Add: the item " + std::to_string(id) + " exists already");
  }
  PrefabCache* pool = Pool();
  Node* node = pool != nullptr ? pool->Get(staticID) : nullptr;
  if (node == nullptr) {
    throw std::runtime_error("ItemManagerCS.Add: the pool \"Item\" has no template " + std::to_string(staticID));
  }
  node->SetParent(itemRoot.Get());
  node->SetLocalScale(Vector3(size, size, size));
  node->SetLocalPosition(Vector3(x, y, 0.0f));
  ItemCS* item = node->GetComponent<ItemCS>();
  if (item == nullptr) item = node->AddComponent<ItemCS>();
  if (item == nullptr) {
    BackToPool(node);
    throw std::runtime_error("ItemManagerCS.Add: cannot add the item component");
  }
  item->Init(id, 0, size, inMask, animType);
  itemList.emplace(id, m_order.size());
  m_order.push_back(Entry{id, item});
  return item;
}

ItemCS* ItemManagerCS::Find(int id) const {
  const auto it = itemList.find(id);
  return it != itemList.end() ? m_order[it->second].item.Get() : nullptr;
}

ItemCS* ItemManagerCS::Unregister(int id) {
  const auto it = itemList.find(id);
  if (it == itemList.end()) return nullptr;
  const std::size_t index = it->second;
  ItemCS* item = m_order[index].item.Get();
  itemList.erase(it);
  m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < m_order.size(); ++i) itemList[m_order[i].id] = i;
  return item;
}

void ItemManagerCS::BackToPool(Node* node) {
  if (node == nullptr || node->IsDestroying()) return;
  if (PrefabCache* pool = cache.Get()) {
    pool->Back(node);
  } else {
    node->Destroy();
  }
}

void ItemManagerCS::Remove(int id) {
  // Unregistered first: the move callback that Release runs may call back in.
  const Handle<ItemCS> item = Unregister(id);
  if (ItemCS* live = item.Get()) live->Release();
  if (ItemCS* live = item.Get()) BackToPool(&live->GetNode());
}

void ItemManagerCS::RemoveByList(const std::vector<int>& ids) {
  for (const int id : ids) Remove(id);
}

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
      item->Play("die", [nodeHandle] { GetInstance()->BackToPool(nodeHandle.Get()); });
      return;
    case 1:
      FlyToTarget(&node);
      return;
    case 2: {
      const Tween tween = Tweens::MoveTo(node, Vector3(x, y, 0.0f), actItemMoveToHeadDuration)
                              .SetEase(Ease::Linear)
                              .OnComplete([nodeHandle] { GetInstance()->FlyToTarget(nodeHandle.Get()); });
      if (!tween.IsAlive()) BackToPool(&node);
      return;
    }
    default:
      BackToPool(&node);
      return;
  }
}

void ItemManagerCS::FlyToTarget(Node* node) {
  if (node == nullptr) return;
  Node* target = itemTargetTF.Get();
  Camera* ui = UICamera();
  Camera* main = node->GetEngine().MainCamera();
  if (target == nullptr || ui == nullptr || main == nullptr) {
    BackToPool(node);
    return;
  }
  const Handle<Node> handle(node);
  Tween flight = FlyToUITarget(*node, *target, *main, *ui, aniMiddlePostion, actHeadToUIDuration);
  if (!flight.IsAlive()) {
    BackToPool(node);
    return;
  }
  flight.OnComplete([handle] { GetInstance()->BackToPool(handle.Get()); });
}

const std::vector<int>& ItemManagerCS::FindItems(const SnakeCS& snake) {
  retVal.clear();
  if (m_order.empty()) return retVal;
  const Vector2 head = snake.hpos();
  for (const Entry& entry : m_order) {
    const ItemCS* item = entry.item.Get();
    if (item == nullptr || (item->mask & snake.itemMask) == 0) continue;
    const float c = snake.size * 0.5f + item->size * 0.5f;
    if ((head - item->GetNode().LocalPosition().XY()).SqrMagnitude() < c * c) retVal.push_back(entry.id);
  }
  return retVal;
}

const std::vector<int>& ItemManagerCS::FindAndRemove(const SnakeCS& snake) {
  const Vector2 head = snake.hpos();
  m_taking = FindItems(snake);
  for (std::size_t i = 0; i < m_taking.size(); ++i) RemoveAndPlayAnimation(m_taking[i], head.x, head.y);
  retVal = m_taking;
  return retVal;
}

void ItemManagerCS::SetItemAniTargetTF(Node* tf) { itemTargetTF = tf; }

void ItemManagerCS::SetAniMiddlePostion(float x, float y) {
  aniMiddlePostion = Vector3(x, y, aniMiddlePostion.z);
}

void ItemManagerCS::Clear() {
  while (!m_order.empty()) Remove(m_order.back().id);
}

void ItemManagerCS::Destroy() {
  Clear();
  if (PrefabCache* pool = cache.Get()) pool->Clear();
}

}  // namespace coil::Snake
