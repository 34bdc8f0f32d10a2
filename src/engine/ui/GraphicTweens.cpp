/*
 * Builds tweens from a getter, a setter, an end value and a duration, and hands them to the
 * engine's TweenManager. The getter and setter reach the component through a Handle, and the
 * component's address goes along as the tween's target. Each function first looks up the manager
 * and returns an empty Tween when there is none, so callers need no check of their own.
 */
#include "engine/ui/GraphicTweens.h"

#include <cmath>
#include <stdexcept>

#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI::GraphicTweens {
namespace {

TweenManager* ManagerOf(const Component& component) { return TweenManager::Of(component.GetEngine()); }

// The getters and setters hold handles, so they are safe whatever the tween's
// target does; the tween dies with it in any case.
ColorGetter ColorOf(Graphic& graphic) {
  // The lambda outlives this call, so it captures a handle by value and not the reference. Once
  // the graphic is gone it reads as a clear colour, and the setter below does nothing.
  return [handle = Handle<Graphic>(&graphic)] {
    const Graphic* live = handle.Get();
    return live != nullptr ? live->GetColor() : Color::Clear();
  };
}

ColorSetter SetColorOf(Graphic& graphic) {
  return [handle = Handle<Graphic>(&graphic)](const Color& color) {
    if (Graphic* live = handle.Get()) live->SetColor(color);
  };
}

// Shared by the move, punch and shake tweens, which all drive the same property; a dead rectangle
// reads as zero.
Vector2Getter AnchoredPositionOf(RectTransform& rect) {
  return [handle = Handle<RectTransform>(&rect)] {
    const RectTransform* live = handle.Get();
    return live != nullptr ? live->AnchoredPosition() : Vector2{};
  };
}

Vector2Setter SetAnchoredPositionOf(RectTransform& rect) {
  return [handle = Handle<RectTransform>(&rect)](const Vector2& position) {
    if (RectTransform* live = handle.Get()) live->SetAnchoredPosition(position);
  };
}

}  // namespace

// Writes all four channels, so it competes with a FadeTo on the same graphic over alpha.
Tween ColorTo(Graphic& graphic, const Color& to, float duration) {
  TweenManager* manager = ManagerOf(graphic);
  return manager != nullptr ? manager->ColorTo(ColorOf(graphic), SetColorOf(graphic), to, duration, &graphic)
                            : Tween{};
}

Tween FillAmountTo(Image& image, float to, float duration) {
  // Checked before the manager is looked up, so a NaN target throws even in an engine that has no
  // TweenManager.
  if (std::isnan(to)) throw std::invalid_argument("fill amount must be a number");
  TweenManager* manager = ManagerOf(image);
  if (manager == nullptr) return {};
  const Handle<Image> handle(&image);
  return manager->FloatTo(
      [handle] {
        const Image* live = handle.Get();
        return live != nullptr ? live->FillAmount() : 0.0f;
      },
      [handle](float value) {
        if (Image* live = handle.Get()) live->SetFillAmount(value);
      },
      to, duration, &image);
}

// Reads and writes alpha alone, which leaves red, green and blue free for other code to change
// during the fade.
Tween FadeTo(Graphic& graphic, float alpha, float duration) {
  TweenManager* manager = ManagerOf(graphic);
  if (manager == nullptr) return {};
  const Handle<Graphic> handle(&graphic);
  return manager->FloatTo(
      [handle] {
        const Graphic* live = handle.Get();
        return live != nullptr ? live->Alpha() : 0.0f;
      },
      [handle](float value) {
        if (Graphic* live = handle.Get()) live->SetAlpha(value);
      },
      alpha, duration, &graphic);
}

// Takes the same getter and setter as ColorTo; the difference lies in the manager, which adds its
// change to the colour it reads instead of overwriting it.
Tween BlendableColorTo(Graphic& graphic, const Color& to, float duration) {
  TweenManager* manager = ManagerOf(graphic);
  return manager != nullptr
             ? manager->BlendableColorTo(ColorOf(graphic), SetColorOf(graphic), to, duration, &graphic)
             : Tween{};
}

Tween AnchoredPositionTo(RectTransform& rect, const Vector2& to, float duration) {
  TweenManager* manager = ManagerOf(rect);
  return manager != nullptr
             ? manager->Vector2To(AnchoredPositionOf(rect), SetAnchoredPositionOf(rect), to, duration, &rect)
             : Tween{};
}

// Drives the size delta, which equals the rectangle's size only while its anchors coincide; with
// stretched anchors it is the difference from the anchored area.
Tween SizeDeltaTo(RectTransform& rect, const Vector2& to, float duration) {
  TweenManager* manager = ManagerOf(rect);
  if (manager == nullptr) return {};
  const Handle<RectTransform> handle(&rect);
  return manager->Vector2To(
      [handle] {
        const RectTransform* live = handle.Get();
        return live != nullptr ? live->SizeDelta() : Vector2{};
      },
      [handle](const Vector2& size) {
        if (RectTransform* live = handle.Get()) live->SetSizeDelta(size);
      },
      to, duration, &rect);
}

// Here punch is an offset from the current position, not a destination.
Tween PunchAnchoredPosition(RectTransform& rect, const Vector2& punch, float duration, int vibrato) {
  TweenManager* manager = ManagerOf(rect);
  return manager != nullptr ? manager->PunchVector2(AnchoredPositionOf(rect), SetAnchoredPositionOf(rect), punch,
                                                    duration, vibrato, &rect)
                            : Tween{};
}

// Strength is given per axis, so a zero component keeps that axis still.
Tween ShakeAnchoredPosition(RectTransform& rect, float duration, const Vector2& strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(rect);
  return manager != nullptr ? manager->ShakeVector2(AnchoredPositionOf(rect), SetAnchoredPositionOf(rect), duration,
                                                    strength, vibrato, randomness, fadeOut, mode, seed, &rect)
                            : Tween{};
}

}  // namespace coil::UI::GraphicTweens
