/*
 * Ticks the script environment at intervals and carries out a full script reset before a scene
 * load. Update compares game time with a static timestamp, so several instances share one
 * schedule. A reset runs as a task of this component: it waits for the end of the frame, destroys
 * the script-backed components under the persistent root, restarts the bridge and then loads the
 * scene.
 */
#include "script/host/CSLuaEnvComponent.h"

#include <vector>

#include "bind/ILuaComponent.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "script/host/CSLuaBridge.h"

namespace coil {
namespace {

// The persistent root: active or not, it holds the managers.
Node* FindPersistentRoot(Engine& engine) {
  if (Node* root = engine.Find("RUV")) return root;
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    if (Node* root = engine.RootAt(i); root->Name() == "RUV") return root;
  }
  return nullptr;
}

void DestroyScriptComponentsUnder(Node& root) {
  std::vector<ILuaComponent*> found;
  root.GetComponentsInChildren<ILuaComponent>(found, true);
  // Handles: each "OnDestroy" may destroy other components of the list.
  std::vector<Handle<Component>> owners;
  owners.reserve(found.size());
  for (const ILuaComponent* component : found) {
    // Components that have not set their csCompObj are skipped.
    if (Component* owner = component->csCompObj()) owners.emplace_back(owner);
  }
  for (const Handle<Component>& owner : owners) {
    if (Component* component = owner.Get()) component->DestroyNow();
  }
}

}  // namespace

float CSLuaEnvComponent::gcInterval = 0.5f;
float CSLuaEnvComponent::s_lastGCTime = 0.0f;

CSLuaEnvComponent* CSLuaEnvComponent::Create() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return nullptr;
  Node* node = engine->Find(kNodeName);
  if (node == nullptr) {
    node = engine->CreateNode(kNodeName);
    if (node == nullptr) return nullptr;
    // Only a node created here is made persistent; one that was found keeps its own setting.
    node->SetPersistent();
  }
  if (auto* existing = node->GetComponent<CSLuaEnvComponent>()) return existing;
  return node->AddComponent<CSLuaEnvComponent>();
}

void CSLuaEnvComponent::Update() {
  const float now = static_cast<float>(GetEngine().Time());
  // The comparison is strict: with an interval of 0.5 and a last tick at 10.0, time 10.5 is still
  // skipped and 10.52 ticks.
  if (now - s_lastGCTime <= gcInterval) return;
  if (LuaEnv* env = CSLuaBridge::luaEnv()) env->Tick();
  s_lastGCTime = static_cast<float>(GetEngine().Time());
}

void CSLuaEnvComponent::ResetLuaEnvAndLoadScene(const std::string& sceneName, const std::string& newParam) {
  // Stored immediately, not at the end of the frame, so with two requests in one frame the later
  // value wins for both.
  param = newParam;
  StartTask(DoResetLuaAndLoadScene(sceneName));
}

// Takes the name by value so that the task owns its copy; a reference could dangle once the task
// is suspended.
Task CSLuaEnvComponent::DoResetLuaAndLoadScene(std::string sceneName) {
  co_await Wait::EndOfFrame();
  Engine& engine = GetEngine();
  if (Node* root = FindPersistentRoot(engine)) DestroyScriptComponentsUnder(*root);
  CSLuaBridge::ReStart();
  engine.LoadScene(sceneName);
}

}  // namespace coil
