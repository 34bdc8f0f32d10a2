/*
 * Tweens named colour and float properties of a material with the current engine's manager.
 * ColorTo and FadeTo share ColorTween, whose flag chooses between the whole colour and its alpha;
 * FloatTo builds its own getter and setter. The lambdas each carry a copy of Property and lock the
 * material only for the length of one call.
 */
#include "engine/tween/MaterialTweens.h"

#include <string>

#include "engine/Material.h"
#include "engine/tween/TweenManager.h"

namespace coil::MaterialTweens {
namespace {

// The material a tween drives, with the name of its property.
struct Property {
  // A shared pointer here would let the lambdas keep the material alive as long as they exist.
  std::weak_ptr<Material> material;
  // An owned copy, because the caller's string_view may not outlive the call that makes the tween.
  std::string name;
};

TweenManager* Manager(const std::shared_ptr<Material>& material) {
  return material != nullptr ? TweenManager::Current() : nullptr;
}

Tween ColorTween(const std::shared_ptr<Material>& material, std::string_view property, const Color& to, float duration,
                 bool alphaOnly) {
  TweenManager* manager = Manager(material);
  if (manager == nullptr) return {};
  const Property at{material, std::string(property)};
  if (alphaOnly) {
    return manager->FloatTo(
        [at] {
          const std::shared_ptr<Material> live = at.material.lock();
          return live != nullptr ? live->GetColor(at.name).a : 0.0f;
        },
        [at](float alpha) {
          if (const std::shared_ptr<Material> live = at.material.lock()) {
            // The colour is read again at each step and only its alpha replaced, so changes made
            // to the other channels during the fade are kept: (1, 0.5, 0, 1) at alpha 0.25 is
            // written as (1, 0.5, 0, 0.25).
            Color color = live->GetColor(at.name);
            color.a = alpha;
            live->SetColor(at.name, color);
          }
        },
        to.a, duration);
  }
  return manager->ColorTo(
      [at] {
        const std::shared_ptr<Material> live = at.material.lock();
        return live != nullptr ? live->GetColor(at.name) : Color::Clear();
      },
      [at](const Color& color) {
        if (const std::shared_ptr<Material> live = at.material.lock()) live->SetColor(at.name, color);
      },
      to, duration);
}

}  // namespace

Tween ColorTo(const std::shared_ptr<Material>& material, std::string_view property, const Color& to, float duration) {
  return ColorTween(material, property, to, duration, false);
}

Tween FadeTo(const std::shared_ptr<Material>& material, std::string_view property, float alpha, float duration) {
  // The zeros are filler: with alphaOnly set, only to.a is read.
  return ColorTween(material, property, Color(0, 0, 0, alpha), duration, true);
}

Tween FloatTo(const std::shared_ptr<Material>& material, std::string_view property, float to, float duration) {
  TweenManager* manager = Manager(material);
  if (manager == nullptr) return {};
  const Property at{material, std::string(property)};
  return manager->FloatTo(
      [at] {
        const std::shared_ptr<Material> live = at.material.lock();
        return live != nullptr ? live->GetFloat(at.name) : 0.0f;
      },
      [at](float value) {
        if (const std::shared_ptr<Material> live = at.material.lock()) live->SetFloat(at.name, value);
      },
      to, duration);
}

}  // namespace coil::MaterialTweens
