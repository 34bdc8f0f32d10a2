#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace coil {

// Clips the effect drawn with a material to the rectangle of the nearest
// mask above its node (registered as "ParticleMask"): sets the material's
// "_ClipRect" to the mask's world rectangle (left, bottom, right, top) and
// "_UseClipRect" to 1, when created and on every value change of the
// nearest scroll view above it. The material is the one set (mt), else that
// of the particle system on the node.
class ParticleMask : public Component {
public:
  static constexpr const char* kClassName = "ParticleMask";
  static constexpr const char* kClipRect = "_ClipRect";
  static constexpr const char* kUseClipRect = "_UseClipRect";

  std::shared_ptr<Material> mt;
  UI::RectTransform* rectTrans() const { return m_rectTrans.Get(); }

  void Clip();

  void Awake() override;
  void OnDestroy() override;

private:
  Handle<UI::RectTransform> m_rectTrans;
  Handle<UI::ScrollRect> m_scroll;
  std::uint32_t m_listener = 0;
};

}  // namespace coil
