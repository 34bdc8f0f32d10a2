#include "ui/GraphicExt.h"

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace coil::Halden {
namespace {

Tween Configure(Tween tween, const GraphicExt::Settings& settings) {
  if (!tween) return tween;
  if (settings.delay > 0.0f) tween.SetDelay(settings.delay);
  tween.SetEase(settings.ease);
  if (settings.loops != 1) tween.SetLoops(settings.loops);
  if (settings.onComplete) tween.OnComplete(settings.onComplete);
  return tween;
}

ColorGetter GetColorOf(UI::Graphic& graphic) {
  return [target = Handle<UI::Graphic>(&graphic)] {
    const UI::Graphic* g = target.Get();
    return g != nullptr ? g->GetColor() : Color{};
  };
}

ColorSetter SetColorOf(UI::Graphic& graphic) {
  return [target = Handle<UI::Graphic>(&graphic)](const Color& color) {
    if (UI::Graphic* g = target.Get()) g->SetColor(color);
  };
}

template <class Play>
std::vector<Tween> ForEveryActiveGraphic(UI::Graphic& target, Play play) {
  std::vector<UI::Graphic*> graphics;
  target.GetNode().GetComponentsInChildren<UI::Graphic>(graphics, false);
  std::vector<Tween> tweens;
  for (UI::Graphic* graphic : graphics) {
    if (graphic->IsActiveAndEnabled()) tweens.push_back(play(*graphic));
  }
  return tweens;
}

}  // namespace

Tween GraphicExt::PlayFade(UI::Graphic& target, float endValue, float duration, const Settings& settings) {
  const Handle<UI::Graphic> handle(&target);
  return Configure(Tweens::FloatTo(
                       [handle] {
                         const UI::Graphic* g = handle.Get();
                         return g != nullptr ? g->Alpha() : 0.0f;
                       },
                       [handle](float alpha) {
                         if (UI::Graphic* g = handle.Get()) g->SetAlpha(alpha);
                       },
                       endValue, duration, &target),
                   settings);
}

Tween GraphicExt::PlayColor(UI::Graphic& target, const Color& endColor, float duration, const Settings& settings) {
  return Configure(Tweens::ColorTo(GetColorOf(target), SetColorOf(target), endColor, duration, &target), settings);
}

Tween GraphicExt::PlayBlendableColor(UI::Graphic& target, const Color& endColor, float duration,
                                     const Settings& settings) {
  return Configure(Tweens::BlendableColorTo(GetColorOf(target), SetColorOf(target), endColor, duration, &target),
                   settings);
}

std::vector<Tween> GraphicExt::PlayFadeAll(UI::Graphic& target, float endValue, float duration,
                                           const Settings& settings) {
  return ForEveryActiveGraphic(target, [&](UI::Graphic& g) { return PlayFade(g, endValue, duration, settings); });
}

std::vector<Tween> GraphicExt::PlayColorAll(UI::Graphic& target, const Color& endColor, float duration,
                                            const Settings& settings) {
  return ForEveryActiveGraphic(target, [&](UI::Graphic& g) { return PlayColor(g, endColor, duration, settings); });
}

std::vector<Tween> GraphicExt::PlayBlendableColorAll(UI::Graphic& target, const Color& endColor, float duration,
                                                     const Settings& settings) {
  return ForEveryActiveGraphic(
      target, [&](UI::Graphic& g) { return PlayBlendableColor(g, endColor, duration, settings); });
}

void GraphicExt::SetColor(UI::Graphic& target, const Color& color, bool cantianChild) {
  if (cantianChild) {
    std::vector<UI::Graphic*> graphics;
    target.GetNode().GetComponentsInChildren<UI::Graphic>(graphics, true);
    for (UI::Graphic* graphic : graphics) graphic->SetColor(color);
  }
  target.SetColor(color);
}

}  // namespace coil::Halden
