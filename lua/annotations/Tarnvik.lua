---@meta
-- Generated from the binding declarations; do not edit.

Native.Tarnvik = Native.Tarnvik or {}

---A message of the notification bus: a name and a value.
---@class Tarnvik.MessageObject : Std.Object
---@field MsgName string The message name.
---@field MsgValue any The value: nil, one value, or a table of the values of a Notify with several.
---@overload fun(): Tarnvik.MessageObject
---@overload fun(msgName: string, ev: any): Tarnvik.MessageObject
local Tarnvik_MessageObject = {}
Native.Tarnvik.MessageObject = Tarnvik_MessageObject

---A message named "Tarnvik.MessageObject".
---@return Tarnvik.MessageObject
---A message of that name and value.
---@overload fun(msgName: string, ev: any): Tarnvik.MessageObject
function Tarnvik_MessageObject.new() end

---The queued message bus: a notification waits for the next pump (once per rendered frame); messages raised during a delivery wait until a pump finds nothing due.
---@class Tarnvik.NotificationManager : Std.Object
---@field Instance Tarnvik.NotificationManager? (static) (read-only) The bus, made on first use.
local Tarnvik_NotificationManager = {}
Native.Tarnvik.NotificationManager = Tarnvik_NotificationManager

---Adds function(message) (or function(target, message)) to the name's subscribers, unless it is there.
---@param msgName string
---@param msgCallback function
---@param target table
function Tarnvik_NotificationManager:Subscribe(msgName, msgCallback, target) end

---Removes the subscriber of that function and target.
---@param msgName string
---@param msgCallback function
---@param target table
function Tarnvik_NotificationManager:UnSubscribe(msgName, msgCallback, target) end

---Queues a message: its value is the one value given, or a table of the values.
---Takes (name, values...).
---@param ... any
---@return any
function Tarnvik_NotificationManager:Notify(...) end

---The pump: delivers the due messages.
function Tarnvik_NotificationManager:Update() end

---Does nothing.
function Tarnvik_NotificationManager:Init() end

---Drops every subscription whose name does not start with "_".
function Tarnvik_NotificationManager:Reset() end

---Reset.
function Tarnvik_NotificationManager:Destroy() end

---Does nothing.
function Tarnvik_NotificationManager:PrintMsg() end

---Message kinds kept for the scripts.
---@enum Tarnvik.NotificationType
local Tarnvik_NotificationType = {
  ---0.
  Gun_Fire = 0,
  ---1.
  Gun_KeyUp = 1,
  ---2.
  Throw_Bomb = 2,
  ---3.
  Gathering_Stength = 3,
  ---4.
  Controller_Change = 4,
  ---5.
  SetGesture_RecongizeState = 5,
  ---6.
  Gesture_Recongnize = 6,
  ---7.
  Gesture_Recongnize_Result = 7,
}
Native.Tarnvik.NotificationType = Tarnvik_NotificationType

