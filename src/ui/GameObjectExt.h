#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"

namespace coil::Halden {

// Static helpers through which native code and screens find nodes and
// components by name or path and set 2-D transforms. A null node is "none":
// lookups answer null and setters do nothing. Main thread only.
class GameObjectExt {
public:
  // go itself when its name equals path or path is empty; else the
  // descendant at the relative path ("a/b"); else null.
  static Node* FindGO(Node* go, std::string_view path);
  // Depth-first in child order: go itself when its name equals name or name
  // is empty; else the first match in its children's subtrees; else null.
  static Node* FindGOInChild(Node* go, std::string_view name);

  // The component of the registered class (or one derived from it) on
  // FindGO(go, path) / FindGOInChild(go, name); null when the node is not found.
  static Component* FindComp(Node* go, std::string_view path, std::string_view className);
  static Component* FindCompInChild(Node* go, std::string_view name, std::string_view className);
  template <class T>
  static T* FindComp(Node* go, std::string_view path) {
    Node* node = FindGO(go, path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindCompInChild(Node* go, std::string_view name) {
    Node* node = FindGOInChild(go, name);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }

  // Detaches the first child and destroys it at the end of the frame until
  // no child is left, at most 10001 times; the children are gone from parent at once.
  static void DestroyAllChild(Node* parent);
  // Calls callback with each direct child, first to last; the child count is
  // read anew before every call.
  static void ForeachChild(Node* go, const std::function<void(Node&)>& callback);

  // Local position (x, y, 0).
  static void SetLocalPosition2D(Node* go, float x, float y);
  // World position (x, y, -200).
  static void SetPosition2D(Node* go, float x, float y);
  // Local rotation (0, 0, z) in degrees.
  static void SetLocalEulerAngles2DZ(Node* go, float z);
  // World rotation (0, 0, z) in degrees.
  static void SetEulerAngles2DZ(Node* go, float z);
  // Local scale (x, y, x).
  static void SetLocalScale2DX(Node* go, float x, float y);
  // Local scale (x, y, 1).
  static void SetLocalScale2D(Node* go, float x, float y);
  // Makes go a child of parent (null: a root node), keeping its world position.
  static void SetParent(Node* go, Node* parent);
  // Local position (x, y, 0), local rotation (0, 0, r) in degrees, local scale (s, s, s).
  static void SetSnakeTRS(Node* go, float x, float y, float r, float s);
};

}  // namespace coil::Halden
