#include "match/ItemManagerCS.h"

#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "match/ItemCS.h"
#include "match/SnakeCS.h"

namespace coil::Snake {

std::unique_ptr<ItemManagerCS> ItemManagerCS::m_instance;

ItemManagerCS::ItemManagerCS() {
  retVal.reserve(5);
  if (Engine* engine = Engine::Current()) {
    if (Node* node = engine->Find("RUV/UI/UICamera")) uiCamera = Camera::Of(*node);
  }
}

ItemManagerCS* ItemManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new ItemManagerCS());
  return m_instance.get();
}

void ItemManagerCS::Init() {
  Engine* engine = Engine::Current();
  itemRoot = engine != nullptr ? engine->Find("SRoot/ItemRoot") : nullptr;
}

ItemCS* ItemManagerCS::Add(int id, int staticID, float x, float y, float size, int inMask, int animType) {
  if (itemList.contains(id)) {
    throw std::invalid_argument("ItemManagerCS.Add: the item " + std::to_string(id) + " exists already");
  }
  Engine* engine = Engine::Current();
  if (engine == nullptr) return nullptr;
  Node* node = engine->CreateNode(std::to_string(staticID), itemRoot.Get());
  if (node == nullptr) return nullptr;
  node->SetLocalScale(Vector3(size, size, size));
  node->SetLocalPosition(Vector3(x, y, 0.0f));
  ItemCS* item = node->GetComponent<ItemCS>();
  if (item == nullptr) item = node->AddComponent<ItemCS>();
  item->Init(id, 0, size, inMask, animType);
  itemList.emplace(id, m_order.size());
  m_order.push_back(Entry{id, item});
  return item;
}

ItemCS* ItemManagerCS::Find(int id) const {
  auto it = itemList.find(id);
  return it != itemList.end() ? m_order[it->second].item.Get() : nullptr;
}

void ItemManagerCS::Unregister(int id) {
  auto it = itemList.find(id);
  if (it == itemList.end()) return;
  const std::size_t index = it->second;
  itemList.erase(it);
  m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < m_order.size(); ++i) itemList[m_order[i].id] = i;
}

void ItemManagerCS::Remove(int id) {
  ItemCS* item = Find(id);
  if (item == nullptr && !itemList.contains(id)) return;
  if (item != nullptr) {
    item->Release();
    item->GetNode().DestroyNow();
  }
  Unregister(id);
}

void ItemManagerCS::RemoveByList(const std::vector<int>& ids) {
  for (const int id : ids) Remove(id);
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

void ItemManagerCS::SetItemAniTargetTF(Node* tf) { itemTargetTF = tf; }

void ItemManagerCS::SetAniMiddlePostion(float x, float y) {
  aniMiddlePostion = Vector3(x, y, aniMiddlePostion.z);
}

void ItemManagerCS::Clear() {
  for (Entry& entry : m_order) {
    if (ItemCS* item = entry.item.Get()) item->GetNode().DestroyNow();
  }
  m_order.clear();
  itemList.clear();
}

void ItemManagerCS::Destroy() { Clear(); }

}  // namespace coil::Snake
