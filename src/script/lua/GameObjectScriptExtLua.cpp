#include <string>
#include <string_view>
#include <typeindex>

#include "bind/Bind.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "script/host/GameObjectScriptExt.h"
#include "script/lua/ScriptHostBindings.h"
#include "ui/GameObjectExt.h"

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

}  // namespace

void BindGameObjectScriptExt(Script::Binder& b) {
  Script::ClassBuilder<GameObjectExt> ext(b.L(), Script::RequireClass<GameObjectExt>(b.L()));
  ext.RawStatic("FindComp", &FindComp, kFindSignature, kFindCompSummary)
      .RawStatic("FindCompInChild", &FindCompInChild, kFindSignature, kFindCompInChildSummary);

  Script::ClassBuilder<Node> node(b.L(), Script::RequireClass<Node>(b.L()));
  node.RawMethod("FindComp", &FindComp, kFindSignature, std::string(kFindCompSummary) + " (GameObjectExt)")
      .RawMethod("FindCompInChild", &FindCompInChild, kFindSignature,
                 std::string(kFindCompInChildSummary) + " (GameObjectExt)");
}

}  // namespace coil::Lua
