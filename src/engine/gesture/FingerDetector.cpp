/*
 * Supplies the gesture detectors with a frame's touches and with a memory of fingers. A snapshot
 * of the filtered touches comes first; fingers can then be added, looked up by id, dropped, or
 * collected once they are missing from that snapshot. The memory is one vector, so a pointer or
 * reference into it holds only until the vector next changes.
 */
#include "engine/gesture/FingerDetector.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/gesture/GestureManager.h"

namespace coil::Gesture {

FingerDetector::TouchList FingerDetector::CurrentTouches() const {
  TouchList list;
  const Engine& engine = GetEngine();
  for (const Touch& touch : engine.GetInput().Touches()) {
    // Bounds the fixed array; refused touches take up no slot.
    if (list.count == list.touches.size()) break;
    if (!GestureManager::Accepts(engine.FrameCount(), touch.fingerId, touch.position)) continue;
    list.touches[list.count++] = touch;
  }
  return list;
}

double FingerDetector::Now() const { return GetEngine().UnscaledTime(); }

FingerDetector::Finger* FingerDetector::Tracked(int fingerId) {
  auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [fingerId](const Finger& f) { return f.id == fingerId; });
  return it == m_fingers.end() ? nullptr : &*it;
}

FingerDetector::Finger& FingerDetector::Track(const Touch& touch) {
  // An older entry with this id goes first, so an id occurs at most once.
  Untrack(touch.fingerId);
  const double now = Now();
  m_fingers.push_back(Finger{touch.fingerId, now, touch.position, FingerState::None, now});
  return m_fingers.back();
}

void FingerDetector::Untrack(int fingerId) {
  std::erase_if(m_fingers, [fingerId](const Finger& f) { return f.id == fingerId; });
}

std::vector<FingerDetector::Finger> FingerDetector::TakeLifted(const TouchList& touches) {
  std::vector<Finger> lifted;
  std::erase_if(m_fingers, [&](const Finger& finger) {
    const bool present =
        std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger.id; });
    // Copied before erase_if can overwrite the element.
    if (!present) lifted.push_back(finger);
    return !present;
  });
  return lifted;
}

}  // namespace coil::Gesture
