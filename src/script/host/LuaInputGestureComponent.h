#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/gesture/GestureEvents.h"
#include "script/host/LuaComponent.h"

namespace coil {

namespace Gesture {
class FingerDownDetector;
class FingerHoverDetector;
class FingerMotionDetector;
class FingerUpDetector;
class TapRecognizer;
}  // namespace Gesture

// A LuaComponent that passes the finger and tap events of the gesture
// detectors on its node to script functions stored in its fields (registered
// as "LuaInputGestureComponent"). It subscribes in its OnStart hook, before
// the script's "Start"; a missing detector is reported and its events are
// not forwarded. An empty field drops its events.
class LuaInputGestureComponent : public LuaComponent {
public:
  static constexpr const char* kClassName = "LuaInputGestureComponent";

  std::function<void(const Gesture::FingerHoverEvent&)> OnFingerHover;
  std::function<void(const Gesture::FingerDownEvent&)> OnFingerDown;
  std::function<void(const Gesture::FingerUpEvent&)> OnFingerUp;
  std::function<void(const Gesture::TapGesture&)> OnFingerClick;
  std::function<void(const Gesture::FingerMotionEvent&)> OnFingerMove;
  std::function<void(const Gesture::FingerMotionEvent&)> OnFingerStationary;

  // Clears the six fields, then releases the table. The subscriptions stay
  // and from then on find the fields empty.
  void Dispose() override;

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void OnFingerHoverCB(const Gesture::FingerHoverEvent& e) { Forward(OnFingerHover, e); }
  void OnFingerDownCB(const Gesture::FingerDownEvent& e) { Forward(OnFingerDown, e); }
  void OnFingerUpCB(const Gesture::FingerUpEvent& e) { Forward(OnFingerUp, e); }
  void OnFingerClickCB(const Gesture::TapGesture& e) { Forward(OnFingerClick, e); }
  void OnFingerMoveCB(const Gesture::FingerMotionEvent& e) { Forward(OnFingerMove, e); }
  void OnFingerStationaryCB(const Gesture::FingerMotionEvent& e) { Forward(OnFingerStationary, e); }

  // Copied first: the script may replace the field while it runs.
  template <class Event>
  static void Forward(const std::function<void(const Event&)>& field, const Event& event) {
    if (auto call = field) call(event);
  }

  void Unsubscribe();

  Handle<Gesture::TapRecognizer> m_tap;
  Handle<Gesture::FingerDownDetector> m_down;
  Handle<Gesture::FingerUpDetector> m_up;
  Handle<Gesture::FingerMotionDetector> m_motion;
  Handle<Gesture::FingerHoverDetector> m_hover;
  std::uint64_t m_tapId = 0, m_downId = 0, m_upId = 0, m_moveId = 0, m_stationaryId = 0, m_hoverId = 0;
};

}  // namespace coil
