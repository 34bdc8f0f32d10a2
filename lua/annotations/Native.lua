---@meta
-- Generated from the binding declarations; do not edit.

---The native classes, value types and enumerations scripts reach.
---@class Native
---@field isNull fun(object: any): boolean True for nil and for destroyed objects.
---@field isKindOf fun(object: any, class: table): boolean Whether the object is of the class or derives from it.
Native = {}

---The Android binding: host operations call the host app's classes.
---@class AndPlatform : BasePlatform
---@field adMethodNameDic table<integer, string> (read-only) Advert event id to the host's registration method (read-only).
local AndPlatform = {}
Native.AndPlatform = AndPlatform

---The legacy animation component: clips played by name.
---@class Animation : Component
local Animation = {}
Native.Animation = Animation

---Stops the other states and plays this one from its start; false for an unknown name.
---@param name string
---@return boolean
function Animation:Play(name) end

---Stops and rewinds every state.
function Animation:Stop() end

---Whether that state plays.
---@param name string
---@return boolean
function Animation:IsPlaying(name) end

---The state of that name, or nil.
---@param name string
---@return AnimationState?
function Animation:GetState(name) end

---Sprite frames and events over a length in seconds.
---@class AnimationClip : Asset
---@field length number (read-only) Length in seconds.
---@field isLooping boolean (read-only) Whether the clip loops.
local AnimationClip = {}
Native.AnimationClip = AnimationClip

---A curve through keys, evaluated at any time.
---@class AnimationCurve : Std.Object
---@field length integer (read-only) The number of keys.
---@field keys Keyframe[] A copy of the keys in time order; assigning a table replaces them.
---@overload fun(): AnimationCurve
---@overload fun(keys: Keyframe[]): AnimationCurve
local AnimationCurve = {}
Native.AnimationCurve = AnimationCurve

---A curve without keys (it evaluates to 0).
---@return AnimationCurve
---A curve through a table of Keyframe values (sorted by time; repeated times dropped).
---@overload fun(keys: Keyframe[]): AnimationCurve
function AnimationCurve.new() end

---A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
---@param timeStart number
---@param valueStart number
---@param timeEnd number
---@param valueEnd number
---@return AnimationCurve
function AnimationCurve.Linear(timeStart, valueStart, timeEnd, valueEnd) end

---The value from timeStart to timeEnd.
---@param timeStart number
---@param timeEnd number
---@param value number
---@return AnimationCurve
function AnimationCurve.Constant(timeStart, timeEnd, value) end

---From (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends.
---@param timeStart number
---@param valueStart number
---@param timeEnd number
---@param valueEnd number
---@return AnimationCurve
function AnimationCurve.EaseInOut(timeStart, valueStart, timeEnd, valueEnd) end

---The value at a time; the first key's value before it, the last key's after it.
---@param time number
---@return number
function AnimationCurve:Evaluate(time) end

---Inserts a key; its index, or -1 when a key has that time already.
---@param key Keyframe
---@return integer
---Inserts a key at (time, value) with smoothed tangents; its index (from 0), or -1.
---@overload fun(self: AnimationCurve, time: number, value: number): integer
function AnimationCurve:AddKey(key) end

---Replaces the key at an index (from 0); its new index, or -1 (then nothing changed).
---@param index integer
---@param key Keyframe
---@return integer
function AnimationCurve:MoveKey(index, key) end

---Removes the key at an index (from 0); false out of range.
---@param index integer
---@return boolean
function AnimationCurve:RemoveKey(index) end

---Sets both tangents of the key at an index to the slope between its neighbours.
---@param index integer
---@return boolean
function AnimationCurve:SmoothTangents(index) end

---A named state of a legacy animation: a clip with its own play head.
---@class AnimationState : Std.Object
---@field name string (read-only) The state's name.
---@field length number (read-only) The clip's length in seconds.
---@field time number Seconds into the clip.
---@field normalizedTime number The play head as a fraction of the length.
---@field speed number Playback speed factor.
---@field weight number Blend weight.
---@field enabled boolean Whether the state plays.
local AnimationState = {}
Native.AnimationState = AnimationState

---Plays the states of an animator controller.
---@class Animator : Component
---@field speed number Playback speed factor.
local Animator = {}
Native.Animator = Animator

---The hash of a state or tag name.
---@param name string
---@return integer
function Animator.StringToHash(name) end

---Plays a state from its start, or on from where it plays already.
---@param state string
---@return boolean
---Plays a state at a normalised time.
---@overload fun(self: Animator, state: string, layer: integer, normalizedTime: number): boolean
function Animator:Play(state) end

---Whether the layer has that state.
---@param layer integer
---@param state string
---@return boolean
function Animator:HasState(layer, state) end

---The playing state of a layer.
---@param layer integer
---@return AnimatorStateInfo
function Animator:GetCurrentAnimatorStateInfo(layer) end

---The states an animator can play.
---@class AnimatorController : Asset
---@field animationClips (AnimationClip?)[] (read-only) The clips of all states, each once.
local AnimatorController = {}
Native.AnimatorController = AnimatorController

---The clip of that name, or nil.
---@param name string
---@return AnimationClip?
function AnimatorController:FindClip(name) end

---The animator's record of the state it plays.
---@class AnimatorStateInfo : Std.Object
---@field shortNameHash integer Hash of the state's name.
---@field nameHash integer (read-only) Hash of the state's path (the full path: controllers have one layer).
---@field fullPathHash integer Hash of "Base Layer.<name>".
---@field normalizedTime number 0 at the start, 1 at the end of one play.
---@field length number The clip's length in seconds.
---@field speed number The state's speed.
---@field speedMultiplier number The animator's speed.
---@field tagHash integer Hash of the state's tag.
---@field loop boolean Whether the state's clip loops.
local AnimatorStateInfo = {}
Native.AnimatorStateInfo = AnimatorStateInfo

---Whether the state has that name.
---@param name string
---@return boolean
function AnimatorStateInfo:IsName(name) end

---The running application: platform, identity, frame rate, quitting.
---@class Application : Std.Object
---@field platform RuntimePlatform (static) (read-only) The platform this build runs on (RuntimePlatform).
---@field isMobilePlatform boolean (static) (read-only) Android or iPhone.
---@field isPlaying boolean (static) (read-only) Always true: there is no editor.
---@field version string (static) (read-only) The game's version, as the host set it.
---@field identifier string (static) (read-only) The game's identifier, as the host set it.
---@field productName string (static) (read-only) The game's name, as the host set it.
---@field targetFrameRate integer (static) Frames per second the host loop aims at; -1 (any value below 1) for the display's pace.
---@field runInBackground boolean (static) Whether frames go on while the window is in the background.
---@field internetReachability NetworkReachability (static) (read-only) How the device reaches the internet (NetworkReachability).
local Application = {}
Native.Application = Application

---Ends the run after this frame, with an exit code (default 0).
---@param exitCode integer?
function Application.Quit(exitCode) end

---Asks the host to open an address; the desktop only records it.
---@param url string
function Application.OpenURL(url) end

---Base of loadable assets: textures, sprites, templates, clips, fonts.
---@class Asset : Std.Object
---@field name string The asset's name.
local Asset = {}
Native.Asset = Asset

---The kinds of loadable asset, as ResManager.GetType answers them.
---@enum AssetKind
local AssetKind = {
  ---Text and bytes.
  TextAsset = 0,
  ---Node templates.
  NodeTemplate = 1,
  ---Textures.
  Texture = 2,
  ---Sprites.
  Sprite = 3,
  ---Materials.
  Material = 4,
  ---Animation clips.
  AnimationClip = 5,
  ---Animator controllers.
  AnimatorController = 6,
  ---Audio clips.
  AudioClip = 7,
  ---Fonts.
  Font = 8,
}
Native.AssetKind = AssetKind

---A sound (WAV or OGG): its name, its length and its file or bytes.
---@class AudioClip : Asset
---@field length number (read-only) Length in seconds; for OGG known once the clip has played.
---@field frequency integer (read-only) Samples per second; 0 when unknown.
---@field channels integer (read-only) Channels; 0 when unknown.
local AudioClip = {}
Native.AudioClip = AudioClip

---The scene's ears: the master volume.
---@class AudioListener : Component
---@field volume number (static) Master volume, 0 .. 1, scaling every source.
local AudioListener = {}
Native.AudioListener = AudioListener

---Plays audio clips on its node: a clip of its own and overlapping one-shots.
---@class AudioSource : Component
---@field clip AudioClip? The clip Play starts; setting it stops the old one.
---@field volume number 0 .. 1, for the clip and the one-shots.
---@field loop boolean Whether the clip starts over at its end.
---@field mute boolean Silences the source without stopping it.
---@field pitch number Playback rate, 0.1 .. 3 (2: an octave up, half the time); the clip follows at once, one-shots as they start.
---@field isPlaying boolean (read-only) The clip or a one-shot plays and the source is not paused.
local AudioSource = {}
Native.AudioSource = AudioSource

---Starts the clip from its beginning; resumes a paused source.
function AudioSource:Play() end

---Plays a clip once beside whatever plays.
---@param clip AudioClip?
---Plays a clip once at volume x volumeScale.
---@overload fun(self: AudioSource, clip: AudioClip?, volumeScale: number)
function AudioSource:PlayOneShot(clip) end

---Pauses the clip and the one-shots.
function AudioSource:Pause() end

---Resumes a paused source.
function AudioSource:UnPause() end

---Stops the clip and the one-shots.
function AudioSource:Stop() end

---Shortcuts that tween sound volumes and pitches; a source's or listener's tween dies with it.
---@class AudioTweens : Std.Object
local AudioTweens = {}
Native.AudioTweens = AudioTweens

---Changes the source's volume (kept in 0 .. 1).
---@param source AudioSource
---@param endValue number
---@param duration number
---@return Tween
function AudioTweens.VolumeTo(source, endValue, duration) end

---Changes the source's pitch (kept in 0.1 .. 3).
---@param source AudioSource
---@param endValue number
---@param duration number
---@return Tween
function AudioTweens.PitchTo(source, endValue, duration) end

---Fades the source's volume to 0 and stops it when the tween completes.
---@param source AudioSource
---@param duration number
---@return Tween
---Fades the source's volume to 0; with true it stops when the tween completes.
---@overload fun(source: AudioSource, duration: number, stop: boolean): Tween
function AudioTweens.FadeOut(source, duration) end

---Changes the master volume that scales every source.
---@param listener AudioListener
---@param endValue number
---@param duration number
---@return Tween
---Changes the master volume; the tween has no target.
---@overload fun(endValue: number, duration: number): Tween
function AudioTweens.MasterVolumeTo(listener, endValue, duration) end

---The axis a look-at tween may turn about.
---@enum AxisConstraint
local AxisConstraint = {
  ---Any.
  None = 0,
  ---About x only.
  X = 1,
  ---About y only.
  Y = 2,
  ---About z only, up (+y) towards the point.
  Z = 3,
}
Native.AxisConstraint = AxisConstraint

---The host app's operations, and the callbacks its messages reach by message id.
---@class BasePlatform : Std.Object
---@field registeredAction table<string, fun(arg1: string)> (read-only) The callbacks by message id (read-only).
local BasePlatform = {}
Native.BasePlatform = BasePlatform

---Register(msgId, fn(body)): keeps the first callback of an id.
---@param msgId string
---@param callback fun(arg1: string)
function BasePlatform:Register(msgId, callback) end

---Removes the callback of an id.
---@param msgId string
function BasePlatform:UnRegister(msgId) end

---Calls the callback of an id with a body, as a host message does.
---@param msgId string
---@param msgBody string
function BasePlatform:InvokeCallback(msgId, msgBody) end

---Writes "init" to the debug log.
function BasePlatform:Init() end

---Android: raises OnAppLaunched with the host's start record.
function BasePlatform:StartGameFromApp() end

---Android: hands the host the game's end record (JSON).
---@param jsonString string
function BasePlatform:BeforeEndGameToApp(jsonString) end

---Android: tells the host the game ended.
function BasePlatform:EndGameToApp() end

---Android: asks for a new token, which comes as OnTokenRefresh.
function BasePlatform:ToRefreshToken() end

---Android: raises OnGetProtocolVersion with the host's.
function BasePlatform:GetProtocolVersion() end

---GameShareSystem(funId, btnId, path, data, param1): logs only.
---@param funId string
---@param btnId string
---@param path string
---@param data string
---@param param1 boolean
function BasePlatform:GameShareSystem(funId, btnId, path, data, param1) end

---Logs only; the host answers with OnGetQRCode.
---@param data string
function BasePlatform:GetQRCode(data) end

---ShareCircle(imgLink, channelType): logs only.
---@param imgLink string
---@param channelType boolean
function BasePlatform:ShareCircle(imgLink, channelType) end

---Logs only.
---@param gameType string
function BasePlatform:OpenGame(gameType) end

---Android: asks the host to load a video advert.
function BasePlatform:PreLoadVedioAd() end

---Whether a video advert is ready (false off Android).
---@return boolean
function BasePlatform:IsHasVideoAd() end

---Android: plays a video advert.
function BasePlatform:PlayVideoAd() end

---Android: plays an online video advert.
function BasePlatform:PlayVideoAdOnline() end

---Android: registers advert event ids (100 to 107) with the host; events come as OnAdCallback.
---@param scriptHandlers integer[]?
function BasePlatform:RegisterVideoAdAllCallback(scriptHandlers) end

---Logs only.
---@param pos string
function BasePlatform:ClickGameAdByPos(pos) end

---The battery reading (100 by default, 0 on iOS).
---@return integer
function BasePlatform:NativeBattery() end

---The network kind ("Wifi" on iOS).
---@return string
function BasePlatform:NativeDeviceSignalStatus() end

---The signal level (4 by default, 0 on iOS).
---@return integer
function BasePlatform:NativeDeviceSignalLevel() end

---Android: vibrates for a duration (64-bit).
---@param duration integer
function BasePlatform:NativeDeviceVibrate(duration) end

---An axis-aligned box: its centre and its extents (half its size).
---@class Bounds : Std.Object
---@field center Vector3 The centre.
---@field extents Vector3 Half the size.
---@field size Vector3 The size on each axis.
---@field min Vector3 (read-only) center - extents.
---@field max Vector3 (read-only) center + extents.
---@overload fun(): Bounds
---@overload fun(center: Vector3, size: Vector3): Bounds
local Bounds = {}
Native.Bounds = Bounds

---An empty box at the origin.
---@return Bounds
---The box of a centre and a size.
---@overload fun(center: Vector3, size: Vector3): Bounds
function Bounds.new() end

---Makes the box span from min to max.
---@param min Vector3
---@param max Vector3
function Bounds:SetMinMax(min, max) end

---Whether the point lies inside, faces included.
---@param p Vector3
---@return boolean
function Bounds:Contains(p) end

---Whether the boxes overlap or touch.
---@param o Bounds
---@return boolean
function Bounds:Intersects(o) end

---Grows the box to take the point in.
---@param p Vector3
---Grows the box to take the other box in.
---@overload fun(self: Bounds, o: Bounds)
function Bounds:Encapsulate(p) end

---Grows the size by an amount on every axis.
---@param amount number
function Bounds:Expand(amount) end

---The point of the box nearest the point given.
---@param p Vector3
---@return Vector3
function Bounds:ClosestPoint(p) end

---The squared distance from the point to the box (0 inside).
---@param p Vector3
---@return number
function Bounds:SqrDistance(p) end

---Whether the ray hits the box, and the distance to where it enters (0 from inside): local hit, distance = bounds:IntersectRay(ray).
---@param ray Ray
---@return boolean
---@return number
function Bounds:IntersectRay(ray) end

---A box, turned and stretched with its node.
---@class BoxCollider2D : Collider2D
---@field size Vector2 The size in the node's units.
local BoxCollider2D = {}
Native.BoxCollider2D = BoxCollider2D

---Switches a button's child images and texts between normal, pressed and disabled looks.
---@class ButtonEffect : Component
---@field label string The stored label only.
local ButtonEffect = {}
Native.ButtonEffect = ButtonEffect

---Stores the label and writes it into the three texts.
---@param label string
function ButtonEffect:SetLabel(label) end

---Sets the button's interactable flag; the look follows on the next frame.
---@param enable boolean
function ButtonEffect:SetInteractable(enable) end

---Ticks the script environment and resets it with a scene change.
---@class CSLuaEnvComponent : Component
---@field gcInterval number (static) Minimum game time in seconds between two environment ticks (0.5 at start).
---@field param string The parameter of the most recent ResetLuaEnvAndLoadScene.
local CSLuaEnvComponent = {}
Native.CSLuaEnvComponent = CSLuaEnvComponent

---The component on the persistent node "CSLuaEnvGo", made on first use.
---@return CSLuaEnvComponent?
function CSLuaEnvComponent.Create() end

---At the end of the frame: destroys the script components under "RUV", rebuilds the environment, then loads the scene; param stays readable.
---@param sceneName string
---@param param string
function CSLuaEnvComponent:ResetLuaEnvAndLoadScene(sceneName, param) end

---An orthographic camera looking along +z from its node.
---@class Camera : Component
---@field main Camera? (static) (read-only) The enabled camera marked main (else the first enabled one), or nil.
---@field orthographicSize number Half the height of the view in world units; positive.
---@field aspect number Width over height; the pixel rectangle's until set.
---@field rect Rect The normalised rectangle of the screen the camera draws into.
---@field pixelRect Rect (read-only) The viewport rectangle in the pixels it draws into: the screen's, or the target texture's.
---@field screenRect Rect (read-only) The viewport rectangle in screen pixels; screen points of a camera with a target texture map onto it.
---@field backgroundColor Color The clear colour.
---@field clearsBackground boolean Whether the camera clears its viewport before drawing.
---@field depth number Cameras draw in increasing depth.
---@field isMain boolean Marked as the main camera.
---@field targetTexture RenderTexture? The RenderTexture it draws the world into instead of the screen, or nil.
local Camera = {}
Native.Camera = Camera

---The aspect follows the pixel rectangle again.
function Camera:ResetAspect() end

---A world point in viewport coordinates.
---@param world Vector3
---@return Vector3
function Camera:WorldToViewportPoint(world) end

---A viewport point in world coordinates.
---@param viewport Vector3
---@return Vector3
function Camera:ViewportToWorldPoint(viewport) end

---A world point in screen pixels.
---@param world Vector3
---@return Vector3
function Camera:WorldToScreenPoint(world) end

---A screen point in world coordinates.
---@param screen Vector3
---@return Vector3
function Camera:ScreenToWorldPoint(screen) end

---Turns its node toward a target node.
---@class CameraLookAt : Component
---@field cameraTarget Node? The node looked at.
local CameraLookAt = {}
Native.CameraLookAt = CameraLookAt

---Turns the node to face the target's world position.
function CameraLookAt:LookAt() end

---A texture fed by a device camera; the desktop's is a still image.
---@class CameraTexture : Texture
---@field devices string[] (static) (read-only) The names of the camera devices there are.
---@field deviceName string The device it plays from at the next Play; "" the first.
---@field isPlaying boolean (read-only) Whether it is playing.
---@field didUpdateThisFrame boolean (read-only) Whether new pixels came since it was last asked.
---@overload fun(deviceName: string?): CameraTexture
local CameraTexture = {}
Native.CameraTexture = CameraTexture

---A texture for the named device (default: the first).
---@param deviceName string?
---@return CameraTexture
function CameraTexture.new(deviceName) end

---The desktop's camera: a texture whose pixels playing copies; nil removes the device.
---@param image Texture?
function CameraTexture.SetStillImage(image) end

---Starts copying from the device; false when there is none.
---@return boolean
function CameraTexture:Play() end

---Stops copying, keeping the pixels.
function CameraTexture:Pause() end

---Stops copying.
function CameraTexture:Stop() end

---Shortcuts that tween a camera; each tween dies with its camera.
---@class CameraTweens : Std.Object
local CameraTweens = {}
Native.CameraTweens = CameraTweens

---Changes the orthographic half height.
---@param camera Camera
---@param size number
---@param duration number
---@return Tween
function CameraTweens.OrthoSizeTo(camera, size, duration) end

---Changes the background colour.
---@param camera Camera
---@param color Color
---@param duration number
---@return Tween
function CameraTweens.BackgroundColorTo(camera, color, duration) end

---Shakes the camera's node about where it is, 10 swings a second, fading out.
---@param camera Camera
---@param duration number
---@param strength Vector3
---@return Tween
---Shakes the camera's node: vibrato swings a second, each off half a turn by up to randomness degrees.
---@overload fun(camera: Camera, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean): Tween
function CameraTweens.ShakePosition(camera, duration, strength) end

---Shakes the camera's node's rotation (strength in degrees), 10 swings a second, fading out.
---@param camera Camera
---@param duration number
---@param strength Vector3
---@return Tween
---Shakes the camera's node's rotation: vibrato swings a second, off by up to randomness degrees.
---@overload fun(camera: Camera, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean): Tween
function CameraTweens.ShakeRotation(camera, duration, strength) end

---The root of a piece of user interface.
---@class Canvas : Component
---@field sortingOrder integer Canvases draw in increasing order.
---@field scaleFactor number Canvas units to screen pixels; a canvas scaler sets it.
---@field renderMode Canvas.RenderMode Where the canvas draws (Canvas.RenderMode).
---@field worldCamera Camera? The camera of a ScreenSpaceCamera or WorldSpace canvas, or nil.
local Canvas = {}
Native.Canvas = Canvas

---Where a canvas draws.
---@enum Canvas.RenderMode
local Canvas_RenderMode = {
  ---Over everything, in screen pixels.
  ScreenSpaceOverlay = 0,
  ---In front of its camera.
  ScreenSpaceCamera = 1,
  ---In the world, like a sprite.
  WorldSpace = 2,
}
Native.Canvas.RenderMode = Canvas_RenderMode

---A circle, scaled by the larger of its node's x and y scales.
---@class CircleCollider2D : Collider2D
---@field radius number The radius in the node's units; negative values are 0.
local CircleCollider2D = {}
Native.CircleCollider2D = CircleCollider2D

---Base of the 2-D colliders that overlap queries find.
---@class Collider2D : Component
---@field offset Vector2 The shape's centre in the node's units.
---@field isTrigger boolean A flag for the game's own use.
---@field bounds Bounds (read-only) The world box around the shape (z 0).
local Collider2D = {}
Native.Collider2D = Collider2D

---Whether the world point lies on the shape.
---@param point Vector2
---@return boolean
function Collider2D:OverlapPoint(point) end

---A colour with float channels, nominally 0 to 1.
---@class Color : Std.Object
---@field r number Red.
---@field g number Green.
---@field b number Blue.
---@field a number Alpha.
---@field white Color (static) (read-only) (1, 1, 1, 1).
---@field black Color (static) (read-only) (0, 0, 0, 1).
---@field clear Color (static) (read-only) (0, 0, 0, 0).
---@field red Color (static) (read-only) (1, 0, 0, 1).
---@field green Color (static) (read-only) (0, 1, 0, 1).
---@field blue Color (static) (read-only) (0, 0, 1, 1).
---@operator add(Color): Color
---@operator sub(Color): Color
---@operator mul(Color): Color
---@operator mul(number): Color
---@overload fun(): Color
---@overload fun(r: number, g: number, b: number): Color
---@overload fun(r: number, g: number, b: number, a: number): Color
local Color = {}
Native.Color = Color

---Opaque black (0, 0, 0, 1).
---@return Color
---(r, g, b) with alpha 1.
---@overload fun(r: number, g: number, b: number): Color
---(r, g, b, a).
---@overload fun(r: number, g: number, b: number, a: number): Color
function Color.new() end

---a + (b - a) * t, channel by channel.
---@param a Color
---@param b Color
---@param t number
---@return Color
function Color.Lerp(a, b, t) end

---Small services: managers' nodes under "RUV", byte-order marks, escaping, textures.
---@class Common : Std.Object
local Common = {}
Native.Common = Common

---The component of class compName on the child objName of "RUV", made when missing; nil without RUV.
---@param objName string
---@param compName string
---@return Component?
function Common.AddRUVGameObject(objName, compName) end

---The text as UTF-8 bytes.
---@param str string
---@return string
function Common.GetBytesUTF8(str) end

---The bytes without a leading EF BB BF when longer than 3 bytes; nil stays nil.
---@param buffer string?
---@return string?
function Common.RemoveBOMRetByte(buffer) end

---The bytes decoded as UTF-8, without a leading byte-order mark; nil stays nil.
---@param buffer string?
---@return string?
function Common.RemoveBOMRetString(buffer) end

---Percent-escapes over UTF-16 units: "%XX" below U+0100, else "%uXXXX".
---@param s string
---@return string
function Common.Escape(s) end

---Reverses Escape; malformed escapes stay; nil gives "".
---@param s string?
---@return string
function Common.Unescape(s) end

---Whether every character is a hexadecimal digit (true for "").
---@param str string
---@return boolean
function Common.IsHexString(str) end

---Copies srcTex enlarged by scale into a block of dstTex, then applies dstTex.
---@param dstTex Texture?
---@param srcTex Texture?
---@param tWidth integer
---@param bgW integer
---@param bgH integer
---@param sY number
---@param scale integer
function Common.SetPixelTexture2D(dstTex, srcTex, tWidth, bgW, bgH, sY, scale) end

---Resizes the texture's storage; false for nil.
---@param texture Texture?
---@param width integer
---@param height integer
---@param format TextureFormat
---@param hasMipMap boolean
---@return boolean
function Common.Testure2DResize(texture, width, height, format, hasMipMap) end

---A tween turning target to face the point towards over duration seconds.
---@param target Node?
---@param towards Vector3
---@param duration number
---@return Tween
function Common.DOLookAt(target, towards, duration) end

---Does nothing: the host app ends the game.
function Common.QuitGame() end

---Base of everything attached to a node.
---@class Component : Std.Object
---@field node Node (read-only) The node the component is attached to.
---@field name string (read-only) The node's name.
---@field enabled boolean Whether the component is enabled.
---@field isActiveAndEnabled boolean (read-only) Enabled, awake and on a node that is active in the hierarchy.
---@field className string (read-only) The name the component's class is registered under.
local Component = {}
Native.Component = Component

---The first component of the registered class on the same node, or nil.
---@param className string
---@return Component?
function Component:GetComponent(className) end

---Destroys the component at the end of the frame.
function Component:Destroy() end

---A task body started by LuaComponent.StartCoroutine; stale once it has ended.
---@class Coroutine : Std.Object
---@field isNull boolean (read-only) True for the handle of a task that never started.
local Coroutine = {}
Native.Coroutine = Coroutine

---MD5 digests as 32 lower-case hexadecimal digits.
---@class Crypto : Std.Object
local Crypto = {}
Native.Crypto = Crypto

---The digest of the first count bytes.
---@param inputBytes string
---@param count integer
---@return string
function Crypto.MD5ByStrLen(inputBytes, count) end

---The digest of a whole file; nil (logged) when it cannot be read.
---@param filePath string
---@return string?
function Crypto.MD5File(filePath) end

---Easing curves of tweens; each is exactly 0 at the start and 1 at the end.
---@enum Ease
local Ease = {
  ---The Linear curve.
  Linear = 0,
  ---The InQuad curve.
  InQuad = 1,
  ---The OutQuad curve.
  OutQuad = 2,
  ---The InOutQuad curve.
  InOutQuad = 3,
  ---The InCubic curve.
  InCubic = 4,
  ---The OutCubic curve.
  OutCubic = 5,
  ---The InOutCubic curve.
  InOutCubic = 6,
  ---The InSine curve.
  InSine = 7,
  ---The OutSine curve.
  OutSine = 8,
  ---The InOutSine curve.
  InOutSine = 9,
  ---The InExpo curve.
  InExpo = 10,
  ---The OutExpo curve.
  OutExpo = 11,
  ---The InOutExpo curve.
  InOutExpo = 12,
  ---The InBack curve.
  InBack = 13,
  ---The OutBack curve.
  OutBack = 14,
  ---The InOutBack curve.
  InOutBack = 15,
  ---The InElastic curve.
  InElastic = 16,
  ---The OutElastic curve.
  OutElastic = 17,
  ---The InOutElastic curve.
  InOutElastic = 18,
  ---The InBounce curve.
  InBounce = 19,
  ---The OutBounce curve.
  OutBounce = 20,
  ---The InOutBounce curve.
  InOutBounce = 21,
}
Native.Ease = Ease

---The engine's debug log, which the console and the default sink show.
---@class EngineLog : Std.Object
local EngineLog = {}
Native.EngineLog = EngineLog

---Writes a plain message.
---@param message string
function EngineLog.Log(message) end

---Writes a plain message.
---@param message string
function EngineLog.Info(message) end

---Writes a warning.
---@param message string
function EngineLog.Warning(message) end

---Writes an error.
---@param message string
---Writes an error with a stack trace.
---@overload fun(message: string, stackTrace: string)
function EngineLog.Error(message) end

---Writes a message of a severity (LogType).
---@param type LogType
---@param message string
function EngineLog.Write(type, message) end

---The process-wide emitter: events raised and listened to by name.
---@class EventCenter : Std.Object
local EventCenter = {}
Native.EventCenter = EventCenter

---The one instance, made on first use.
---@return EventCenter?
function EventCenter.GetInstance() end

---Calls fn (as fn(self, ...) with self) on every raise of name; kind fixes the argument.
---Takes (name, fn [, self] [, kind]).
---@param ... any
---@return any
function EventCenter:On(...) end

---Calls fn on the next raise of name only.
---Takes (name, fn [, self] [, kind]).
---@param ... any
---@return any
function EventCenter:Once(...) end

---Removes the first once-registration of fn on self, or else its latest registration.
---Takes (name, fn [, self] [, kind]).
---@param ... any
---@return any
function EventCenter:RemoveListener(...) end

---Raises name with the arguments; a listener's error stops it and is raised again here.
---Takes (name, ...).
---@param ... any
---@return any
function EventCenter:Emit(...) end

---Removes every listener of name.
---@param name string
function EventCenter:RemoveAllListeners(name) end

---Removes, under every name, the listeners registered on obj as self.
---Takes (obj).
---@param ... any
---@return any
function EventCenter:RemoveAllListenersByObj(...) end

---Forgets every name and its listeners.
function EventCenter:Clear() end

---Event arguments by key: a dictionary that listeners share.
---@class EventParams : Std.Object
---@overload fun(): EventParams
local EventParams = {}
Native.EventParams = EventParams

---An empty dictionary.
---@return EventParams
function EventParams.new() end

---The value under key (a boolean, number or string); nil when none.
---Takes (key) -> any.
---@param ... any
---@return any
function EventParams:Get(...) end

---Sets or replaces the value under key; tables, functions and other objects are kept as they are.
---Takes (key, value).
---@param ... any
---@return any
function EventParams:Set(...) end

---How a texture is sampled.
---@enum FilterMode
local FilterMode = {
  ---The nearest pixel.
  Point = 0,
  ---The four nearest pixels blended.
  Bilinear = 1,
}
Native.FilterMode = FilterMode

---A font file and the size texts use by default.
---@class Font : Asset
---@field fontSize integer (read-only) The default size.
local Font = {}
Native.Font = Font

---Adds, finds and removes script-backed components by script name.
---@class GameObjectLuaCompExt : Std.Object
---@field g_scripName string (static) The script-name hand-over slot of AddComponentLua.
local GameObjectLuaCompExt = {}
Native.GameObjectLuaCompExt = GameObjectLuaCompExt

---Adds the component class that "CSCallLua_GetCompName" names for the script; its table, or nil.
---@param go Node?
---@param luaScriptName string
---@return table
function GameObjectLuaCompExt.AddComponentLua(go, luaScriptName) end

---The table of the first script component of that name or kind on go, or nil.
---@param go Node?
---@param luaScriptName string
---@return table
function GameObjectLuaCompExt.GetComponentLua(go, luaScriptName) end

---Destroys every script component of that name or kind on go at the end of the frame.
---@param go Node?
---@param luaScriptName string
function GameObjectLuaCompExt.RemoveComponentLua(go, luaScriptName) end

---True for nil and for destroyed objects.
---Takes (object) -> boolean.
---@param ... any
---@return any
function GameObjectLuaCompExt.isNull(...) end

---The named state of a legacy animation, or nil.
---@param ani Animation?
---@param name string
---@return AnimationState?
function GameObjectLuaCompExt.GetAnimationState(ani, name) end

---Plays a movie full screen: Coil has no movie player, so this logs and answers false.
---@param path string
---@param bgColor any
---@param controlModeLua integer
---@param scalingModeLua integer
---@return boolean
function GameObjectLuaCompExt.PlayFullScreenMovie(path, bgColor, controlModeLua, scalingModeLua) end

---Shortcuts that tween a UI graphic or rectangle; each tween dies with it.
---@class GraphicTweens : Std.Object
local GraphicTweens = {}
Native.GraphicTweens = GraphicTweens

---Changes the graphic's colour, alpha included.
---@param graphic UI.Graphic
---@param endValue Color
---@param duration number
---@return Tween
function GraphicTweens.ColorTo(graphic, endValue, duration) end

---Changes the graphic's alpha alone.
---@param graphic UI.Graphic
---@param endValue number
---@param duration number
---@return Tween
function GraphicTweens.FadeTo(graphic, endValue, duration) end

---Changes a filled image's fill amount.
---@param image UI.Image
---@param endValue number
---@param duration number
---@return Tween
function GraphicTweens.FillAmountTo(image, endValue, duration) end

---Adds its change to the graphic's colour each frame, so that several such tweens add up.
---@param graphic UI.Graphic
---@param endValue Color
---@param duration number
---@return Tween
function GraphicTweens.BlendableColorTo(graphic, endValue, duration) end

---Moves the rectangle's anchored position.
---@param rect UI.RectTransform
---@param endValue Vector2
---@param duration number
---@return Tween
function GraphicTweens.AnchoredPositionTo(rect, endValue, duration) end

---Changes the rectangle's size delta.
---@param rect UI.RectTransform
---@param endValue Vector2
---@param duration number
---@return Tween
function GraphicTweens.SizeDeltaTo(rect, endValue, duration) end

---Knocks the anchored position by punch and swings back to it, 10 half swings.
---@param rect UI.RectTransform
---@param punch Vector2
---@param duration number
---@return Tween
---Knocks the anchored position by punch and swings back to it, vibrato half swings.
---@overload fun(rect: UI.RectTransform, punch: Vector2, duration: number, vibrato: integer): Tween
function GraphicTweens.PunchAnchoredPosition(rect, punch, duration) end

---Shakes the anchored position about where it is, 10 swings a second, fading out.
---@param rect UI.RectTransform
---@param duration number
---@param strength Vector2
---@return Tween
---Shakes the anchored position: vibrato swings a second, each off half a turn by up to randomness degrees.
---@overload fun(rect: UI.RectTransform, duration: number, strength: Vector2, vibrato: integer, randomness: number, fadeOut: boolean): Tween
---Shakes the anchored position with a ShakeRandomness and a seed (0: the next of the engine's own).
---@overload fun(rect: UI.RectTransform, duration: number, strength: Vector2, vibrato: integer, randomness: number, fadeOut: boolean, mode: ShakeRandomness, seed: integer): Tween
function GraphicTweens.ShakeAnchoredPosition(rect, duration, strength) end

---Packs its children's graphics in a row at their natural sizes.
---@class HorizontalGraphicTable : Component
---@field orderType HorizontalGraphicTable.ChildAlignType Which way to pack.
---@field onlyRunOnce boolean Pack only when enabled, not every frame.
---@field gap number Space between graphics.
local HorizontalGraphicTable = {}
Native.HorizontalGraphicTable = HorizontalGraphicTable

---Packs now.
function HorizontalGraphicTable:RefreshPos() end

---Which way a HorizontalGraphicTable packs.
---@enum HorizontalGraphicTable.ChildAlignType
local HorizontalGraphicTable_ChildAlignType = {
  ---From x 0 rightwards.
  Left = 0,
  ---From x 0 leftwards.
  Right = 1,
}
Native.HorizontalGraphicTable.ChildAlignType = HorizontalGraphicTable_ChildAlignType

---The methods of the HTTP client's requests.
---@enum HttpMethods
local HttpMethods = {
  ---GET.
  Get = 0,
  ---POST.
  Post = 1,
}
Native.HttpMethods = HttpMethods

---A request of the HTTP client, as its callback receives it.
---@class HttpRequest : Std.Object
---@field Uri string (read-only) The address requested.
---@field MethodType HttpMethods (read-only) Its HttpMethods value.
---@field State HttpRequestStates (read-only) Its HttpRequestStates value.
---@field ErrorText string (read-only) The transfer's error text when it did not finish; else empty.
---@field Response HttpResponse? (read-only) The HttpResponse once Finished, else nil.
---@field Timeout number (read-only) The whole-request time-out in seconds; 0 for none.
---@field ConnectTimeout number (read-only) The connect time-out in seconds; 0 for the transport's own.
---@field DisableCache boolean (read-only) Whether caches were asked for a fresh response.
local HttpRequest = {}
Native.HttpRequest = HttpRequest

---The value of a request header set on it (letter case ignored), or nil.
---@param name string
---@return string?
function HttpRequest:GetHeader(name) end

---Where an HTTP client request is, or how it ended.
---@enum HttpRequestStates
local HttpRequestStates = {
  ---Made, not sent.
  Initial = 0,
  ---Sent, running.
  Processing = 1,
  ---A response came (any status).
  Finished = 2,
  ---The transfer failed.
  Error = 3,
  ---Aborted before it ended.
  Aborted = 4,
  ---No connection within the connect time-out.
  ConnectionTimedOut = 5,
  ---Connected, but not done within the whole-request time-out.
  TimedOut = 6,
}
Native.HttpRequestStates = HttpRequestStates

---What a finished HTTP client request received.
---@class HttpResponse : Std.Object
---@field StatusCode integer (read-only) The HTTP status.
---@field IsSuccess boolean (read-only) A status from 200 to 299.
---@field DataAsText string (read-only) The body as text.
---@field Data string (read-only) The body as bytes.
---@field Headers table<string, string> (read-only) The response headers, name to value (repeated ones joined with ", ").
local HttpResponse = {}
Native.HttpResponse = HttpResponse

---Keys, mouse, touches and the accelerometer as of this frame.
---@class Input : Std.Object
---@field location LocationService? (static) (read-only) The location service.
---@field anyKey boolean (static) (read-only) Whether any key or mouse button is held.
---@field anyKeyDown boolean (static) (read-only) Whether any key or mouse button went down this frame.
---@field mousePosition Vector3 (static) (read-only) The mouse in screen pixels from the bottom left (z 0).
---@field mouseScrollDelta Vector2 (static) (read-only) The wheel's scroll this frame.
---@field touchCount integer (static) (read-only) Fingers on the screen.
---@field touches Touch[] (static) (read-only) Every touch, as a table.
---@field acceleration Vector3 (static) (read-only) The device's acceleration in g.
---@field inputString string (static) (read-only) Text typed this frame.
local Input = {}
Native.Input = Input

---Whether the key is held.
---@param key KeyCode
---@return boolean
function Input.GetKey(key) end

---Whether the key went down this frame.
---@param key KeyCode
---@return boolean
function Input.GetKeyDown(key) end

---Whether the key went up this frame.
---@param key KeyCode
---@return boolean
function Input.GetKeyUp(key) end

---Times the key went down or repeated (held) this frame.
---@param key KeyCode
---@return integer
function Input.GetKeyPresses(key) end

---Whether the button (0 left, 1 right, 2 middle) is held.
---@param button integer
---@return boolean
function Input.GetMouseButton(button) end

---Whether the button went down this frame.
---@param button integer
---@return boolean
function Input.GetMouseButtonDown(button) end

---Whether the button went up this frame.
---@param button integer
---@return boolean
function Input.GetMouseButtonUp(button) end

---The touch at a 0-based index (a default touch outside 0 .. touchCount - 1).
---@param index integer
---@return Touch
function Input.GetTouch(index) end

---Deterministic integer helpers: rounded division, roots, trigonometry, geometry.
---@class IntMath : Std.Object
local IntMath = {}
Native.IntMath = IntMath

---a / b rounded half away from zero.
---@param a integer
---@param b integer
---@return integer
---Each component c * m / b, rounded half away from zero.
---@overload fun(a: VInt3, m: integer, b: integer): VInt3
---Each component c * m / b, rounded half away from zero.
---@overload fun(a: VInt2, m: integer, b: integer): VInt2
---Each component c / b, rounded half away from zero.
---@overload fun(a: VInt3, b: integer): VInt3
---Each component c / b, rounded half away from zero.
---@overload fun(a: VInt2, b: integer): VInt2
function IntMath.Divide(a, b) end

---a / b rounded half away from zero, in 32 bits.
---@param a integer
---@param b integer
---@return integer
function IntMath.DivideInt(a, b) end

---floor(sqrt(a)) of a 32-bit unsigned integer.
---@param a integer
---@return integer
function IntMath.Sqrt32(a) end

---floor(sqrt(a)) of a 64-bit unsigned integer.
---@param a integer
---@return integer
function IntMath.Sqrt64(a) end

---floor(sqrt(a)); 0 for a <= 0.
---@param a integer
---@return integer
function IntMath.SqrtLong(a) end

---SqrtLong narrowed to 32 bits.
---@param a integer
---@return integer
function IntMath.Sqrt(a) end

---a within [min, max].
---@param a integer
---@param min integer
---@param max integer
---@return integer
function IntMath.Clamp(a, min, max) end

---The larger.
---@param a integer
---@param b integer
---@return integer
function IntMath.Max(a, b) end

---src + (dest - src) * nom / den, rounded half away from zero.
---@param src integer
---@param dest integer
---@param nom integer
---@param den integer
---@return integer
function IntMath.Lerp(src, dest, nom, den) end

---Whether x has at most one bit set (true for 0).
---@param x integer
---@return boolean
function IntMath.IsPowerOfTwo(x) end

---The smallest power of two not below x.
---@param x integer
---@return integer
function IntMath.CeilPowerOfTwo(x) end

---The sine of nom / den radians, over 10000.
---@param nom integer
---@param den integer
---@return VFactor
function IntMath.sin(nom, den) end

---The cosine of nom / den radians, over 10000.
---@param nom integer
---@param den integer
---@return VFactor
function IntMath.cos(nom, den) end

---Sine and cosine of nom / den radians: local s, c = IntMath.sincos(nom, den).
---@param nom integer
---@param den integer
---@return VFactor
---@return VFactor
---Sine and cosine of an angle: local s, c = IntMath.sincos(angle).
---@overload fun(angle: VFactor): VFactor, VFactor
function IntMath.sincos(nom, den) end

---The arc cosine of nom / den (clamped to [-1, 1]), over 10000.
---@param nom integer
---@param den integer
---@return VFactor
function IntMath.acos(nom, den) end

---The angle of (x, y) in radians, over 10000.
---@param y integer
---@param x integer
---@return VFactor
function IntMath.atan2(y, x) end

---point in the frame of three axes, moved by trans.
---@param point VInt3
---@param axisX VInt3
---@param axisY VInt3
---@param axisZ VInt3
---@param trans VInt3
---@return VInt3
---point scaled, in the frame of three axes, moved by trans.
---@overload fun(point: VInt3, axisX: VInt3, axisY: VInt3, axisZ: VInt3, trans: VInt3, scale: VInt3): VInt3
---point in the frame facing forward (up is y), moved by trans.
---@overload fun(point: VInt3, forward: VInt3, trans: VInt3): VInt3
---point scaled, in the frame facing forward (up is y), moved by trans.
---@overload fun(point: VInt3, forward: VInt3, trans: VInt3, scale: VInt3): VInt3
function IntMath.Transform(point, axisX, axisY, axisZ, trans) end

---The direction of n - o in the XY plane, in whole degrees.
---@param n VInt3
---@param o VInt3
---@return integer
function IntMath.atanDegree(n, o) end

---The XY distance from p to the segment A-B, and whether the nearest point is A (-1), inside (0) or B (1): local d, dir = IntMath.PointToSegDist(A, B, p).
---@param A VInt3
---@param B VInt3
---@param p VInt3
---@return integer
---@return integer
function IntMath.PointToSegDist(A, B, p) end

---The line a x + b y + c = 0 through the segment: local a, b, c = IntMath.SegvecToLinegen(src, vec).
---@param segSrc VInt2
---@param segVec VInt2
---@return integer
---@return integer
---@return integer
function IntMath.SegvecToLinegen(segSrc, segVec) end

---For a point on the segment's line: whether it is within the segment.
---@param segSrc VInt2
---@param segVec VInt2
---@param x integer
---@param y integer
---@return boolean
function IntMath.IsPointOnSegment(segSrc, segVec, x, y) end

---Whether two segments cross, and where: local hit, at = IntMath.IntersectSegment(s1, v1, s2, v2).
---@param seg1Src VInt2
---@param seg1Vec VInt2
---@param seg2Src VInt2
---@param seg2Vec VInt2
---@return boolean
---@return VInt2
function IntMath.IntersectSegment(seg1Src, seg1Vec, seg2Src, seg2Vec) end

---Whether pnt lies inside the polygon (a sequence of VInt2), by the even-odd rule.
---@param pnt VInt2
---@param plg VInt2[]?
---@return boolean
function IntMath.PointInPolygon(pnt, plg) end

---The nearest hit of the segment on the polygon's edges and the rest of the movement slid along the edge: local hit, nearPoint, projectVec = IntMath.SegIntersectPlg(src, vec, plg).
---@param segSrc VInt2
---@param segVec VInt2
---@param plg VInt2[]?
---@return boolean
---@return VInt2
---@return VInt2
function IntMath.SegIntersectPlg(segSrc, segVec, plg) end

---Whether focusPos lies inside the sector (XY plane).
---@param s IntMath.Sector
---@param focusPos VInt3
---@return boolean
function IntMath.bSectorInside(s, focusPos) end

---Whether the segment meets the sphere.
---@param s IntMath.Sphere
---@param line IntMath.Line
---@return boolean
function IntMath.LineSphere(s, line) end

---Whether the sphere meets the sector (XY plane).
---@param sphere IntMath.Sphere
---@param sector IntMath.Sector
---@return boolean
function IntMath.SphereSector(sphere, sector) end

---SphereSector(Sphere(cpos, cr), Sector(origin, dir, degree, sr)).
---@param origin VInt3
---@param dir VInt3
---@param sr integer
---@param degree integer
---@param cpos VInt3
---@param cr integer
---@return boolean
function IntMath.SectorCheck(origin, dir, sr, degree, cpos, cr) end

---A segment from startPos along dir (length 1000) for length whole units.
---@class IntMath.Line : Std.Object
---@field startPos VInt3 The start, in thousandths.
---@field dir VInt3 The direction, of length 1000.
---@field length integer The length, in whole units.
---@overload fun(): IntMath.Line
---@overload fun(startPos: VInt3, dir: VInt3, length: integer): IntMath.Line
local IntMath_Line = {}
Native.IntMath.Line = IntMath_Line

---All zero.
---@return IntMath.Line
---(startPos, dir, length).
---@overload fun(startPos: VInt3, dir: VInt3, length: integer): IntMath.Line
function IntMath_Line.new() end

---A circular sector: apex, direction, full opening angle, radius.
---@class IntMath.Sector : Std.Object
---@field pos VInt3 The apex, in thousandths.
---@field dir VInt3 The direction of the middle.
---@field angle integer The full opening, in degrees.
---@field r integer The radius, in whole units.
---@overload fun(): IntMath.Sector
---@overload fun(pos: VInt3, dir: VInt3, angle: integer, r: integer): IntMath.Sector
local IntMath_Sector = {}
Native.IntMath.Sector = IntMath_Sector

---All zero.
---@return IntMath.Sector
---(pos, dir, angle, r).
---@overload fun(pos: VInt3, dir: VInt3, angle: integer, r: integer): IntMath.Sector
function IntMath_Sector.new() end

---A sphere: centre c in thousandths, radius r in whole units.
---@class IntMath.Sphere : Std.Object
---@field c VInt3 The centre, in thousandths.
---@field r integer The radius, in whole units.
---@overload fun(): IntMath.Sphere
---@overload fun(c: VInt3, r: integer): IntMath.Sphere
local IntMath_Sphere = {}
Native.IntMath.Sphere = IntMath_Sphere

---Centre (0, 0, 0), radius 0.
---@return IntMath.Sphere
---(c, r).
---@overload fun(c: VInt3, r: integer): IntMath.Sphere
function IntMath_Sphere.new() end

---The iOS binding: every operation only logs and answers fixed values.
---@class IosPlatform : BasePlatform
local IosPlatform = {}
Native.IosPlatform = IosPlatform

---Spaces its node's children evenly along one axis, separators only between items.
---@class ItemGroup : Component
---@field orderType ItemGroup.ChildAlignType Axis and alignment.
---@field cantianInactive boolean Also place and count inactive children.
---@field onlyRunOnce boolean Arrange only when enabled, not every frame.
---@field posType ItemGroup.ItemPosType How the step is found.
---@field targetGraphic UI.Graphic? Reference graphic for FixedGraphic.
---@field offset number Subtracted from the reference graphic's length.
---@field gap number Step for FixedGap.
---@field totalSize number Total length for FixedTotalSize.
---@field haveDivide boolean Children named divideName are separators.
---@field divideName string Name of separator children.
local ItemGroup = {}
Native.ItemGroup = ItemGroup

---Arranges the children now.
function ItemGroup:RefreshPos() end

---Axis and alignment of an ItemGroup.
---@enum ItemGroup.ChildAlignType
local ItemGroup_ChildAlignType = {
  ---Along x, centred.
  XMiddleCenter = 0,
  ---Along x from the left.
  XLeft = 1,
  ---Along x, ending at the right.
  XRight = 2,
  ---Along y, centred.
  YMiddleCenter = 3,
  ---Down from the top.
  YTop = 4,
  ---Along y, ending at the bottom.
  YBottom = 5,
}
Native.ItemGroup.ChildAlignType = ItemGroup_ChildAlignType

---How an ItemGroup finds the step between children.
---@enum ItemGroup.ItemPosType
local ItemGroup_ItemPosType = {
  ---gap.
  FixedGap = 0,
  ---totalSize over the number of children.
  FixedTotalSize = 1,
  ---The target graphic's length minus offset, over the number of children.
  FixedGraphic = 2,
}
Native.ItemGroup.ItemPosType = ItemGroup_ItemPosType

---An on-screen touch button: one finger on its rectangle.
---@class JButton : Component
---@field touchArea Rect Where a finger may start, in screen pixels.
---@field isOnArea boolean (read-only) A finger is pressing the button.
local JButton = {}
Native.JButton = JButton

---Places it in the left bottom corner; its rectangle is the touch area.
function JButton:LayLeft() end

---Places it in the right bottom corner; its rectangle is the touch area.
function JButton:LayRight() end

---A finger went down at the screen point.
---@param position Vector2
function JButton:OnTouchBegan(position) end

---The tracked finger moved to the screen point.
---@param position Vector2
function JButton:OnTouchMoved(position) end

---The tracked finger lifted.
---@param position Vector2
function JButton:OnTouchEnded(position) end

---The tracked finger was cancelled.
---@param position Vector2
function JButton:OnTouchCanceled(position) end

---Forgets the finger, raising nothing.
function JButton:Reset() end

---The same as Reset.
function JButton:OnDisable() end

---Calls fn (on target when given) on every press: fn().
---@param fn function
---@param target any
function JButton:AddOnTouchDown(fn, target) end

---Stops the latest AddOnTouchDown of fn on target.
---@param fn function
---@param target any
function JButton:RemoveOnTouchDown(fn, target) end

---Calls fn (on target when given) on every move of the pressing finger: fn(position).
---@param fn function
---@param target any
function JButton:AddOnTouchMove(fn, target) end

---Stops the latest AddOnTouchMove of fn on target.
---@param fn function
---@param target any
function JButton:RemoveOnTouchMove(fn, target) end

---Calls fn (on target when given) on every release: fn().
---@param fn function
---@param target any
function JButton:AddOnTouchUp(fn, target) end

---Stops the latest AddOnTouchUp of fn on target.
---@param fn function
---@param target any
function JButton:RemoveOnTouchUp(fn, target) end

---Calls fn (on target when given) on every cancel: fn().
---@param fn function
---@param target any
function JButton:AddOnTouchCancel(fn, target) end

---Stops the latest AddOnTouchCancel of fn on target.
---@param fn function
---@param target any
function JButton:RemoveOnTouchCancel(fn, target) end

---An on-screen stick: one finger in the touch area moves the knob and reports the direction.
---@class Joystick : Component
---@field control Node? The knob node, moved in its parent's space.
---@field touchArea Rect Where a finger may start, in screen pixels.
---@field controlRadius number Largest knob offset.
---@field deadRadius number Distances below this are ignored.
---@field locked boolean true: distances from the knob's screen position; false: from where the finger went down.
---@field isOnArea boolean (read-only) A finger is being tracked.
local Joystick = {}
Native.Joystick = Joystick

---Places the stick in the left bottom corner, then measures it.
function Joystick:LayLeft() end

---Places the stick in the right bottom corner, then measures it.
function Joystick:LayRight() end

---A finger went down at the screen point.
---@param position Vector2
function Joystick:OnTouchBegan(position) end

---The tracked finger moved to the screen point.
---@param position Vector2
function Joystick:OnTouchMoved(position) end

---The tracked finger lifted.
---@param position Vector2
function Joystick:onTouchEnded(position) end

---The tracked finger was cancelled.
---@param position Vector2
function Joystick:OnTouchCanceled(position) end

---Forgets the finger and puts the knob home, raising nothing.
function Joystick:Reset() end

---Knob (and, unless locked, the stick) back home.
function Joystick:ReplaceImmediate() end

---The same as Reset.
function Joystick:OnDisable() end

---Calls fn (on target when given) on every touch-down outside the dead zone: fn().
---@param fn function
---@param target any
function Joystick:AddOnTouchDown(fn, target) end

---Stops the latest AddOnTouchDown of fn on target.
---@param fn function
---@param target any
function Joystick:RemoveOnTouchDown(fn, target) end

---Calls fn (on target when given) on every accepted move, twice: fn(11, cosine) then fn(12, sine).
---@param fn function
---@param target any
function Joystick:AddOnTouchMove(fn, target) end

---Stops the latest AddOnTouchMove of fn on target.
---@param fn function
---@param target any
function Joystick:RemoveOnTouchMove(fn, target) end

---Calls fn (on target when given) on every release: fn().
---@param fn function
---@param target any
function Joystick:AddOnTouchUp(fn, target) end

---Stops the latest AddOnTouchUp of fn on target.
---@param fn function
---@param target any
function Joystick:RemoveOnTouchUp(fn, target) end

---Calls fn (on target when given) on every cancel: fn().
---@param fn function
---@param target any
function Joystick:AddOnTouchCancel(fn, target) end

---Stops the latest AddOnTouchCancel of fn on target.
---@param fn function
---@param target any
function Joystick:RemoveOnTouchCancel(fn, target) end

---Keyboard keys; printable ones carry their ASCII code.
---@enum KeyCode
local KeyCode = {
  ---No key.
  None = 0,
  ---Backspace.
  Backspace = 8,
  ---Tab.
  Tab = 9,
  ---Return.
  Return = 13,
  ---Escape; Android's back button arrives as this key.
  Escape = 27,
  ---Space bar.
  Space = 32,
  ---'.
  Quote = 39,
  ---,.
  Comma = 44,
  ----.
  Minus = 45,
  ---..
  Period = 46,
  ---/.
  Slash = 47,
  ---;.
  Semicolon = 59,
  ---=.
  Equals = 61,
  ---[.
  LeftBracket = 91,
  ---Backslash.
  Backslash = 92,
  ---].
  RightBracket = 93,
  ---`.
  BackQuote = 96,
  ---Delete.
  Delete = 127,
  ---Up arrow.
  UpArrow = 273,
  ---Down arrow.
  DownArrow = 274,
  ---Right arrow.
  RightArrow = 275,
  ---Left arrow.
  LeftArrow = 276,
  ---Insert.
  Insert = 277,
  ---Home.
  Home = 278,
  ---End.
  End = 279,
  ---Page up.
  PageUp = 280,
  ---Page down.
  PageDown = 281,
  ---Right shift.
  RightShift = 303,
  ---Left shift.
  LeftShift = 304,
  ---Right control.
  RightControl = 305,
  ---Left control.
  LeftControl = 306,
  ---Right alt.
  RightAlt = 307,
  ---Left alt.
  LeftAlt = 308,
  ---Menu.
  Menu = 319,
  ---Android's back button, for hosts that tell it from Escape.
  Back = 320,
  ---The digit key 0.
  Alpha0 = 48,
  ---The digit key 1.
  Alpha1 = 49,
  ---The digit key 2.
  Alpha2 = 50,
  ---The digit key 3.
  Alpha3 = 51,
  ---The digit key 4.
  Alpha4 = 52,
  ---The digit key 5.
  Alpha5 = 53,
  ---The digit key 6.
  Alpha6 = 54,
  ---The digit key 7.
  Alpha7 = 55,
  ---The digit key 8.
  Alpha8 = 56,
  ---The digit key 9.
  Alpha9 = 57,
  ---The letter key A.
  A = 97,
  ---The letter key B.
  B = 98,
  ---The letter key C.
  C = 99,
  ---The letter key D.
  D = 100,
  ---The letter key E.
  E = 101,
  ---The letter key F.
  F = 102,
  ---The letter key G.
  G = 103,
  ---The letter key H.
  H = 104,
  ---The letter key I.
  I = 105,
  ---The letter key J.
  J = 106,
  ---The letter key K.
  K = 107,
  ---The letter key L.
  L = 108,
  ---The letter key M.
  M = 109,
  ---The letter key N.
  N = 110,
  ---The letter key O.
  O = 111,
  ---The letter key P.
  P = 112,
  ---The letter key Q.
  Q = 113,
  ---The letter key R.
  R = 114,
  ---The letter key S.
  S = 115,
  ---The letter key T.
  T = 116,
  ---The letter key U.
  U = 117,
  ---The letter key V.
  V = 118,
  ---The letter key W.
  W = 119,
  ---The letter key X.
  X = 120,
  ---The letter key Y.
  Y = 121,
  ---The letter key Z.
  Z = 122,
  ---Function key 1.
  F1 = 282,
  ---Function key 2.
  F2 = 283,
  ---Function key 3.
  F3 = 284,
  ---Function key 4.
  F4 = 285,
  ---Function key 5.
  F5 = 286,
  ---Function key 6.
  F6 = 287,
  ---Function key 7.
  F7 = 288,
  ---Function key 8.
  F8 = 289,
  ---Function key 9.
  F9 = 290,
  ---Function key 10.
  F10 = 291,
  ---Function key 11.
  F11 = 292,
  ---Function key 12.
  F12 = 293,
}
Native.KeyCode = KeyCode

---A key of an AnimationCurve: a value at a time, with its slopes in and out.
---@class Keyframe : Std.Object
---@field time number The time of the key.
---@field value number The value at that time.
---@field inTangent number The slope arriving at the key (value per time).
---@field outTangent number The slope leaving the key (value per time).
---@overload fun(): Keyframe
---@overload fun(time: number, value: number): Keyframe
---@overload fun(time: number, value: number, inTangent: number, outTangent: number): Keyframe
local Keyframe = {}
Native.Keyframe = Keyframe

---(0, 0) with flat tangents.
---@return Keyframe
---(time, value) with flat tangents.
---@overload fun(time: number, value: number): Keyframe
---(time, value, inTangent, outTangent); an infinite tangent makes that side a step.
---@overload fun(time: number, value: number, inTangent: number, outTangent: number): Keyframe
function Keyframe.new() end

---One reading of the device's position.
---@class LocationInfo : Std.Object
---@field latitude number Degrees north.
---@field longitude number Degrees east.
---@field altitude number Metres above sea level.
---@field horizontalAccuracy number Metres.
---@field verticalAccuracy number Metres.
---@field timestamp number Seconds since 1970 when it was taken.
local LocationInfo = {}
Native.LocationInfo = LocationInfo

---The device's position (Input.location).
---@class LocationService : Std.Object
---@field isEnabledByUser boolean (read-only) Whether the user allows it.
---@field status LocationServiceStatus (read-only) Where the service stands (LocationServiceStatus).
---@field lastData LocationInfo (read-only) The latest reading; zeros unless running.
local LocationService = {}
Native.LocationService = LocationService

---Starts it: running at once when a location is known.
function LocationService:Start() end

---Stops it.
function LocationService:Stop() end

---The desktop's stand-in for the sensor: a fixed latitude, longitude and altitude, taken now.
---@param latitude number
---@param longitude number
---@param altitude number?
function LocationService:SetFixedLocation(latitude, longitude, altitude) end

---Removes the fixed location.
function LocationService:ClearFixedLocation() end

---Where the location service stands.
---@enum LocationServiceStatus
local LocationServiceStatus = {
  ---Not started, or stopped.
  Stopped = 0,
  ---Started, waiting for a first reading.
  Initializing = 1,
  ---Readings arrive.
  Running = 2,
  ---The user has not allowed it.
  Failed = 3,
}
Native.LocationServiceStatus = LocationServiceStatus

---What the tween library logs.
---@enum LogBehaviour
local LogBehaviour = {
  ---Warnings and errors.
  Default = 0,
  ---Also notes, such as a tween dropped because its target died.
  Verbose = 1,
  ---Errors only.
  ErrorsOnly = 2,
}
Native.LogBehaviour = LogBehaviour

---Severities of the engine log.
---@enum LogType
local LogType = {
  ---An error.
  Error = 0,
  ---A failed assertion.
  Assert = 1,
  ---A warning.
  Warning = 2,
  ---A plain message.
  Log = 3,
  ---An exception.
  Exception = 4,
}
Native.LogType = LogType

---How the later loops of a tween play.
---@enum LoopType
local LoopType = {
  ---Again from the start.
  Restart = 0,
  ---Alternately backwards and forwards.
  Yoyo = 1,
  ---Each loop carries on from the end of the one before (moves, scales, colours, numbers).
  Incremental = 2,
}
Native.LoopType = LoopType

---A component whose behaviour is a script table.
---@class LuaComponent : Component
---@field luaScriptObj table The component's script table; nil before creation and after Dispose.
---@field scriptName string (read-only) The component's script name.
---@field csCompObj Component? The native component that owns the table: the component itself.
local LuaComponent = {}
Native.LuaComponent = LuaComponent

---Whether self counts as being of the kind of the script className ("CSCallLua_IsKindOf").
---@param arg1 table
---@param arg2 string
---@return boolean
function LuaComponent:IsKindOf(arg1, arg2) end

---Waits for nil (a frame), a WaitForSeconds, WaitForSecondsRealtime or WaitForEndOfFrame value, a WebRequest, or a coroutine or function run as a nested task, then calls callback; stops with the component.
---@param toYield any
---@param callback fun()
function LuaComponent:YieldAndCallback(toYield, callback) end

---Runs a task body (a function, as a new coroutine, or a coroutine) on this component: resumed now, then whenever what it yielded is over (nil: a frame; a WaitForSeconds, WaitForSecondsRealtime or WaitForEndOfFrame; a WebRequest until done; another function or coroutine, run to its end). An error is reported with its traceback and ends that task only; it stops with the component or its node.
---@param body any
---@return Coroutine
function LuaComponent:StartCoroutine(body) end

---Stops a task body started here; nothing for one that has ended.
---@param handle Coroutine
function LuaComponent:StopCoroutine(handle) end

---Stops every task of this component.
function LuaComponent:StopAllCoroutines() end

---Whether the task body is still running.
---@param handle Coroutine
---@return boolean
function LuaComponent:IsCoroutineRunning(handle) end

---Releases the callbacks and the table.
function LuaComponent:Dispose() end

---A LuaComponent whose animation events call script functions.
---@class LuaHandComponent : LuaComponent
---@field OnStart_Start fun() Called by the animation event OnStartStart.
---@field OnStart_An fun() Called by the animation event OnStartAnCallBack.
---@field OnStart_End fun() Called by the animation event OnStartEnd.
---@field OnLiPaiStart_Up fun() Called by the animation event OnLiPaiStartUp.
---@field OnLiPaiStart_End fun() Called by the animation event OnLiPaiStartEnd.
---@field OnLiPaiEnd_End fun() Called by the animation event OnLiPaiEndEnd.
---@field OnPut_Start fun() Called by the animation event OnPutStart.
---@field OnPut_HitTable fun() Called by the animation event OnPutHitTable.
---@field OnPut_ToPos fun() Called by the animation event OnPutToPos.
---@field OnPut_End fun() Called by the animation event OnPutEnd.
---@field OnCPG_Start fun() Called by the animation event OnCPGStart.
---@field OnCPG_EffectStart fun() Called by the animation event OnCPGEffectStart.
---@field OnCPG_ToPos fun() Called by the animation event OnCardToFinalPos.
---@field OnCPG_End fun() Called by the animation event OnCPGEnd.
---@field OnHuDong_Start fun() Called by the animation event OnHuDongStart.
---@field OnHuDong_Audio fun() Called by the animation event OnHuDongAudio.
---@field OnHuDong_End fun() Called by the animation event OnHuDongEnd.
---@field OnExt_Event1 fun() Called by the animation event OnEvent1CallBack.
---@field OnExt_Event2 fun() Called by the animation event OnEvent2CallBack.
---@field OnExt_Event3 fun() Called by the animation event OnEvent3CallBack.
---@field OnExt_Event4 fun() Called by the animation event OnEvent4CallBack.
---@field OnExt_Event5 fun() Called by the animation event OnEvent5CallBack.
---@field OnExt_Event6 fun() Called by the animation event OnEvent6CallBack.
---@field OnExt_Event7 fun() Called by the animation event OnEvent7CallBack.
---@field OnExt_Event8 fun() Called by the animation event OnEvent8CallBack.
---@field OnExt_Event9 fun() Called by the animation event OnEvent9CallBack.
---@field OnExt_Event10 fun() Called by the animation event OnEvent10CallBack.
---@field OnExt_Event11 fun() Called by the animation event OnEvent11CallBack.
---@field OnExt_Event12 fun() Called by the animation event OnEvent12CallBack.
---@field OnExt_Event13 fun() Called by the animation event OnEvent13CallBack.
---@field OnExt_Event14 fun() Called by the animation event OnEvent14CallBack.
---@field OnExt_Event15 fun() Called by the animation event OnEvent15CallBack.
---@field OnExt_Event16 fun() Called by the animation event OnEvent16CallBack.
---@field OnExt_Event17 fun() Called by the animation event OnEvent17CallBack.
---@field OnExt_Event18 fun() Called by the animation event OnEvent18CallBack.
---@field OnExt_Event19 fun() Called by the animation event OnEvent19CallBack.
---@field OnExt_Event20 fun() Called by the animation event OnEvent20CallBack.
local LuaHandComponent = {}
Native.LuaHandComponent = LuaHandComponent

---Animation event: calls OnStart_Start when set.
function LuaHandComponent:OnStartStart() end

---Animation event: calls OnStart_An when set.
function LuaHandComponent:OnStartAnCallBack() end

---Animation event: calls OnStart_End when set.
function LuaHandComponent:OnStartEnd() end

---Animation event: calls OnLiPaiStart_Up when set.
function LuaHandComponent:OnLiPaiStartUp() end

---Animation event: calls OnLiPaiStart_End when set.
function LuaHandComponent:OnLiPaiStartEnd() end

---Animation event: calls OnLiPaiEnd_End when set.
function LuaHandComponent:OnLiPaiEndEnd() end

---Animation event: calls OnPut_Start when set.
function LuaHandComponent:OnPutStart() end

---Animation event: calls OnPut_HitTable when set.
function LuaHandComponent:OnPutHitTable() end

---Animation event: calls OnPut_ToPos when set.
function LuaHandComponent:OnPutToPos() end

---Animation event: calls OnPut_End when set.
function LuaHandComponent:OnPutEnd() end

---Animation event: calls OnCPG_Start when set.
function LuaHandComponent:OnCPGStart() end

---Animation event: calls OnCPG_EffectStart when set.
function LuaHandComponent:OnCPGEffectStart() end

---Animation event: calls OnCPG_ToPos when set.
function LuaHandComponent:OnCardToFinalPos() end

---Animation event: calls OnCPG_End when set.
function LuaHandComponent:OnCPGEnd() end

---Animation event: calls OnHuDong_Start when set.
function LuaHandComponent:OnHuDongStart() end

---Animation event: calls OnHuDong_Audio when set.
function LuaHandComponent:OnHuDongAudio() end

---Animation event: calls OnHuDong_End when set.
function LuaHandComponent:OnHuDongEnd() end

---Animation event: calls OnExt_Event1 when set.
function LuaHandComponent:OnEvent1CallBack() end

---Animation event: calls OnExt_Event2 when set.
function LuaHandComponent:OnEvent2CallBack() end

---Animation event: calls OnExt_Event3 when set.
function LuaHandComponent:OnEvent3CallBack() end

---Animation event: calls OnExt_Event4 when set.
function LuaHandComponent:OnEvent4CallBack() end

---Animation event: calls OnExt_Event5 when set.
function LuaHandComponent:OnEvent5CallBack() end

---Animation event: calls OnExt_Event6 when set.
function LuaHandComponent:OnEvent6CallBack() end

---Animation event: calls OnExt_Event7 when set.
function LuaHandComponent:OnEvent7CallBack() end

---Animation event: calls OnExt_Event8 when set.
function LuaHandComponent:OnEvent8CallBack() end

---Animation event: calls OnExt_Event9 when set.
function LuaHandComponent:OnEvent9CallBack() end

---Animation event: calls OnExt_Event10 when set.
function LuaHandComponent:OnEvent10CallBack() end

---Animation event: calls OnExt_Event11 when set.
function LuaHandComponent:OnEvent11CallBack() end

---Animation event: calls OnExt_Event12 when set.
function LuaHandComponent:OnEvent12CallBack() end

---Animation event: calls OnExt_Event13 when set.
function LuaHandComponent:OnEvent13CallBack() end

---Animation event: calls OnExt_Event14 when set.
function LuaHandComponent:OnEvent14CallBack() end

---Animation event: calls OnExt_Event15 when set.
function LuaHandComponent:OnEvent15CallBack() end

---Animation event: calls OnExt_Event16 when set.
function LuaHandComponent:OnEvent16CallBack() end

---Animation event: calls OnExt_Event17 when set.
function LuaHandComponent:OnEvent17CallBack() end

---Animation event: calls OnExt_Event18 when set.
function LuaHandComponent:OnEvent18CallBack() end

---Animation event: calls OnExt_Event19 when set.
function LuaHandComponent:OnEvent19CallBack() end

---Animation event: calls OnExt_Event20 when set.
function LuaHandComponent:OnEvent20CallBack() end

---A LuaComponent that passes its node's gesture events to script functions.
---@class LuaInputGestureComponent : LuaComponent
---@field OnFingerHover fun(arg1: Gesture.FingerHoverEvent) Called with each Gesture.FingerHoverEvent.
---@field OnFingerDown fun(arg1: Gesture.FingerDownEvent) Called with each Gesture.FingerDownEvent.
---@field OnFingerUp fun(arg1: Gesture.FingerUpEvent) Called with each Gesture.FingerUpEvent.
---@field OnFingerClick fun(arg1: Gesture.TapGesture) Called with each Gesture.TapGesture.
---@field OnFingerMove fun(arg1: Gesture.FingerMotionEvent) Called with each Gesture.FingerMotionEvent of a moving finger.
---@field OnFingerStationary fun(arg1: Gesture.FingerMotionEvent) Called with each Gesture.FingerMotionEvent of a resting finger.
local LuaInputGestureComponent = {}
Native.LuaInputGestureComponent = LuaInputGestureComponent

---A script behaviour told when its animator state is left.
---@class LuaStateMachineComp : Component
---@field luaScriptObj table Its script table while enabled.
---@field luaScriptName string The script name; empty: no script.
---@field stateName string The animator state it belongs to; empty: every state.
local LuaStateMachineComp = {}
Native.LuaStateMachineComp = LuaStateMachineComp

---A shader name with named float, colour and texture properties.
---@class Material : Asset
---@field shader string The shader's name.
---@field shaderAsset Shader? The Shader that `shader` names, or nil when no known shader has that name.
---@overload fun(shader: Shader?): Material
local Material = {}
Native.Material = Material

---A material without properties that names the shader.
---@param shader Shader?
---@return Material
function Material.new(shader) end

---Whether a property of any kind has that name.
---@param name string
---@return boolean
function Material:HasProperty(name) end

---A float property; 0 when not set.
---@param name string
---@return number
function Material:GetFloat(name) end

---Sets a float property.
---@param name string
---@param value number
function Material:SetFloat(name, value) end

---A colour property; white when not set.
---@param name string
---@return Color
function Material:GetColor(name) end

---Sets a colour property.
---@param name string
---@param value Color
function Material:SetColor(name, value) end

---A texture property, or nil.
---@param name string
---@return Texture?
function Material:GetTexture(name) end

---Sets a texture property.
---@param name string
---@param texture Texture?
function Material:SetTexture(name, texture) end

---Shortcuts that tween a named property of a material, held weakly.
---@class MaterialTweens : Std.Object
local MaterialTweens = {}
Native.MaterialTweens = MaterialTweens

---Changes the colour property, alpha included.
---@param material Material?
---@param property string
---@param to Color
---@param duration number
---@return Tween
function MaterialTweens.ColorTo(material, property, to, duration) end

---Changes the alpha of the colour property alone.
---@param material Material?
---@param property string
---@param alpha number
---@param duration number
---@return Tween
function MaterialTweens.FadeTo(material, property, alpha, duration) end

---Changes the float property.
---@param material Material?
---@param property string
---@param to number
---@param duration number
---@return Tween
function MaterialTweens.FloatTo(material, property, to, duration) end

---The game-server client; its callbacks run on the main thread, once per frame.
---@class NetManagerCS : Std.Object
---@field IsConnected boolean (read-only) True from the server's Welcome until the connection ends.
---@field EncodingMode integer 0 JSON, 1 binary: how messages are written from the next Connect on.
---@field MaxFrameBody number The largest frame body taken from the server (1 MiB); a larger one ends the connection.
---@field HandshakeTimeout integer Milliseconds a connect and the server's Welcome may take together (10000).
---@overload fun(): NetManagerCS
local NetManagerCS = {}
Native.NetManagerCS = NetManagerCS

---A client whose delivery runs on "RUV/NetCoroutine"; binary encoding.
---@return NetManagerCS
function NetManagerCS.new() end

---fn() when the server's Welcome opens a new session.
---@param cb fun()
function NetManagerCS:RegResetCallback(cb) end

---fn(type, id, route, json) for every message received (0 request, 1 notify, 2 response, 3 push).
---@param cb fun(arg1: integer, arg2: integer, arg3: string, arg4: string)
function NetManagerCS:RegProcessMessage(cb) end

---fn(err) when the connection ends; err names the cause.
---@param cb fun(arg1: integer)
function NetManagerCS:RegDisconnect(cb) end

---Connects to a numeric address or host name and port unless connected.
---@param ip string
---@param port integer
function NetManagerCS:Connect(ip, port) end

---Sends a request with route and data (JSON object text); fn(json) gets the response's data. Returns its id.
---@param route string
---@param data string
---@param reply fun(arg1: string)
---@return integer
function NetManagerCS:Request(route, data, reply) end

---Sends a notify with route and data (JSON object text).
---@param route string
---@param data string
function NetManagerCS:Notify(route, data) end

---Ends the connection; the disconnect callback follows with 0.
function NetManagerCS:Close() end

---Calls the reset callback.
function NetManagerCS:Reset() end

---Calls the disconnect callback with err.
---@param err integer
function NetManagerCS:Disconnect(err) end

---GET url with the header table (8 s in all, 2 s to connect, caching off): finished(bodyText) for a response of any status, else error("Error" | "Aborted" | "ConnectionTimedOut" | "TimedOut").
---@param url string
---@param headerCntr table<string, string>?
---@param requestFinished fun(arg1: string)
---@param errorFinished fun(arg1: string)
function NetManagerCS:TesselGetRequest(url, headerCntr, requestFinished, errorFinished) end

---GET url as an engine web request; fn(request) once it is done, unless "RUV/NetCoroutine" is destroyed first.
---@param url string
---@param cb fun(arg1: WebRequest?)
function NetManagerCS:_HttpGetRequest(url, cb) end

---POST the WebForm's fields to url (a GET when form is nil); fn(request) once it is done.
---@param url string
---@param form WebForm?
---@param cb fun(arg1: WebRequest?)
---POST the bytes to url with the header table (a GET when both are nil); fn(request) once it is done.
---@overload fun(self: NetManagerCS, url: string, dataCntr: string?, headerCntr: table<string, string>?, cb: fun(arg1: WebRequest?))
function NetManagerCS:_HttpPostRequest(url, form, cb) end

---The game's connection; its callbacks run on the main thread, once per frame.
---@class NetManagerZephlyCS : Std.Object
---@field Pause boolean While true, received events wait in the queue.
---@field SendBacklogLimit integer The most bytes that may wait to be sent (16 MiB); a send past it gives the error callback.
---@overload fun(): NetManagerZephlyCS
local NetManagerZephlyCS = {}
Native.NetManagerZephlyCS = NetManagerZephlyCS

---Replaces the socket component (and any older manager's connection) with a new one.
---@return NetManagerZephlyCS
function NetManagerZephlyCS.new() end

---fn() when a connect starts.
---@param cb fun()
function NetManagerZephlyCS:RegConnectingCallback(cb) end

---fn() when the connection is established.
---@param cb fun()
function NetManagerZephlyCS:RegConnectedCallback(cb) end

---fn() when the peer closes or resets the connection, or the client disconnects.
---@param cb fun()
function NetManagerZephlyCS:RegDisconnectedCallback(cb) end

---fn(message) when connecting fails, or a send is refused because too much waits to be sent.
---@param cb fun(arg1: string)
function NetManagerZephlyCS:RegOnErrorallback(cb) end

---fn(bytes) for every message sent.
---@param cb fun(arg1: string)
function NetManagerZephlyCS:RegOnSendMessageMessage(cb) end

---fn(bytes) for every received chunk; an empty string when the peer closes or resets the connection.
---@param cb fun(arg1: string)
function NetManagerZephlyCS:RegOnReceiveMessageMessage(cb) end

---Stores fn(bytes, reply) on the package, which does not call it.
---@param cb fun(arg1: string, arg2: fun(arg1: string))
function NetManagerZephlyCS:RegOnPack(cb) end

---Stores fn(bytes, reply) on the package, which does not call it.
---@param cb fun(arg1: string, arg2: fun(arg1: string))
function NetManagerZephlyCS:RegOnUnpack(cb) end

---fn() called by Reset.
---@param cb fun()
function NetManagerZephlyCS:RegResetCallback(cb) end

---Calls the reset callback; the connection is untouched.
function NetManagerZephlyCS:Reset() end

---Connects to a numeric address and port unless connected.
---@param ip string
---@param port integer
function NetManagerZephlyCS:ConnectIPPort(ip, port) end

---Resolves a host name (blocking) and connects unless connected.
---@param ip string
---@param port integer
function NetManagerZephlyCS:ConnectWWW(ip, port) end

---Disconnects and drops the connection.
function NetManagerZephlyCS:Disconnect() end

---Sends the bytes; dropped when there is no connection.
---@param bytes string
function NetManagerZephlyCS:Send(bytes) end

---GET url with the header table (8 s in all, 2 s to connect, caching off): finished(bodyText) for a response of any status, else error("Error" | "Aborted" | "ConnectionTimedOut" | "TimedOut").
---@param url string
---@param headerCntr table<string, string>?
---@param requestFinished fun(arg1: string)
---@param errorFinished fun(arg1: string)
function NetManagerZephlyCS:TesselGetRequest(url, headerCntr, requestFinished, errorFinished) end

---GET url as an engine web request; fn(request) once it is done, unless the socket component is replaced first.
---@param url string
---@param cb fun(arg1: WebRequest?)
function NetManagerZephlyCS:_HttpGetRequest(url, cb) end

---POST the WebForm's fields to url (a GET when form is nil); fn(request) once it is done.
---@param url string
---@param form WebForm?
---@param cb fun(arg1: WebRequest?)
---POST the bytes to url with the header table (a GET when both are nil); fn(request) once it is done.
---@overload fun(self: NetManagerZephlyCS, url: string, dataCntr: string?, headerCntr: table<string, string>?, cb: fun(arg1: WebRequest?))
function NetManagerZephlyCS:_HttpPostRequest(url, form, cb) end

---The game's WebSocket connection; its callbacks run on the main thread, once per frame.
---@class NetWebSocket : Std.Object
---@field Pause boolean While true, received events wait in the queue.
---@field MaxMessageSize integer (static) The largest message received, in bytes (64 MiB); a larger one fails the connection.
---@overload fun(): NetWebSocket
local NetWebSocket = {}
Native.NetWebSocket = NetWebSocket

---Replaces the WebSocket component (closing any older object's connection) with a new one.
---@return NetWebSocket
function NetWebSocket.new() end

---Opens a ws:// or wss:// address unless open; a malformed address is an error and changes nothing.
---@param url string
function NetWebSocket:Open(url) end

---Closes the connection; the close callback follows.
function NetWebSocket:Close() end

---Sends the string as one text message; nothing without a connection.
---@param text string
function NetWebSocket:Send(text) end

---Sends the bytes as one binary message; nothing without a connection.
---@param bytes string
function NetWebSocket:SendBytes(bytes) end

---fn("") when the connection has opened.
---@param cb fun(arg1: string)
function NetWebSocket:OnOpen(cb) end

---fn(message) when the connection has closed, with the peer's close message.
---@param cb fun(arg1: string)
function NetWebSocket:OnClose(cb) end

---fn(text) when the connection has failed.
---@param cb fun(arg1: string)
function NetWebSocket:OnError(cb) end

---fn(text) for every text message received.
---@param cb fun(arg1: string)
function NetWebSocket:OnMessage(cb) end

---fn(bytes) for every binary message received.
---@param cb fun(arg1: string)
function NetWebSocket:OnData(cb) end

---Trusts a PEM certificate for wss:// besides the system's, for connections opened from now on.
---@param pem string
function NetWebSocket.AddTrustedRoot(pem) end

---Forgets the certificates added by AddTrustedRoot.
function NetWebSocket.ClearTrustedRoots() end

---Whether and how the device reaches the internet.
---@enum NetworkReachability
local NetworkReachability = {
  ---It does not.
  NotReachable = 0,
  ---Through the mobile network.
  ReachableViaCarrierDataNetwork = 1,
  ---Through a local network (Wi-Fi, cable).
  ReachableViaLocalAreaNetwork = 2,
}
Native.NetworkReachability = NetworkReachability

---A named scene node: hierarchy, activation, transform and components.
---@class Node : Std.Object
---@field name string The node's name.
---@field activeSelf boolean (read-only) Whether the node itself is active.
---@field activeInHierarchy boolean (read-only) Whether the node and all its ancestors are active.
---@field parent Node? (read-only) The parent node; nil for a root node.
---@field childCount integer (read-only) The number of children.
---@field localPosition Vector3 Position in the parent's space.
---@field position Vector3 Position in world space.
---@field localEulerAngles Vector3 Rotation in the parent's space, degrees about x, y and z.
---@field eulerAngles Vector3 Rotation in world space, in degrees.
---@field localScale Vector3 Scale in the parent's space.
---@field lossyScale Vector3 (read-only) The world scale.
local Node = {}
Native.Node = Node

---The first active node of that name, or at that path ("a/b"), anywhere in the scene.
---@param nameOrPath string
---@return Node?
function Node.Find(nameOrPath) end

---A new active node, last child of parent (or a new root node without one).
---@param name string
---@param parent Node?
---@return Node?
function Node.Create(name, parent) end

---Activates or deactivates the node.
---@param active boolean
function Node:SetActive(active) end

---Moves the node under parent (nil: a root node), keeping its world placement.
---@param parent Node?
---@return boolean
function Node:SetParent(parent) end

---The child at a 0-based index, or nil.
---@param index integer
---@return Node?
function Node:GetChild(index) end

---The descendant at a relative path ("a/b"), inactive ones included; nil when none.
---@param path string
---@return Node?
function Node:Find(path) end

---The first component of the registered class (or one derived from it), or nil.
---@param className string
---@return Component?
function Node:GetComponent(className) end

---Adds a component of a registered class; nil for an unknown class.
---@param className string
---@return Component?
function Node:AddComponent(className) end

---Keeps the node's root across scene loads.
function Node:SetPersistent() end

---Destroys the node and its subtree at the end of the frame.
function Node:Destroy() end

---A local point in world space.
---@param localPoint Vector3
---@return Vector3
function Node:TransformPoint(localPoint) end

---A world point in local space.
---@param world Vector3
---@return Vector3
function Node:InverseTransformPoint(world) end

---go itself when path is empty or its name; else the node at path, or nil. (GameObjectExt)
---@param path string
---@return Node?
function Node:FindGO(path) end

---go itself when name is empty or its name; else the first node of that name below it, depth first. (GameObjectExt)
---@param name string
---@return Node?
function Node:FindGOInChild(name) end

---Detaches every child and destroys it at the end of the frame. (GameObjectExt)
function Node:DestroyAllChild() end

---Calls the function with each direct child, first to last. (GameObjectExt)
---@param callback fun(arg1: Node)
function Node:ForeachChild(callback) end

---Local position (x, y, 0). (GameObjectExt)
---@param x number
---@param y number
function Node:SetLocalPosition2D(x, y) end

---World position (x, y, -200). (GameObjectExt)
---@param x number
---@param y number
function Node:SetPosition2D(x, y) end

---Local rotation (0, 0, z) in degrees. (GameObjectExt)
---@param z number
function Node:SetLocalEulerAngles2DZ(z) end

---World rotation (0, 0, z) in degrees. (GameObjectExt)
---@param z number
function Node:SetEulerAngles2DZ(z) end

---Local scale (x, y, x). (GameObjectExt)
---@param x number
---@param y number
function Node:SetLocalScale2DX(x, y) end

---Local scale (x, y, 1). (GameObjectExt)
---@param x number
---@param y number
function Node:SetLocalScale2D(x, y) end

---Local position (x, y, 0), rotation (0, 0, r) in degrees and scale (s, s, s). (GameObjectExt)
---@param x number
---@param y number
---@param r number
---@param s number
function Node:SetSnakeTRS(x, y, r, s) end

---The listener of the node at path (UIExtent).
---@param path string
---@return Halden.UIEventListener?
---The same, with the index set unless it is -1 (UIExtent).
---@overload fun(self: Node, path: string, index: integer): Halden.UIEventListener?
---The same, with the name set unless it is empty (UIExtent).
---@overload fun(self: Node, path: string, name: string): Halden.UIEventListener?
function Node:GetUIListener(path) end

---The component of that class on the node at path (UIExtent).
---@param path string
---@param className string
---@return Component?
function Node:GetUIComponent(path, className) end

---On FindGO(go, path): the component of a class (Native.UI.Image, or a registered name such as "UI.Image"), or the table of a script component of that script name; nil when none. (GameObjectExt)
---Takes (go, pathOrName, type) -> Component|table?.
---@param ... any
---@return any
function Node:FindComp(...) end

---The same on FindGOInChild(go, name). (GameObjectExt)
---Takes (go, pathOrName, type) -> Component|table?.
---@param ... any
---@return any
function Node:FindCompInChild(...) end

---A template of a node tree (a prefab).
---@class NodeTemplate : Asset
local NodeTemplate = {}
Native.NodeTemplate = NodeTemplate

---A new tree under parent (nil: a root node of the scene).
---@param parent Node?
---@return Node?
function NodeTemplate:Instantiate(parent) end

---The pass-through package: one message per chunk, sent unchanged.
---@class PackageExample : Zephly.Tcp.IPackage
---@overload fun(): PackageExample
local PackageExample = {}
Native.PackageExample = PackageExample

---A new pass-through package.
---@return PackageExample
function PackageExample.new() end

---Clips an effect's material to the nearest mask above it, also while the list around it scrolls.
---@class ParticleMask : Component
---@field mt Material? The material clipped.
---@field rectTrans UI.RectTransform? (read-only) The mask's rectangle.
local ParticleMask = {}
Native.ParticleMask = ParticleMask

---Clips now.
function ParticleMask:Clip() end

---Square particles of a sprite flying off the node's origin.
---@class ParticleSystem : Component
---@field maxParticles integer The most particles alive at once; setting it clears them.
---@field emissionRate number Particles emitted per second while playing.
---@field lifetime number Seconds a particle lives.
---@field startSpeed number Units per second.
---@field startSize number A particle's side.
---@field spread number Degrees around straight up.
---@field gravity Vector2 Acceleration, units per second².
---@field startColor Color The colour at birth.
---@field endColor Color The colour at death.
---@field sprite Sprite? The sprite, or nil for white.
---@field material Material? The material ("_Color", "_ClipRect", "_UseClipRect"), or nil.
---@field isPlaying boolean (read-only) Emitting.
---@field particleCount integer (read-only) Particles alive.
local ParticleSystem = {}
Native.ParticleSystem = ParticleSystem

---Starts emitting.
function ParticleSystem:Play() end

---Stops emitting; live particles run out.
function ParticleSystem:Stop() end

---Removes every live particle.
function ParticleSystem:Clear() end

---Emits that many particles now.
---@param count integer
function ParticleSystem:Emit(count) end

---How a path tween with look-ahead turns its node.
---@enum PathMode
local PathMode = {
  ---Forward (+z) towards the point ahead.
  Full3D = 0,
  ---About y only.
  TopDown2D = 1,
  ---About z only, right (+x) towards the point ahead.
  Sidescroller2D = 2,
}
Native.PathMode = PathMode

---How a path tween joins its points.
---@enum PathType
local PathType = {
  ---Straight lines from point to point.
  Linear = 0,
  ---A smooth curve through every point.
  CatmullRom = 1,
}
Native.PathType = PathType

---Overlap queries against the enabled 2-D colliders, in enabling order.
---@class Physics2D : Std.Object
local Physics2D = {}
Native.Physics2D = Physics2D

---The first collider on the world point, or nil.
---@param point Vector2
---@return Collider2D?
function Physics2D.OverlapPoint(point) end

---Every collider on the world point.
---@param point Vector2
---@return (Collider2D?)[]
function Physics2D.OverlapPointAll(point) end

---The first collider overlapping the circle, or nil; touching counts.
---@param center Vector2
---@param radius number
---@return Collider2D?
function Physics2D.OverlapCircle(center, radius) end

---Every collider overlapping the circle.
---@param center Vector2
---@param radius number
---@return (Collider2D?)[]
function Physics2D.OverlapCircleAll(center, radius) end

---The first collider overlapping the box of a size around center, turned by angle degrees, or nil.
---@param center Vector2
---@param size Vector2
---@param angle number
---@return Collider2D?
function Physics2D.OverlapBox(center, size, angle) end

---Every collider overlapping the turned box.
---@param center Vector2
---@param size Vector2
---@param angle number
---@return (Collider2D?)[]
function Physics2D.OverlapBoxAll(center, size, angle) end

---The door to the host app: the binding, app updates, permissions and web views.
---@class PlatformManager : Std.Object
---@field sdktype PlatformManager.SDKs Which binding CurPlatform makes (PlatformManager.SDKs).
---@field CurPlatform BasePlatform? (read-only) The binding, made on first use; later sdktype changes do not change it.
---@field PlatformSdkResponse Response? A Response scripts may keep here; nothing else reads it.
local PlatformManager = {}
Native.PlatformManager = PlatformManager

---The one instance, made on first use (with "RUV/Response").
---@return PlatformManager?
function PlatformManager.GetInstance() end

---Sets sdktype from a member name (exact case) or a number; logs a text that is neither.
---@param type string
function PlatformManager:Init(type) end

---UpdatePackage(url, version, shareurl): asks the host to update.
---@param url string
---@param version string
---@param shareurl string
function PlatformManager:UpdatePackage(url, version, shareurl) end

---Whether the host permits voice recording.
---@return boolean
function PlatformManager:IsRecrodPermission() end

---A new web view on the node "WebView", with insets 5, that hides when the user closes it.
---@return WebView?
function PlatformManager:CreateWebView() end

---The host bindings.
---@enum PlatformManager.SDKs
local PlatformManager_SDKs = {
  ---Android (AndPlatform).
  ["and"] = 0,
  ---iOS (IosPlatform).
  ios = 1,
  ---iOS (IosPlatform).
  iosjdz = 2,
  ---Android (AndPlatform).
  andjdz = 3,
}
Native.PlatformManager.SDKs = PlatformManager_SDKs

---A rotation; Euler angles are degrees applied about z, then x, then y.
---@class Quaternion : Std.Object
---@field x number The x component.
---@field y number The y component.
---@field z number The z component.
---@field w number The w component.
---@field identity Quaternion (static) (read-only) No rotation.
---@field eulerAngles Vector3 (read-only) Euler angles in degrees, each in [0, 360).
---@field normalized Quaternion (read-only) The same rotation with length 1.
---@operator mul(Quaternion): Quaternion
---@operator mul(Vector3): Vector3
---@overload fun(): Quaternion
---@overload fun(x: number, y: number, z: number, w: number): Quaternion
local Quaternion = {}
Native.Quaternion = Quaternion

---The identity rotation.
---@return Quaternion
---(x, y, z, w).
---@overload fun(x: number, y: number, z: number, w: number): Quaternion
function Quaternion.new() end

---The rotation of Euler angles in degrees.
---@param degrees Vector3
---@return Quaternion
---The rotation of Euler angles x, y, z in degrees.
---@overload fun(xDegrees: number, yDegrees: number, zDegrees: number): Quaternion
function Quaternion.Euler(degrees) end

---A rotation of degrees about an axis.
---@param degrees number
---@param axis Vector3
---@return Quaternion
function Quaternion.AngleAxis(degrees, axis) end

---The dot product.
---@param a Quaternion
---@param b Quaternion
---@return number
function Quaternion.Dot(a, b) end

---The angle in degrees between two rotations.
---@param a Quaternion
---@param b Quaternion
---@return number
function Quaternion.Angle(a, b) end

---Spherical interpolation from a to b by t.
---@param a Quaternion
---@param b Quaternion
---@param t number
---@return Quaternion
function Quaternion.Slerp(a, b, t) end

---The opposite rotation.
---@return Quaternion
function Quaternion:Inverse() end

---A half-line: an origin and a direction of length 1.
---@class Ray : Std.Object
---@field origin Vector3 Where the ray starts.
---@field direction Vector3 The direction; set values are normalised.
---@overload fun(): Ray
---@overload fun(origin: Vector3, direction: Vector3): Ray
local Ray = {}
Native.Ray = Ray

---From (0, 0, 0) along +z.
---@return Ray
---From origin along direction (normalised).
---@overload fun(origin: Vector3, direction: Vector3): Ray
function Ray.new() end

---The point at a distance along the ray.
---@param distance number
---@return Vector3
function Ray:GetPoint(distance) end

---Records a voice message from the default microphone to a WAV file.
---@class RecordVoiceClass : Std.Object
---@field RecordFileName string (static) (read-only) The file name pattern, "recordFile{0}.mp3" with {0} the user id.
---@field isRecording boolean (read-only) Whether the microphone records.
---@field samplePosition integer (read-only) Where the microphone writes next in its looping buffer, in samples; 0 when not recording.
---@overload fun(): RecordVoiceClass
local RecordVoiceClass = {}
Native.RecordVoiceClass = RecordVoiceClass

---A recorder; nothing records until StartRecord.
---@return RecordVoiceClass
function RecordVoiceClass.new() end

---Starts recording into a looping buffer of maxRecordTime seconds (1 to 600); false without a microphone.
---@param maxRecordTime integer
---@return boolean
function RecordVoiceClass:StartRecord(maxRecordTime) end

---Stops; with isSave writes recordFile{uid}.mp3 (WAV data) into the folder and returns its seconds, else 0.
---@param uid integer
---@param recordLoclPath string
---@param isSave boolean
---@return number
function RecordVoiceClass:StopRecord(uid, recordLoclPath, isSave) end

---Deletes the folder with everything in it.
---@param recordLoclPath string
function RecordVoiceClass:ClearClipCache(recordLoclPath) end

---An axis-aligned rectangle: its minimum corner and its size.
---@class Rect : Std.Object
---@field x number Minimum x.
---@field y number Minimum y.
---@field width number Width.
---@field height number Height.
---@field xMin number (read-only) Minimum x.
---@field yMin number (read-only) Minimum y.
---@field xMax number (read-only) x + width.
---@field yMax number (read-only) y + height.
---@field min Vector2 (read-only) The minimum corner.
---@field max Vector2 (read-only) The maximum corner.
---@field size Vector2 (read-only) (width, height).
---@field center Vector2 (read-only) The centre point.
---@overload fun(): Rect
---@overload fun(x: number, y: number, width: number, height: number): Rect
local Rect = {}
Native.Rect = Rect

---(0, 0, 0, 0).
---@return Rect
---(x, y, width, height).
---@overload fun(x: number, y: number, width: number, height: number): Rect
function Rect.new() end

---The rectangle from (xMin, yMin) to (xMax, yMax).
---@param xMin number
---@param yMin number
---@param xMax number
---@param yMax number
---@return Rect
function Rect.MinMaxRect(xMin, yMin, xMax, yMax) end

---Whether the point lies inside, edges included.
---@param p Vector2
---@return boolean
function Rect:Contains(p) end

---Whether the two rectangles share an area.
---@param o Rect
---@return boolean
function Rect:Overlaps(o) end

---A texture that a back end draws into.
---@class RenderTexture : Texture
---@field depth integer (read-only) Depth-buffer bits.
---@overload fun(width: integer, height: integer, depth: integer?): RenderTexture
local RenderTexture = {}
Native.RenderTexture = RenderTexture

---A texture of width x height pixels with a depth buffer of 0, 16 or 24 bits (default 0).
---@param width integer
---@param height integer
---@param depth integer?
---@return RenderTexture
function RenderTexture.new(width, height, depth) end

---Clears it and makes it ready to draw into.
---@return boolean
function RenderTexture:Create() end

---Marks it released; it may be resized then.
function RenderTexture:Release() end

---Whether it is created.
---@return boolean
function RenderTexture:IsCreated() end

---A new size, pixels cleared; refused (false) while created.
---@param width integer
---@param height integer
---@return boolean
function RenderTexture:SetSize(width, height) end

---Loads scripts, texts, bytes and assets: the update folder wins over what ships with the game, a resource package over the built-in resources.
---@class ResManager : Component
---@field RemotLuaUrl string (static) Base address from which scripts are fetched instead of the local files; empty: unset.
---@field UnloadDirectly boolean (static) True: UnloadUnusedAssets releases at once instead of in a task.
---@field m_BigAB string[] Name prefixes of assets that live in per-folder packages (a copy; assign a table to change it).
local ResManager = {}
Native.ResManager = ResManager

---The manager on "RUV/ResManager", made on first use.
---@return ResManager?
function ResManager.GetInstance() end

---The asset kind of a resource kind (AssetKind); nil for MaxNum.
---@param type ResType
---@return AssetKind?
function ResManager.GetType(type) end

---The update folder's path of a package.
---@param bundleName string
---@return string
function ResManager.GetBundlePath(bundleName) end

---The shipped path of a package.
---@param bundleName string
---@return string
function ResManager.GetStreamAssetsBundlePath(bundleName) end

---A module's script ("ui.main"), deciphered, as bytes; nil if none.
---@param resName string
---@return string?
function ResManager:LoadLua(resName) end

---A text from the update folder or the built-in resources; nil if none.
---@param resName string
---@return string?
function ResManager:LoadText(resName) end

---Bytes from the update folder or the built-in resources; nil if none.
---@param resName string
---@return string?
function ResManager:LoadBytes(resName) end

---An asset of a kind (a new instance under parent for GameObject); nil if none.
---@param type ResType
---@param name string
---@param parent Node?
---@return Node|Asset?
---A new instance of a node template at the top of the scene; nil if none.
---@overload fun(self: ResManager, name: string): Node|Asset?
function ResManager:Load(type, name, parent) end

---A new instance of a node template under parent; nil if none.
---@param name string
---@param parent Node?
---@return Node?
function ResManager:LoadUI(name, parent) end

---A texture, or nil.
---@param resName string
---@return Texture?
function ResManager:LoadTexture(resName) end

---A sprite, or nil.
---@param resName string
---@return Sprite?
function ResManager:LoadSprite(resName) end

---A font, or nil.
---@param resName string
---@return Font?
function ResManager:LoadFont(resName) end

---The asset from its resource package, loading the package and its dependencies; nil if none.
---@param name string
---@return Node|Asset?
function ResManager:LoadFromBundleImmediate(name) end

---The object itself, or for GameObject a new instance of the template under parent.
---@param type ResType
---@param object Node|Asset?
---@param parent Node?
---@return Node|Asset?
function ResManager:DoInstantiate(type, object, parent) end

---Opens a package file without registering it; nil if none.
---@param name string
---@return ResourcePackage?
function ResManager:LoadAssetBundle(name) end

---The registered package of that name, else opened and registered; nil if none.
---@param name string
---@return ResourcePackage?
---LoadAB of each name in order.
---@overload fun(self: ResManager, names: string[])
function ResManager:LoadAB(name) end

---Unloads a registered package (true also destroys its assets).
---@param bundleName string
---@param unloadAllLoadedObjects boolean
function ResManager:_UnLoadAB(bundleName, unloadAllLoadedObjects) end

---Unloads a package and its dependencies, keeping the assets loaded from them.
---@param bundleName string
---@param unloadAllLoadedObjects boolean
---UnLoadAB of each name in order.
---@overload fun(self: ResManager, abList: string[], unloadAllLoadedObjects: boolean)
function ResManager:UnLoadAB(bundleName, unloadAllLoadedObjects) end

---Unloads every registered package (true also destroys assets).
---@param unloadAllLoadedObjects boolean
function ResManager:UnLoadAllAB(unloadAllLoadedObjects) end

---The names of the registered packages.
---@return string[]
function ResManager:GetAllABList() end

---Unloads every package, then releases unused assets and collects garbage.
function ResManager:UnloadUnusedAssets() end

---The kinds of resource ResManager loads.
---@enum ResType
local ResType = {
  ---A script.
  Lua = 0,
  ---A text.
  Text = 1,
  ---Raw bytes.
  Bytes = 2,
  ---A node template; loading yields a new instance.
  GameObject = 3,
  ---A node template; loading yields the template itself.
  Prefab = 4,
  ---A texture.
  Texture = 5,
  ---A sprite.
  Sprite = 6,
  ---A node template holding an atlas; yields the template.
  Atlas = 7,
  ---A material.
  Material = 8,
  ---An animation clip.
  Animation = 9,
  ---An animator controller.
  Controller = 10,
  ---An audio clip.
  Audio = 11,
  ---A font.
  Font = 12,
  ---The count of kinds; no asset kind.
  MaxNum = 13,
}
Native.ResType = ResType

---A resource package: a ZIP archive of assets with a listing.
---@class ResourcePackage : Std.Object
---@field name string (read-only) The package name (lower case).
---@field isUnloaded boolean (read-only) Unloaded: later loads answer nil.
local ResourcePackage = {}
Native.ResourcePackage = ResourcePackage

---The asset names in listing order.
---@return string[]
function ResourcePackage:GetAllAssetNames() end

---Whether an asset has that name (any case).
---@param assetName string
---@return boolean
function ResourcePackage:Contains(assetName) end

---The asset of that name, or nil.
---@param assetName string
---@return Node|Asset?
function ResourcePackage:LoadAsset(assetName) end

---Closes the package; true also destroys the assets loaded from it.
---@param unloadAllLoadedObjects boolean
function ResourcePackage:Unload(unloadAllLoadedObjects) end

---The resources shipped in the game's folder, by resource name.
---@class Resources : Std.Object
local Resources = {}
Native.Resources = Resources

---The asset of that name (path below the folder, without extension) of a kind (AssetKind), or nil; without a kind: a template, sprite, texture, material, clip, controller, audio clip, font or text, the first that exists.
---@param name string
---@param kind AssetKind?
---@return Asset?
function Resources.Load(name, kind) end

---Drops cached resources that nothing else holds.
function Resources.UnloadUnusedAssets() end

---The component on "RUV/Response" that the host app's messages reach.
---@class Response : Component
local Response = {}
Native.Response = Response

---A new token; raises OnTokenRefresh (never logged).
---@param token string
function Response:OnTokenRefresh(token) end

---The back button; raises OnClickBack with an empty body.
function Response:OnClickBack() end

---Raises OnGetQRCode with the JSON text.
---@param returnJsonString string
function Response:OnGetQRCode(returnJsonString) end

---Raises OnShareCircleCompleted with the JSON text.
---@param returnJsonString string
function Response:OnShareCircleCompleted(returnJsonString) end

---Raises OnAdCallback with the JSON text.
---@param returnJsonString string
function Response:OnAdCallback(returnJsonString) end

---How a rotation tween turns.
---@enum RotateMode
local RotateMode = {
  ---The shortest way to the end rotation.
  Fast = 0,
  ---Through the Euler angles from the start's to the given ones, full turns included.
  FastBeyond360 = 1,
}
Native.RotateMode = RotateMode

---The kind of device the game runs on.
---@enum RuntimePlatform
local RuntimePlatform = {
  ---A Linux desktop.
  LinuxPlayer = 0,
  ---A Windows desktop.
  WindowsPlayer = 1,
  ---A macOS desktop.
  OSXPlayer = 2,
  ---An Android phone.
  Android = 3,
  ---An iPhone.
  IPhonePlayer = 4,
}
Native.RuntimePlatform = RuntimePlatform

---Loading the game's scenes by name.
---@class SceneManager : Std.Object
---@field activeSceneName string (static) (read-only) The name of the scene loaded last.
local SceneManager = {}
Native.SceneManager = SceneManager

---Replaces every root node that is not persistent with the named scene (at the end of a frame during one); false for an unknown scene.
---@param name string
---@return boolean
function SceneManager.LoadScene(name) end

---Whether a scene of that name exists.
---@param name string
---@return boolean
function SceneManager.HasScene(name) end

---The size of the screen.
---@class Screen : Std.Object
---@field width integer (static) (read-only) Width in pixels.
---@field height integer (static) (read-only) Height in pixels.
---@field sleepTimeout integer (static) Seconds without input before the screen may dim, or SleepTimeout.NeverSleep or SystemSetting.
local Screen = {}
Native.Screen = Screen

---Shortcuts that scroll a UI scroll view; each tween dies with it.
---@class ScrollTweens : Std.Object
local ScrollTweens = {}
Native.ScrollTweens = ScrollTweens

---Scrolls to the normalized position (0 .. 1 on each axis, 0 at the left and the bottom).
---@param scrollRect UI.ScrollRect
---@param endValue Vector2
---@param duration number
---@return Tween
function ScrollTweens.NormalizedPositionTo(scrollRect, endValue, duration) end

---Scrolls the horizontal axis alone (0: the left end).
---@param scrollRect UI.ScrollRect
---@param endValue number
---@param duration number
---@return Tween
function ScrollTweens.HorizontalNormalizedPositionTo(scrollRect, endValue, duration) end

---Scrolls the vertical axis alone (0: the bottom end).
---@param scrollRect UI.ScrollRect
---@param endValue number
---@param duration number
---@return Tween
function ScrollTweens.VerticalNormalizedPositionTo(scrollRect, endValue, duration) end

---Marks a scene's server console node; no behaviour.
---@class ServerConsole : Component
local ServerConsole = {}
Native.ServerConsole = ServerConsole

---A shader a material names, known by its name.
---@class Shader : Asset
---@field isSupported boolean (read-only) Always true: the back end draws every shader.
local Shader = {}
Native.Shader = Shader

---The shader of that name (built in, named by a loaded material, or declared), or nil.
---@param name string
---@return Shader?
function Shader.Find(name) end

---Makes a shader name known and answers its shader; nil for "".
---@param name string
---@return Shader?
function Shader.Declare(name) end

---How a shake picks the direction of each swing.
---@enum ShakeRandomness
local ShakeRandomness = {
  ---Half a turn from the last, give or take the randomness.
  Full = 0,
  ---With half the randomness: more even swings.
  Harmonic = 1,
}
Native.ShakeRandomness = ShakeRandomness

---Measures the rendered frame rate on real time and shows it over the scene.
---@class ShowFPS : Component
---@field updateInterval number Seconds between measurements.
---@field lastInterval number Real time of the last measurement.
---@field frames integer Frames counted since then.
---@field fps number The last measured rate.
local ShowFPS = {}
Native.ShowFPS = ShowFPS

---The destroy callbacks of the single-instance managers.
---@class SingletonManager : Std.Object
local SingletonManager = {}
Native.SingletonManager = SingletonManager

---Drops every registered singleton, in registration order.
function SingletonManager.DestroyAllSingleton() end

---The special values of Screen.sleepTimeout.
---@class SleepTimeout : Std.Object
---@field NeverSleep integer (static) (read-only) The screen never dims (-1).
---@field SystemSetting integer (static) (read-only) The device's own setting (-2).
local SleepTimeout = {}
Native.SleepTimeout = SleepTimeout

---A rectangle of a texture drawn as a quad.
---@class Sprite : Asset
---@field texture Texture? (read-only) The texture.
---@field rect Rect (read-only) The rectangle in texture pixels.
---@field pivot Vector2 (read-only) The pivot within the rectangle, (0.5, 0.5) at the centre.
---@field pixelsPerUnit number (read-only) Texture pixels per world unit.
---@field size Vector2 (read-only) The size in world units.
---@field border SpriteBorder (read-only) The border in texture pixels (SpriteBorder).
local Sprite = {}
Native.Sprite = Sprite

---A sprite over rect (texture pixels) of texture; pivot (0.5, 0.5) and 100 pixels per unit by default.
---@param texture Texture?
---@param rect Rect
---@param pivot Vector2?
---@param pixelsPerUnit number?
---@return Sprite?
---A sprite with a border for sliced and tiled images, each side clamped to the rect.
---@overload fun(texture: Texture?, rect: Rect, pivot: Vector2, pixelsPerUnit: number, border: SpriteBorder): Sprite?
function Sprite.Create(texture, rect, pivot, pixelsPerUnit) end

---Plays a list of sprites on its node's image at a fixed frame rate.
---@class SpriteAnimation : Component
---@field frameRate number Sprites a second.
---@field isLoop boolean Start again after the last sprite.
---@field isSnap boolean Resize the image to each sprite's natural size.
---@field isPlaying boolean Playing; stays false without sprites.
local SpriteAnimation = {}
Native.SpriteAnimation = SpriteAnimation

---Takes the sprites and the node's image; current index 0.
---@param sprites (Sprite?)[]
function SpriteAnimation:Init(sprites) end

---Shows the sprite at index (from 0).
---@param index integer
function SpriteAnimation:SetSprite(index) end

---Plays forwards from the current sprite.
function SpriteAnimation:Play() end

---Plays backwards from the current sprite.
function SpriteAnimation:PlayReverse() end

---Stops playing where it is.
function SpriteAnimation:Pause() end

---Plays on where it paused.
function SpriteAnimation:Resume() end

---Back to sprite 0, not playing.
function SpriteAnimation:Stop() end

---The widths of a sprite's edges in texture pixels, for sliced images.
---@class SpriteBorder : Std.Object
---@field left number The left edge's width.
---@field bottom number The bottom edge's height.
---@field right number The right edge's width.
---@field top number The top edge's height.
---@overload fun(): SpriteBorder
---@overload fun(left: number, bottom: number, right: number, top: number): SpriteBorder
local SpriteBorder = {}
Native.SpriteBorder = SpriteBorder

---No border.
---@return SpriteBorder
---(left, bottom, right, top).
---@overload fun(left: number, bottom: number, right: number, top: number): SpriteBorder
function SpriteBorder.new() end

---Draws a sprite at its node, tinted and optionally mirrored.
---@class SpriteRenderer : Component
---@field sprite Sprite? The sprite, or nil.
---@field color Color The tint, alpha included.
---@field flipX boolean Mirrored left to right.
---@field flipY boolean Mirrored top to bottom.
---@field sortingOrder integer Sprites draw in increasing order.
local SpriteRenderer = {}
Native.SpriteRenderer = SpriteRenderer

---What the game may learn about the device.
---@class SystemInfo : Std.Object
---@field deviceModel string (static) (read-only) The device's model (the machine type on a desktop).
---@field deviceName string (static) (read-only) The device's name (the host name on a desktop).
---@field deviceUniqueIdentifier string (static) (read-only) A stable identifier of the device, or "unknown".
---@field operatingSystem string (static) (read-only) The operating system and its release.
---@field processorCount integer (static) (read-only) Processor threads; at least 1.
---@field systemMemorySize integer (static) (read-only) Physical memory in MiB; 0 when unknown.
---@field batteryLevel number (static) (read-only) The battery's charge, 0 to 1; -1 without a battery.
local SystemInfo = {}
Native.SystemInfo = SystemInfo

---A text or binary file as an asset.
---@class TextAsset : Asset
---@field text string (read-only) The bytes as UTF-8 text, without a byte-order mark.
---@field bytes string (read-only) The bytes as stored.
local TextAsset = {}
Native.TextAsset = TextAsset

---Shortcuts that tween a UI text; each tween dies with it.
---@class TextTweens : Std.Object
local TextTweens = {}
Native.TextTweens = TextTweens

---Changes the text's colour, alpha included.
---@param text UI.Text
---@param endValue Color
---@param duration number
---@return Tween
function TextTweens.ColorTo(text, endValue, duration) end

---Changes the text's alpha alone.
---@param text UI.Text
---@param endValue number
---@param duration number
---@return Tween
function TextTweens.FadeTo(text, endValue, duration) end

---Counts from one whole number to another in the text.
---@param text UI.Text
---@param from number
---@param to number
---@param duration number
---@return Tween
---Counts with so many decimals (0 to 9), the number put in place of every "{}" of format.
---@overload fun(text: UI.Text, from: number, to: number, duration: number, decimals: integer, format: string): Tween
function TextTweens.CountTo(text, from, to, duration) end

---Types the content out one UTF-8 character at a time; a rich text's tags appear whole.
---@param text UI.Text
---@param content string
---@param duration number
---@return Tween
function TextTweens.TypeText(text, content, duration) end

---A 2-D texture of RGBA8 pixels, rows from the bottom up.
---@class Texture : Asset
---@field width integer (read-only) Width in pixels.
---@field height integer (read-only) Height in pixels.
---@field format TextureFormat (read-only) The storage format (TextureFormat).
---@field mipmaps boolean (read-only) Whether the texture has mipmaps.
---@field wrapMode TextureWrapMode Reads outside (TextureWrapMode).
---@field filterMode FilterMode Sampling (FilterMode).
---@overload fun(width: integer, height: integer): Texture
---@overload fun(width: integer, height: integer, format: TextureFormat, mipmaps: boolean): Texture
local Texture = {}
Native.Texture = Texture

---A transparent black texture of width x height pixels.
---@param width integer
---@param height integer
---@return Texture
---A texture of width x height pixels in a format, with or without mipmaps.
---@overload fun(width: integer, height: integer, format: TextureFormat, mipmaps: boolean): Texture
function Texture.new(width, height) end

---The colour at (x, y); outside by the wrap mode.
---@param x integer
---@param y integer
---@return Color
function Texture:GetPixel(x, y) end

---Writes the colour at (x, y); false outside the texture.
---@param x integer
---@param y integer
---@param color Color
---@return boolean
function Texture:SetPixel(x, y, color) end

---Writes a block from a table of colours, rows from the bottom; false when it does not fit.
---@param x integer
---@param y integer
---@param width integer
---@param height integer
---@param colors Color[]
---@return boolean
function Texture:SetPixels(x, y, width, height, colors) end

---New storage (cleared); false for sizes outside 1 .. 16384.
---@param width integer
---@param height integer
---@param format TextureFormat
---@param mipmaps boolean
---@return boolean
function Texture:Resize(width, height, format, mipmaps) end

---Publishes the pixel writes to the renderer.
function Texture:Apply() end

---How a back end stores a texture's pixels (in memory always RGBA8).
---@enum TextureFormat
local TextureFormat = {
  ---Eight bits per channel, RGBA.
  RGBA32 = 0,
  ---Eight bits per channel, ARGB.
  ARGB32 = 1,
  ---Eight bits per colour channel, no alpha.
  RGB24 = 2,
  ---Alpha only.
  Alpha8 = 3,
  ---16-bit colour.
  RGB565 = 4,
  ---16-bit colour with alpha.
  RGBA4444 = 5,
}
Native.TextureFormat = TextureFormat

---How reads outside a texture are resolved.
---@enum TextureWrapMode
local TextureWrapMode = {
  ---The nearest edge pixel.
  Clamp = 0,
  ---The texture tiles.
  Repeat = 1,
}
Native.TextureWrapMode = TextureWrapMode

---The engine's clocks, in seconds.
---@class Time : Std.Object
---@field time number (static) (read-only) Scaled game time at this frame (inside a fixed step: that step's time).
---@field deltaTime number (static) (read-only) Scaled time of this frame (inside a fixed step: the fixed step).
---@field unscaledTime number (static) (read-only) Real time at this frame.
---@field unscaledDeltaTime number (static) (read-only) Real time of this frame.
---@field realtimeSinceStartup number (static) (read-only) Real time since the engine's first frame.
---@field fixedTime number (static) (read-only) Time of the latest fixed step.
---@field fixedDeltaTime number (static) Seconds per fixed step; positive.
---@field timeScale number (static) Game time per real time; 0 stops game time, negative values are refused.
---@field frameCount integer (static) (read-only) Number of the current frame; 1 in the first.
local Time = {}
Native.Time = Time

---One finger on the screen.
---@class Touch : Std.Object
---@field fingerId integer The finger's id.
---@field phase TouchPhase What it did this frame (TouchPhase).
---@field position Vector2 Screen pixels from the bottom left.
---@field deltaPosition Vector2 Movement since the previous frame.
local Touch = {}
Native.Touch = Touch

---What a finger did this frame.
---@enum TouchPhase
local TouchPhase = {
  ---It touched the screen.
  Began = 0,
  ---It moved.
  Moved = 1,
  ---It rests.
  Stationary = 2,
  ---It left the screen.
  Ended = 3,
  ---The system stopped tracking it.
  Canceled = 4,
}
Native.TouchPhase = TouchPhase

---Keeps its camera node over a target node after every frame's updates.
---@class TrackCamera : Component
---@field targetGO Node? The node followed.
local TrackCamera = {}
Native.TrackCamera = TrackCamera

---Follows go and puts it at world (x, y, 0).
---@param go Node?
---@param x number
---@param y number
function TrackCamera:SetTargetGO(go, x, y) end

---A handle to a running tween; once it completes, is killed or loses its target every call does nothing. The setters return the tween, so they chain.
---@class Tween : Std.Object
---@field isAlive boolean (read-only) Not completed, not killed and its target not destroyed.
---@field isPlaying boolean (read-only) Alive and not paused.
---@field isStarted boolean (read-only) Alive and past its delay.
---@field state TweenState (read-only) Dead, delayed, playing or paused (TweenState).
---@field isInSequence boolean (read-only) Placed in a sequence, which plays it; its own controls are then ignored.
---@field isSequence boolean (read-only) The handle of a sequence.
---@field duration number (read-only) Seconds of one play.
---@field delay number (read-only) Seconds of delay left.
---@field elapsed number (read-only) Seconds played since the delay ended, all loops together.
---@field completedLoops integer (read-only) Loops played to their end.
---@field loops integer (read-only) The number of plays.
---@field timeScale number (read-only) What the time it advances by is multiplied by.
---@field id string (read-only) Its id (empty: none).
local Tween = {}
Native.Tween = Tween

---Stops the tween; with true it first jumps to its end and completes.
---@param complete boolean
---Stops the tween where it is.
---@overload fun(self: Tween)
function Tween:Kill(complete) end

---Jumps to the end and completes.
function Tween:Complete() end

---Pauses the tween.
function Tween:Pause() end

---Resumes a paused tween.
function Tween:Play() end

---Jumps to so many seconds played (all loops, delay skipped); at the end it completes.
---@param seconds number
function Tween:Goto(seconds) end

---Back to its start value, paused.
function Tween:Rewind() end

---Back to its start value and playing (the delay is not waited again).
function Tween:Restart() end

---The easing curve (Ease).
---@param ease Ease
---@return Tween
---The easing curve by name ("OutQuad").
---@overload fun(self: Tween, name: string): Tween
function Tween:SetEase(ease) end

---Seconds before the tween starts.
---@param seconds number
---@return Tween
function Tween:SetDelay(seconds) end

---Plays: 1 once, negative endlessly; LoopType.Restart, Yoyo or Incremental.
---@param loops integer
---@param type LoopType
---@return Tween
---Plays, as TweenSettings.defaultLoopType says: 1 once, negative endlessly.
---@overload fun(self: Tween, loops: integer): Tween
function Tween:SetLoops(loops, type) end

---Which pass of the frame advances it (UpdateType).
---@param type UpdateType
---@return Tween
---Which pass advances it, and whether with real time.
---@overload fun(self: Tween, type: UpdateType, ignore: boolean): Tween
function Tween:SetUpdate(type) end

---Look-at tweens: the only axis they turn about.
---@param axis AxisConstraint
---@return Tween
function Tween:SetAxisConstraint(axis) end

---Path tweens with look-ahead: how the node is turned (PathMode).
---@param mode PathMode
---@return Tween
function Tween:SetPathMode(mode) end

---Sets what the TweenParams hold.
---@param params TweenParams
---@return Tween
function Tween:SetAs(params) end

---Advances with real time instead of game time.
---@param ignore boolean
---@return Tween
function Tween:SetIgnoreTimeScale(ignore) end

---Multiplies the time it advances by, delay included (0 or more).
---@param scale number
---@return Tween
function Tween:SetTimeScale(scale) end

---The end value counts from the start value (moves, scales, colours, numbers).
---@param relative boolean
---@return Tween
---The end value counts from the start value.
---@overload fun(self: Tween): Tween
function Tween:SetRelative(relative) end

---Path tweens: faces the point that fraction of the path ahead, up towards the direction.
---@param fraction number
---@param up Vector3
---@return Tween
---Path tweens: faces the point that fraction of the path ahead, up towards +y.
---@overload fun(self: Tween, fraction: number): Tween
function Tween:SetLookAhead(fraction, up) end

---The duration given is a speed in units per second (moves, paths, scales, numbers).
---@param speedBased boolean
---@return Tween
---The duration given is a speed in units per second.
---@overload fun(self: Tween): Tween
function Tween:SetSpeedBased(speedBased) end

---Plays from the given value to the one the target has at the start.
---@return Tween
function Tween:From() end

---A name that Tweens.KillById finds the tween by.
---@param id string
---@return Tween
function Tween:SetId(id) end

---Calls the function once when the tween completes (nil: none).
---@param callback fun()
---@return Tween
function Tween:OnComplete(callback) end

---Calls the function after every frame's new value (nil: none).
---@param callback fun()
---@return Tween
function Tween:OnUpdate(callback) end

---What Tweens.Control does to the tweens it selects.
---@enum TweenControl
local TweenControl = {
  ---Tween.Pause.
  Pause = 0,
  ---Tween.Play.
  Play = 1,
  ---Tween.Restart.
  Restart = 2,
  ---Tween.Rewind.
  Rewind = 3,
  ---Tween.Complete.
  Complete = 4,
  ---Tween.Kill.
  Kill = 5,
  ---Tween.Goto, to the seconds given.
  Goto = 6,
}
Native.TweenControl = TweenControl

---Settings to give many tweens at once with Tween.SetAs; only those set are applied. Setters chain.
---@class TweenParams : Std.Object
---@overload fun(): TweenParams
local TweenParams = {}
Native.TweenParams = TweenParams

---An empty record.
---@return TweenParams
function TweenParams.new() end

---The easing curve.
---@param ease Ease
---@return TweenParams
function TweenParams:SetEase(ease) end

---Seconds before the tween starts.
---@param seconds number
---@return TweenParams
function TweenParams:SetDelay(seconds) end

---Plays and their LoopType.
---@param loops integer
---@param loopType LoopType
---@return TweenParams
---Plays, each from the start.
---@overload fun(self: TweenParams, loops: integer): TweenParams
function TweenParams:SetLoops(loops, loopType) end

---The end value counts from the start value.
---@param relative boolean
---@return TweenParams
function TweenParams:SetRelative(relative) end

---The duration is a speed in units per second.
---@param speedBased boolean
---@return TweenParams
function TweenParams:SetSpeedBased(speedBased) end

---The UpdateType, and whether with real time.
---@param updateType UpdateType
---@param ignoreTimeScale boolean
---@return TweenParams
---The UpdateType.
---@overload fun(self: TweenParams, type: UpdateType): TweenParams
function TweenParams:SetUpdate(updateType, ignoreTimeScale) end

---Multiplies the time the tween advances by.
---@param scale number
---@return TweenParams
function TweenParams:SetTimeScale(scale) end

---The id.
---@param id string
---@return TweenParams
function TweenParams:SetId(id) end

---The completion callback.
---@param callback fun()
---@return TweenParams
function TweenParams:OnComplete(callback) end

---The update callback.
---@param callback fun()
---@return TweenParams
function TweenParams:OnUpdate(callback) end

---Forgets everything set.
---@return TweenParams
function TweenParams:Clear() end

---A time line that owns and plays the tweens placed on it; they are no longer controlled on their own. It takes new items until it starts; the adders return the sequence, so they chain.
---@class TweenSequence : Std.Object
---@field isAlive boolean (read-only) Not at its end and not killed.
---@field isPlaying boolean (read-only) Alive and not paused.
---@field duration number (read-only) Seconds of one play of the time line.
---@field elapsed number (read-only) Seconds of it played, all loops together.
---@field completedLoops integer (read-only) Loops played to their end.
---@field tween Tween (read-only) The sequence's own Tween handle.
---@overload fun(): TweenSequence
local TweenSequence = {}
Native.TweenSequence = TweenSequence

---An empty sequence of the current engine.
---@return TweenSequence
function TweenSequence.new() end

---Places the tween after everything placed so far.
---@param tween Tween
---@return TweenSequence
---Places a sequence after everything placed so far.
---@overload fun(self: TweenSequence, inner: TweenSequence): TweenSequence
function TweenSequence:Append(tween) end

---Places the tween at the start, moving everything else later.
---@param tween Tween
---@return TweenSequence
---Places a sequence at the start, moving everything else later.
---@overload fun(self: TweenSequence, inner: TweenSequence): TweenSequence
function TweenSequence:Prepend(tween) end

---Places the tween at the start of the one placed last.
---@param tween Tween
---@return TweenSequence
---Places a sequence at the start of the one placed last.
---@overload fun(self: TweenSequence, inner: TweenSequence): TweenSequence
function TweenSequence:Join(tween) end

---Places the tween at so many seconds from the start.
---@param at number
---@param tween Tween
---@return TweenSequence
---Places a sequence at so many seconds from the start.
---@overload fun(self: TweenSequence, at: number, inner: TweenSequence): TweenSequence
function TweenSequence:Insert(at, tween) end

---Adds a pause at the end.
---@param seconds number
---@return TweenSequence
function TweenSequence:AppendInterval(seconds) end

---Adds a pause at the start, moving everything later.
---@param seconds number
---@return TweenSequence
function TweenSequence:PrependInterval(seconds) end

---Calls the function when the time line gets to its end so far.
---@param callback fun()
---@return TweenSequence
function TweenSequence:AppendCallback(callback) end

---Calls the function at the start.
---@param callback fun()
---@return TweenSequence
function TweenSequence:PrependCallback(callback) end

---Calls the function at so many seconds from the start.
---@param seconds number
---@param callback fun()
---@return TweenSequence
function TweenSequence:InsertCallback(seconds, callback) end

---Calls the function once at the end of the time line (nil: none).
---@param callback fun()
---@return TweenSequence
function TweenSequence:OnComplete(callback) end

---Calls the function after every frame it played (nil: none).
---@param callback fun()
---@return TweenSequence
function TweenSequence:OnUpdate(callback) end

---Plays: 1 once, negative endlessly; LoopType.Restart, Yoyo or Incremental.
---@param loops integer
---@param type LoopType
---@return TweenSequence
---Plays, each from the start.
---@overload fun(self: TweenSequence, loops: integer): TweenSequence
function TweenSequence:SetLoops(loops, type) end

---Seconds before it starts.
---@param seconds number
---@return TweenSequence
function TweenSequence:SetDelay(seconds) end

---Multiplies the time it advances by.
---@param scale number
---@return TweenSequence
function TweenSequence:SetTimeScale(scale) end

---Which pass of the frame advances it (UpdateType).
---@param type UpdateType
---@return TweenSequence
---Which pass advances it, and whether with real time.
---@overload fun(self: TweenSequence, type: UpdateType, ignore: boolean): TweenSequence
function TweenSequence:SetUpdate(type) end

---A name that the Tweens controls find it by.
---@param id string
---@return TweenSequence
function TweenSequence:SetId(id) end

---Stops it and its tweens; with true it first plays to its end.
---@param complete boolean
---Stops it and its tweens where they are.
---@overload fun(self: TweenSequence)
function TweenSequence:Kill(complete) end

---Plays to its end, calling the callbacks passed, and completes.
function TweenSequence:Complete() end

---Pauses it.
function TweenSequence:Pause() end

---Resumes it.
function TweenSequence:Play() end

---Jumps to so many seconds played (all loops); forward it calls the callbacks passed, back it calls none.
---@param seconds number
function TweenSequence:Goto(seconds) end

---Back to the start, paused.
function TweenSequence:Rewind() end

---Back to the start and playing.
function TweenSequence:Restart() end

---What every tween made from now on starts with.
---@class TweenSettings : Std.Object
---@field defaultEase Ease (static) The easing curve of new tweens (Ease.Linear at first).
---@field defaultIgnoreTimeScale boolean (static) Whether new tweens advance with real time (false at first).
---@field defaultUpdateType UpdateType (static) The pass that advances new tweens (UpdateType.Normal at first).
---@field defaultLoopType LoopType (static) The loop type of SetLoops without one (LoopType.Restart at first).
---@field logBehaviour LogBehaviour (static) What the tween library logs (LogBehaviour.Default at first).
---@field timeScale number (static) Multiplies the time of every tween, on top of its own (1 at first; 0 holds them all).
---@field aliveCount integer (static) (read-only) Tweens alive now.
local TweenSettings = {}
Native.TweenSettings = TweenSettings

---Whether a node tween drives the world or the local value.
---@enum TweenSpace
local TweenSpace = {
  ---The world position.
  World = 0,
  ---The position relative to the parent.
  Local = 1,
}
Native.TweenSpace = TweenSpace

---Where a tween is.
---@enum TweenState
local TweenState = {
  ---Completed, killed or without its target.
  Dead = 0,
  ---Waiting out its delay.
  Delayed = 1,
  ---Playing.
  Playing = 2,
  ---Paused.
  Paused = 3,
}
Native.TweenState = TweenState

---Shortcuts that start tweens; each answers the Tween (a dead one when no engine runs).
---@class Tweens : Std.Object
local Tweens = {}
Native.Tweens = Tweens

---Pauses every tween of the node; how many.
---@param target Node
---@return integer
---Pauses every tween of the component; how many.
---@overload fun(target: Component): integer
---Pauses every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Pause(target) end

---Resumes every tween of the node; how many.
---@param target Node
---@return integer
---Resumes every tween of the component; how many.
---@overload fun(target: Component): integer
---Resumes every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Play(target) end

---Restarts every tween of the node; how many.
---@param target Node
---@return integer
---Restarts every tween of the component; how many.
---@overload fun(target: Component): integer
---Restarts every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Restart(target) end

---Rewinds every tween of the node; how many.
---@param target Node
---@return integer
---Rewinds every tween of the component; how many.
---@overload fun(target: Component): integer
---Rewinds every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Rewind(target) end

---Completes every tween of the node; how many.
---@param target Node
---@return integer
---Completes every tween of the component; how many.
---@overload fun(target: Component): integer
---Completes every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Complete(target) end

---Kills every tween of the node; how many.
---@param target Node
---@return integer
---Kills every tween of the component; how many.
---@overload fun(target: Component): integer
---Kills every tween with the id; how many.
---@overload fun(id: string): integer
function Tweens.Kill(target) end

---Sends to so many seconds played every tween of the node; how many.
---@param target Node
---@param seconds number
---@return integer
---Sends to so many seconds played every tween of the component; how many.
---@overload fun(target: Component, seconds: number): integer
---Sends to so many seconds played every tween with the id; how many.
---@overload fun(id: string, seconds: number): integer
function Tweens.Goto(target, seconds) end

---Does the TweenControl to every tween of the node (seconds: for Goto); how many.
---@param control TweenControl
---@param target Node
---@param seconds number
---@return integer
---Does the TweenControl to every tween with the id; how many.
---@overload fun(control: TweenControl, id: string, seconds: number): integer
function Tweens.Control(control, target, seconds) end

---Whether a tween of the node is alive.
---@param target Node
---@return boolean
---Whether a tween of the node is alive (with true: and not paused).
---@overload fun(target: Node, playing: boolean): boolean
---Whether a tween of the component is alive.
---@overload fun(target: Component): boolean
---Whether a tween with the id is alive.
---@overload fun(id: string): boolean
---Whether a tween with the id is alive (with true: and not paused).
---@overload fun(id: string, playing: boolean): boolean
function Tweens.IsTweening(target) end

---Tweens playing, those inside sequences not counted.
---@return integer
function Tweens.PlayingCount() end

---Tweens paused, those inside sequences not counted.
---@return integer
function Tweens.PausedCount() end

---Advances the tweens of UpdateType.Manual by so many seconds.
---@param delta number
---Advances the manual tweens: by unscaledDelta those that ignore the time scale.
---@overload fun(delta: number, unscaledDelta: number)
function Tweens.ManualUpdate(delta) end

---Shakes the node's local position about where it is, 10 swings a second, fading out.
---@param node Node
---@param duration number
---@param strength Vector3
---@return Tween
---Shakes the local position: vibrato swings a second, each off half a turn by up to randomness degrees.
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean): Tween
---Shakes the local position with a ShakeRandomness and a seed (0: the next of the engine's own).
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean, mode: ShakeRandomness, seed: integer): Tween
function Tweens.ShakePosition(node, duration, strength) end

---Shakes the node's local rotation (strength in degrees) about where it is, 10 swings a second, fading out.
---@param node Node
---@param duration number
---@param strength Vector3
---@return Tween
---Shakes the local rotation (strength in degrees): vibrato swings a second, each off half a turn by up to randomness degrees.
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean): Tween
---Shakes the local rotation (strength in degrees) with a ShakeRandomness and a seed (0: the next of the engine's own).
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean, mode: ShakeRandomness, seed: integer): Tween
function Tweens.ShakeRotation(node, duration, strength) end

---Shakes the node's local scale about where it is, 10 swings a second, fading out.
---@param node Node
---@param duration number
---@param strength Vector3
---@return Tween
---Shakes the local scale: vibrato swings a second, each off half a turn by up to randomness degrees.
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean): Tween
---Shakes the local scale with a ShakeRandomness and a seed (0: the next of the engine's own).
---@overload fun(node: Node, duration: number, strength: Vector3, vibrato: integer, randomness: number, fadeOut: boolean, mode: ShakeRandomness, seed: integer): Tween
function Tweens.ShakeScale(node, duration, strength) end

---Drives any 2-D vector through getter() -> Vector2 and setter(Vector2).
---@param getter fun(): Vector2
---@param setter fun(arg1: Vector2)
---@param to Vector2
---@param duration number
---@return Tween
function Tweens.Vector2To(getter, setter, to, duration) end

---Drives any 3-D vector through getter() -> Vector3 and setter(Vector3).
---@param getter fun(): Vector3
---@param setter fun(arg1: Vector3)
---@param to Vector3
---@param duration number
---@return Tween
---Drives any 3-D vector; the tween dies with the target node.
---@overload fun(getter: fun(): Vector3, setter: fun(arg1: Vector3), to: Vector3, duration: number, target: Node): Tween
function Tweens.Vector3To(getter, setter, to, duration) end

---Kills every tween where it is; how many.
---@return integer
---Kills every tween (with true: completing them first); how many.
---@overload fun(complete: boolean): integer
---Kills every tween of the node (with true: completing them first); how many.
---@overload fun(target: Node, complete: boolean): integer
---Kills every tween of the component; how many.
---@overload fun(target: Component, complete: boolean): integer
---Kills every tween of the node where it is.
---@overload fun(target: Node): integer
---Kills every tween of the component where it is.
---@overload fun(target: Component): integer
function Tweens.KillAll() end

---Moves the node's world position to the point.
---@param node Node
---@param to Vector3
---@param duration number
---@return Tween
---Moves the node's world or local position (TweenSpace) to the point.
---@overload fun(node: Node, to: Vector3, duration: number, space: TweenSpace): Tween
function Tweens.MoveTo(node, to, duration) end

---Moves the node along a Catmull-Rom curve through the world points, at constant speed.
---@param node Node
---@param points Vector3[]
---@param duration number
---@return Tween
---Moves the node along a curve through world or local points (TweenSpace).
---@overload fun(node: Node, points: Vector3[], duration: number, space: TweenSpace): Tween
---Moves the node along a curve or straight lines (PathType) through the points; closed: back to the first.
---@overload fun(node: Node, points: Vector3[], duration: number, space: TweenSpace, type: PathType, closed: boolean): Tween
function Tweens.PathTo(node, points, duration) end

---Turns the node's forward (+z) towards the world point, up towards +y.
---@param node Node
---@param point Vector3
---@param duration number
---@return Tween
---Turns the node towards the world point, up towards the given direction.
---@overload fun(node: Node, point: Vector3, duration: number, up: Vector3): Tween
function Tweens.LookAt(node, point, duration) end

---Changes the node's local scale.
---@param node Node
---@param to Vector3
---@param duration number
---@return Tween
function Tweens.ScaleTo(node, to, duration) end

---Turns the node's world rotation to the Euler angles in degrees (RotateMode: the shortest way, or through the angles).
---@param node Node
---@param eulerDegrees Vector3
---@param duration number
---@param mode RotateMode
---@return Tween
---Turns the node's world rotation the shortest way to the Euler angles in degrees.
---@overload fun(node: Node, euler: Vector3, duration: number): Tween
function Tweens.RotateTo(node, eulerDegrees, duration, mode) end

---Knocks the local position by punch and swings back to it, vibrato half swings.
---@param node Node
---@param punch Vector3
---@param duration number
---@param vibrato integer
---@return Tween
---Knocks the local position by punch and swings back to it, 10 half swings.
---@overload fun(node: Node, punch: Vector3, duration: number): Tween
function Tweens.PunchPosition(node, punch, duration, vibrato) end

---Knocks the local scale by punch and swings back to it, vibrato half swings.
---@param node Node
---@param punch Vector3
---@param duration number
---@param vibrato integer
---@return Tween
---Knocks the local scale by punch and swings back to it, 10 half swings.
---@overload fun(node: Node, punch: Vector3, duration: number): Tween
function Tweens.PunchScale(node, punch, duration, vibrato) end

---Changes a sprite renderer's colour, alpha included.
---@param renderer SpriteRenderer
---@param to Color
---@param duration number
---@return Tween
---Drives any colour through getter() -> Color and setter(Color).
---@overload fun(getter: fun(): Color, setter: fun(arg1: Color), to: Color, duration: number): Tween
function Tweens.ColorTo(renderer, to, duration) end

---Changes a sprite renderer's alpha alone.
---@param renderer SpriteRenderer
---@param alpha number
---@param duration number
---@return Tween
function Tweens.FadeTo(renderer, alpha, duration) end

---Drives any number through getter() -> number and setter(number).
---@param getter fun(): number
---@param setter fun(arg1: number)
---@param to number
---@param duration number
---@return Tween
---Drives any number; the tween dies with the target node.
---@overload fun(getter: fun(): number, setter: fun(arg1: number), to: number, duration: number, target: Node): Tween
---Drives any number; the tween dies with the target component.
---@overload fun(getter: fun(): number, setter: fun(arg1: number), to: number, duration: number, target: Component): Tween
function Tweens.FloatTo(getter, setter, to, duration) end

---Adds its change to the colour each frame, so that several such tweens add up.
---@param getter fun(): Color
---@param setter fun(arg1: Color)
---@param to Color
---@param duration number
---@return Tween
function Tweens.BlendableColorTo(getter, setter, to, duration) end

---Kills every tween with that id (with true: completing them first); how many.
---@param id string
---@param complete boolean
---@return integer
---Kills every tween with that id where it is; how many.
---@overload fun(id: string): integer
function Tweens.KillById(id, complete) end

---Highlights one rectangle through a hole in a cover image's material.
---@class UIFocusHelper : Component
---@field target UI.Image? The image highlighted at start.
---@field coverImage UI.Image? The cover whose material draws the hole.
---@field offsetX number (read-only) Half the width last focused on, in canvas units.
---@field offsetY number (read-only) Half the height last focused on, in canvas units.
---@field canvas Canvas? (read-only) The canvas on "UIRoot".
---@field UICamera Camera? (read-only) The camera on the canvas's node.
local UIFocusHelper = {}
Native.UIFocusHelper = UIFocusHelper

---Highlights the rectangle.
---@param targetRect UI.RectTransform
function UIFocusHelper:FocusOn(targetRect) end

---The point's x and y as a screen point, in the canvas rectangle's units.
---@param canvas Canvas
---@param point Vector3
---@return Vector2
function UIFocusHelper.WordToCanvasPos(canvas, point) end

---Which pass of the frame advances a tween.
---@enum UpdateType
local UpdateType = {
  ---Update, with the frame's time.
  Normal = 0,
  ---LateUpdate, after every Update of the frame.
  Late = 1,
  ---Every fixed step, by the fixed delta.
  Fixed = 2,
  ---Only Tweens.ManualUpdate.
  Manual = 3,
}
Native.UpdateType = UpdateType

---A fraction nom / den of two 64-bit integers, never reduced; angles are radians.
---@class VFactor : Std.Object
---@field nom integer The numerator.
---@field den integer The denominator.
---@field zero VFactor (static) (read-only) 0 / 1.
---@field one VFactor (static) (read-only) 1 / 1.
---@field pi VFactor (static) (read-only) 31416 / 10000.
---@field halfpi VFactor (static) (read-only) 15708 / 10000.
---@field twoPi VFactor (static) (read-only) 62832 / 10000.
---@field roundInt integer (read-only) nom / den rounded half away from zero; an error when den is 0.
---@field integer integer (read-only) nom / den truncated towards zero; an error when den is 0.
---@field single number (read-only) nom / den as a float.
---@field IsPositive boolean (read-only) Whether the value is above zero.
---@field IsNegative boolean (read-only) Whether the value is below zero.
---@field IsZero boolean (read-only) Whether nom is 0.
---@field Inverse VFactor (read-only) den / nom.
---@operator add(VFactor): VFactor
---@operator add(integer): VFactor
---@operator sub(VFactor): VFactor
---@operator sub(integer): VFactor
---@operator mul(integer): VFactor
---@operator div(integer): VFactor
---@operator unm: VFactor
---@overload fun(): VFactor
---@overload fun(nom: integer, den: integer): VFactor
local VFactor = {}
Native.VFactor = VFactor

---0 / 1.
---@return VFactor
---nom / den.
---@overload fun(nom: integer, den: integer): VFactor
function VFactor.new() end

---Shifts both terms right until each magnitude fits in 24 bits.
function VFactor:strip() end

---The value as float text.
---@return string
function VFactor:ToString() end

---Whether the fractions are equal (by cross products).
---@param other VFactor
---@return boolean
function VFactor:Equals(other) end

---The hash of nom and den.
---@return integer
function VFactor:GetHashCode() end

---A length in thousandths of a world unit.
---@class VInt : Std.Object
---@field i integer The value in thousandths.
---@field scalar number (read-only) The value in world units (i * 0.001).
---@operator add(VInt): VInt
---@operator add(integer): VInt
---@operator sub(VInt): VInt
---@operator sub(integer): VInt
---@overload fun(): VInt
---@overload fun(f: number): VInt
---@overload fun(value: integer): VInt
local VInt = {}
Native.VInt = VInt

---0.
---@return VInt
---From world units: round(f * 1000), ties to even.
---@overload fun(f: number): VInt
---From thousandths.
---@overload fun(value: integer): VInt
function VInt.new() end

---The smaller.
---@param a VInt
---@param b VInt
---@return VInt
function VInt.Min(a, b) end

---The larger.
---@param a VInt
---@param b VInt
---@return VInt
function VInt.Max(a, b) end

---The value in world units as float text.
---@return string
function VInt:ToString() end

---Whether i is equal.
---@param other VInt
---@return boolean
function VInt:Equals(other) end

---i.
---@return integer
function VInt:GetHashCode() end

---A 2-D integer vector in thousandths of a world unit.
---@class VInt2 : Std.Object
---@field x integer The x component.
---@field y integer The y component.
---@field zero VInt2 (static) (read-only) (0, 0).
---@field Rotations integer[] (static) (read-only) The four quarter-turn matrices, four entries each, as a sequence of 16.
---@field vec2 Vector2 (read-only) As a Vector2 in world units.
---@field sqrMagnitude integer (read-only) x * x + y * y in 32 bits (wraps).
---@field sqrMagnitudeLong integer (read-only) x * x + y * y in 64 bits.
---@field magnitude integer (read-only) The integer square root of sqrMagnitudeLong.
---@field normalized VInt2 (read-only) A copy brought to length 1000.
---@operator add(VInt2): VInt2
---@operator sub(VInt2): VInt2
---@operator unm: VInt2
---@operator mul(integer): VInt2
---@operator mul(VFactor): VInt2
---@operator div(VFactor): VInt2
---@overload fun(): VInt2
---@overload fun(x: integer, y: integer): VInt2
---@overload fun(v: Vector2): VInt2
local VInt2 = {}
Native.VInt2 = VInt2

---(0, 0).
---@return VInt2
---(x, y) in thousandths.
---@overload fun(x: integer, y: integer): VInt2
---From a Vector2: each component round(f * 1000).
---@overload fun(v: Vector2): VInt2
function VInt2.new() end

---Brings the vector to length 1000 in place; zero stays zero.
function VInt2:Normalize() end

---Takes the smaller of each component of this vector and r, in place.
---@param r VInt2
function VInt2:Min(r) end

---Takes the larger of each component of this vector and r, in place.
---@param r VInt2
function VInt2:Max(r) end

---v shortened to maxLength when it is longer.
---@param v VInt2
---@param maxLength integer
---@return VInt2
function VInt2.ClampMagnitude(v, maxLength) end

---The dot product in 32 bits.
---@param a VInt2
---@param b VInt2
---@return integer
function VInt2.Dot(a, b) end

---The dot product in 64 bits.
---@param a VInt2
---@param b VInt2
---@return integer
function VInt2.DotLong(a, b) end

---a.x * b.y - a.y * b.x in 64 bits.
---@param a VInt2
---@param b VInt2
---@return integer
function VInt2.DetLong(a, b) end

---r quarter turns: r = 1 maps (x, y) to (y, -x).
---@param v VInt2
---@param r integer
---@return VInt2
function VInt2.Rotate(v, r) end

---Componentwise minimum.
---@param a VInt2
---@param b VInt2
---@return VInt2
function VInt2.Min(a, b) end

---Componentwise maximum.
---@param a VInt2
---@param b VInt2
---@return VInt2
function VInt2.Max(a, b) end

---(o.x, o.z).
---@param o VInt3
---@return VInt2
function VInt2.FromInt3XZ(o) end

---(o.x, 0, o.y).
---@param o VInt2
---@return VInt3
function VInt2.ToInt3XZ(o) end

---"( x, y)".
---@return string
function VInt2:ToString() end

---Whether the components are equal.
---@param other VInt2
---@return boolean
function VInt2:Equals(other) end

---x * 49157 + y * 98317.
---@return integer
function VInt2:GetHashCode() end

---A 3-D integer vector in thousandths of a world unit.
---@class VInt3 : Std.Object
---@field x integer The x component.
---@field y integer The y component.
---@field z integer The z component.
---@field Precision integer (static) (read-only) 1000 thousandths per world unit.
---@field FloatPrecision number (static) (read-only) 1000.0.
---@field PrecisionFactor number (static) (read-only) 0.001.
---@field zero VInt3 (static) (read-only) (0, 0, 0).
---@field one VInt3 (static) (read-only) (1000, 1000, 1000).
---@field half VInt3 (static) (read-only) (500, 500, 500).
---@field forward VInt3 (static) (read-only) (0, 0, 1000).
---@field up VInt3 (static) (read-only) (0, 1000, 0).
---@field right VInt3 (static) (read-only) (1000, 0, 0).
---@field vec3 Vector3 (read-only) As a Vector3 in world units.
---@field xz VInt2 (read-only) VInt2(x, z).
---@field magnitude integer (read-only) The integer square root of sqrMagnitudeLong.
---@field costMagnitude integer (read-only) The same as magnitude.
---@field magnitude2D integer (read-only) The integer length in the XZ plane.
---@field sqrMagnitudeLong integer (read-only) x * x + y * y + z * z in 64 bits.
---@field sqrMagnitudeLong2D integer (read-only) x * x + z * z in 64 bits.
---@field unsafeSqrMagnitude integer (read-only) x * x + y * y + z * z in 32 bits (wraps).
---@field sqrMagnitude number (read-only) x * x + y * y + z * z as a double.
---@field worldMagnitude number (read-only) The length in world units, through doubles.
---@field safeMagnitude number (read-only) The length in thousandths, through doubles.
---@field safeSqrMagnitude number (read-only) The squared length in world units, in floats.
---@field abs VInt3 (read-only) The componentwise absolute value.
---@operator add(VInt3): VInt3
---@operator sub(VInt3): VInt3
---@operator unm: VInt3
---@operator mul(number): VInt3
---@operator mul(integer): VInt3
---@operator mul(VInt3): VInt3
---@operator mul(Vector3): VInt3
---@operator mul(VFactor): VInt3
---@operator div(number): VInt3
---@operator div(VFactor): VInt3
---@overload fun(): VInt3
---@overload fun(x: integer, y: integer, z: integer): VInt3
---@overload fun(v: Vector3): VInt3
local VInt3 = {}
Native.VInt3 = VInt3

---(0, 0, 0).
---@return VInt3
---(x, y, z) in thousandths.
---@overload fun(x: integer, y: integer, z: integer): VInt3
---From a Vector3: each component round(f * 1000).
---@overload fun(v: Vector3): VInt3
function VInt3.new() end

---Halves each component (arithmetic shift) in place; returns the result.
---@return VInt3
function VInt3:DivBy2() end

---(z, y, -x).
---@return VInt3
function VInt3:Normal2D() end

---The squared distance to rhs in the XZ plane.
---@param rhs VInt3
---@return integer
function VInt3:XZSqrMagnitude(rhs) end

---Whether x and z equal those of rhs.
---@param rhs VInt3
---@return boolean
function VInt3:IsEqualXZ(rhs) end

---Brings the vector to length m in place; returns the result.
---@param m integer
---@return VInt3
function VInt3:NormalizeTo(m) end

---Brings the vector to length 1000 in place; returns the old length.
---@return integer
function VInt3:Normalize() end

---Turned by radians about the y axis, in the XZ plane, at length 1000.
---@param radians VFactor
---@return VInt3
---Turned by whole degrees about the y axis, in the XZ plane, at length 1000.
---@overload fun(self: VInt3, degree: integer): VInt3
function VInt3:RotateY(radians) end

---The dot product in 32 bits.
---@param a VInt3
---@param b VInt3
---@return integer
function VInt3.Dot(a, b) end

---The dot product in 64 bits.
---@param a VInt3
---@param b VInt3
---@return integer
function VInt3.DotLong(a, b) end

---a.x * b.x + a.z * b.z in 64 bits.
---@param a VInt3
---@param b VInt3
---@return integer
function VInt3.DotXZLong(a, b) end

---The cross product, each term divided by 1000.
---@param a VInt3
---@param b VInt3
---@return VInt3
function VInt3.Cross(a, b) end

---The angle between a and b in radians, through doubles.
---@param a VInt3
---@param b VInt3
---@return number
function VInt3.Angle(a, b) end

---The angle between a and b from the acos table; an error for zero vectors.
---@param a VInt3
---@param b VInt3
---@return VFactor
function VInt3.AngleInt(a, b) end

---from moved at most dt towards to.
---@param from VInt3
---@param to VInt3
---@param dt integer
---@return VInt3
function VInt3.MoveTowards(from, to, dt) end

---a + (b - a) * f.
---@param a VInt3
---@param b VInt3
---@param f VFactor
---@return VInt3
---round(a * (1 - f)) + round(b * f), in floats.
---@overload fun(a: VInt3, b: VInt3, f: number): VInt3
---a + (b - a) * nom / den.
---@overload fun(a: VInt3, b: VInt3, nom: integer, den: integer): VInt3
function VInt3.Lerp(a, b, f) end

---v turned clockwise by whole degrees in the XY plane, at length 1000.
---@param v VInt3
---@param degree integer
---@return VInt3
function VInt3.VecRotationMatrix(v, degree) end

---b when within degree of a; otherwise a turned by degree towards b (XY plane, length 1000).
---@param a VInt3
---@param b VInt3
---@param degree integer
---@return VInt3
function VInt3.GetNewDirInXYByLimitDegree(a, b, degree) end

---"( x, y, z)".
---@return string
function VInt3:ToString() end

---Whether the components are equal.
---@param other VInt3
---@return boolean
function VInt3:Equals(other) end

---The spatial hash of the components.
---@return integer
function VInt3:GetHashCode() end

---A line through point along direction.
---@class VLine : Std.Object
---@field point VInt2 A point on the line.
---@field direction VInt2 The line's direction.
---@overload fun(): VLine
---@overload fun(point: VInt2, direction: VInt2): VLine
local VLine = {}
Native.VLine = VLine

---Both vectors zero.
---@return VLine
---(point, direction).
---@overload fun(point: VInt2, direction: VInt2): VLine
function VLine.new() end

---An integer rectangle with its corner at (x, y) and a half-open extent.
---@class VRect : Std.Object
---@field x integer The corner's x.
---@field y integer The corner's y.
---@field width integer The width; may be negative until ordered.
---@field height integer The height; may be negative until ordered.
---@field position VInt2 The corner (x, y).
---@field size VInt2 (width, height).
---@field xMin integer The near x edge; setting it keeps the far edge.
---@field yMin integer The near y edge; setting it keeps the far edge.
---@field xMax integer The far x edge; setting it changes the width.
---@field yMax integer The far y edge; setting it changes the height.
---@field min VInt2 (xMin, yMin).
---@field max VInt2 (xMax, yMax).
---@field center VInt2 (x + width / 2, y + height / 2), halves by shifts.
---@overload fun(): VRect
---@overload fun(left: integer, top: integer, width: integer, height: integer): VRect
---@overload fun(source: VRect): VRect
local VRect = {}
Native.VRect = VRect

---(0, 0, 0, 0).
---@return VRect
---(left, top, width, height).
---@overload fun(left: integer, top: integer, width: integer, height: integer): VRect
---A copy of source.
---@overload fun(source: VRect): VRect
function VRect.new() end

---(left, top, right - left, bottom - top).
---@param left integer
---@param top integer
---@param right integer
---@param bottom integer
---@return VRect
function VRect.MinMaxRect(left, top, right, bottom) end

---The same area with the corner at the smaller edges.
---@param rect VRect
---@return VRect
function VRect.OrderMinMax(rect) end

---Sets left, top, width and height.
---@param left integer
---@param top integer
---@param width integer
---@param height integer
function VRect:Set(left, top, width, height) end

---Whether the point lies inside (the far edges excluded).
---@param point VInt2
---@return boolean
---Whether the point's x and y lie inside.
---@overload fun(self: VRect, point: VInt3): boolean
---As Contains; with allowInverse an axis of negative size counts from its far edge.
---@overload fun(self: VRect, point: VInt3, allowInverse: boolean): boolean
function VRect:Contains(point) end

---Whether the rectangles share an area.
---@param other VRect
---@return boolean
---As Overlaps; with allowInverse both are ordered first.
---@overload fun(self: VRect, other: VRect, allowInverse: boolean): boolean
function VRect:Overlaps(other) end

---"(x:x, y:y, width:w, height:h)".
---@return string
function VRect:ToString() end

---Whether all four fields are equal.
---@param other VRect
---@return boolean
function VRect:Equals(other) end

---The hash of the four fields.
---@return integer
function VRect:GetHashCode() end

---A pair of floats: a position, direction or size in 2-D.
---@class Vector2 : Std.Object
---@field x number The x component.
---@field y number The y component.
---@field magnitude number (read-only) The length.
---@field sqrMagnitude number (read-only) The squared length.
---@field normalized Vector2 (read-only) The same direction with length 1 (zero stays zero).
---@operator add(Vector2): Vector2
---@operator sub(Vector2): Vector2
---@operator unm: Vector2
---@operator mul(number): Vector2
---@operator div(number): Vector2
---@overload fun(): Vector2
---@overload fun(x: number, y: number): Vector2
local Vector2 = {}
Native.Vector2 = Vector2

---(0, 0).
---@return Vector2
---(x, y).
---@overload fun(x: number, y: number): Vector2
function Vector2.new() end

---The dot product.
---@param a Vector2
---@param b Vector2
---@return number
function Vector2.Dot(a, b) end

---The distance between two points.
---@param a Vector2
---@param b Vector2
---@return number
function Vector2.Distance(a, b) end

---a + (b - a) * t.
---@param a Vector2
---@param b Vector2
---@param t number
---@return Vector2
function Vector2.Lerp(a, b, t) end

---Three floats: a position, direction, rotation or scale in 3-D.
---@class Vector3 : Std.Object
---@field x number The x component.
---@field y number The y component.
---@field z number The z component.
---@field magnitude number (read-only) The length.
---@field sqrMagnitude number (read-only) The squared length.
---@field normalized Vector3 (read-only) The same direction with length 1 (zero stays zero).
---@operator add(Vector3): Vector3
---@operator sub(Vector3): Vector3
---@operator unm: Vector3
---@operator mul(number): Vector3
---@operator div(number): Vector3
---@overload fun(): Vector3
---@overload fun(x: number, y: number): Vector3
---@overload fun(x: number, y: number, z: number): Vector3
local Vector3 = {}
Native.Vector3 = Vector3

---(0, 0, 0).
---@return Vector3
---(x, y, 0).
---@overload fun(x: number, y: number): Vector3
---(x, y, z).
---@overload fun(x: number, y: number, z: number): Vector3
function Vector3.new() end

---The dot product.
---@param a Vector3
---@param b Vector3
---@return number
function Vector3.Dot(a, b) end

---The cross product.
---@param a Vector3
---@param b Vector3
---@return Vector3
function Vector3.Cross(a, b) end

---The distance between two points.
---@param a Vector3
---@param b Vector3
---@return number
function Vector3.Distance(a, b) end

---a + (b - a) * t.
---@param a Vector3
---@param b Vector3
---@param t number
---@return Vector3
function Vector3.Lerp(a, b, t) end

---YieldAndCallback waits until the end of the frame.
---@class WaitForEndOfFrame : Std.Object
---@overload fun(): WaitForEndOfFrame
local WaitForEndOfFrame = {}
Native.WaitForEndOfFrame = WaitForEndOfFrame

---Waits until the frame has been rendered.
---@return WaitForEndOfFrame
function WaitForEndOfFrame.new() end

---YieldAndCallback waits this many seconds of game time.
---@class WaitForSeconds : Std.Object
---@field seconds number The wait in seconds.
---@overload fun(seconds: number): WaitForSeconds
local WaitForSeconds = {}
Native.WaitForSeconds = WaitForSeconds

---Waits `seconds` of scaled game time.
---@param seconds number
---@return WaitForSeconds
function WaitForSeconds.new(seconds) end

---YieldAndCallback waits this many real seconds.
---@class WaitForSecondsRealtime : Std.Object
---@field seconds number The wait in seconds.
---@overload fun(seconds: number): WaitForSecondsRealtime
local WaitForSecondsRealtime = {}
Native.WaitForSecondsRealtime = WaitForSecondsRealtime

---Waits `seconds` of real time.
---@param seconds number
---@return WaitForSecondsRealtime
function WaitForSecondsRealtime.new(seconds) end

---Encodes 16-bit PCM samples as WAV data (write it with Std.File.WriteAllBytes).
---@class WavEncoder : Std.Object
local WavEncoder = {}
Native.WavEncoder = WavEncoder

---WAV bytes of samples (-32768..32767, interleaved by channel), channels 1 to 8, frequency in Hz.
---@param samples integer[]
---@param channels integer
---@param frequency integer
---@return string
function WavEncoder.Encode(samples, channels, frequency) end

---WAV bytes of a recorder's last saved recording (empty WAV data before one).
---@param recorder RecordVoiceClass
---@return string
function WavEncoder.EncodeRecording(recorder) end

---Form fields for a POST, sent URL-encoded in the order added.
---@class WebForm : Std.Object
---@field fieldCount integer (read-only) How many fields the form holds.
---@overload fun(): WebForm
local WebForm = {}
Native.WebForm = WebForm

---An empty form.
---@return WebForm
function WebForm.new() end

---Adds a field with a text value; a name may repeat.
---@param name string
---@param value string
---Adds a field with an integer value, sent as its decimal text.
---@overload fun(self: WebForm, name: string, value: integer)
function WebForm:AddField(name, value) end

---An engine web request: one a script starts with Get or Post (a task body may yield it to wait until it is done), or a finished one that the request operations hand to their callback.
---@class WebRequest : Std.Object
---@field url string (read-only) The address fetched.
---@field method string (read-only) "GET" or "POST".
---@field isDone boolean (read-only) Whether the transfer has ended.
---@field succeeded boolean (read-only) Done with a response whose status is below 400.
---@field responseCode integer (read-only) The response's HTTP status; 0 when no response came.
---@field error string (read-only) Why it failed: the transport's error text, "HTTP status <n>" for a status of 400 or more, a refused address or an oversized body; empty on success.
---@field text string (read-only) The response body as text.
---@field data string (read-only) The response body as bytes.
---@field MaxBodyBytes integer (static) The largest response body taken, 67108864 (64 MiB) unless set; a larger one fails the transfer. 0 or less restores the default.
local WebRequest = {}
Native.WebRequest = WebRequest

---Starts a GET of an http or https address, ending at the time-out (60 s unless given); any other address fails at once.
---@param url string
---@param timeoutSeconds number?
---@return WebRequest?
function WebRequest.Get(url, timeoutSeconds) end

---Starts a POST of the form's fields (URL-encoded; none without a form).
---@param url string
---@param form WebForm?
---@param timeoutSeconds number?
---@return WebRequest?
function WebRequest.Post(url, form, timeoutSeconds) end

---Ends a running transfer as failed ("aborted").
function WebRequest:Abort() end

---The value of a response header (letter case ignored; repeated headers joined with ", "), or nil.
---@param name string
---@return string?
function WebRequest:GetResponseHeader(name) end

---Every response header, name to value.
---@return table<string, string>
function WebRequest:GetResponseHeaders() end

---The in-app web view. The desktop build has no browser: it records its state and reports loads of local files and loopback addresses only.
---@class WebView : Component
---@field url string (read-only) The address last loaded.
---@field isLoading boolean (read-only) A load has started and not yet completed.
---@field visible boolean (read-only) The view is shown (until a hide has finished).
---@field alpha number (read-only) 0 hidden, 1 shown, in between while a fade runs.
---@field toolBarShown boolean (read-only) The toolbar is shown.
local WebView = {}
Native.WebView = WebView

---Loads a page; the load-complete listeners hear of it on a later frame.
---@param url string
function WebView:Load(url) end

---fn(success, errorMessage) after every load; returns an id for RemoveLoadCompleteListener.
---@param listener fun(arg1: boolean, arg2: string)
---@return integer
function WebView:AddLoadCompleteListener(listener) end

---Removes a listener by its id.
---@param id integer
function WebView:RemoveLoadCompleteListener(id) end

---fn() -> bool, asked when the user wants the view closed; true closes (destroys) it.
---@param answer fun(): boolean
function WebView:SetShouldClose(answer) end

---Does what the user's close does; returns whether it closed.
---@return boolean
function WebView:RequestClose() end

---Show(fade, edge, duration, completion): shows the view with an animation.
---@param fade boolean
---@param edge WebView.Edge
---@param duration number
---@param completion fun()
function WebView:Show(fade, edge, duration, completion) end

---Hide(fade, edge, duration, completion): hides the view with an animation.
---@param fade boolean
---@param edge WebView.Edge
---@param duration number
---@param completion fun()
function WebView:Hide(fade, edge, duration, completion) end

---Shows the toolbar, animated or not.
---@param animated boolean
function WebView:ShowToolBar(animated) end

---Hides the toolbar, animated or not.
---@param animated boolean
function WebView:HideToolBar(animated) end

---SetInsets(top, left, bottom, right): the view's distance from the screen's edges.
---@param top integer
---@param left integer
---@param bottom integer
---@param right integer
function WebView:SetInsets(top, left, bottom, right) end

---The insets as {top, left, bottom, right}.
---@return integer[]
function WebView:GetInsets() end

---The edge a view slides out towards or in from.
---@enum WebView.Edge
local WebView_Edge = {
  ---No slide.
  None = 0,
  ---The top edge.
  Top = 1,
  ---The left edge.
  Left = 2,
  ---The bottom edge.
  Bottom = 3,
  ---The right edge.
  Right = 4,
}
Native.WebView.Edge = WebView_Edge

---One archive entry as the ZIP callbacks see it.
---@class ZipEntry : Std.Object
---@field Name string The entry's name in the archive (folders end with "/").
---@field DateTime integer Its date, in seconds since 1970.
---@field Size integer Uncompressed size in bytes.
---@field CompressedSize integer Compressed size in bytes.
---@field IsDirectory boolean Whether the entry is a folder.
---@field IsFile boolean (read-only) Whether the entry is a file.
local ZipEntry = {}
Native.ZipEntry = ZipEntry

---Packs files and folders into ZIP archives and unpacks archives into a folder. Failures answer false, call OnFinished(false) once and log a line naming the operation.
---@class ZipUtility : Std.Object
local ZipUtility = {}
Native.ZipUtility = ZipUtility

---Writes a new archive of the files and folders (password and callback optional).
---@param fileOrDirectoryArray string[]
---@param outputPathName string
---@param password string?
---@param zipCallback ZipUtility.ZipCallback?
---@return boolean
function ZipUtility.Zip(fileOrDirectoryArray, outputPathName, password, zipCallback) end

---Zip with a ZipLuaCallback.
---@param paths string[]
---@param outputPath string
---@param password string?
---@param callback ZipUtility.ZipLuaCallback?
---@return boolean
function ZipUtility.ZipByLua(paths, outputPath, password, callback) end

---Extracts an archive, given as its path or as its bytes, into outputPath (password and callback optional).
---@param source string
---@param outputPath string
---@param password string?
---@param callback ZipUtility.UnzipCallback?
---@return boolean
function ZipUtility.UnzipFile(source, outputPath, password, callback) end

---UnzipFile with an UnzipLuaCallback.
---@param source string
---@param outputPath string
---@param password string?
---@param callback ZipUtility.UnzipLuaCallback?
---@return boolean
function ZipUtility.UnzipFileByLua(source, outputPath, password, callback) end

---Whether a file name ends with .meta, .DS_Store or .manifest, which Zip never packs.
---@param fileName string
---@return boolean
function ZipUtility.IsSkippedName(fileName) end

---Told about every entry UnzipFile extracts; may skip entries.
---@class ZipUtility.UnzipCallback : Std.Object
local ZipUtility_UnzipCallback = {}
Native.ZipUtility.UnzipCallback = ZipUtility_UnzipCallback

---Whether to extract the entry.
---@param entry ZipEntry
---@return boolean
function ZipUtility_UnzipCallback:OnPreUnzip(entry) end

---Called after a file entry has been written.
---@param entry ZipEntry
function ZipUtility_UnzipCallback:OnPostUnzip(entry) end

---Called once at the end with UnzipFile's result.
---@param result boolean
function ZipUtility_UnzipCallback:OnFinished(result) end

---An UnzipCallback whose slots are script functions; unset slots do nothing.
---@class ZipUtility.UnzipLuaCallback : ZipUtility.UnzipCallback
---@field OnPreUnzipCB fun(arg1: ZipEntry): boolean function(entry) -> boolean; unset extracts every entry.
---@field OnPostUnzipCB fun(arg1: ZipEntry) function(entry), after a file entry has been written.
---@field OnFinishedCB fun(arg1: boolean) function(result), once at the end.
---@overload fun(): ZipUtility.UnzipLuaCallback
local ZipUtility_UnzipLuaCallback = {}
Native.ZipUtility.UnzipLuaCallback = ZipUtility_UnzipLuaCallback

---A callback object with empty slots.
---@return ZipUtility.UnzipLuaCallback
function ZipUtility_UnzipLuaCallback.new() end

---Told about every entry Zip writes; may skip entries.
---@class ZipUtility.ZipCallback : Std.Object
local ZipUtility_ZipCallback = {}
Native.ZipUtility.ZipCallback = ZipUtility_ZipCallback

---Whether to write the entry (false skips a folder with its content).
---@param entry ZipEntry
---@return boolean
function ZipUtility_ZipCallback:OnPreZip(entry) end

---Called after an entry has been written.
---@param entry ZipEntry
function ZipUtility_ZipCallback:OnPostZip(entry) end

---Called once at the end with Zip's result.
---@param result boolean
function ZipUtility_ZipCallback:OnFinished(result) end

---A ZipCallback whose slots are script functions; unset slots do nothing.
---@class ZipUtility.ZipLuaCallback : ZipUtility.ZipCallback
---@field OnPreZipCB fun(arg1: ZipEntry): boolean function(entry) -> boolean; unset keeps every entry.
---@field OnPostZipCB fun(arg1: ZipEntry) function(entry), after an entry has been written.
---@field OnFinishedCB fun(arg1: boolean) function(result), once at the end.
---@overload fun(): ZipUtility.ZipLuaCallback
local ZipUtility_ZipLuaCallback = {}
Native.ZipUtility.ZipLuaCallback = ZipUtility_ZipLuaCallback

---A callback object with empty slots.
---@return ZipUtility.ZipLuaCallback
function ZipUtility_ZipLuaCallback.new() end

