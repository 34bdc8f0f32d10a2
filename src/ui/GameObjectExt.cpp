/*
 * Thin wrappers over Node that keep no state of their own, so a result reflects the hierarchy at
 * the moment of the call. The two node lookups are the base: the component lookups run one of them
 * and then ask the found node for the class. The setters widen 2-D values to the three coordinates
 * Node takes.
 */
#include "ui/GameObjectExt.h"

#include "engine/ComponentRegistry.h"

namespace coil::Halden {
namespace {

// The z at which 2-D world positions are placed.
constexpr float kPlaneZ = -200.0f;
// Bounds the loop in DestroyAllChild even if the child count never reaches zero; children beyond
// this number stay attached.
constexpr int kMaxDestroyedChildren = 10001;

}  // namespace

Node* GameObjectExt::FindGO(Node* go, std::string_view path) {
  if (go == nullptr) return nullptr;
  if (path.empty() || go->Name() == path) return go;
  return go->Find(path);
}

Node* GameObjectExt::FindGOInChild(Node* go, std::string_view name) {
  if (go == nullptr) return nullptr;
  if (name.empty() || go->Name() == name) return go;
  // Each recursive call tests its own node before going deeper, so a match far down in the first
  // child wins over the second child itself.
  for (std::size_t i = 0; i < go->ChildCount(); ++i) {
    if (Node* found = FindGOInChild(go->Child(i), name)) return found;
  }
  return nullptr;
}

Component* GameObjectExt::FindComp(Node* go, std::string_view path, std::string_view className) {
  Node* node = FindGO(go, path);
  return node != nullptr ? node->GetComponent(className) : nullptr;
}

Component* GameObjectExt::FindCompInChild(Node* go, std::string_view name, std::string_view className) {
  Node* node = FindGOInChild(go, name);
  return node != nullptr ? node->GetComponent(className) : nullptr;
}

void GameObjectExt::DestroyAllChild(Node* parent) {
  if (parent == nullptr) return;
  // Index 0 is read every time because detaching moves the next child to the front. Detaching
  // comes before Destroy since the loop ends on ChildCount, which must fall at once.
  for (int i = 0; i < kMaxDestroyedChildren && parent->ChildCount() > 0; ++i) {
    Node* child = parent->Child(0);
    child->SetParent(nullptr);
    child->Destroy();
  }
}

void GameObjectExt::ForeachChild(Node* go, const std::function<void(Node&)>& callback) {
  if (go == nullptr || !callback) return;
  // Children are taken by index, not from a snapshot, so a callback that changes the child list
  // affects which nodes come next.
  for (std::size_t i = 0; i < go->ChildCount(); ++i) callback(*go->Child(i));
}

void GameObjectExt::SetLocalPosition2D(Node* go, float x, float y) {
  if (go != nullptr) go->SetLocalPosition({x, y, 0.0f});
}

void GameObjectExt::SetPosition2D(Node* go, float x, float y) {
  if (go != nullptr) go->SetPosition({x, y, kPlaneZ});
}

void GameObjectExt::SetLocalEulerAngles2DZ(Node* go, float z) {
  if (go != nullptr) go->SetLocalEulerAngles({0.0f, 0.0f, z});
}

void GameObjectExt::SetEulerAngles2DZ(Node* go, float z) {
  if (go != nullptr) go->SetEulerAngles({0.0f, 0.0f, z});
}

void GameObjectExt::SetLocalScale2DX(Node* go, float x, float y) {
  // Depth follows x: (2, 3) gives (2, 3, 2), where SetLocalScale2D gives (2, 3, 1).
  if (go != nullptr) go->SetLocalScale({x, y, x});
}

void GameObjectExt::SetLocalScale2D(Node* go, float x, float y) {
  if (go != nullptr) go->SetLocalScale({x, y, 1.0f});
}

void GameObjectExt::SetParent(Node* go, Node* parent) {
  if (go != nullptr) go->SetParent(parent, true);
}

void GameObjectExt::SetSnakeTRS(Node* go, float x, float y, float r, float s) {
  if (go != nullptr) go->SetLocalTRS({x, y, 0.0f}, r, {s, s, s});
}

}  // namespace coil::Halden
