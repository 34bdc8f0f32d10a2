// An animation clip (".anim") read as the resource readers read it, then
// played by an animator on a sprite renderer at several speeds (negative,
// huge, zero) and from several start times, frame after frame.

#include <cstdint>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/assets/EngineAssetReaders.h"
#include "support/FuzzAssets.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto clip =
      coil::fuzz::ReadInputAs<coil::AnimationClip>(&coil::detail::ReadAnimationClip, "fuzz.anim", {data, size});
  if (!clip) return 0;
  COIL_FUZZ_CHECK(clip->Length() >= 0.0f, "a clip's length is 0 or more");
  const int frames = static_cast<int>(clip->Frames().size());
  for (const float time : {0.0f, 0.5f, 1.0f, 7.25f, -3.0f}) {
    const int index = clip->FrameIndexAt(time);
    COIL_FUZZ_CHECK(frames == 0 ? index == -1 : index >= 0 && index < frames, "FrameIndexAt answered no frame");
  }

  auto controller = std::make_shared<coil::AnimatorController>("fuzz");
  controller->AddState("play", clip);
  controller->AddState("back", clip, -2.0f);
  controller->AddState("fast", clip, 1.0e30f);
  coil::Engine engine;
  engine.MakeCurrent();
  coil::Node* node = engine.CreateNode("animated");
  node->AddComponent<coil::SpriteRenderer>();
  auto* animator = node->AddComponent<coil::Animator>();
  animator->AddEventListener([](coil::Animator&, const coil::AnimationEvent&) {});
  animator->SetController(controller);
  for (const char* state : {"play", "back", "fast"}) {
    for (const float start : {0.0f, 0.999f, 3.5f}) {
      animator->Play(state, 0, start);
      for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.4);
    }
  }
  return 0;
}
