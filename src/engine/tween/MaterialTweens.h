#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace coil {
class Material;
}

// Shortcuts for a named property of a material, made with the current
// engine's TweenManager (a null tween without one, or without a material).
// The tween holds the material weakly: once nothing else holds it, the
// tween runs out without touching it.
namespace coil::MaterialTweens {

// The colour property (alpha included), or its alpha alone.
Tween ColorTo(const std::shared_ptr<Material>& material, std::string_view property, const Color& to, float duration);
Tween FadeTo(const std::shared_ptr<Material>& material, std::string_view property, float alpha, float duration);
// The float property.
Tween FloatTo(const std::shared_ptr<Material>& material, std::string_view property, float to, float duration);

}  // namespace coil::MaterialTweens
