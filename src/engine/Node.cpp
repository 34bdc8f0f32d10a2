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

// --- SiblingList ---

namespace {

// Dead slots an append tolerates before it closes the list, at the least.
constexpr std::size_t kMinDeadSlots = 32;
// The holes are closed once the slots that reads scanned past them add up to
// this many times the slots a close would go over: a scan step is that much
// cheaper than moving a node up, which writes to the node.
constexpr std::size_t kScansPerClosedSlot = 8;
// Taking a node out of a list without holes moves up to this many later
// nodes rather than leave a hole.
constexpr std::size_t kShiftedAtMost = 8;
// A read this near the last one (in nodes, or in slots for a sibling index)
// scans on from it rather than count over the listed holes.
constexpr std::size_t kNearCursor = 8;

}  // namespace

SiblingList::~SiblingList() = default;

void SiblingList::Clear() {
  m_slots.clear();
  m_count = 0;
  m_head = 0;
  m_holes = 0;
  m_listed = true;
  m_cursorValid = false;
  Changed();
}

void SiblingList::Append(std::unique_ptr<Node> node) {
  if (ScannedEnough()) Close(false);
  const std::size_t dead = m_head + m_holes;
  // Closing when the dead slots outnumber the live ones, or instead of
  // growing when a quarter of the slots are dead, keeps the list within about
  // twice its live count and costs O(1) per append, amortised.
  if (dead > 0 && m_pins == 0 &&
      ((dead >= kMinDeadSlots && dead >= Count()) ||
       (m_slots.size() == m_slots.capacity() && dead * 4 >= m_slots.size()))) {
    Close(true);
  }
  node->m_siblingSlot = static_cast<Slot>(m_slots.size());
  m_slots.push_back(std::move(node));
  ++m_count;
  Changed();
}

void SiblingList::AddHole(Slot slot) {
  if (m_holes == 0) {
    m_firstHole = slot;
    m_holeSlots[0] = slot;
    m_listed = true;
    m_scanned = 0;
  } else {
    if (slot < m_firstHole) m_firstHole = slot;
    if (m_listed && m_holes < kListedHoles) {
      Slot at = m_holes;
      for (; at > 0 && m_holeSlots[at - 1] > slot; --at) m_holeSlots[at] = m_holeSlots[at - 1];
      m_holeSlots[at] = slot;
    } else {
      m_listed = false;
    }
  }
  ++m_holes;
}

std::unique_ptr<Node> SiblingList::Take(Node& node) {
  const Slot slot = node.m_siblingSlot;
  std::unique_ptr<Node> owned = std::move(m_slots[slot]);
  node.m_siblingSlot = Node::kNoSlot;
  --m_count;
  if (m_pins > 0) {
    AddHole(slot);  // nothing moves under a walk
  } else if (m_count == 0) {
    Clear();
  } else if (slot + 1 == m_slots.size()) {
    // The holes just before it go too: the last ones listed.
    m_slots.pop_back();
    for (; !m_slots.back(); --m_holes) m_slots.pop_back();
    if (m_holes == 0) m_listed = true;
  } else if (slot == m_head) {
    // The holes just after it go too: the first ones listed.
    const Slot holes = m_holes;
    for (++m_head; !m_slots[m_head]; --m_holes) ++m_head;
    if (m_holes == 0) {
      m_listed = true;
    } else if (m_listed) {
      const Slot gone = holes - m_holes;
      for (Slot i = 0; i < m_holes; ++i) m_holeSlots[i] = m_holeSlots[i + gone];
      m_firstHole = m_holeSlots[0];
    } else if (m_firstHole < m_head) {
      m_firstHole = m_head;
    }
  } else if (m_holes == 0 && m_slots.size() - slot <= kShiftedAtMost) {
    // Few nodes follow: moving them up costs about what a hole would.
    for (std::size_t at = slot + std::size_t{1}; at < m_slots.size(); ++at) {
      m_slots[at - 1] = std::move(m_slots[at]);
      m_slots[at - 1]->m_siblingSlot = static_cast<Slot>(at - 1);
    }
    m_slots.pop_back();
    m_cursorValid = false;
  } else {
    AddHole(slot);
  }
  if (m_cursorValid) {
    if (slot < m_cursorSlot) --m_cursorLive;
    if (slot == m_cursorSlot || m_cursorSlot < m_head || m_cursorSlot >= m_slots.size()) m_cursorValid = false;
  }
  if (ScannedEnough()) Close(false);
  Changed();
  return owned;
}

void SiblingList::Close(bool all) const {
  if (m_holes == 0 && (!all || m_head == 0)) return;
  std::size_t write = all ? 0 : m_firstHole;
  for (std::size_t read = all ? m_head : m_firstHole; read < m_slots.size(); ++read) {
    if (!m_slots[read]) continue;
    if (read != write) {
      m_slots[write] = std::move(m_slots[read]);
      m_slots[write]->m_siblingSlot = static_cast<Slot>(write);
    }
    ++write;
  }
  m_slots.resize(write);
  if (all) m_head = 0;
  m_holes = 0;
  m_listed = true;
  m_cursorValid = false;
  Changed();
}

bool SiblingList::ScannedEnough() const {
  return m_holes > 0 && m_pins == 0 && m_scanned >= kScansPerClosedSlot * (m_slots.size() - m_firstHole);
}

void SiblingList::SetCursor(std::size_t slot, std::size_t index) const {
  m_cursorSlot = static_cast<Slot>(slot);
  m_cursorLive = static_cast<Slot>(index);
  m_cursorValid = true;
}

std::size_t SiblingList::FindSlot(std::size_t index) const {
  const bool useCursor = m_cursorValid && m_cursorLive <= index;
  std::size_t slot = m_head + index;
  if (m_listed && !(useCursor && index - m_cursorLive <= kNearCursor)) {
    // Every hole at or before the slot pushes it one further.
    for (Slot i = 0; i < m_holes && m_holeSlots[i] <= slot; ++i) ++slot;
    return slot;
  }
  // Scan on from the cursor, or from the first hole (all before it are live).
  std::size_t live = m_firstHole - m_head;
  slot = m_firstHole;
  if (useCursor && m_cursorSlot > slot) {
    slot = m_cursorSlot;
    live = m_cursorLive;
  }
  for (; !m_slots[slot] || live != index; ++slot) live += m_slots[slot] ? 1 : 0;
  return slot;
}

std::size_t SiblingList::IndexOf(const Node& node) const {
  const std::size_t slot = node.m_siblingSlot;
  if (m_holes == 0 || slot < m_firstHole) return slot - m_head;
  const bool useCursor = m_cursorValid && m_cursorSlot <= slot;
  if (!(useCursor && slot - m_cursorSlot <= kNearCursor)) {
    if (m_listed) {
      std::size_t before = 0;  // holes before the slot
      while (before < m_holes && m_holeSlots[before] < slot) ++before;
      SetCursor(slot, slot - m_head - before);
      return m_cursorLive;
    }
    if (ScannedEnough()) {
      Close(false);
      return node.m_siblingSlot - m_head;
    }
  }
  // Count on from the cursor, or from the first hole (all before it are live).
  std::size_t at = m_firstHole;
  std::size_t index = m_firstHole - m_head;
  if (useCursor && m_cursorSlot > at) {
    at = m_cursorSlot;
    index = m_cursorLive;
  }
  m_scanned += slot - at;
  for (; at < slot; ++at) index += m_slots[at] ? 1 : 0;
  SetCursor(slot, index);
  return index;
}

void SiblingList::Move(Node& node, std::size_t index) {
  const std::size_t to = index < m_direct ? m_head + index : FindSlot(index);
  const std::size_t from = node.m_siblingSlot;
  if (from == to) return;
  ++m_moves;
  m_cursorValid = false;
  const auto first = m_slots.begin();
  const std::size_t low = std::min(from, to);
  const std::size_t high = std::max(from, to);
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
  for (std::size_t slot = low; slot <= high; ++slot) {
    if (m_slots[slot]) m_slots[slot]->m_siblingSlot = static_cast<Slot>(slot);
  }
  if (m_holes == 0) return;
  // Holes in the range moved by one, towards the node's old slot.
  if (m_listed) {
    for (Slot i = 0; i < m_holes; ++i) {
      Slot& hole = m_holeSlots[i];
      if (from < to) {
        if (hole > from && hole <= to) --hole;
      } else if (hole >= to && hole < from) {
        ++hole;
      }
    }
    m_firstHole = m_holeSlots[0];
  } else if (from < to && m_firstHole > from && m_firstHole <= to) {
    --m_firstHole;
  }
  Changed();
}

// --- Node ---

namespace {

// Calls visit on every child, also when callbacks take children out, add
// some or move them: the list is pinned, and walked again after a move.
template <class Visit>
void VisitChildren(const SiblingList& children, Visit visit) {
  const SiblingList::Pin pin(children);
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

std::unique_ptr<Node> Node::TakeFromSiblings() { return Siblings().Take(*this); }

bool Node::SetParent(Node* parent, bool keepWorldPlacement) {
  if (IsDestroying()) return false;
  if (parent != nullptr && parent->IsDestroying()) {
    EngineLog::Error("Node.SetParent: \"" + parent->m_name + "\" is being destroyed");
    return false;
  }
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
    RefreshWorld();
    worldPosition = m_localToWorld.Translation();
    worldRotation = m_worldRotation;
    worldAboutZOnly = m_worldAboutZOnly;
    worldAngle = m_worldAngleZ;
    lossyScale = m_lossyScale;
  }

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
      if (worldAboutZOnly && parent->m_worldAboutZOnly) {
        const float angle = worldAngle - parent->m_worldAngleZ;
        SetLocalRotationInternal(Quaternion::AboutZ(angle), true, angle);
      } else {
        const Quaternion local = parent->m_worldRotation.Inverse() * worldRotation;
        SetLocalRotationInternal(local, false, 0.0f);
      }
      const Vector3& parentScale = parent->m_lossyScale;
      const auto divide = [](float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; };
      m_localScale = {divide(lossyScale.x, parentScale.x, m_localScale.x),
                      divide(lossyScale.y, parentScale.y, m_localScale.y),
                      divide(lossyScale.z, parentScale.z, m_localScale.z)};
    }
  }
  MarkTransformDirty();
  if (keepWorldPlacement) LocalPositionChanged();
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
  if (active == m_activeInHierarchy) return;
  m_activeInHierarchy = active;
  m_engine->BeginActivation();
  // Callbacks may change activation again; each step re-checks the state and
  // the loops re-read the sizes.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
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
  return raw->IsDestroying() ? nullptr : raw;
}

std::unique_ptr<Component> Node::DetachComponent(Component* component) {
  auto it = std::find_if(m_components.begin(), m_components.end(),
                         [component](const auto& c) { return c.get() == component; });
  if (it == m_components.end()) return nullptr;
  std::unique_ptr<Component> owned = std::move(*it);
  m_components.erase(it);
  return owned;
}

}  // namespace coil
