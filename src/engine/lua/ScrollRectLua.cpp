/*
 * Exposes scroll bars and draggable scroll areas to Lua, with the enums their properties use. A
 * scroll area can be linked to a horizontal and a vertical bar, and both classes report changes to
 * script functions. Adding a listener returns an id, which the script must keep, since removal
 * works by id and not by function. Positions are normalised fractions, so scripts needn't know the
 * content's size in units.
 */
#include <functional>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace coil::Lua {

void BindScrollRect(Script::Binder& b) {
  using UI::Scrollbar;
  // Writing value notifies the listeners, so a listener that corrects the value should use
  // SetValueWithoutNotify, or it would trigger itself again. Size is a share of the bar: 0.25
  // makes the handle cover a quarter of it.
  b.Class<Scrollbar>("UI.Scrollbar", "A handle covering `size` of a bar at `value` along it.")
      .Base<UI::Selectable>()
      .Property("value", &Scrollbar::Value, &Scrollbar::SetValue, "The position, 0 to 1; setting it notifies.")
      .Property("size", &Scrollbar::Size, &Scrollbar::SetSize, "The handle's share of the bar, 0 to 1.")
      .Property("direction", &Scrollbar::GetDirection, &Scrollbar::SetDirection, "UI.Scrollbar.Direction.")
      .Property("handleRect", &Scrollbar::HandleRect, &Scrollbar::SetHandleRect, "The handle's rectangle, or nil.")
      .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify, "Sets the value without the listeners.",
              Script::Params{"value"})
      .Method(
          "AddValueChangedListener",
          [](Scrollbar& bar, std::function<void(float)> listener) {
            // The listener arrives by value and is moved on, which avoids a second copy of the
            // std::function and whatever it captures. The id comes from this bar's own event, so
            // pass it back to the same bar to remove the listener.
            return bar.OnValueChanged().AddListener(std::move(listener));
          },
          "Calls the function with the new value on every change; returns an id.", Script::Params{"listener"})
      .Method(
          "RemoveValueChangedListener", [](Scrollbar& bar, std::uint32_t id) { return bar.OnValueChanged().RemoveListener(id); },
          "Removes a value-changed listener by id.", Script::Params{"id"});
  // The direction sets which end of the bar counts as 0. With BottomToTop a value of 1 puts the
  // handle at the top, with TopToBottom at the bottom.
  b.Enum<Scrollbar::Direction>("UI.Scrollbar.Direction", "Which way a scroll bar's value grows.")
      .Value("LeftToRight", Scrollbar::Direction::LeftToRight, "Rightwards.")
      .Value("RightToLeft", Scrollbar::Direction::RightToLeft, "Leftwards.")
      .Value("BottomToTop", Scrollbar::Direction::BottomToTop, "Upwards.")
      .Value("TopToBottom", Scrollbar::Direction::TopToBottom, "Downwards.");

  using UI::ScrollRect;
  // Vertical positions count from the bottom, so a script jumps to the start of a top-down list by
  // setting verticalNormalizedPosition to 1, not 0. The decelerationRate is a share kept per
  // second: at 0.1, a glide of 200 units per second is down to 20 after one second and 2 after
  // two. It matters only while inertia lets the content glide after a release. Elasticity likewise
  // concerns just the Elastic movement type.
  b.Class<ScrollRect>("UI.ScrollRect", "A content rectangle moved inside a viewport by dragging.")
      .Base<Component>()
      .Property("content", &ScrollRect::Content, &ScrollRect::SetContent, "The content's rectangle, or nil.")
      .Property("viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport,
                "The viewport's rectangle; the node's own when not set.")
      .Property("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal, "Scrolls along x.")
      .Property("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical, "Scrolls along y.")
      .Property("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType,
                "How far the content may leave its bounds (UI.ScrollRect.MovementType).")
      .Property("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity,
                "About how long elastic content takes to spring back, in seconds.")
      .Property("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia, "Glides on after a release.")
      .Property("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate,
                "The share of speed kept after one second of gliding.")
      .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity, "The content's speed per second.")
      .Property("horizontalScrollbar", &ScrollRect::HorizontalScrollbar, &ScrollRect::SetHorizontalScrollbar,
                "The linked horizontal scroll bar, or nil.")
      .Property("verticalScrollbar", &ScrollRect::VerticalScrollbar, &ScrollRect::SetVerticalScrollbar,
                "The linked vertical scroll bar, or nil.")
      .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition,
                "0 at the left / bottom end, 1 at the right / top end.")
      .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition, "The normalised position along x.")
      .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition, "The normalised position along y.")
      .Property("isDragging", &ScrollRect::IsDragging, "A finger drags the content.")
      .Method("StopMovement", &ScrollRect::StopMovement, "Stops gliding.")
      .Method(
          "AddValueChangedListener",
          [](ScrollRect& scroll, std::function<void(Vector2)> listener) {
            // This event passes a Vector2 with both axes, where the scroll bar's passes a single
            // float, so a listener written for one doesn't fit the other. It also fires when the
            // content is resized, so a call doesn't prove that the user dragged.
            return scroll.OnValueChanged().AddListener(std::move(listener));
          },
          "Calls the function with the normalised position whenever the content moved or resized; returns an id.",
          Script::Params{"listener"})
      .Method(
          "RemoveValueChangedListener",
          [](ScrollRect& scroll, std::uint32_t id) { return scroll.OnValueChanged().RemoveListener(id); },
          "Removes a value-changed listener by id.", Script::Params{"id"});
  // Elastic lets a drag pull the content past its bounds for a while, so scripts that read the
  // position during a drag should be ready for content outside them. Clamped is the choice when
  // that must not happen.
  b.Enum<ScrollRect::MovementType>("UI.ScrollRect.MovementType", "How far scrolled content may leave its bounds.")
      .Value("Unrestricted", ScrollRect::MovementType::Unrestricted, "Anywhere.")
      .Value("Elastic", ScrollRect::MovementType::Elastic, "Past them with a rubber band, springing back.")
      .Value("Clamped", ScrollRect::MovementType::Clamped, "Never past them.");
}

}  // namespace coil::Lua
