#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/LegacyAnimation.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace coil {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Animator>("Animator");
  registry.Register<Canvas>("Canvas");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<LegacyAnimation>(LegacyAnimation::kClassName);
}

}  // namespace coil
