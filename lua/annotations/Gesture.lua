---@meta
-- Generated from the binding declarations; do not edit.

Native.Gesture = Native.Gesture or {}

---A finger touched the node.
---@class Gesture.FingerDownEvent
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
local Gesture_FingerDownEvent = {}
Native.Gesture.FingerDownEvent = Gesture_FingerDownEvent

---A finger entered or left the node's area.
---@class Gesture.FingerHoverEvent
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field phase Gesture.FingerHoverPhase Enter or Exit (Gesture.FingerHoverPhase).
local Gesture_FingerHoverEvent = {}
Native.Gesture.FingerHoverEvent = Gesture_FingerHoverEvent

---Phases of a hover.
---@enum Gesture.FingerHoverPhase
local Gesture_FingerHoverPhase = {
  ---The finger entered the node's area.
  Enter = 0,
  ---It left the area or the screen.
  Exit = 1,
}
Native.Gesture.FingerHoverPhase = Gesture_FingerHoverPhase

---A finger that went down on the node moves or rests.
---@class Gesture.FingerMotionEvent
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field phase Gesture.FingerMotionPhase Started, Updated or Ended (Gesture.FingerMotionPhase).
---@field elapsedTime number Real seconds since the motion or rest began.
local Gesture_FingerMotionEvent = {}
Native.Gesture.FingerMotionEvent = Gesture_FingerMotionEvent

---Phases of a motion or a rest.
---@enum Gesture.FingerMotionPhase
local Gesture_FingerMotionPhase = {
  ---The finger began to move or to rest.
  Started = 0,
  ---It goes on doing so.
  Updated = 1,
  ---It stopped doing so or left the screen.
  Ended = 2,
}
Native.Gesture.FingerMotionPhase = Gesture_FingerMotionPhase

---A finger that went down on the node went up.
---@class Gesture.FingerUpEvent
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field timeHeldDown number Real seconds between down and up.
local Gesture_FingerUpEvent = {}
Native.Gesture.FingerUpEvent = Gesture_FingerUpEvent

---A finger tapped the node.
---@class Gesture.TapGesture
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field elapsedTime number Real seconds between down and up.
local Gesture_TapGesture = {}
Native.Gesture.TapGesture = Gesture_TapGesture

