#pragma once

#include <cstdint>

#include <SDL.h>

#include "render/Affine2D.h"
#include "render/CanvasPass.h"
#include "render/UiMesh.h"

namespace coil {

namespace UI {
class Graphic;
class RectTransform;
}  // namespace UI

// Places a canvas graphic's quads (an image, a raw image, a text or a rich
// text) through sink: a graphic on a node with a rectangle fills it (a text
// places its lines in it by its alignment, a highlight behind the characters
// it spans), else an image shows its sprite at its natural size around the
// sprite's pivot and a text's lines are centred on the node. True when any
// quad was drawn. The textures and text lines it draws with are noted in
// caches.uses when that is set.
bool DrawGraphic(const UI::Graphic& graphic, const UI::RectTransform* rect, const Affine2D& localToTarget,
                 const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink);

// What of the transform onto the target a graphic's layout in its own units
// depends on: nothing for images; the pixel size a text renders at; the exact
// scale for rich text, whose runs render at sizes of their own. Equal values
// give the same quads in local units.
std::uint32_t GraphicLayoutScale(const UI::Graphic& graphic, const Affine2D& localToTarget);

}  // namespace coil
