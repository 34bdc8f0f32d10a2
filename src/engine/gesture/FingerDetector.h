#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/gesture/GestureArea.h"
#include "engine/gesture/GestureEvents.h"

namespace coil::Gesture {

// Base of the gesture detectors: components that read the engine's touches
// every rendered frame, hit-test them against their node's area
// (GestureArea) and raise events with the records of GestureEvents.h.
// Fingers are followed by finger id from the frame they go down; a
// disabled detector forgets them. Touches that the global touch filter
// (GestureManager) refuses are not seen at all. Main thread only.
class FingerDetector : public Component {
protected:
  enum class FingerState { None, Moving, Resting };

  struct Finger {
    int id = 0;
    double downTime = 0.0;
    Vector2 downPosition;
    FingerState state = FingerState::None;
    double stateSince = 0.0;
  };

  // The touches of this frame, copied: listeners may feed the input.
  struct TouchList {
    std::array<Touch, Input::kMaxTouches> touches{};
    std::size_t count = 0;
    const Touch* begin() const { return touches.data(); }
    const Touch* end() const { return touches.data() + count; }
  };

  TouchList CurrentTouches() const;
  // Real time in seconds.
  double Now() const;
  bool Hits(Vector2 screenPoint) const { return GestureArea::HitTest(GetNode(), screenPoint); }

  template <class Event>
  Event Record(const Touch& touch) const {
    Event event;
    event.fingerIndex = touch.fingerId;
    event.position = touch.position;
    event.selection = &GetNode();
    return event;
  }

  Finger* Tracked(int fingerId);
  Finger& Track(const Touch& touch);
  void Untrack(int fingerId);
  // The fingers followed that are no longer on the screen (a host that
  // replaced the touch list), taken out of the list.
  std::vector<Finger> TakeLifted(const TouchList& touches);

  void OnDisable() override { m_fingers.clear(); }

private:
  std::vector<Finger> m_fingers;
};

}  // namespace coil::Gesture
