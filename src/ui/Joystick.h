#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "events/EventAction.h"
#include "ui/FingerTracker.h"

namespace coil {

// An on-screen stick (registered as "Joystick"): one finger that went down in
// the touch area moves the knob `control` up to controlRadius from its home
// and reports the direction as OnTouchMove(11, cos) then OnTouchMove(12, sin).
// Distances under deadRadius are ignored. While locked (the default) they are
// measured from the knob's screen position, else from where the finger went
// down. Laid out in the left bottom corner when created. Main thread only.
class Joystick : public Component, private FingerTracker::Handlers {
public:
  static constexpr const char* kClassName = "Joystick";
  static constexpr int kCosineKey = 11;
  static constexpr int kSineKey = 12;

  Node* control() const { return m_control.Get(); }
  void setControl(Node* knob) { m_control = knob; }
  Rect touchArea{0.0f, 0.0f, 0.5f, 1.0f};
  float controlRadius = 46.0f;
  float deadRadius = 10.0f;
  bool locked = true;

  EventAction<> OnTouchDown;
  EventAction<int, float> OnTouchMove;
  EventAction<> OnTouchUp;
  EventAction<> OnTouchCancel;

  bool isOnArea() const { return m_isOnArea; }
  Vector2 touchOrigin() const { return m_touchOrigin; }
  Vector2 selfDefaultPosition() const { return m_selfDefaultPosition; }
  Vector2 ctrlDefaultLocalPos() const { return m_ctrlDefaultLocalPos; }
  Vector2 ctrlScreenPosition() const { return m_ctrlScreenPosition; }
  bool IsTrackingFinger() const { return m_fingers.IsTracking(); }

  // Placement in a bottom corner of the screen, then SetControlPosition.
  void LayLeft();
  void LayRight();
  // Records the node's world position, the knob's local position and the
  // knob's screen position (through the UI camera) as home.
  void SetControlPosition();

  void OnTouchBegan(Vector2 position);
  void OnTouchMoved(Vector2 position);
  void onTouchEnded(Vector2 position);
  void OnTouchCanceled(Vector2 position);
  // Forgets the finger and puts the knob home; raises nothing.
  void Reset();
  // The knob (and, unless locked, the joystick node) back home.
  void ReplaceImmediate();

  void Awake() override;
  void Update() override;
  void OnDisable() override { Reset(); }

private:
  void OnFingerBegan(Vector2 position) override { OnTouchBegan(position); }
  void OnFingerMoved(Vector2 position) override { OnTouchMoved(position); }
  void OnFingerEnded(Vector2 position) override { onTouchEnded(position); }
  void OnFingerCanceled(Vector2 position) override { OnTouchCanceled(position); }
  // Moves the knob toward p and answers the direction's angle in radians.
  float MoveKnobToward(Vector2 position, float distance);

  Handle<Node> m_control;
  bool m_isOnArea = false;
  Vector2 m_touchOrigin;
  Vector2 m_selfDefaultPosition;
  Vector2 m_ctrlDefaultLocalPos;
  Vector2 m_ctrlScreenPosition;
  FingerTracker m_fingers;
};

}  // namespace coil
