#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace coil::UI {

// One vertex of a graphic's mesh: a position in the node's local units, a
// normalised texture coordinate and a colour (the graphic's tint).
struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

// A mesh effect: a component on a graphic's node that implements it is
// handed the graphic's triangles every time the renderer builds them, six
// vertices per quad (bottom left, bottom right, top right; top right, top
// left, bottom left): one quad for an image, one per character for a text. It may
// change positions, texture coordinates and colours, and add or drop whole
// triangles; the renderer draws what it leaves. Effects run in component order.
class IMeshModifier {
public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& triangles) = 0;
};

}  // namespace coil::UI
