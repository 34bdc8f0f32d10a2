/*
 * Turns one finger's movement into a knob offset and a direction given as cosine and sine. Layout
 * records the home positions; Update passes touches to the finger tracker, whose callbacks reach
 * the OnTouch methods. A press fixes m_touchOrigin, moves are measured from it, and an end, a
 * cancel or Reset puts the knob back at the recorded home.
 */
#include "ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "ui/ScreenCorner.h"
#include "ui/UICameraPoint.h"
#include "ui/UIPlacement.h"

namespace coil {

void Joystick::Awake() { LayLeft(); }

void Joystick::LayLeft() {
  touchArea = PlaceInScreenCorner(GetNode(), ScreenCorner::Left);
  SetControlPosition();
}

void Joystick::LayRight() {
  touchArea = PlaceInScreenCorner(GetNode(), ScreenCorner::Right);
  SetControlPosition();
}

// Has to run after the node is placed, because ReplaceImmediate later restores exactly what is
// recorded here. Without a knob the two knob positions keep their earlier values.
void Joystick::SetControlPosition() {
  const Vector3 self = GetNode().Position();
  m_selfDefaultPosition = {self.x, self.y};
  if (Node* knob = m_control.Get()) {
    m_ctrlDefaultLocalPos = {knob->LocalPosition().x, knob->LocalPosition().y};
    m_ctrlScreenPosition = UIScreenPoint(*knob, knob->Position());
  }
}

void Joystick::Update() {
  const Input& input = GetEngine().GetInput();
  if (input.TouchCount() == 0) return;
  m_fingers.Scan(input.Touches(), touchArea, *this);
}

float Joystick::MoveKnobToward(Vector2 position, float distance) {
  const float angle = std::atan2(position.y - m_touchOrigin.y, position.x - m_touchOrigin.x);
  // The knob stops at controlRadius while the angle stays exact. From origin (100, 100) to (160,
  // 180) the distance is 100, so reach is 46 and the knob sits at home plus (27.6, 36.8).
  const float reach = std::min(distance, controlRadius);
  if (Node* knob = m_control.Get()) {
    SetLocalPositionOf(*knob, {m_ctrlDefaultLocalPos.x + std::cos(angle) * reach,
                               m_ctrlDefaultLocalPos.y + std::sin(angle) * reach, 0.0f});
  }
  return angle;
}

void Joystick::OnTouchBegan(Vector2 position) {
  m_isOnArea = TouchAreaContains(touchArea, position);
  if (!m_isOnArea) return;
  // Set before the dead zone check, since later moves measure from this origin even when the press
  // itself returns early.
  m_touchOrigin = locked ? m_ctrlScreenPosition : position;
  const float distance = Vector2::Distance(m_touchOrigin, position);
  if (distance < deadRadius) return;
  MoveKnobToward(position, distance);
  OnTouchDown.Invoke();
}

void Joystick::OnTouchMoved(Vector2 position) {
  if (!m_isOnArea) return;
  const float distance = Vector2::Distance(m_touchOrigin, position);
  if (distance < deadRadius) return;
  const float angle = MoveKnobToward(position, distance);
  // The two calls belong together, cosine first; a listener has the full direction after the
  // second one.
  OnTouchMove.Invoke(kCosineKey, std::cos(angle));
  OnTouchMove.Invoke(kSineKey, std::sin(angle));
}

void Joystick::onTouchEnded(Vector2 position) {
  (void)position;
  m_isOnArea = false;
  // The knob is home before OnTouchUp is raised, so listeners see the resting state.
  ReplaceImmediate();
  OnTouchUp.Invoke();
}

void Joystick::OnTouchCanceled(Vector2 position) {
  (void)position;
  m_isOnArea = false;
  ReplaceImmediate();
  OnTouchCancel.Invoke();
}

void Joystick::Reset() {
  m_isOnArea = false;
  m_fingers.Forget();
  ReplaceImmediate();
}

void Joystick::ReplaceImmediate() {
  // A locked joystick leaves its node where it is; just the knob is put back.
  if (!locked) GetNode().SetPosition({m_selfDefaultPosition.x, m_selfDefaultPosition.y, 0.0f});
  if (Node* knob = m_control.Get()) SetLocalPositionOf(*knob, {m_ctrlDefaultLocalPos.x, m_ctrlDefaultLocalPos.y, 0.0f});
}

}  // namespace coil
