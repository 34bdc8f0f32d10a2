/*
 * Adds, finds and removes script-backed components of a node by script name. Adding asks the
 * bridge for the native class, looks that up in the registry and passes the script name to the new
 * component through the static slot, since AddComponent has no parameter for it. Lookup and
 * removal share two helpers: ContractOf filters the components that can take part, and Matches
 * compares name or kind. Table results come back empty when there is nothing to return.
 */
#include "script/host/GameObjectLuaCompExt.h"

#include <utility>

#include "diag/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/LegacyAnimation.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/LuaComponent.h"

namespace coil {
namespace {

constexpr const char* kLogModule = "GameObjectLuaCompExt";

// Reduces null, a component already being destroyed and one without the ILuaComponent interface to
// the same null, so callers need a single test.
ILuaComponent* ContractOf(Component* component) {
  if (component == nullptr || component->IsDestroying()) return nullptr;
  return dynamic_cast<ILuaComponent*>(component);
}

// The name comparison comes first and spares a script call: a component of script "A" matches "A"
// at once, while a search for "B" goes on to the kind test with its table.
bool Matches(const ILuaComponent& component, const std::string& luaScriptName) {
  return component.scriptName() == luaScriptName || component.IsKindOf(component.luaScriptObj(), luaScriptName);
}

}  // namespace

std::string GameObjectLuaCompExt::g_scripName;

Component* GameObjectLuaCompExt::AddComponent(Node* go, const std::string& luaScriptName) {
  if (go == nullptr) return nullptr;
  std::string className;
  // Without the entry point className stays empty and takes the same error path as an unknown
  // class, before the slot is touched.
  if (const CSLuaBridge::GetComponentNameDelegate& getName = CSLuaBridge::GetComponentName()) {
    className = getName(luaScriptName);
  }
  const ComponentRegistry::Entry* entry = className.empty() ? nullptr : ComponentRegistry::Instance().Find(className);
  if (entry == nullptr) {
    Halden::Log::Error("AddComponentLua: no component class \"" + className + "\" for the script \"" + luaScriptName +
                           "\" on " + go->Name(),
                       kLogModule);
    return nullptr;
  }
  // Must be set before AddComponent, which on an active node runs Awake inside the call.
  // LuaComponent::Awake empties the slot before it creates the table, so a script that adds
  // another component while being created can use the slot again.
  g_scripName = luaScriptName;
  Component* added = go->AddComponent(entry->name);
  // On a node that is not active the component is created later: it gets
  // its name now, so that no other component can take it from the slot.
  if (auto* lua = dynamic_cast<LuaComponent*>(added); lua != nullptr && lua->luaScriptName.empty()) {
    lua->luaScriptName = g_scripName;
  }
  // The slot only carries the name into this one creation.
  g_scripName.clear();
  return added;
}

Script::LuaTableRef GameObjectLuaCompExt::AddComponentLua(Node* go, const std::string& luaScriptName) {
  const ILuaComponent* added = ContractOf(AddComponent(go, luaScriptName));
  return added != nullptr ? added->luaScriptObj() : Script::LuaTableRef();
}

ILuaComponent* GameObjectLuaCompExt::Find(Node* go, const std::string& luaScriptName) {
  if (go == nullptr) return nullptr;
  // The count is read again on each pass because the kind test may run a script that changes the
  // list.
  for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
    ILuaComponent* component = ContractOf(go->ComponentAt(i));
    if (component != nullptr && Matches(*component, luaScriptName)) return component;
  }
  return nullptr;
}

Script::LuaTableRef GameObjectLuaCompExt::GetComponentLua(Node* go, const std::string& luaScriptName) {
  const ILuaComponent* found = Find(go, luaScriptName);
  return found != nullptr ? found->luaScriptObj() : Script::LuaTableRef();
}

void GameObjectLuaCompExt::RemoveComponentLua(Node* go, const std::string& luaScriptName) {
  if (go == nullptr) return;
  // Kind tests run scripts, which may add or remove components meanwhile.
  std::vector<Handle<Component>> matches;
  for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
    const ILuaComponent* component = ContractOf(go->ComponentAt(i));
    // A null csCompObj gives a handle that yields null in the second loop, so that match is passed
    // over.
    if (component != nullptr && Matches(*component, luaScriptName)) matches.emplace_back(component->csCompObj());
  }
  for (const Handle<Component>& match : matches) {
    // Get also answers null for a match that a later kind test destroyed.
    if (Component* component = match.Get()) component->Destroy();
  }
}

std::shared_ptr<AnimationState> GameObjectLuaCompExt::GetAnimationState(LegacyAnimation* ani, const std::string& name) {
  return ani != nullptr ? ani->GetState(name) : nullptr;
}

bool GameObjectLuaCompExt::PlayFullScreenMovie(const std::string& path, const Color&, int, int) {
  Halden::Log::Error("PlayFullScreenMovie: no movie player is available to play \"" + path + "\"", kLogModule);
  return false;
}

}  // namespace coil
