#pragma once

#include <optional>
#include <span>

#include "engine/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {

// Whether a screen point lies in a touch area: the left and bottom edges
// belong to it, the right and top edges do not.
constexpr bool TouchAreaContains(const Rect& area, Vector2 point) {
  return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y && point.y < area.y + area.height;
}

// The one finger a touch control follows. A finger that went down inside
// the area while none was followed is followed until it ends or is
// cancelled; every other finger is ignored for its whole life.
class FingerTracker {
public:
  struct Handlers {
    virtual void OnFingerBegan(Vector2 position) = 0;
    virtual void OnFingerMoved(Vector2 position) = 0;
    virtual void OnFingerEnded(Vector2 position) = 0;
    virtual void OnFingerCanceled(Vector2 position) = 0;

  protected:
    ~Handlers() = default;
  };

  // Runs the handlers for this frame's touches, in order.
  void Scan(std::span<const Touch> touches, const Rect& area, Handlers& handlers);

  bool IsTracking() const { return m_finger.has_value(); }
  std::optional<int> Finger() const { return m_finger; }
  // Where the followed finger went down.
  Vector2 StartPosition() const { return m_start; }
  void Forget() { m_finger.reset(); }

private:
  std::optional<int> m_finger;
  Vector2 m_start;
};

}  // namespace coil
