#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/assets/AssetLifetime.h"

namespace coil {

// What a load hands back: none, an asset (a template, a sprite, ...) or a
// scene node (a new instance of a template). A destroyed asset or node
// answers none.
class EngineObject {
public:
  EngineObject() = default;
  EngineObject(std::nullptr_t) {}
  EngineObject(std::shared_ptr<Asset> asset) : m_asset(std::move(asset)) {}
  EngineObject(Node* node) : m_node(node) {}

  bool IsNone() const { return GetAsset() == nullptr && GetNode() == nullptr; }
  explicit operator bool() const { return !IsNone(); }

  // The asset, or null (none, a node, or destroyed).
  std::shared_ptr<Asset> GetAsset() const {
    if (!m_asset || AssetLifetime::IsDestroyed(m_asset)) return nullptr;
    return m_asset;
  }
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(GetAsset());
  }
  // The node, or null (none, an asset, or destroyed).
  Node* GetNode() const { return m_node.Get(); }

private:
  std::shared_ptr<Asset> m_asset;
  Handle<Node> m_node;
};

}  // namespace coil
