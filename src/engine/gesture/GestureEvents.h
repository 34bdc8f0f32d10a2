#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/math/Vector2.h"

namespace coil::Gesture {

// The records the gesture detectors hand to their listeners. Positions are
// screen pixels from the bottom left; `selection` is the node the detector
// sits on (empty once that node is destroyed).
struct FingerEvent {
  int fingerIndex = 0;
  Vector2 position;
  Handle<Node> selection;

  Node* Selection() const { return selection.Get(); }
};

// A finger touched the node.
struct FingerDownEvent : FingerEvent {};

// A finger that went down on the node left the screen (wherever it is now).
struct FingerUpEvent : FingerEvent {
  // Real seconds between down and up.
  float timeHeldDown = 0.0f;
};

enum class FingerMotionPhase { Started, Updated, Ended };

// A finger that went down on the node moves (OnFingerMove) or rests
// (OnFingerStationary): Started when it begins to, Updated on every later
// frame, Ended when it stops doing so or leaves the screen.
struct FingerMotionEvent : FingerEvent {
  FingerMotionPhase phase = FingerMotionPhase::Started;
  // Real seconds since the current motion or rest started.
  float elapsedTime = 0.0f;
};

enum class FingerHoverPhase { Enter, Exit };

// A finger on the screen entered or left the node's area.
struct FingerHoverEvent : FingerEvent {
  FingerHoverPhase phase = FingerHoverPhase::Enter;
};

// A finger went down and up on the node quickly, without moving far.
struct TapGesture : FingerEvent {
  // Real seconds between down and up.
  float elapsedTime = 0.0f;
};

}  // namespace coil::Gesture
