#pragma once

#include <SDL.h>

#include "render/Affine2D.h"

namespace coil {

class ParticleSystem;
class QuadBatch;
class TextureCache;

// Draws a particle system's live particles as squares of its sprite (a white
// square without one) around their positions, tinted by their colour and the
// material's "_Color". With "_UseClipRect" 1 the material's "_ClipRect"
// (world x and y of the bottom left and top right corners) clips them as
// well as bounds. True when any particle was drawn.
bool DrawParticles(const ParticleSystem& particles, const Affine2D& localToTarget, const Affine2D& worldToTarget,
                   const SDL_Rect& bounds, TextureCache& textures, QuadBatch& batch);

}  // namespace coil
