#include <string>
#include <string_view>
#include <typeindex>

#include "bind/Bind.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "script/host/GameObjectScriptExt.h"
#include "ui/GameObjectExt.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {
namespace {

// A component class given as its class table (Native.UI.Image), as scripts
// give a type: the name the component registry knows it by.
struct ComponentClass {
  std::string name;
};

}  // namespace
}  // namespace coil::Lua

namespace coil::Script {

template <>
struct Convert<Lua::ComponentClass> {
  using Holder = Lua::ComponentClass;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "component class"; }
  static bool Is(lua_State* L, int index) { return ClassOfTable(L, index) != nullptr; }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    const ClassInfo* cls = ClassOfTable(L, index);
    if (cls == nullptr) ThrowArgError(L, index, ref, "component class");
    const ComponentRegistry::Entry* entry =
        cls->type ? ComponentRegistry::Instance().FindByType(std::type_index(*cls->type)) : nullptr;
    if (entry == nullptr) ThrowArgError(L, index, ref, "component class", "class " + cls->name);
    return {entry->name};
  }
};

}  // namespace coil::Script

namespace coil::Lua {
namespace {

using Halden::GameObjectExt;
using NativeFind = Component* (*)(Node* go, std::string_view pathOrName, std::string_view className);
using ScriptFind = Script::LuaTableRef (*)(Node* go, const std::string& pathOrName, const std::string& scriptName);

bool IsNativeClassName(const std::string& name) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(name);
  return entry != nullptr && entry->name == name;
}

// (go, pathOrName, type): a class table finds that native class; a string
// names a registered native class ("UI.Image") when one has exactly that
// name, and otherwise a script ("ui.LoginPanel"), whose table is the result.
// Written by hand because the result is a component or a script table.
template <NativeFind Native, ScriptFind Scripted>
int FindComponent(lua_State* L, const Script::Site& site) {
  return Script::GuardedCall(L, site, [L, &site] {
    Node* go = Script::Check<Node*>(L, 1, site, 1);
    const std::string pathOrName = Script::Check<std::string>(L, 2, site, 2);
    if (lua_type(L, 3) != LUA_TSTRING) {
      const ComponentClass type = Script::Check<ComponentClass>(L, 3, site, 3);
      Script::PushObject(L, Native(go, pathOrName, type.name));
      return 1;
    }
    const std::string name = Script::Check<std::string>(L, 3, site, 3);
    if (IsNativeClassName(name)) {
      Script::PushObject(L, Native(go, pathOrName, name));
    } else {
      Scripted(go, pathOrName, name).Push(L);
    }
    return 1;
  });
}

int FindComp(lua_State* L) {
  static const Script::Site site{"Halden.GameObjectExt", "FindComp"};
  return FindComponent<&GameObjectExt::FindComp, &Halden::GameObjectScriptExt::FindComp>(L, site);
}
int FindCompInChild(lua_State* L) {
  static const Script::Site site{"Halden.GameObjectExt", "FindCompInChild"};
  return FindComponent<&GameObjectExt::FindCompInChild, &Halden::GameObjectScriptExt::FindCompInChild>(L, site);
}

constexpr const char* kFindSignature = "(go, pathOrName, type) -> Component|table?";
constexpr const char* kFindCompSummary =
    "On FindGO(go, path): the component of a class (Native.UI.Image, or a registered name such as \"UI.Image\"), "
    "or the table of a script component of that script name; nil when none.";
constexpr const char* kFindCompInChildSummary = "The same on FindGOInChild(go, name).";

// The operations, declared once as statics of Halden.GameObjectExt and once
// as methods of Node, where the node they are called on is go.
template <class Declare>
void DeclareOperations(Declare&& declare) {
  declare("FindGO", &GameObjectExt::FindGO, "go itself when path is empty or its name; else the node at path, or nil.");
  declare("FindGOInChild", &GameObjectExt::FindGOInChild,
          "go itself when name is empty or its name; else the first node of that name below it, depth first.");
  declare("DestroyAllChild", &GameObjectExt::DestroyAllChild,
          "Detaches every child and destroys it at the end of the frame.");
  declare("ForeachChild", &GameObjectExt::ForeachChild, "Calls the function with each direct child, first to last.");
  declare("SetLocalPosition2D", &GameObjectExt::SetLocalPosition2D, "Local position (x, y, 0).");
  declare("SetPosition2D", &GameObjectExt::SetPosition2D, "World position (x, y, -200).");
  declare("SetLocalEulerAngles2DZ", &GameObjectExt::SetLocalEulerAngles2DZ, "Local rotation (0, 0, z) in degrees.");
  declare("SetEulerAngles2DZ", &GameObjectExt::SetEulerAngles2DZ, "World rotation (0, 0, z) in degrees.");
  declare("SetLocalScale2DX", &GameObjectExt::SetLocalScale2DX, "Local scale (x, y, x).");
  declare("SetLocalScale2D", &GameObjectExt::SetLocalScale2D, "Local scale (x, y, 1).");
  declare("SetSnakeTRS", &GameObjectExt::SetSnakeTRS,
          "Local position (x, y, 0), rotation (0, 0, r) in degrees and scale (s, s, s).");
}

}  // namespace

void BindGameObjectExt(Script::Binder& b) {
  auto ext = b.Class<GameObjectExt>("Halden.GameObjectExt",
                                    "Finds nodes and components by name or path and sets 2-D transforms; a nil node "
                                    "finds nothing and sets nothing. Also methods of Node.");
  DeclareOperations(
      [&ext](const char* name, auto function, const char* summary) { ext.Static(name, function, summary); });
  ext.RawStatic("FindComp", &FindComp, kFindSignature, kFindCompSummary)
      .RawStatic("FindCompInChild", &FindCompInChild, kFindSignature, kFindCompInChildSummary);
  ext.Static("SetParent", &GameObjectExt::SetParent,
             "Makes go a child of parent (nil: a root node), keeping its world position.");

  // Node has its own SetParent with the same meaning.
  Script::ClassBuilder<Node> node(b.L(), Script::RequireClass<Node>(b.L()));
  DeclareOperations([&node](const char* name, auto function, const char* summary) {
    node.Method(name, function, std::string(summary) + " (GameObjectExt)");
  });
  node.RawMethod("FindComp", &FindComp, kFindSignature, std::string(kFindCompSummary) + " (GameObjectExt)")
      .RawMethod("FindCompInChild", &FindCompInChild, kFindSignature,
                 std::string(kFindCompInChildSummary) + " (GameObjectExt)");
}

}  // namespace coil::Lua
