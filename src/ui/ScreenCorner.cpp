/*
 * Anchors a touch control near a bottom corner and returns the matching screen half; the half is
 * returned even when the node has no rectangle.
 */
#include "ui/ScreenCorner.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace coil {
namespace {

// The control's offset from its corner, in the canvas's units.
constexpr float kCornerInsetX = 120.0f;
constexpr float kCornerInsetY = 100.0f;

}  // namespace

Rect PlaceInScreenCorner(Node& control, ScreenCorner corner) {
  const bool left = corner == ScreenCorner::Left;
  if (auto* rect = control.GetComponent<UI::RectTransform>()) {
    const Vector2 anchor = left ? Vector2{0.0f, 0.0f} : Vector2{1.0f, 0.0f};
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    // The pivot equals the anchor, so the offset runs from corner to corner; on the right x must
    // be negative to move inward.
    rect->SetAnchoredPosition({left ? kCornerInsetX : -kCornerInsetX, kCornerInsetY});
  }
  const Input& input = control.GetEngine().GetInput();
  // Integer division: a width of 1125 gives halves of 562, the right one starting at x = 562.
  const int half = input.ScreenWidth() / 2;
  const auto height = static_cast<float>(input.ScreenHeight());
  return left ? Rect(0.0f, 0.0f, static_cast<float>(half), height)
              : Rect(static_cast<float>(half), 0.0f, static_cast<float>(half), height);
}

}  // namespace coil
