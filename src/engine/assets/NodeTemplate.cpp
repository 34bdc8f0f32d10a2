/*
 * Keeps a node tree as a flat list and builds live nodes from it. The constructor establishes the
 * order that Instantiate depends on: a root at index 0 and each parent before its children.
 * Instantiate then makes one forward pass for nodes and components, and a second one for field
 * values.
 */
#include "engine/assets/NodeTemplate.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {

NodeTemplate::NodeTemplate(std::string name, std::vector<NodeSpec> nodes)
    : Asset(std::move(name)), m_nodes(std::move(nodes)) {
  // Root and Instantiate read the first entry unchecked, so an empty list gets a plain active root
  // named after the asset.
  if (m_nodes.empty()) m_nodes.push_back(NodeSpec{Name(), -1, true, {}, {}, Vector3::One(), {}});
  m_nodes.front().parent = -1;
  for (std::size_t i = 1; i < m_nodes.size(); ++i) {
    // A node whose parent does not come before it hangs from the root.
    if (m_nodes[i].parent < 0 || static_cast<std::size_t>(m_nodes[i].parent) >= i) m_nodes[i].parent = 0;
  }
}

bool NodeTemplate::RootHasComponent(std::string_view className) const {
  const auto& components = Root().components;
  return std::any_of(components.begin(), components.end(),
                     [&](const ComponentSpec& spec) { return spec.className == className; });
}

Node* NodeTemplate::Instantiate(Engine& engine, Node* parent) const {
  Node* root = engine.CreateNode(m_nodes.front().name, parent);
  if (root == nullptr) return nullptr;
  // Switched off before any component is added, so that nothing below wakes up half built.
  root->SetActive(false);

  std::vector<Node*> created;
  created.reserve(m_nodes.size());
  // Field values are set once the whole tree exists, so that a field naming
  // another node of the tree (a scroll view's content) finds it.
  std::vector<std::pair<Component*, const ComponentSpec*>> added;
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    const NodeSpec& spec = m_nodes[i];
    Node* parentNode = i == 0 ? parent : created[static_cast<std::size_t>(spec.parent)];
    Node* node = i == 0 ? root : (parentNode != nullptr ? engine.CreateNode(spec.name, parentNode) : nullptr);
    // Failed nodes are stored as null too, which keeps the indices equal to those of m_nodes.
    // Descendants of a failed node then find a null parent and are skipped.
    created.push_back(node);
    if (node == nullptr) continue;
    if (i != 0) node->SetActive(spec.active);
    // A rotation about z alone can be set together with position and scale in one call.
    if (spec.euler.x == 0.0f && spec.euler.y == 0.0f) {
      node->SetLocalTRS(spec.position, spec.euler.z, spec.scale);
    } else {
      node->SetLocalPosition(spec.position);
      node->SetLocalEulerAngles(spec.euler);
      node->SetLocalScale(spec.scale);
    }
    for (const ComponentSpec& componentSpec : spec.components) {
      if (Component* component = node->AddComponent(componentSpec.className)) added.emplace_back(component, &componentSpec);
    }
  }
  // The spec pointers refer into m_nodes, which does not change during this call.
  for (const auto& [component, componentSpec] : added) {
    if (componentSpec->apply) componentSpec->apply(*component);
    if (!componentSpec->enabled) component->SetEnabled(false);
  }
  // A template whose root is inactive stays switched off after the build.
  if (m_nodes.front().active) root->SetActive(true);
  return root;
}

}  // namespace coil
