#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"

namespace coil {

// A mesh effect on the UI graphic of its node (registered as "Gradient"):
// every quad of the graphic (one character of a text, one quad of an image)
// runs from bottomColor at its lowest vertex to topColor at its highest,
// replacing the graphic's own vertex colours. A quad of zero height takes
// bottomColor; vertices left over past the last whole quad form one group of
// their own.
class Gradient : public Component, public UI::IMeshModifier {
public:
  static constexpr const char* kClassName = "Gradient";

  Color32 TopColor() const { return m_topColor; }
  Color32 BottomColor() const { return m_bottomColor; }
  void SetColors(Color32 top, Color32 bottom) {
    m_topColor = top;
    m_bottomColor = bottom;
  }

  void ModifyMesh(std::vector<UI::UIVertex>& triangles) override;

private:
  Color32 m_topColor{255, 255, 255, 255};
  Color32 m_bottomColor{0, 0, 0, 255};
};

}  // namespace coil
