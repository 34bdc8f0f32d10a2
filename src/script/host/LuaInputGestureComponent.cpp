/*
 * Connects the gesture detectors on a node to script functions held in fields. OnStart looks up
 * each detector, keeps a handle to it and the id of every subscription, and logs the detectors it
 * did not find. An event then runs from the detector through a ForwardTo listener to a private
 * forwarding method, which calls the matching field. OnDestroy uses the stored handles and ids to
 * undo the subscriptions.
 */
#include "script/host/LuaInputGestureComponent.h"

#include <string>

#include "diag/Log.h"
#include "engine/Node.h"
#include "engine/gesture/FingerDownDetector.h"
#include "engine/gesture/FingerHoverDetector.h"
#include "engine/gesture/FingerMotionDetector.h"
#include "engine/gesture/FingerUpDetector.h"
#include "engine/gesture/TapRecognizer.h"

namespace coil {
namespace {

// A listener that reaches the component through a handle, so that a
// detector outliving it calls nothing.
template <auto Forwarder, class Event>
std::function<void(const Event&)> ForwardTo(LuaInputGestureComponent& component) {
  // Forwarder is a template argument because the forwarding methods are private: OnStart, a
  // member, may name them, and this free function can then call them. Capturing the handle by
  // value keeps the listener independent of the component's lifetime.
  return [self = Handle<LuaInputGestureComponent>(&component)](const Event& event) {
    if (LuaInputGestureComponent* target = self.Get()) (target->*Forwarder)(event);
  };
}

}  // namespace

// Meant to run once per component. A second run would overwrite the stored ids, and Unsubscribe
// could no longer remove the first subscriptions.
void LuaInputGestureComponent::OnStart() {
  Node& node = GetNode();
  std::string missing;
  // Builds a comma-separated list: two misses give "TapRecognizer, FingerUpDetector".
  auto note = [&missing](const char* name) { missing += missing.empty() ? name : std::string(", ") + name; };

  if (auto* tap = node.GetComponent<Gesture::TapRecognizer>()) {
    m_tap = tap;
    m_tapId = tap->OnTap.Add(ForwardTo<&LuaInputGestureComponent::OnFingerClickCB, Gesture::TapGesture>(*this));
  } else {
    note("TapRecognizer");
  }
  if (auto* down = node.GetComponent<Gesture::FingerDownDetector>()) {
    m_down = down;
    m_downId =
        down->OnFingerDown.Add(ForwardTo<&LuaInputGestureComponent::OnFingerDownCB, Gesture::FingerDownEvent>(*this));
  } else {
    note("FingerDownDetector");
  }
  if (auto* up = node.GetComponent<Gesture::FingerUpDetector>()) {
    m_up = up;
    m_upId = up->OnFingerUp.Add(ForwardTo<&LuaInputGestureComponent::OnFingerUpCB, Gesture::FingerUpEvent>(*this));
  } else {
    note("FingerUpDetector");
  }
  if (auto* motion = node.GetComponent<Gesture::FingerMotionDetector>()) {
    m_motion = motion;
    // One detector offers two events here, so its single handle goes with two ids.
    m_moveId = motion->OnFingerMove.Add(
        ForwardTo<&LuaInputGestureComponent::OnFingerMoveCB, Gesture::FingerMotionEvent>(*this));
    m_stationaryId = motion->OnFingerStationary.Add(
        ForwardTo<&LuaInputGestureComponent::OnFingerStationaryCB, Gesture::FingerMotionEvent>(*this));
  } else {
    note("FingerMotionDetector");
  }
  if (auto* hover = node.GetComponent<Gesture::FingerHoverDetector>()) {
    m_hover = hover;
    m_hoverId = hover->OnFingerHover.Add(
        ForwardTo<&LuaInputGestureComponent::OnFingerHoverCB, Gesture::FingerHoverEvent>(*this));
  } else {
    note("FingerHoverDetector");
  }
  // All misses go into one log entry, and the detectors that were found stay connected.
  if (!missing.empty()) {
    Halden::Log::Error("\"" + node.Name() + "\" has no " + missing + ": their events do not reach the script",
                       "LuaInputGestureComponent");
  }
}

void LuaInputGestureComponent::Dispose() {
  OnFingerHover = nullptr;
  OnFingerDown = nullptr;
  OnFingerUp = nullptr;
  OnFingerClick = nullptr;
  OnFingerMove = nullptr;
  OnFingerStationary = nullptr;
  LuaComponent::Dispose();
}

void LuaInputGestureComponent::OnDestroy() {
  LuaComponent::OnDestroy();
  Unsubscribe();
}

void LuaInputGestureComponent::Unsubscribe() {
  // An id is used only when its handle still resolves, so the initial 0 of a detector that was
  // missing or has since gone is not passed to Remove.
  if (auto* tap = m_tap.Get()) tap->OnTap.Remove(m_tapId);
  if (auto* down = m_down.Get()) down->OnFingerDown.Remove(m_downId);
  if (auto* up = m_up.Get()) up->OnFingerUp.Remove(m_upId);
  if (auto* motion = m_motion.Get()) {
    motion->OnFingerMove.Remove(m_moveId);
    motion->OnFingerStationary.Remove(m_stationaryId);
  }
  if (auto* hover = m_hover.Get()) hover->OnFingerHover.Remove(m_hoverId);
}

}  // namespace coil
