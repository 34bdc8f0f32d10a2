---@meta
-- Generated from the binding declarations; do not edit.

Native.Gesture = Native.Gesture or {}

---Raises a record when a finger touches the node.
---@class Gesture.FingerDownDetector : Component
local Gesture_FingerDownDetector = {}
Native.Gesture.FingerDownDetector = Gesture_FingerDownDetector

---Calls the function with the record (FingerDownEvent); the id to remove it with.
---@param listener fun(arg1: Gesture.FingerDownEvent)
---@return integer
function Gesture_FingerDownDetector:AddOnFingerDown(listener) end

---Removes a function added with AddOnFingerDown.
---@param id integer
function Gesture_FingerDownDetector:RemoveOnFingerDown(id) end

---A finger touched the node.
---@class Gesture.FingerDownEvent : Std.Object
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
local Gesture_FingerDownEvent = {}
Native.Gesture.FingerDownEvent = Gesture_FingerDownEvent

---Raises records when a finger enters or leaves the node's area.
---@class Gesture.FingerHoverDetector : Component
local Gesture_FingerHoverDetector = {}
Native.Gesture.FingerHoverDetector = Gesture_FingerHoverDetector

---Calls the function with the record (FingerHoverEvent); the id to remove it with.
---@param listener fun(arg1: Gesture.FingerHoverEvent)
---@return integer
function Gesture_FingerHoverDetector:AddOnFingerHover(listener) end

---Removes a function added with AddOnFingerHover.
---@param id integer
function Gesture_FingerHoverDetector:RemoveOnFingerHover(id) end

---A finger entered or left the node's area.
---@class Gesture.FingerHoverEvent : Std.Object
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

---Raises records while a finger on the node moves or rests.
---@class Gesture.FingerMotionDetector : Component
local Gesture_FingerMotionDetector = {}
Native.Gesture.FingerMotionDetector = Gesture_FingerMotionDetector

---Calls the function with the record (FingerMotionEvent) of a move; the id to remove it with.
---@param listener fun(arg1: Gesture.FingerMotionEvent)
---@return integer
function Gesture_FingerMotionDetector:AddOnFingerMove(listener) end

---Removes a function added with AddOnFingerMove.
---@param id integer
function Gesture_FingerMotionDetector:RemoveOnFingerMove(id) end

---Calls the function with the record (FingerMotionEvent) of a rest; the id to remove it with.
---@param listener fun(arg1: Gesture.FingerMotionEvent)
---@return integer
function Gesture_FingerMotionDetector:AddOnFingerStationary(listener) end

---Removes a function added with AddOnFingerStationary.
---@param id integer
function Gesture_FingerMotionDetector:RemoveOnFingerStationary(id) end

---A finger that went down on the node moves or rests.
---@class Gesture.FingerMotionEvent : Std.Object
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

---Raises a record when a finger that went down on the node goes up.
---@class Gesture.FingerUpDetector : Component
local Gesture_FingerUpDetector = {}
Native.Gesture.FingerUpDetector = Gesture_FingerUpDetector

---Calls the function with the record (FingerUpEvent); the id to remove it with.
---@param listener fun(arg1: Gesture.FingerUpEvent)
---@return integer
function Gesture_FingerUpDetector:AddOnFingerUp(listener) end

---Removes a function added with AddOnFingerUp.
---@param id integer
function Gesture_FingerUpDetector:RemoveOnFingerUp(id) end

---A finger that went down on the node went up.
---@class Gesture.FingerUpEvent : Std.Object
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field timeHeldDown number Real seconds between down and up.
local Gesture_FingerUpEvent = {}
Native.Gesture.FingerUpEvent = Gesture_FingerUpEvent

---Where a node can be touched: a rectangle in its own units.
---@class Gesture.GestureArea : Component
---@field rect Rect The touchable rectangle; a unit square centred on the node by default.
---@field camera Camera? The camera it is seen through; nil: the canvas camera above it, else the main camera.
local Gesture_GestureArea = {}
Native.Gesture.GestureArea = Gesture_GestureArea

---Whether the screen point falls on the node's area.
---@param node Node
---@param screenPoint Vector2
---@return boolean
function Gesture_GestureArea.HitTest(node, screenPoint) end

---What every gesture detector shares.
---@class Gesture.GestureManager : Std.Object
---@field hasTouchFilter boolean (static) (read-only) Whether a touch filter is set.
local Gesture_GestureManager = {}
Native.Gesture.GestureManager = Gesture_GestureManager

---fn(fingerId, screenPosition) -> boolean: touches it refuses reach no detector (asked once per finger and frame; an error lets the touch through); nil removes it.
---@param filter function
function Gesture_GestureManager.SetTouchFilter(filter) end

---Which directions a touch joystick reports.
---@enum Gesture.JoystickAxes
local Gesture_JoystickAxes = {
  ---Any direction.
  Both = 0,
  ---Left and right only.
  Horizontal = 1,
  ---Up and down only.
  Vertical = 2,
}
Native.Gesture.JoystickAxes = Gesture_JoystickAxes

---The visible stick: puts its node at home plus the joystick's axis times travel.
---@class Gesture.JoystickKnob : Component
---@field joystick Gesture.TouchJoystick? The joystick followed; nil: the first one on this node or its ancestors.
---@field travel number Local units the knob moves at a full axis.
---@field home Vector3 Where the knob rests, in local units; its position when it starts.
local Gesture_JoystickKnob = {}
Native.Gesture.JoystickKnob = Gesture_JoystickKnob

---What a touch joystick reports.
---@class Gesture.JoystickMove : Std.Object
---@field phase Gesture.JoystickPhase Began, Moved or Ended (JoystickPhase).
---@field fingerIndex integer The finger holding the stick.
---@field axis Vector2 The direction, -1..1 on each axis and of length at most 1.
---@field magnitude number Length of the axis, 0..1.
---@field angle number Degrees counter-clockwise from +x; 0 when the axis is zero.
---@field origin Vector2 Where the finger went down, in screen pixels.
---@field position Vector2 Where the finger is, in screen pixels.
local Gesture_JoystickMove = {}
Native.Gesture.JoystickMove = Gesture_JoystickMove

---The moments of a touch joystick's report.
---@enum Gesture.JoystickPhase
local Gesture_JoystickPhase = {
  ---A finger took the stick.
  Began = 0,
  ---The direction changed.
  Moved = 1,
  ---The finger left; the axis is zero.
  Ended = 2,
}
Native.Gesture.JoystickPhase = Gesture_JoystickPhase

---A finger tapped the node.
---@class Gesture.TapGesture : Std.Object
---@field fingerIndex integer The finger's id.
---@field position Vector2 Screen pixels from the bottom left.
---@field selection Node? (read-only) The detector's node; nil once destroyed.
---@field elapsedTime number Real seconds between down and up.
local Gesture_TapGesture = {}
Native.Gesture.TapGesture = Gesture_TapGesture

---Raises a record when a finger taps the node.
---@class Gesture.TapRecognizer : Component
---@field maxDuration number Longest press that counts as a tap, in seconds.
---@field moveTolerance number Farthest a tapping finger may move, in screen pixels.
local Gesture_TapRecognizer = {}
Native.Gesture.TapRecognizer = Gesture_TapRecognizer

---Calls the function with the record (TapGesture); the id to remove it with.
---@param listener fun(arg1: Gesture.TapGesture)
---@return integer
function Gesture_TapRecognizer:AddOnTap(listener) end

---Removes a function added with AddOnTap.
---@param id integer
function Gesture_TapRecognizer:RemoveOnTap(id) end

---A virtual stick: a finger that goes down on the node's area holds it.
---@class Gesture.TouchJoystick : Component
---@field radius number Screen pixels of offset that make a full axis.
---@field deadZone number Fraction of the radius below which the axis is zero.
---@field axes Gesture.JoystickAxes The directions reported (JoystickAxes).
---@field isHeld boolean (read-only) Whether a finger holds the stick.
---@field current Gesture.JoystickMove (read-only) The latest report (JoystickMove).
local Gesture_TouchJoystick = {}
Native.Gesture.TouchJoystick = Gesture_TouchJoystick

---Calls the function with the record (JoystickMove) of Began, every change and Ended; the id to remove it with.
---@param listener fun(arg1: Gesture.JoystickMove)
---@return integer
function Gesture_TouchJoystick:AddOnMove(listener) end

---Removes a function added with AddOnMove.
---@param id integer
function Gesture_TouchJoystick:RemoveOnMove(id) end

