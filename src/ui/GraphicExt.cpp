/*
 * Starts fade and colour tweens on UI graphics and gives them shared settings. Each single-graphic
 * method creates its tween and passes it through Configure; the All forms call the matching single
 * method for each graphic that ForEveryActiveGraphic finds. SetColor bypasses tweens and writes
 * the colour at once.
 */
#include "ui/GraphicExt.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTweens.h"

namespace coil::Halden {
namespace {

Tween Configure(Tween tween, const GraphicExt::Settings& settings) {
  // An empty tween is handed back untouched, since there is nothing to configure.
  if (!tween) return tween;
  if (settings.delay > 0.0f) tween.SetDelay(settings.delay);
  tween.SetEase(settings.ease);
  if (settings.loops != 1) tween.SetLoops(settings.loops);
  if (settings.onComplete) tween.OnComplete(settings.onComplete);
  return tween;
}

template <class Play>
std::vector<Tween> ForEveryActiveGraphic(UI::Graphic& target, Play play) {
  std::vector<UI::Graphic*> graphics;
  // The list is complete before the first tween is created. Passing false leaves out inactive
  // nodes, and the check in the loop also drops graphics that are disabled on an active node.
  target.GetNode().GetComponentsInChildren<UI::Graphic>(graphics, false);
  std::vector<Tween> tweens;
  for (UI::Graphic* graphic : graphics) {
    // The result is stored even if play returns an empty tween, so callers should test an entry
    // before using it.
    if (graphic->IsActiveAndEnabled()) tweens.push_back(play(*graphic));
  }
  return tweens;
}

}  // namespace

Tween GraphicExt::PlayFade(UI::Graphic& target, float endValue, float duration, const Settings& settings) {
  return Configure(UI::GraphicTweens::FadeTo(target, endValue, duration), settings);
}

Tween GraphicExt::PlayColor(UI::Graphic& target, const Color& endColor, float duration, const Settings& settings) {
  return Configure(UI::GraphicTweens::ColorTo(target, endColor, duration), settings);
}

Tween GraphicExt::PlayBlendableColor(UI::Graphic& target, const Color& endColor, float duration,
                                     const Settings& settings) {
  return Configure(UI::GraphicTweens::BlendableColorTo(target, endColor, duration), settings);
}

std::vector<Tween> GraphicExt::PlayFadeAll(UI::Graphic& target, float endValue, float duration,
                                           const Settings& settings) {
  // Capturing by reference is enough because the lambda runs only during this call. With three
  // graphics, settings.onComplete is attached to three tweens and so is not a signal that the
  // whole group has finished.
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
  // Runs in both modes; without cantianChild it is the only change made.
  target.SetColor(color);
}

}  // namespace coil::Halden
