/*
 * Offers the node helpers of GameObjectExt to Lua in two forms: as statics of Halden.GameObjectExt
 * that take the node first, and as methods on Node itself. DeclareOperations holds the single list
 * of operations and hands each entry to a callable, and BindGameObjectExt runs it twice, with one
 * callable for each form. An entry added to the list therefore appears in both.
 */
#include <string>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "ui/GameObjectExt.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {
namespace {

using Halden::GameObjectExt;

// The operations, declared once as statics of Halden.GameObjectExt and once
// as methods of Node, where the node they are called on is go (the first name).
template <class Declare>
void DeclareOperations(Declare&& declare) {
  // The functions have different signatures, so declare must accept a function of whatever type,
  // as the generic lambdas below do. The first name in each Params has to be the node, because the
  // method form removes it.
  declare("FindGO", &GameObjectExt::FindGO, "go itself when path is empty or its name; else the node at path, or nil.",
          Script::Params{"go", "path"});
  declare("FindGOInChild", &GameObjectExt::FindGOInChild,
          "go itself when name is empty or its name; else the first node of that name below it, depth first.",
          Script::Params{"go", "name"});
  declare("DestroyAllChild", &GameObjectExt::DestroyAllChild,
          "Detaches every child and destroys it at the end of the frame.", Script::Params{"parent"});
  declare("ForeachChild", &GameObjectExt::ForeachChild, "Calls the function with each direct child, first to last.",
          Script::Params{"go", "callback"});
  declare("SetLocalPosition2D", &GameObjectExt::SetLocalPosition2D, "Local position (x, y, 0).",
          Script::Params{"go", "x", "y"});
  declare("SetPosition2D", &GameObjectExt::SetPosition2D, "World position (x, y, -200).",
          Script::Params{"go", "x", "y"});
  declare("SetLocalEulerAngles2DZ", &GameObjectExt::SetLocalEulerAngles2DZ, "Local rotation (0, 0, z) in degrees.",
          Script::Params{"go", "z"});
  declare("SetEulerAngles2DZ", &GameObjectExt::SetEulerAngles2DZ, "World rotation (0, 0, z) in degrees.",
          Script::Params{"go", "z"});
  declare("SetLocalScale2DX", &GameObjectExt::SetLocalScale2DX, "Local scale (x, y, x).",
          Script::Params{"go", "x", "y"});
  declare("SetLocalScale2D", &GameObjectExt::SetLocalScale2D, "Local scale (x, y, 1).", Script::Params{"go", "x", "y"});
  declare("SetSnakeTRS", &GameObjectExt::SetSnakeTRS,
          "Local position (x, y, 0), rotation (0, 0, r) in degrees and scale (s, s, s).",
          Script::Params{"go", "x", "y", "r", "s"});
}

}  // namespace

// The statics are declared first and the Node methods second, from the same function pointers; the
// forms differ only in parameter names and summary text.
void BindGameObjectExt(Script::Binder& b) {
  auto ext = b.Class<GameObjectExt>("Halden.GameObjectExt",
                                    "Finds nodes and components by name or path and sets 2-D transforms; a nil node "
                                    "finds nothing and sets nothing. Also methods of Node.");
  DeclareOperations([&ext](const char* name, auto function, const char* summary, const Script::Params& params) {
    ext.Static(name, function, summary, params);
  });
  // Stays out of the shared list so that it becomes a static only and does not collide with Node's
  // own method.
  ext.Static("SetParent", &GameObjectExt::SetParent,
             "Makes go a child of parent (nil: a root node), keeping its world position.",
             Script::Params{"go", "parent"});

  // Node has its own SetParent with the same meaning.
  Script::ClassBuilder<Node> node(b.L(), Script::RequireClass<Node>(b.L()));
  // Takes params by value, unlike the static form, because the list of names is changed here.
  DeclareOperations([&node](const char* name, auto function, const char* summary, Script::Params params) {
    // The node is what the method is called on, so its name goes: {"go", "x", "y"} becomes {"x",
    // "y"}. Params must not be empty, since erasing from an empty list is undefined.
    params.names.erase(params.names.begin());
    node.Method(name, function, std::string(summary) + " (GameObjectExt)", params);
  });
}

}  // namespace coil::Lua
