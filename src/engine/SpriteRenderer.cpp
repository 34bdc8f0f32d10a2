/*
 * Adds the renderer to the engine's sprite renderer list and removes it again.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Engine.h"

namespace coil {

void SpriteRenderer::RegisterWithEngine() { GetEngine().SpriteRendererList().Add(*this); }
void SpriteRenderer::UnregisterFromEngine() { GetEngine().SpriteRendererList().Remove(*this); }

}  // namespace coil
