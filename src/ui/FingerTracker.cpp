/*
 * Follows one finger through each frame's touches and reports its life to the handlers. The area
 * is tested only when a finger goes down, so a followed finger may leave it.
 */
#include "ui/FingerTracker.h"

namespace coil {

void FingerTracker::Scan(std::span<const Touch> touches, const Rect& area, Handlers& handlers) {
  for (const Touch& touch : touches) {
    const bool tracked = m_finger && *m_finger == touch.fingerId;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (!m_finger && TouchAreaContains(area, touch.position)) {
          m_finger = touch.fingerId;
          m_start = touch.position;
          handlers.OnFingerBegan(touch.position);
        }
        break;
      case TouchPhase::Moved:
        if (tracked) handlers.OnFingerMoved(touch.position);
        break;
      case TouchPhase::Ended:
        if (tracked) {
          // Released before the handler runs, so IsTracking() is already false there and a later
          // Began in the same span can be followed.
          m_finger.reset();
          handlers.OnFingerEnded(touch.position);
        }
        break;
      case TouchPhase::Canceled:
        if (tracked) {
          m_finger.reset();
          handlers.OnFingerCanceled(touch.position);
        }
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

}  // namespace coil
