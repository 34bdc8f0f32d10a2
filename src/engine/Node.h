#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SiblingList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace coil {

class Engine;

// A named scene node: a place in the hierarchy, an activation state, a
// transform and a list of components. Nodes are made by Engine::CreateNode and
// owned by their parent (or, for root nodes, by the engine).
//
// Rotations are kept as a quaternion plus, while every rotation on the way up
// is about z alone, the exact sum of the z angles, so 2-D chains compose
// without round-off. World transforms are cached and refreshed lazily: setting
// a local or world value marks the node's subtree stale in O(1) amortised.
class Node final : public Object {
public:
  ~Node() override;

  Engine& GetEngine() const { return *m_engine; }
  Handle<Node> GetHandle() const { return Handle<Node>(this); }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // --- Hierarchy ---
  Node* Parent() const { return m_parent; }
  Node* Root();
  std::size_t ChildCount() const { return m_children.Count(); }
  // Room for count children, for a node whose children come and go in play.
  void ReserveChildren(std::size_t count) { m_children.Reserve(count); }
  // O(1) before the first gap that taking a child out left, and past gaps
  // for reads in order; see SiblingList.
  Node* Child(std::size_t index) const { return m_children.At(index); }
  // True when ancestor is this node or one of its ancestors.
  bool IsChildOf(const Node* ancestor) const;

  // Moves this node under parent (null: make it a root node), as its last
  // child. By default the world position, rotation and scale are kept; with
  // keepWorldPlacement false the local values are kept instead. Fails (false,
  // logged) for a cycle or a node being destroyed.
  bool SetParent(Node* parent, bool keepWorldPlacement = true);
  void DetachFromParent() { SetParent(nullptr); }

  // Index among the siblings (the root nodes for a root node); -1 for a
  // destroyed node. Taking a sibling out (reparenting, destruction) is O(1).
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // The descendant at a relative path of child names separated by "/"
  // ("a/b"), inactive nodes included; the first child of a name wins at each
  // step. An empty path is this node. Null when nothing matches.
  Node* Find(std::string_view path) const;
  // The first direct child of that name.
  Node* FindChild(std::string_view name) const;

  // --- Activation and lifetime ---
  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // Keeps this node's root across scene loads.
  void SetPersistent();
  bool IsPersistent() const { return m_persistent; }

  // Destroys the node, its subtree and all their components at the end of the
  // frame; until then it stays in place and keeps receiving callbacks.
  void Destroy();
  // Destroys them at once (OnDisable, then OnDestroy, child by child).
  void DestroyNow();
  bool IsDestroying() const { return m_destroying || IsDestroyed(); }

  // --- Components ---
  template <class T>
  T* AddComponent();
  // Adds a component of a registered class name ("Snake.GameCS"); null, with a
  // logged error, for an unknown name.
  Component* AddComponent(std::string_view className);
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(std::string_view className) const;
  // This node first, then its subtree depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // This node first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Destroys the first component of type T at once; false when there is none.
  template <class T>
  bool RemoveComponent();
  std::size_t ComponentCount() const { return m_components.size(); }
  Component* ComponentAt(std::size_t index) const {
    return index < m_components.size() ? m_components[index].get() : nullptr;
  }

  // --- Transform ---
  const Vector3& LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(const Vector3& position);
  Vector3 Position() const;
  void SetPosition(const Vector3& position);

  Quaternion LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Degrees, each in [0, 360).
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);

  const Vector3& LocalScale() const { return m_localScale; }
  void SetLocalScale(const Vector3& scale);
  // The world scale, exact for chains without rotation or with uniform scales.
  Vector3 LossyScale() const;

  // Local position, rotation and scale in one call (one invalidation).
  void SetLocalTRS(const Vector3& position, float degreesAboutZ, const Vector3& scale);

  // Called after every change of the local position: setting it, setting the
  // world position, reparenting with the world placement kept. Lets a
  // manager keep a copy of the positions it searches. One observer per node,
  // held by handle, so a destroyed one is never called; a new one replaces
  // the old, null removes it.
  using LocalPositionObserver = void (*)(Object& observer, Node& node);
  void SetLocalPositionObserver(const Object* observer, LocalPositionObserver notify);

  const Matrix4x4& LocalToWorldMatrix() const;
  const Matrix4x4& WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(const Vector3& world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }

private:
  friend class Engine;
  friend class Component;
  friend class SiblingList;

  static constexpr SiblingList::Slot kNoSlot = ~SiblingList::Slot{0};

  Node(Engine& engine, std::string name);

  SiblingList& Siblings();
  const SiblingList& Siblings() const;
  std::unique_ptr<Node> TakeFromSiblings();
  void RefreshActiveInHierarchy();
  void MarkSubtreeDestroying();
  void RunSubtreeDestroyNotifications();
  void MarkSubtreeDestroyed();
  Component* AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks);
  bool CanAttach() const;
  std::unique_ptr<Component> DetachComponent(Component* component);

  void SetLocalRotationInternal(const Quaternion& rotation, bool aboutZOnly, float angleZ);
  void MarkTransformDirty();
  void RefreshWorld() const;
  void LocalPositionChanged() {
    if (m_positionNotify != nullptr) NotifyPositionObserver();
  }
  void NotifyPositionObserver();

  Engine* m_engine;
  std::string m_name;
  Node* m_parent = nullptr;
  // The slot in the parent's (or the engine's root) list; kNoSlot once out.
  SiblingList::Slot m_siblingSlot = kNoSlot;
  SiblingList m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_persistent = false;
  bool m_destroying = false;
  bool m_destroyPending = false;

  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();
  // Euler angles as last set, returned as set (wrapped) rather than re-derived.
  Vector3 m_localEuler;
  bool m_localEulerAsSet = true;
  bool m_localAboutZOnly = true;
  float m_localAngleZ = 0.0f;

  mutable Matrix4x4 m_localToWorld;
  mutable Matrix4x4 m_worldToLocal;
  mutable Quaternion m_worldRotation;
  mutable Vector3 m_lossyScale = Vector3::One();
  mutable float m_worldAngleZ = 0.0f;
  mutable bool m_worldAboutZOnly = true;
  mutable bool m_worldDirty = true;
  mutable bool m_inverseDirty = true;

  Handle<Object> m_positionObserver;
  LocalPositionObserver m_positionNotify = nullptr;
};

template <class T>
T* Node::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from coil::Component");
  if (!CanAttach()) return nullptr;
  return static_cast<T*>(AttachComponent(std::make_unique<T>(), detail::FrameCallbacksOf<T>()));
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& component : m_components) {
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : m_children) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* node = this; node != nullptr; node = node->m_parent) {
    if (T* found = node->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : m_components) {
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
  }
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  GetComponents<T>(out);
  for (const auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
bool Node::RemoveComponent() {
  T* component = GetComponent<T>();
  if (component == nullptr) return false;
  component->DestroyNow();
  return true;
}

template <class T>
T* Component::GetComponent() const {
  return m_node->GetComponent<T>();
}

}  // namespace coil
