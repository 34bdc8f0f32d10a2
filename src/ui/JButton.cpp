/*
 * Lays the button out in a bottom corner and turns finger reports into button events. Awake lays
 * it out on the right; Update hands the engine's touches to the finger tracker, whose handler
 * callbacks lead to the OnTouch methods. These share m_isOnArea, which a press sets and an end, a
 * cancel or Reset clears, so a move is raised just while it is true.
 */
#include "ui/JButton.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenCorner.h"
#include "ui/UICameraPoint.h"

namespace coil {

void JButton::Awake() { LayRight(); }

void JButton::LayLeft() {
  touchArea = PlaceInScreenCorner(GetNode(), ScreenCorner::Left);
  SetControlPosition();
}

void JButton::LayRight() {
  touchArea = PlaceInScreenCorner(GetNode(), ScreenCorner::Right);
  SetControlPosition();
}

void JButton::SetControlPosition() {
  // Without a rectangle the screen half stays the touch area.
  const auto* rect = GetComponent<UI::RectTransform>();
  if (rect == nullptr) return;
  const Vector2 screen = UIScreenPoint(GetNode(), GetNode().Position());
  const float scale = UIScaleFactor(GetNode());
  const Vector2 size = rect->Size() * scale;
  const Vector2 pivot = rect->Pivot();
  // The node's screen point is where the pivot sits, so the corner is found by stepping back from
  // it: pivot (1, 0) at (1000, 100) with size 200 by 80 gives Rect(800, 100, 200, 80).
  touchArea = Rect(screen.x - pivot.x * size.x, screen.y - pivot.y * size.y, size.x, size.y);
}

void JButton::Update() {
  const Input& input = GetEngine().GetInput();
  if (input.TouchCount() == 0) return;
  m_fingers.Scan(input.Touches(), touchArea, *this);
}

void JButton::OnTouchBegan(Vector2 position) {
  m_isOnArea = TouchAreaContains(touchArea, position);
  if (m_isOnArea) OnTouchDown.Invoke();
}

void JButton::OnTouchMoved(Vector2 position) {
  if (m_isOnArea) OnTouchMove.Invoke(position);
}

void JButton::OnTouchEnded(Vector2 position) {
  (void)position;
  // Cleared before the event is raised, so a listener that asks isOnArea already gets false.
  m_isOnArea = false;
  OnTouchUp.Invoke();
}

void JButton::OnTouchCanceled(Vector2 position) {
  (void)position;
  m_isOnArea = false;
  OnTouchCancel.Invoke();
}

void JButton::Reset() {
  m_isOnArea = false;
  m_fingers.Forget();
}

}  // namespace coil
