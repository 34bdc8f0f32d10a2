---@meta
-- Generated from the binding declarations; do not edit.

Native.Halden = Native.Halden or {}

---Music with cross-fades, sound effects, one-shots and slot players.
---@class Halden.AudioManager : Component
---@field soundVolumeFactor number (static) Global scale of every effect volume (0.6).
---@field forceMute boolean Keeps the master volume at 0 whatever Mute is set to.
---@field Music boolean Music switch; off mutes the music without stopping it.
---@field MusicVolume number Music volume, applied at once.
---@field Sound boolean Effect switch, for later effect requests.
---@field SoundVolume number Effect volume, for later effect requests.
---@field Mute boolean Whether the master volume is 0.
local Halden_AudioManager = {}
Native.Halden.AudioManager = Halden_AudioManager

---The manager on RUV/AudioManager, made there when missing.
---@return Halden.AudioManager?
function Halden_AudioManager.GetInstance() end

---Play(name, volume): a one-shot on the effect source when Sound is on.
---@param name string
---@param volume number
---Play(name, count, volume): Play of RandomAudioClip(name, count).
---@overload fun(self: Halden.AudioManager, name: string, count: integer, volume: number)
---Play(name, count, source, volume): a one-shot on the source, Sound on or off.
---@overload fun(self: Halden.AudioManager, name: string, count: integer, source: AudioSource?, volume: number)
function Halden_AudioManager:Play(name, volume) end

---The same as Play(name, volume).
---@param name string
---@param volume number
function Halden_AudioManager:Play2(name, volume) end

---Plays on the first free slot and returns its source; nil when Sound is off.
---@param name string
---@param isLoop boolean
---@param volume number
---@return AudioSource?
function Halden_AudioManager:PlayInSlot(name, isLoop, volume) end

---Plays once on a free slot, freed again after the clip's length.
---@param name string
---@param volume number
function Halden_AudioManager:PlayOneShot(name, volume) end

---Music at MusicVolume x volume, cross-fading when fadeLength > 0.
---@param name string
---@param volume number
---@param fadeLength number
function Halden_AudioManager:PlayBackground(name, volume, fadeLength) end

---Pauses the music.
function Halden_AudioManager:PauseBackground() end

---Resumes the music.
function Halden_AudioManager:ResumeBackground() end

---Pauses every slot.
function Halden_AudioManager:PauseAllSlot() end

---Plays every slot that holds a clip and is not playing.
function Halden_AudioManager:ResumeAllSlot() end

---Pauses the music and the slots and blocks new playback on them.
function Halden_AudioManager:PauseAll() end

---Undoes PauseAll.
function Halden_AudioManager:ResumeAll() end

---Music at MusicVolume x volume for a while.
---@param volume number
function Halden_AudioManager:ModifyBackgroundVolume(volume) end

---Music back at the volume of PlayBackground.
function Halden_AudioManager:RestoreBackgroundVolume() end

---Stops the effect source.
function Halden_AudioManager:StopSoundEffect() end

---Stops a slot and frees it; out-of-range slots are ignored.
---@param slot integer
function Halden_AudioManager:StopBySlot(slot) end

---Stops and frees every slot.
function Halden_AudioManager:StopAllSlot() end

---Stops the music at once.
---StopBackground(fadeLength): fades the music out.
---@overload fun(self: Halden.AudioManager, fadeLength: number)
function Halden_AudioManager:StopBackground() end

---Stops the music and every slot.
function Halden_AudioManager:StopAll() end

---Mutes every audio source on the node and its active descendants.
---@param node Node?
function Halden_AudioManager:MuteSound(node) end

---The slot's clip length in seconds; 0 for a free slot, -1 out of range.
---@param slot integer
---@return number
function Halden_AudioManager:GetSlotAudioLength(slot) end

---name with its last character replaced by a number from 1 to count; name when count < 2.
---@param name string
---@param count integer
---@return string
function Halden_AudioManager.RandomAudioClip(name, count) end

---The in-game log console: captures every engine log message and shows the entries in a window that a key or a shake opens and closes.
---@class Halden.Console : Component
---@field IsOn boolean (static) The console may be opened at all.
---@field maxLogs integer (static) Entries kept when restrictLogCount is set.
---@field toggleKey KeyCode A key that opens and closes the window (KeyCode).
---@field toggleKey2 KeyCode A second such key.
---@field shakeToOpen boolean A shake opens and closes the window.
---@field shakeAcceleration number Squared acceleration (in g squared) that is a shake.
---@field restrictLogCount boolean Keep at most maxLogs entries.
---@field enableDrag boolean The window can be dragged by its title bar.
---@field CachedLogString string (static) (read-only) "#### GameUin:####" and a line per cached string; empty when nothing is cached.
---@field logs Halden.Console.Log[] (static) (read-only) The captured entries, oldest first.
---@field isVisible boolean The window is shown.
---@field isCollapse boolean Repeated messages are hidden.
---@field windowRect Rect The window's placement.
local Halden_Console = {}
Native.Halden.Console = Halden_Console

---The console on "RUV/Console", made when missing.
---@return Halden.Console?
function Halden_Console.GetInstance() end

---Adds an entry without going through the engine log.
---@param message string
---@param stackTrace string
---@param type LogType
---The same; moduleType is not used.
---@overload fun(message: string, stackTrace: string, type: LogType, moduleType: integer)
function Halden_Console.AddLog(message, stackTrace, type) end

---Queues a string for CachedLogString.
---@param text string
function Halden_Console.CacheLog(text) end

---Empties the cache of CachedLogString.
function Halden_Console.ClearCachedLog() end

---Empties the entries.
function Halden_Console.Clear() end

---One captured log message.
---@class Halden.Console.Log : Std.Object
---@field message string The message.
---@field stackTrace string Its stack trace; may be empty.
---@field type LogType Its severity (LogType).
local Halden_Console_Log = {}
Native.Halden.Console.Log = Halden_Console_Log

---Writes lines past the engine log.
---@class Halden.ExtendDebugClass : Std.Object
local Halden_ExtendDebugClass = {}
Native.Halden.ExtendDebugClass = Halden_ExtendDebugClass

---Writes message as a line to the standard output; component is not used.
---@param component Component?
---@param message string
function Halden_ExtendDebugClass.ConsolePrint(component, message) end

---Finds nodes and components by name or path and sets 2-D transforms; a nil node finds nothing and sets nothing. Also methods of Node.
---@class Halden.GameObjectExt : Std.Object
local Halden_GameObjectExt = {}
Native.Halden.GameObjectExt = Halden_GameObjectExt

---go itself when path is empty or its name; else the node at path, or nil.
---@param go Node?
---@param path string
---@return Node?
function Halden_GameObjectExt.FindGO(go, path) end

---go itself when name is empty or its name; else the first node of that name below it, depth first.
---@param go Node?
---@param name string
---@return Node?
function Halden_GameObjectExt.FindGOInChild(go, name) end

---Detaches every child and destroys it at the end of the frame.
---@param parent Node?
function Halden_GameObjectExt.DestroyAllChild(parent) end

---Calls the function with each direct child, first to last.
---@param go Node?
---@param callback fun(arg1: Node)
function Halden_GameObjectExt.ForeachChild(go, callback) end

---Local position (x, y, 0).
---@param go Node?
---@param x number
---@param y number
function Halden_GameObjectExt.SetLocalPosition2D(go, x, y) end

---World position (x, y, -200).
---@param go Node?
---@param x number
---@param y number
function Halden_GameObjectExt.SetPosition2D(go, x, y) end

---Local rotation (0, 0, z) in degrees.
---@param go Node?
---@param z number
function Halden_GameObjectExt.SetLocalEulerAngles2DZ(go, z) end

---World rotation (0, 0, z) in degrees.
---@param go Node?
---@param z number
function Halden_GameObjectExt.SetEulerAngles2DZ(go, z) end

---Local scale (x, y, x).
---@param go Node?
---@param x number
---@param y number
function Halden_GameObjectExt.SetLocalScale2DX(go, x, y) end

---Local scale (x, y, 1).
---@param go Node?
---@param x number
---@param y number
function Halden_GameObjectExt.SetLocalScale2D(go, x, y) end

---Local position (x, y, 0), rotation (0, 0, r) in degrees and scale (s, s, s).
---@param go Node?
---@param x number
---@param y number
---@param r number
---@param s number
function Halden_GameObjectExt.SetSnakeTRS(go, x, y, r, s) end

---Makes go a child of parent (nil: a root node), keeping its world position.
---@param go Node?
---@param parent Node?
function Halden_GameObjectExt.SetParent(go, parent) end

---On FindGO(go, path): the component of a class (Native.UI.Image, or a registered name such as "UI.Image"), or the table of a script component of that script name; nil when none.
---Takes (go, pathOrName, type) -> Component|table?.
---@param ... any
---@return any
function Halden_GameObjectExt.FindComp(...) end

---The same on FindGOInChild(go, name).
---Takes (go, pathOrName, type) -> Component|table?.
---@param ... any
---@return any
function Halden_GameObjectExt.FindCompInChild(...) end

---Fades and colours UI graphics with tweens. Also methods of UI.Graphic.
---@class Halden.GraphicExt : Std.Object
local Halden_GraphicExt = {}
Native.Halden.GraphicExt = Halden_GraphicExt

---Tweens the alpha to endValue over duration seconds (delay, ease, loops, onComplete).
---@param target UI.Graphic
---@param endValue number
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function Halden_GraphicExt.PlayFade(target, endValue, duration, delay, ease, loops, onComplete) end

---Tweens the colour to endValue.
---@param target UI.Graphic
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function Halden_GraphicExt.PlayColor(target, endValue, duration, delay, ease, loops, onComplete) end

---Tweens the colour to endValue; several such tweens add up.
---@param target UI.Graphic
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function Halden_GraphicExt.PlayBlendableColor(target, endValue, duration, delay, ease, loops, onComplete) end

---PlayFade on every active graphic at and below the target's node; onComplete once per graphic.
---@param target UI.Graphic
---@param endValue number
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function Halden_GraphicExt.PlayFadeAll(target, endValue, duration, delay, ease, loops, onComplete) end

---PlayColor on every active graphic at and below the target's node.
---@param target UI.Graphic
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function Halden_GraphicExt.PlayColorAll(target, endValue, duration, delay, ease, loops, onComplete) end

---PlayBlendableColor on every active graphic at and below the target's node.
---@param target UI.Graphic
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function Halden_GraphicExt.PlayBlendableColorAll(target, endValue, duration, delay, ease, loops, onComplete) end

---Sets the colour; with cantianChild every graphic below the node first (inactive ones too).
---@param target UI.Graphic
---@param color Color
---@param cantianChild boolean
function Halden_GraphicExt.SetColor(target, color, cantianChild) end

---The logging front end: a line is the local time "yy/MM/dd HH:mm:ss", "[" module "]", then the message; levels below logLevel are dropped. Each level writes (message, module?, component?) or (module, format, values...) with {0}, {1}, ... replaced by the values (or by the elements of one table; {} for none).
---@class Halden.Log : Std.Object
---@field logLevel integer (static) The lowest level written (0 at start).
---@field deviceName string (static) A setting kept for scripts (empty at start).
---@field logIgnoreModule string (static) A setting kept for scripts (empty at start).
local Halden_Log = {}
Native.Halden.Log = Halden_Log

---Level 1, a plain message.
---Takes (message, module?, component?) or (module, format, values...).
---@param ... any
---@return any
function Halden_Log.Debug(...) end

---Level 2, a plain message.
---Takes (message, module?, component?) or (module, format, values...).
---@param ... any
---@return any
function Halden_Log.Info(...) end

---Level 3, a warning.
---Takes (message, module?, component?) or (module, format, values...).
---@param ... any
---@return any
function Halden_Log.Waring(...) end

---Level 4, an error.
---Takes (message, module?, component?) or (module, format, values...).
---@param ... any
---@return any
function Halden_Log.Error(...) end

---Writes message tagged module at a level (1 to 5).
---@param level integer
---@param module string
---@param message string
function Halden_Log.WriteLog(level, module, message) end

---Routes a UI node's pointer events to single callbacks; a click plays the shared click sound and calls one click handler, at most once a frame. Reading a callback tells whether one is set.
---@class Halden.UIEventListener : Component
---@field onClick boolean function(node) on a click.
---@field onIntClick boolean function(node, index) on a click, without onClick.
---@field onStringClick boolean function(node, name) on a click, without onClick or onIntClick.
---@field onDown boolean function(node) on pointer down.
---@field onUp boolean function(node) on pointer up.
---@field onEnter boolean function(node) when the pointer enters.
---@field onExit boolean function(node) when the pointer leaves.
---@field onSelect boolean function(node) when selected.
---@field onUpdateSelect boolean function(node) every frame while selected.
---@field onClickSound boolean function() answering the click sound's name, asked on every click.
---@field m_index integer The index onIntClick reports.
---@field m_name string The name onStringClick reports.
---@field clickSound string (static) The sound every click plays; none when empty.
---@field soundVolume integer (static) Volume of the click sound.
local Halden_UIEventListener = {}
Native.Halden.UIEventListener = Halden_UIEventListener

---The node's listener, added when it has none.
---@param node Node
---@return Halden.UIEventListener?
---The same, with the index onIntClick reports.
---@overload fun(node: Node, index: integer): Halden.UIEventListener?
---The same, with the name onStringClick reports.
---@overload fun(node: Node, name: string): Halden.UIEventListener?
function Halden_UIEventListener.Get(node) end

---Finds listeners and UI components by relative path; nil for a path that names no node. Also methods of Node.
---@class Halden.UIExtent : Std.Object
local Halden_UIExtent = {}
Native.Halden.UIExtent = Halden_UIExtent

---The listener of the node at path (added when it has none).
---@param go Node?
---@param path string
---@return Halden.UIEventListener?
---The same, with the index set unless it is -1.
---@overload fun(go: Node?, path: string, index: integer): Halden.UIEventListener?
---The same, with the name set unless it is empty.
---@overload fun(go: Node?, path: string, name: string): Halden.UIEventListener?
function Halden_UIExtent.GetUIListener(go, path) end

---The component of that class on the node at path.
---@param go Node?
---@param path string
---@param className string
---@return Component?
function Halden_UIExtent.GetUIComponent(go, path, className) end

