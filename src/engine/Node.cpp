/*
 * Moves nodes through the tree and through their lifetime, keeping owner, parent pointer and
 * activation in step. A node in the tree is owned by one sibling list, its parent's or the
 * engine's roots, and reparenting hands it from one to the other. Activation runs down the tree,
 * components before children, and its callbacks may change the tree meanwhile, so those walks use
 * indices and pinned lists. Destruction is split into passes over the subtree: mark as destroying,
 * notify, mark as destroyed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"

namespace coil {

Node::Node(Engine& engine, std::string name) : m_engine(&engine), m_name(std::move(name)) {}

Node::~Node() {
  // Children and components go first, while this node still exists for them.
  m_children.Clear();
  m_components.clear();
}

Node* Node::Root() {
  Node* node = this;
  while (node->m_parent != nullptr) node = node->m_parent;
  return node;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* node = this; node != nullptr; node = node->m_parent) {
    if (node == ancestor) return true;
  }
  return false;
}

namespace {

// Calls visit on every child, also when callbacks take children out, add
// some or move them: the list is pinned, and walked again after a move.
template <class Visit>
void VisitChildren(const SiblingList& children, Visit visit) {
  const SiblingList::Pin pin(children);
  // Starting one below the current count makes the first pass run, even at 0, where the unsigned
  // value wraps. If a callback raises the count from 4 to 5, all slots are walked again, so visit
  // must accept a child it has already seen.
  for (std::uint32_t moves = children.Moves() - 1; moves != children.Moves();) {
    moves = children.Moves();
    for (std::size_t slot = children.FirstSlot(); slot < children.SlotEnd(); ++slot) {
      if (Node* child = children.SlotNode(slot)) visit(*child);
    }
  }
}

}  // namespace

SiblingList& Node::Siblings() { return m_parent != nullptr ? m_parent->m_children : m_engine->Roots(); }

const SiblingList& Node::Siblings() const { return m_parent != nullptr ? m_parent->m_children : m_engine->m_roots; }

// The result owns this node: dropping it deletes the node, so the caller has to keep it or append
// it to a list.
std::unique_ptr<Node> Node::TakeFromSiblings() { return Siblings().Take(*this); }

bool Node::SetParent(Node* parent, bool keepWorldPlacement) {
  if (IsDestroying()) return false;
  if (parent != nullptr && parent->IsDestroying()) {
    EngineLog::Error("Node.SetParent: \"" + parent->m_name + "\" is being destroyed");
    return false;
  }
  // IsChildOf starts at the node itself, so this also rejects parent == this. A cycle would make
  // the walk in Root endless.
  if (parent != nullptr && parent->IsChildOf(this)) {
    EngineLog::Error("Node.SetParent: \"" + m_name + "\" cannot become a child of itself or its subtree");
    return false;
  }
  if (parent != nullptr && parent->m_engine != m_engine) {
    EngineLog::Error("Node.SetParent: \"" + m_name + "\" belongs to another engine");
    return false;
  }

  Vector3 worldPosition, lossyScale;
  Quaternion worldRotation;
  bool worldAboutZOnly = false;
  float worldAngle = 0.0f;
  if (keepWorldPlacement) {
    // Captured before m_parent changes, because the placement to keep is the one under the old
    // parent.
    RefreshWorld();
    worldPosition = m_localToWorld.Translation();
    worldRotation = m_worldRotation;
    worldAboutZOnly = m_worldAboutZOnly;
    worldAngle = m_worldAngleZ;
    lossyScale = m_lossyScale;
  }

  // Siblings() chooses its list by m_parent, so the order is fixed: take from the old list, switch
  // the parent, then append to the new list.
  std::unique_ptr<Node> self = TakeFromSiblings();
  m_parent = parent;
  Siblings().Append(std::move(self));

  if (keepWorldPlacement) {
    if (parent == nullptr) {
      m_localPosition = worldPosition;
      SetLocalRotationInternal(worldRotation, worldAboutZOnly, worldAngle);
      m_localScale = lossyScale;
    } else {
      parent->RefreshWorld();
      m_localPosition = parent->WorldToLocalMatrix().MultiplyPoint(worldPosition);
      // With z-only rotations on both sides plain angles are subtracted: world 90 under a parent
      // at 30 gives local 60, without quaternion round-off.
      if (worldAboutZOnly && parent->m_worldAboutZOnly) {
        const float angle = worldAngle - parent->m_worldAngleZ;
        SetLocalRotationInternal(Quaternion::AboutZ(angle), true, angle);
      } else {
        const Quaternion local = parent->m_worldRotation.Inverse() * worldRotation;
        SetLocalRotationInternal(local, false, 0.0f);
      }
      const Vector3& parentScale = parent->m_lossyScale;
      // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
      // is 0 no local value can restore it, so the old one stays.
      const auto divide = [](float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; };
      m_localScale = {divide(lossyScale.x, parentScale.x, m_localScale.x),
                      divide(lossyScale.y, parentScale.y, m_localScale.y),
                      divide(lossyScale.z, parentScale.z, m_localScale.z)};
    }
  }
  MarkTransformDirty();
  if (keepWorldPlacement) LocalPositionChanged();
  // Comes last because it can run component callbacks, which should find the new parent and
  // transform in place.
  RefreshActiveInHierarchy();
  return true;
}

int Node::SiblingIndex() const {
  // A destroyed node is in no list.
  if (m_siblingSlot == kNoSlot) return -1;
  return static_cast<int>(Siblings().IndexOf(*this));
}

void Node::SetSiblingIndex(int index) {
  if (m_siblingSlot == kNoSlot) return;
  SiblingList& siblings = Siblings();
  // The node itself is in the list, so last is at least 0 and the clamp range is valid. With four
  // siblings, index 9 becomes 3 and -2 becomes 0.
  const int last = static_cast<int>(siblings.Count()) - 1;
  siblings.Move(*this, static_cast<std::size_t>(std::clamp(index, 0, last)));
}

void Node::SetAsLastSibling() {
  if (m_siblingSlot != kNoSlot) SetSiblingIndex(static_cast<int>(Siblings().Count()) - 1);
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : m_children) {
    if (child->m_name == name) return child.get();
  }
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    // For "a/b", slash is 1, so part is "a" and path becomes "b"; the next round finds no slash,
    // takes the rest and ends.
    const std::string_view part = path.substr(0, slash);
    node = node->FindChild(part);
    if (node == nullptr) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    // A trailing or doubled "/" names a child with an empty name, which never matches.
    if (path.empty()) return nullptr;
  }
  return const_cast<Node*>(node);
}

void Node::SetActive(bool active) {
  if (m_activeSelf == active || IsDestroying()) return;
  m_activeSelf = active;
  RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
  const bool active = m_activeSelf && !m_destroying && (m_parent == nullptr || m_parent->m_activeInHierarchy);
  // Descendants depend on this flag, so when it is unchanged the whole subtree can be skipped.
  if (active == m_activeInHierarchy) return;
  m_activeInHierarchy = active;
  m_engine->BeginActivation();
  // Callbacks may change activation again; each step re-checks the state and
  // the loops re-read the sizes.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    // A callback that flipped this node has already run a nested refresh; going on would apply the
    // outdated state to the remaining components.
    if (m_activeInHierarchy != active) break;
    Component& component = *m_components[i];
    if (active) {
      component.Activate();
    } else {
      component.NotifyDisable();
      if (component.m_taskCount > 0) component.StopAllTasks();
    }
  }
  // Children that callbacks move away are left to their new parent, ones
  // that they add are reached in turn.
  VisitChildren(m_children, [](Node& child) { child.RefreshActiveInHierarchy(); });
  m_engine->EndActivation();
}

void Node::SetPersistent() { Root()->m_persistent = true; }

void Node::Destroy() { m_engine->Destroy(*this); }
void Node::DestroyNow() { m_engine->DestroyNow(*this); }

void Node::MarkSubtreeDestroying() {
  // From here on SetParent, SetActive and AddComponent refuse the node, and
  // RefreshActiveInHierarchy computes it as inactive.
  m_destroying = true;
  for (auto& child : m_children) child->MarkSubtreeDestroying();
}

void Node::RunSubtreeDestroyNotifications() {
  // OnDestroy may destroy sibling components; rescan until each was notified.
  for (bool notified = true; notified;) {
    notified = false;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
      Component& component = *m_components[i];
      if (component.m_destroyNotified) continue;
      component.RunDestroyNotifications();
      notified = true;
      // The scan restarts at 0 because a removed component shifts the later indices; it ends after
      // a full pass that finds every component notified.
      break;
    }
  }
  VisitChildren(m_children, [](Node& child) { child.RunSubtreeDestroyNotifications(); });
}

void Node::MarkSubtreeDestroyed() {
  for (auto& child : m_children) child->MarkSubtreeDestroyed();
  for (auto& component : m_components) component->MarkDestroyed();
  MarkDestroyed();
}

bool Node::CanAttach() const {
  if (!IsDestroying()) return true;
  EngineLog::Error("Node.AddComponent: \"" + m_name + "\" is being destroyed");
  return false;
}

Component* Node::AddComponent(std::string_view className) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(className);
  if (entry == nullptr) {
    EngineLog::Error("Node.AddComponent: no component class is registered as \"" + std::string(className) + "\"");
    return nullptr;
  }
  if (!CanAttach()) return nullptr;
  return AttachComponent(entry->create(), entry->callbacks);
}

Component* Node::GetComponent(std::string_view className) const {
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const auto& component : m_components) {
    if (registry.IsKindOf(*component, className)) return component.get();
  }
  return nullptr;
}

Component* Node::AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks) {
  Component* raw = component.get();
  raw->m_node = this;
  raw->m_callbacks = callbacks;
  m_components.push_back(std::move(component));
  if (m_activeInHierarchy) raw->Activate();
  // Activate can run code that destroys the new component, so the caller then gets null instead of
  // a dying one.
  return raw->IsDestroying() ? nullptr : raw;
}

std::unique_ptr<Component> Node::DetachComponent(Component* component) {
  auto it = std::find_if(m_components.begin(), m_components.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == m_components.end()) return nullptr;
  // Ownership leaves the slot before the erase, so the component survives it and the caller
  // decides when it is deleted.
  std::unique_ptr<Component> owned = std::move(*it);
  m_components.erase(it);
  return owned;
}

}  // namespace coil
