#pragma once

#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "events/EventAction.h"
#include "ui/FingerTracker.h"

namespace coil {

// An on-screen touch button (registered as "JButton"): reports press, move,
// release and cancel of one finger that went down on its touch area, which
// is its own rectangle on screen once laid out. Laid out in the right bottom
// corner when created. Main thread only.
class JButton : public Component, private FingerTracker::Handlers {
public:
  static constexpr const char* kClassName = "JButton";

  Rect touchArea;

  EventAction<> OnTouchDown;
  EventAction<Vector2> OnTouchMove;
  EventAction<> OnTouchUp;
  EventAction<> OnTouchCancel;

  bool isOnArea() const { return m_isOnArea; }
  bool IsTrackingFinger() const { return m_fingers.IsTracking(); }

  // Placement in a bottom corner of the screen, then SetControlPosition.
  void LayLeft();
  void LayRight();
  // The touch area becomes the button's rectangle on screen, through the UI
  // camera and the scale factor of its canvas.
  void SetControlPosition();

  void OnTouchBegan(Vector2 position);
  void OnTouchMoved(Vector2 position);
  void OnTouchEnded(Vector2 position);
  void OnTouchCanceled(Vector2 position);
  // Forgets the finger; raises nothing.
  void Reset();

  void Awake() override;
  void Update() override;
  void OnDisable() override { Reset(); }

private:
  void OnFingerBegan(Vector2 position) override { OnTouchBegan(position); }
  void OnFingerMoved(Vector2 position) override { OnTouchMoved(position); }
  void OnFingerEnded(Vector2 position) override { OnTouchEnded(position); }
  void OnFingerCanceled(Vector2 position) override { OnTouchCanceled(position); }

  bool m_isOnArea = false;
  FingerTracker m_fingers;
};

}  // namespace coil
