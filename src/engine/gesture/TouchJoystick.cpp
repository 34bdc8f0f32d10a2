/*
 * Turns one finger's drag into a stick direction. Update picks the first finger that begins on the
 * node, then follows it alone until it ends; each step goes through Report, which derives the new
 * record from the last one, stores it and then notifies listeners.
 */
#include "engine/gesture/TouchJoystick.h"

#include <algorithm>
#include <cmath>

namespace coil::Gesture {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

}  // namespace

void TouchJoystick::Report(JoystickPhase phase, Vector2 position) {
  JoystickMove move = m_current;
  move.phase = phase;
  move.position = position;
  Vector2 offset{position.x - move.origin.x, position.y - move.origin.y};
  if (axes == JoystickAxes::Horizontal) offset.y = 0.0f;
  if (axes == JoystickAxes::Vertical) offset.x = 0.0f;
  // A radius of zero or less would divide by zero or flip the axis, so one pixel stands in.
  const float reach = radius > 0.0f ? radius : 1.0f;
  Vector2 axis{offset.x / reach, offset.y / reach};
  float magnitude = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  // With radius 100, an offset of (300, 400) gives (3, 4), length 5, and is cut to (0.6, 0.8).
  if (magnitude > 1.0f) {
    axis = {axis.x / magnitude, axis.y / magnitude};
    magnitude = 1.0f;
  }
  if (phase == JoystickPhase::Ended || magnitude < std::clamp(deadZone, 0.0f, 1.0f)) {
    axis = {};
    magnitude = 0.0f;
  }
  const bool changed = phase != JoystickPhase::Moved || axis.x != m_current.axis.x || axis.y != m_current.axis.y;
  move.axis = axis;
  move.magnitude = magnitude;
  move.angle = magnitude > 0.0f ? std::atan2(axis.y, axis.x) * kDegreesPerRadian : 0.0f;
  // Stored even when nothing is raised, and before raising, so Current() is up to date inside
  // listeners.
  m_current = move;
  if (changed) OnMove.Raise(move);
}

void TouchJoystick::Update() {
  const TouchList touches = CurrentTouches();
  if (m_held) {
    const auto finger = std::find_if(touches.begin(), touches.end(),
                                     [this](const Touch& t) { return t.fingerId == m_current.fingerIndex; });
    if (finger == touches.end() || finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled) {
      m_held = false;
      Report(JoystickPhase::Ended, finger == touches.end() ? m_current.position : finger->position);
    } else {
      Report(JoystickPhase::Moved, finger->position);
    }
    return;
  }
  for (const Touch& touch : touches) {
    if (touch.phase != TouchPhase::Began || !Hits(touch.position)) continue;
    m_held = true;
    m_current.fingerIndex = touch.fingerId;
    m_current.origin = touch.position;
    Report(JoystickPhase::Began, touch.position);
    return;
  }
}

void TouchJoystick::OnDisable() {
  FingerDetector::OnDisable();
  if (!m_held) return;
  // Cleared before Report, so a listener sees the stick released and cannot cause a second Ended.
  m_held = false;
  Report(JoystickPhase::Ended, m_current.position);
}

}  // namespace coil::Gesture
