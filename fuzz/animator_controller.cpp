// An animator controller (".controller") read as the resource readers read
// it, then driven by an animator: every state played by name, frames run.

#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/AnimatorController.h"
#include "engine/assets/EngineAssetReaders.h"
#include "support/FuzzAssets.h"
#include "support/FuzzSupport.h"

// Turns the input bytes into a controller, checks its states can be looked up by name, then plays
// them in turn on one animator in one engine, so each state starts from whatever the previous one
// left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto controller = coil::fuzz::ReadInputAs<coil::AnimatorController>(&coil::detail::ReadAnimatorController,
                                                                             "fuzz.controller", {data, size});
  // Input the reader refuses is a normal outcome, not a failure.
  if (!controller) return 0;
  // Only a non-null answer is required, so two states sharing a name still pass.
  for (const coil::AnimatorState& state : controller->States()) {
    COIL_FUZZ_CHECK(controller->FindState(state.name) != nullptr, "a state is not found by its own name");
  }
  coil::Engine engine;
  engine.MakeCurrent();
  coil::Node* node = engine.CreateNode("animated");
  node->AddComponent<coil::SpriteRenderer>();
  auto* animator = node->AddComponent<coil::Animator>();
  animator->SetController(controller);
  // This frame runs before any Play call, so a controller without states is still driven once.
  engine.RunFrame(0.25);
  for (const coil::AnimatorState& state : controller->States()) {
    COIL_FUZZ_CHECK(animator->Play(state.name, 0, 0.0f), "the animator cannot play the state \"" + state.name + "\"");
    engine.RunFrame(0.25);
    engine.RunFrame(1.5);
  }
  return 0;
}
