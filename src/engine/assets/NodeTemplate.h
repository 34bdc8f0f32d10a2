#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/TemplateFields.h"
#include "engine/math/Vector3.h"

namespace coil {

class Engine;
class Node;

// A template of a node tree: nodes with names, active flags, local
// transforms and components with their field values. Instantiating it makes
// a new tree; the template itself never enters the scene.
//
// Templates are JSON files (".prefab"): each node an object with "name",
// "active", "position", "euler", "scale", "components" (objects with the
// registered "class", an optional "enabled" and the class's fields, see
// TemplateFields) and "children". See docs/assets.md.
class NodeTemplate : public Asset {
public:
  struct ComponentSpec {
    // The registered class name.
    std::string className;
    bool enabled = true;
    // Sets the field values; may be empty.
    TemplateFields::Apply apply;
  };

  struct NodeSpec {
    std::string name;
    // Index of the parent in the node list; -1 for the root.
    int parent = -1;
    bool active = true;
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();
    std::vector<ComponentSpec> components;
  };

  // nodes[0] is the root; every node comes after its parent.
  NodeTemplate(std::string name, std::vector<NodeSpec> nodes);

  // Reads a template file; references to other assets are resolved through
  // source.resolver. Null with a message in error for malformed input or an
  // unknown component class.
  static std::shared_ptr<NodeTemplate> Read(const AssetSource& source, std::string& error);

  const std::vector<NodeSpec>& Nodes() const { return m_nodes; }
  const NodeSpec& Root() const { return m_nodes.front(); }
  // True when the root node carries a component of that registered class.
  bool RootHasComponent(std::string_view className) const;

  // A new tree, its root the last child of parent (null: a root node of the
  // scene) with the template's local values. The tree is built inactive:
  // every component has its field values before its Awake runs, which
  // happens when the root is activated at the end (if the template's root
  // and parent are active). Field values are set, in node order, once every
  // node and component of the tree exists.
  Node* Instantiate(Engine& engine, Node* parent = nullptr) const;

private:
  std::vector<NodeSpec> m_nodes;
};

}  // namespace coil
