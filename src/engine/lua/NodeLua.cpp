/*
 * Lets Lua scripts find, create, move and inspect scene nodes and their components. Scene-wide
 * calls go to the current engine, and the rest act on the node the script holds. Nodes can be
 * destroyed while a script still refers to them, so the binding also supplies a 64-bit key for a
 * node and a way to turn that key back into a live pointer. The two helpers for this must agree on
 * how the key is packed.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// The key must carry both 32-bit halves that Resolve takes apart again; a change to its layout has
// to be made in both places.
std::uint64_t HandleOf(const Node& node) { return node.GetHandle().Key(); }

// Splits the key into its low and high halves, in that order: 0x0000000300000007 is looked up as 7
// and 3. The dynamic_cast yields null when the lookup gives null or an object that isn't a Node,
// so callers must expect null.
Node* Resolve(std::uint64_t handle) {
  return dynamic_cast<Node*>(
      Object::Resolve(static_cast<std::uint32_t>(handle), static_cast<std::uint32_t>(handle >> 32)));
}

}  // namespace

// The lambdas ask for the current engine on each call, not while binding, so they use whichever
// engine is current when the script runs.
void BindNode(Script::Binder& b) {
  // The static Find searches the whole scene for active nodes, while the method of the same name
  // searches below one node and includes inactive ones. GetChild rejects a negative index before
  // the cast, since -1 as a std::size_t would become a huge value. With three children the useful
  // indices are 0 to 2, unlike Lua's own tables, which start at 1.
  b.Class<Node>("Node", "A named scene node: hierarchy, activation, transform and components.")
      .Liveness(&HandleOf, &Resolve)
      .Static(
          "Find", [](const std::string& nameOrPath) { return CurrentEngine().Find(nameOrPath); },
          "The first active node of that name, or at that path (\"a/b\"), anywhere in the scene.",
          Script::Params{"nameOrPath"})
      .Static(
          "Create", [](const std::string& name, Node* parent) { return CurrentEngine().CreateNode(name, parent); },
          "A new active node, last child of parent (or a new root node without one).", Script::Params{"name", "parent"})
      .Property("name", &Node::Name, &Node::SetName, "The node's name.")
      .Property("activeSelf", &Node::ActiveSelf, "Whether the node itself is active.")
      .Property("activeInHierarchy", &Node::ActiveInHierarchy, "Whether the node and all its ancestors are active.")
      .Method("SetActive", &Node::SetActive, "Activates or deactivates the node.", Script::Params{"active"})
      .Property("parent", &Node::Parent, "The parent node; nil for a root node.")
      .Method(
          "SetParent", [](Node& node, Node* parent) { return node.SetParent(parent); },
          "Moves the node under parent (nil: a root node), keeping its world placement.", Script::Params{"parent"})
      .Property(
          "childCount", [](const Node& node) { return static_cast<int>(node.ChildCount()); }, "The number of children.")
      .Method(
          "GetChild",
          [](const Node& node, int index) { return index < 0 ? nullptr : node.Child(static_cast<std::size_t>(index)); },
          "The child at a 0-based index, or nil.", Script::Params{"index"})
      .Method(
          "Find", [](const Node& node, const std::string& path) { return node.Find(path); },
          "The descendant at a relative path (\"a/b\"), inactive ones included; nil when none.", Script::Params{"path"})
      .Method(
          "GetComponent", [](const Node& node, const std::string& className) { return node.GetComponent(className); },
          "The first component of the registered class (or one derived from it), or nil.", Script::Params{"className"})
      .Method(
          "AddComponent", [](Node& node, const std::string& className) { return node.AddComponent(className); },
          "Adds a component of a registered class; nil for an unknown class.", Script::Params{"className"})
      .Method("SetPersistent", &Node::SetPersistent, "Keeps the node's root across scene loads.")
      .Method("Destroy", &Node::Destroy, "Destroys the node and its subtree at the end of the frame.")
      .Property("localPosition", &Node::LocalPosition, &Node::SetLocalPosition, "Position in the parent's space.")
      .Property("position", &Node::Position, &Node::SetPosition, "Position in world space.")
      .Property("localEulerAngles", &Node::LocalEulerAngles, &Node::SetLocalEulerAngles,
                "Rotation in the parent's space, degrees about x, y and z.")
      .Property("eulerAngles", &Node::EulerAngles, &Node::SetEulerAngles, "Rotation in world space, in degrees.")
      .Property("localScale", &Node::LocalScale, &Node::SetLocalScale, "Scale in the parent's space.")
      .Property("lossyScale", &Node::LossyScale, "The world scale.")
      .Method("TransformPoint", &Node::TransformPoint, "A local point in world space.", Script::Params{"localPoint"})
      .Method("InverseTransformPoint", &Node::InverseTransformPoint, "A world point in local space.",
              Script::Params{"world"});
}

}  // namespace coil::Lua
