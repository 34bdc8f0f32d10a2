/*
 * Finds the frame hook on the start scene's entry node and, on each update, passes the engine's
 * frame number and frame time to the callback if one is set.
 */
#include "app/AppFrameHook.h"

#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil {

AppFrameHook* AppFrameHook::Find(const Engine& engine) {
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    Node* root = engine.RootAt(i);
    // Passes over a root that is being destroyed, so a later root of the same name can still be
    // found.
    if (root->Name() == StartScene::kEntryNodeName && !root->IsDestroying()) return root->GetComponent<AppFrameHook>();
  }
  return nullptr;
}

void AppFrameHook::Update() {
  if (!m_callback) return;
  const Engine& engine = GetEngine();
  m_callback(static_cast<std::int64_t>(engine.FrameCount()), engine.DeltaTime());
}

}  // namespace coil
