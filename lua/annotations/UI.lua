---@meta
-- Generated from the binding declarations; do not edit.

Native.UI = Native.UI or {}

---Raises its click listeners when clicked while interactable.
---@class UI.Button : UI.Selectable
local UI_Button = {}
Native.UI.Button = UI_Button

---Calls the function on every click; returns an id for RemoveClickListener.
---@param listener fun()
---@return integer
function UI_Button:AddClickListener(listener) end

---Removes a click listener by id.
---@param id integer
---@return boolean
function UI_Button:RemoveClickListener(id) end

---Removes every click listener.
function UI_Button:RemoveAllClickListeners() end

---Sizes a canvas for the screen.
---@class UI.CanvasScaler : Component
---@field uiScaleMode UI.CanvasScaler.ScaleMode UI.CanvasScaler.ScaleMode.
---@field scaleFactor number The scale of ConstantPixelSize.
---@field referenceResolution Vector2 The screen size the layout was made for (ScaleWithScreenSize).
---@field matchWidthOrHeight number 0 follows the width, 1 the height, between blends them.
local UI_CanvasScaler = {}
Native.UI.CanvasScaler = UI_CanvasScaler

---Applies the settings now.
function UI_CanvasScaler:Apply() end

---How a canvas scaler finds the scale.
---@enum UI.CanvasScaler.ScaleMode
local UI_CanvasScaler_ScaleMode = {
  ---A fixed scale factor.
  ConstantPixelSize = 0,
  ---The screen against the reference resolution.
  ScaleWithScreenSize = 1,
}
Native.UI.CanvasScaler.ScaleMode = UI_CanvasScaler_ScaleMode

---A list of text options that opens on a click; shows the chosen one.
---@class UI.Dropdown : UI.Selectable
---@field options string[] A copy of the option texts; assigning a table replaces them.
---@field value integer The index of the chosen option, from 0; setting it clamps and notifies.
---@field captionText UI.Text? The UI.Text that shows the chosen option, or nil.
---@field template UI.RectTransform? The rectangle the open list fills (inactive while closed), or nil.
---@field itemHeight number The height of a list item; 1 or more.
---@field itemTextColor Color The colour of item labels.
---@field itemSprite Sprite? The sprite the items' images draw, or nil.
---@field isExpanded boolean (read-only) Whether the list is open.
local UI_Dropdown = {}
Native.UI.Dropdown = UI_Dropdown

---Appends option texts.
---@param options string[]
function UI_Dropdown:AddOptions(options) end

---Removes every option.
function UI_Dropdown:ClearOptions() end

---Sets the value without the listeners.
---@param value integer
function UI_Dropdown:SetValueWithoutNotify(value) end

---Opens the list.
function UI_Dropdown:Show() end

---Closes the list.
function UI_Dropdown:Hide() end

---The open list's item nodes, in option order.
---@return (Node?)[]
function UI_Dropdown:GetItems() end

---Calls the function with the new index on every change; returns an id.
---@param listener fun(arg1: integer)
---@return integer
function UI_Dropdown:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_Dropdown:RemoveValueChangedListener(id) end

---Turns touches into pointer events for the user interface.
---@class UI.EventSystem : Component
---@field currentSelectedGameObject Node? The selected node, or nil.
---@field dragThreshold number Pixels a finger moves before a drag begins.
local UI_EventSystem = {}
Native.UI.EventSystem = UI_EventSystem

---Selects a node (nil: none).
---@param node Node?
function UI_EventSystem:SetSelectedGameObject(node) end

---The node of the topmost hit-testable graphic at a screen point.
---@param screen Vector2
---@return Node?
function UI_EventSystem:Raycast(screen) end

---Whether a finger is down on the node or below it.
---@param node Node
---@return boolean
function UI_EventSystem:IsPointerOver(node) end

---How a filled image grows.
---@enum UI.FillMethod
local UI_FillMethod = {
  ---Across, from the left or right.
  Horizontal = 0,
  ---Up or down, from the bottom or top.
  Vertical = 1,
  ---A quarter turn about a corner.
  Radial90 = 2,
  ---A half turn about the middle of an edge.
  Radial180 = 3,
  ---A whole turn about the centre.
  Radial360 = 4,
}
Native.UI.FillMethod = UI_FillMethod

---Base of what canvases draw: a tint, a hit-test flag and a material.
---@class UI.Graphic : Component
---@field color Color The tint; its alpha is the opacity.
---@field alpha number The opacity.
---@field raycastTarget boolean Whether pointer hits land on the graphic.
---@field material Material? The material, or nil.
---@field rectTransform UI.RectTransform? (read-only) The node's rectangle, or nil.
---@field naturalSize Vector2 (read-only) The graphic's own size in canvas units.
local UI_Graphic = {}
Native.UI.Graphic = UI_Graphic

---Gives the rectangle the natural size.
function UI_Graphic:SetNativeSize() end

---Tweens the alpha to endValue over duration seconds (delay, ease, loops, onComplete). (GraphicExt)
---@param endValue number
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function UI_Graphic:PlayFade(endValue, duration, delay, ease, loops, onComplete) end

---Tweens the colour to endValue. (GraphicExt)
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function UI_Graphic:PlayColor(endValue, duration, delay, ease, loops, onComplete) end

---Tweens the colour to endValue; several such tweens add up. (GraphicExt)
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween
function UI_Graphic:PlayBlendableColor(endValue, duration, delay, ease, loops, onComplete) end

---PlayFade on every active graphic at and below the target's node; onComplete once per graphic. (GraphicExt)
---@param endValue number
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function UI_Graphic:PlayFadeAll(endValue, duration, delay, ease, loops, onComplete) end

---PlayColor on every active graphic at and below the target's node. (GraphicExt)
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function UI_Graphic:PlayColorAll(endValue, duration, delay, ease, loops, onComplete) end

---PlayBlendableColor on every active graphic at and below the target's node. (GraphicExt)
---@param endValue Color
---@param duration number
---@param delay number
---@param ease Ease
---@param loops integer
---@param onComplete fun()
---@return Tween[]
function UI_Graphic:PlayBlendableColorAll(endValue, duration, delay, ease, loops, onComplete) end

---Sets the colour; with cantianChild every graphic below the node first (inactive ones too). (GraphicExt)
---@param color Color
---@param cantianChild boolean
function UI_Graphic:SetColor(color, cantianChild) end

---Places the active children in a grid of equal cells.
---@class UI.GridLayout : Component
---@field cellSize Vector2 The size of a cell.
---@field spacing Vector2 The gap between cells.
---@field startAxis UI.GridLayout.Axis The way children fill (UI.GridLayout.Axis).
---@field constraint UI.GridLayout.Constraint What fixes the grid's size (UI.GridLayout.Constraint).
---@field constraintCount integer The fixed columns or rows, at least 1.
local UI_GridLayout = {}
Native.UI.GridLayout = UI_GridLayout

---Insets from the rectangle's edges: left, right, top, bottom.
---@param left number
---@param right number
---@param top number
---@param bottom number
function UI_GridLayout:SetPadding(left, right, top, bottom) end

---Places the children now.
function UI_GridLayout:SetLayout() end

---The way a grid fills.
---@enum UI.GridLayout.Axis
local UI_GridLayout_Axis = {
  ---A row, then the next row down.
  Horizontal = 0,
  ---A column, then the next column right.
  Vertical = 1,
}
Native.UI.GridLayout.Axis = UI_GridLayout_Axis

---What fixes a grid's size.
---@enum UI.GridLayout.Constraint
local UI_GridLayout_Constraint = {
  ---As many cells as the rectangle holds.
  Flexible = 0,
  ---constraintCount columns.
  FixedColumnCount = 1,
  ---constraintCount rows.
  FixedRowCount = 2,
}
Native.UI.GridLayout.Constraint = UI_GridLayout_Constraint

---A user-interface picture: a sprite tinted by a colour.
---@class UI.Image : UI.Graphic
---@field sprite Sprite? The sprite, or nil.
---@field type UI.ImageType How the sprite covers the rectangle (UI.ImageType).
---@field fillCenter boolean Whether a sliced or tiled image draws its centre.
---@field fillMethod UI.FillMethod How a filled image grows (UI.FillMethod).
---@field fillOrigin integer Where a fill starts, 0 to 3: Left/Right, Bottom/Top, the corner from bottom left clockwise, or the edge Bottom, Left, Top, Right.
---@field fillAmount number How much of a filled image shows, clamped to 0 .. 1; NaN is refused.
---@field fillClockwise boolean Whether a radial fill runs clockwise.
---@field preserveAspect boolean Whether a simple or filled image keeps the sprite's proportions, centred.
local UI_Image = {}
Native.UI.Image = UI_Image

---How an image's sprite covers its rectangle.
---@enum UI.ImageType
local UI_ImageType = {
  ---Stretched over it.
  Simple = 0,
  ---Nine-slice by the sprite's border.
  Sliced = 1,
  ---Repeated at its own size, cut at the edges.
  Tiled = 2,
  ---The part fillAmount says, grown along fillMethod.
  Filled = 3,
}
Native.UI.ImageType = UI_ImageType

---A one-line text entry: typed text goes in at the caret while focused.
---@class UI.InputField : UI.Selectable
---@field text string The text; setting it cuts it to the limit, drops control characters and notifies.
---@field characterLimit integer The most characters; 0 for no limit.
---@field readOnly boolean Whether editing keys and typing are ignored.
---@field textComponent UI.Text? The UI.Text that shows the text, or nil.
---@field placeholder UI.Graphic? The graphic shown while the text is empty, or nil.
---@field isFocused boolean (read-only) Whether typed text goes in.
---@field caretBlinkRate number Blinks per second of the caret mark the text component shows while focused; 0 steady.
---@field caretPosition integer The caret, in characters from the start; setting it clears the selection.
---@field selectionAnchorPosition integer Where the selection starts, in characters.
---@field selectionFocusPosition integer Where the selection ends (the caret), in characters.
---@field selectedText string (read-only) The selected text.
---@field selectionColor Color The colour of the highlight behind the selected characters while focused.
local UI_InputField = {}
Native.UI.InputField = UI_InputField

---Sets the text without the listeners.
---@param text string
function UI_InputField:SetTextWithoutNotify(text) end

---Focuses it and selects the whole text.
function UI_InputField:ActivateInputField() end

---Ends the edit (the end-edit listeners run).
function UI_InputField:DeactivateInputField() end

---Calls the function with the text on every change; returns an id.
---@param listener fun(arg1: string)
---@return integer
function UI_InputField:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_InputField:RemoveValueChangedListener(id) end

---Calls the function with the text when an edit ends; returns an id.
---@param listener fun(arg1: string)
---@return integer
function UI_InputField:AddEndEditListener(listener) end

---Removes an end-edit listener by id.
---@param id integer
---@return boolean
function UI_InputField:RemoveEndEditListener(id) end

---Calls the function with the text when Return ends the edit; returns an id.
---@param listener fun(arg1: string)
---@return integer
function UI_InputField:AddSubmitListener(listener) end

---Removes a submit listener by id.
---@param id integer
---@return boolean
function UI_InputField:RemoveSubmitListener(id) end

---Clips the node's subtree to its rectangle, in drawing and hit tests.
---@class UI.Mask : Component
---@field showMaskGraphic boolean Whether the mask node's own graphic draws.
local UI_Mask = {}
Native.UI.Mask = UI_Mask

---A texture drawn over the node's rectangle.
---@class UI.RawImage : UI.Graphic
---@field texture Texture? The texture, or nil.
---@field uvRect Rect The part of the texture shown, in normalised coordinates.
local UI_RawImage = {}
Native.UI.RawImage = UI_RawImage

---The rectangle of a user-interface node, placed in its parent's.
---@class UI.RectTransform : Component
---@field anchorMin Vector2 The lower left anchor, normalised in the parent's rectangle.
---@field anchorMax Vector2 The upper right anchor, normalised in the parent's rectangle.
---@field pivot Vector2 The normalised point of the rectangle at the node's origin.
---@field anchoredPosition Vector2 The pivot's offset from the anchor point.
---@field sizeDelta Vector2 The size beyond the anchors' span.
---@field rect Rect (read-only) The rectangle in local units, relative to the pivot.
---@field width number (read-only) The rectangle's width.
---@field height number (read-only) The rectangle's height.
local UI_RectTransform = {}
Native.UI.RectTransform = UI_RectTransform

---The corners in world space: bottom left, top left, top right, bottom right.
---@return Vector3[]
function UI_RectTransform:GetWorldCorners() end

---Sets the size along an axis (UI.RectTransform.Axis), keeping the anchors.
---@param axis UI.RectTransform.Axis
---@param size number
function UI_RectTransform:SetSizeWithCurrentAnchors(axis, size) end

---Whether a world point lies inside the rectangle.
---@param world Vector3
---@return boolean
function UI_RectTransform:ContainsWorldPoint(world) end

---Refreshes every rectangle under the node from its parent's now.
---@param root Node
function UI_RectTransform.ForceUpdate(root) end

---An axis of a rectangle.
---@enum UI.RectTransform.Axis
local UI_RectTransform_Axis = {
  ---Along x.
  Horizontal = 0,
  ---Along y.
  Vertical = 1,
}
Native.UI.RectTransform.Axis = UI_RectTransform_Axis

---A UI.Text whose text carries inline <color=#RRGGBB[AA]>, <size=N> and <img=name> tags; a tag that is not well formed shows as written.
---@class UI.RichText : UI.Text
---@field plainText string (read-only) The text without its tags.
local UI_RichText = {}
Native.UI.RichText = UI_RichText

---The sprite an <img=name> tag shows (nil: none).
---@param name string
---@param sprite Sprite?
function UI_RichText:SetImage(name, sprite) end

---The sprite of an image name, or nil.
---@param name string
---@return Sprite?
function UI_RichText:GetImage(name) end

---Forgets every image.
function UI_RichText:ClearImages() end

---The markup read into lines, each a table of UI.RichTextRun.
---@return UI.RichTextRun[][]
function UI_RichText:GetLines() end

---Reads markup with a base colour and size into lines of UI.RichTextRun.
---@param markup string
---@param color Color
---@param size integer
---@return UI.RichTextRun[][]
function UI_RichText.Parse(markup, color, size) end

---The reader of rich-text markup: <color=#RRGGBB[AA]>, <size=N> and <img=name> tags, nested; a tag that is not well formed stays in the text as written.
---@class UI.RichTextMarkup : Std.Object
---@field maxLength integer (static) (read-only) Bytes of markup read; the rest is cut off.
---@field maxDepth integer (static) (read-only) Tags open at once; one beyond shows as text.
---@field maxSize integer (static) (read-only) Largest font size a <size=N> tag may set.
local UI_RichTextMarkup = {}
Native.UI.RichTextMarkup = UI_RichTextMarkup

---Reads markup with a base colour and size into lines of UI.RichTextRun.
---@param markup string
---@param baseColor Color
---@param baseSize integer
---@return UI.RichTextRun[][]
function UI_RichTextMarkup.Parse(markup, baseColor, baseSize) end

---The markup's text without its tags (images left out).
---@param markup string
---@return string
function UI_RichTextMarkup.PlainText(markup) end

---One piece of a rich-text line.
---@class UI.RichTextRun : Std.Object
---@field kind UI.RichTextRun.Kind Text or Image (UI.RichTextRun.Kind).
---@field text string The text, or the image's name.
---@field color Color The text's colour.
---@field size integer The font size, or the image's height.
local UI_RichTextRun = {}
Native.UI.RichTextRun = UI_RichTextRun

---What a rich-text run is.
---@enum UI.RichTextRun.Kind
local UI_RichTextRun_Kind = {
  ---Text in one colour and size.
  Text = 0,
  ---An inline image.
  Image = 1,
}
Native.UI.RichTextRun.Kind = UI_RichTextRun_Kind

---A content rectangle moved inside a viewport by dragging.
---@class UI.ScrollRect : Component
---@field content UI.RectTransform? The content's rectangle, or nil.
---@field viewport UI.RectTransform? The viewport's rectangle; the node's own when not set.
---@field horizontal boolean Scrolls along x.
---@field vertical boolean Scrolls along y.
---@field movementType UI.ScrollRect.MovementType How far the content may leave its bounds (UI.ScrollRect.MovementType).
---@field elasticity number About how long elastic content takes to spring back, in seconds.
---@field inertia boolean Glides on after a release.
---@field decelerationRate number The share of speed kept after one second of gliding.
---@field velocity Vector2 The content's speed per second.
---@field horizontalScrollbar UI.Scrollbar? The linked horizontal scroll bar, or nil.
---@field verticalScrollbar UI.Scrollbar? The linked vertical scroll bar, or nil.
---@field normalizedPosition Vector2 0 at the left / bottom end, 1 at the right / top end.
---@field horizontalNormalizedPosition number The normalised position along x.
---@field verticalNormalizedPosition number The normalised position along y.
---@field isDragging boolean (read-only) A finger drags the content.
local UI_ScrollRect = {}
Native.UI.ScrollRect = UI_ScrollRect

---Stops gliding.
function UI_ScrollRect:StopMovement() end

---Calls the function with the normalised position whenever the content moved or resized; returns an id.
---@param listener fun(arg1: Vector2)
---@return integer
function UI_ScrollRect:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_ScrollRect:RemoveValueChangedListener(id) end

---How far scrolled content may leave its bounds.
---@enum UI.ScrollRect.MovementType
local UI_ScrollRect_MovementType = {
  ---Anywhere.
  Unrestricted = 0,
  ---Past them with a rubber band, springing back.
  Elastic = 1,
  ---Never past them.
  Clamped = 2,
}
Native.UI.ScrollRect.MovementType = UI_ScrollRect_MovementType

---A handle covering `size` of a bar at `value` along it.
---@class UI.Scrollbar : UI.Selectable
---@field value number The position, 0 to 1; setting it notifies.
---@field size number The handle's share of the bar, 0 to 1.
---@field direction UI.Scrollbar.Direction UI.Scrollbar.Direction.
---@field handleRect UI.RectTransform? The handle's rectangle, or nil.
local UI_Scrollbar = {}
Native.UI.Scrollbar = UI_Scrollbar

---Sets the value without the listeners.
---@param value number
function UI_Scrollbar:SetValueWithoutNotify(value) end

---Calls the function with the new value on every change; returns an id.
---@param listener fun(arg1: number)
---@return integer
function UI_Scrollbar:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_Scrollbar:RemoveValueChangedListener(id) end

---Which way a scroll bar's value grows.
---@enum UI.Scrollbar.Direction
local UI_Scrollbar_Direction = {
  ---Rightwards.
  LeftToRight = 0,
  ---Leftwards.
  RightToLeft = 1,
  ---Upwards.
  BottomToTop = 2,
  ---Downwards.
  TopToBottom = 3,
}
Native.UI.Scrollbar.Direction = UI_Scrollbar_Direction

---Base of the widgets a pointer works.
---@class UI.Selectable : Component
---@field interactable boolean Whether the widget reacts to the pointer.
---@field transition UI.Selectable.Transition How the target graphic shows the state (UI.Selectable.Transition).
---@field targetGraphic UI.Graphic? The graphic a colour tint changes, or nil.
---@field isPressed boolean (read-only) A finger is down on it.
local UI_Selectable = {}
Native.UI.Selectable = UI_Selectable

---Interactable and active.
---@return boolean
function UI_Selectable:IsInteractable() end

---How a widget shows its state.
---@enum UI.Selectable.Transition
local UI_Selectable_Transition = {
  ---It does not.
  None = 0,
  ---It tints its target graphic.
  ColorTint = 1,
}
Native.UI.Selectable.Transition = UI_Selectable_Transition

---A value between minValue and maxValue, set by dragging along the slider.
---@class UI.Slider : UI.Selectable
---@field value number The value; setting it clamps and notifies.
---@field minValue number The value at the start.
---@field maxValue number The value at the end.
---@field wholeNumbers boolean Whether values are rounded.
---@field normalizedValue number The value as a fraction of the range, 0 to 1.
---@field direction UI.Slider.Direction Which way the value grows (UI.Slider.Direction).
---@field fillRect UI.RectTransform? The rectangle spanning up to the value, or nil.
---@field handleRect UI.RectTransform? The rectangle at the value, or nil.
local UI_Slider = {}
Native.UI.Slider = UI_Slider

---Sets the value without the listeners.
---@param value number
function UI_Slider:SetValueWithoutNotify(value) end

---Calls the function with the new value on every change; returns an id.
---@param listener fun(arg1: number)
---@return integer
function UI_Slider:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_Slider:RemoveValueChangedListener(id) end

---Which way a slider's value grows.
---@enum UI.Slider.Direction
local UI_Slider_Direction = {
  ---Rightwards.
  LeftToRight = 0,
  ---Leftwards.
  RightToLeft = 1,
  ---Upwards.
  BottomToTop = 2,
  ---Downwards.
  TopToBottom = 3,
}
Native.UI.Slider.Direction = UI_Slider_Direction

---Lines of user-interface text.
---@class UI.Text : UI.Graphic
---@field text string The text.
---@field fontSize integer The size; the font's own until set.
---@field font Font? The font, or nil for the default one.
---@field alignment UI.Text.Alignment Where lines sit across the rectangle (UI.Text.Alignment).
local UI_Text = {}
Native.UI.Text = UI_Text

---Horizontal placement of text lines.
---@enum UI.Text.Alignment
local UI_Text_Alignment = {
  ---Against the left edge.
  Left = 0,
  ---Centred.
  Center = 1,
  ---Against the right edge.
  Right = 2,
}
Native.UI.Text.Alignment = UI_Text_Alignment

---An on/off switch, optionally in a group.
---@class UI.Toggle : UI.Selectable
---@field isOn boolean On or off; setting it raises the value-changed listeners on a change.
---@field group UI.ToggleGroup? The toggle group, or nil.
---@field graphic UI.Graphic? The graphic shown while on, or nil.
local UI_Toggle = {}
Native.UI.Toggle = UI_Toggle

---Sets the value without raising the listeners.
---@param on boolean
function UI_Toggle:SetIsOnWithoutNotify(on) end

---Calls the function with the new value on every change; returns an id.
---@param listener fun(arg1: boolean)
---@return integer
function UI_Toggle:AddValueChangedListener(listener) end

---Removes a value-changed listener by id.
---@param id integer
---@return boolean
function UI_Toggle:RemoveValueChangedListener(id) end

---Toggles of which at most one is on.
---@class UI.ToggleGroup : Component
---@field allowSwitchOff boolean Whether the toggle that is on may be clicked off.
local UI_ToggleGroup = {}
Native.UI.ToggleGroup = UI_ToggleGroup

---Whether a toggle of the group is on.
---@return boolean
function UI_ToggleGroup:AnyTogglesOn() end

---Turns every toggle off.
function UI_ToggleGroup:SetAllTogglesOff() end

