/*
 * Exposes the engine's user-interface components to Lua by describing them to a Script::Binder.
 * Each helper registers one family of classes: a dotted script name, a base class, properties made
 * from member-function pointers, methods, and the enums those properties or methods take. A
 * property given a getter and a setter can be written from a script, while one given only a getter
 * is read-only. Lambdas stand in where a member's C++ signature doesn't suit a script call.
 * BindUiComponents is the way in and hands the same binder to every helper in turn; nothing is
 * kept here between calls.
 */
#include <string>
#include <vector>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace coil::Lua {
namespace {

// The size can be changed through sizeDelta or SetSizeWithCurrentAnchors, because rect, width and
// height have no setter. sizeDelta is relative to the anchors' span: with anchors at 0 and 1
// across a parent 200 wide, a sizeDelta of -20 gives a width of 180, and with both anchors at the
// same x it is the width itself.
void BindRectTransform(Script::Binder& b) {
  using UI::RectTransform;
  b.Class<RectTransform>("UI.RectTransform", "The rectangle of a user-interface node, placed in its parent's.")
      .Base<Component>()
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin,
                "The lower left anchor, normalised in the parent's rectangle.")
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax,
                "The upper right anchor, normalised in the parent's rectangle.")
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot,
                "The normalised point of the rectangle at the node's origin.")
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                "The pivot's offset from the anchor point.")
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta,
                "The size beyond the anchors' span.")
      .Property("rect", &RectTransform::GetRect, "The rectangle in local units, relative to the pivot.")
      .Property("width", &RectTransform::Width, "The rectangle's width.")
      .Property("height", &RectTransform::Height, "The rectangle's height.")
      .Method(
          "GetWorldCorners",
          [](const RectTransform& rect) {
            // Held in a local so that begin() and end() below belong to one container; two
            // separate calls could give iterators into different temporaries.
            const auto corners = rect.WorldCorners();
            // The vector is a copy in the order WorldCorners yields, so a list already returned
            // doesn't follow the node when it moves.
            return std::vector<Vector3>(corners.begin(), corners.end());
          },
          "The corners in world space: bottom left, top left, top right, bottom right.")
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors,
              "Sets the size along an axis (UI.RectTransform.Axis), keeping the anchors.",
              Script::Params{"axis", "size"})
      .Method("ContainsWorldPoint", &RectTransform::ContainsWorldPoint,
              "Whether a world point lies inside the rectangle.", Script::Params{"world"})
      .Static(
          "ForceUpdate", [](Node& root) { UI::LayoutPass::Run(root); },
          "Refreshes every rectangle under the node from its parent's now.", Script::Params{"root"});
  // The argument type of SetSizeWithCurrentAnchors. It is a different C++ type from
  // GridLayout::Axis, although both have Horizontal and Vertical, so each is registered under its
  // own class's name.
  b.Enum<RectTransform::Axis>("UI.RectTransform.Axis", "An axis of a rectangle.")
      .Value("Horizontal", RectTransform::Axis::Horizontal, "Along x.")
      .Value("Vertical", RectTransform::Axis::Vertical, "Along y.");
}

// Text, Image and RawImage name Graphic as their base, so the tint, material and hit-test
// properties are bound once there and not repeated. Mask names Component instead and so has none
// of them.
void BindGraphics(Script::Binder& b) {
  using UI::Graphic;
  // color and alpha overlap: the opacity is the tint's alpha, so a script that fades with alpha
  // and also assigns a whole color must carry the wanted alpha in that color.
  b.Class<Graphic>("UI.Graphic", "Base of what canvases draw: a tint, a hit-test flag and a material.")
      .Base<Component>()
      .Property("color", &Graphic::GetColor, &Graphic::SetColor, "The tint; its alpha is the opacity.")
      .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha, "The opacity.")
      .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget,
                "Whether pointer hits land on the graphic.")
      .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial, "The material, or nil.")
      .Property("rectTransform", &Graphic::GetRectTransform, "The node's rectangle, or nil.")
      .Property("naturalSize", &Graphic::NaturalSize, "The graphic's own size in canvas units.")
      .Method("SetNativeSize", &Graphic::SetNativeSize, "Gives the rectangle the natural size.");

  b.Class<UI::Text>("UI.Text", "Lines of user-interface text.")
      .Base<Graphic>()
      .Property("text", &UI::Text::GetText, &UI::Text::SetText, "The text.")
      .Property("fontSize", &UI::Text::FontSize, &UI::Text::SetFontSize, "The size; the font's own until set.")
      .Property("font", &UI::Text::GetFont, &UI::Text::SetFont, "The font, or nil for the default one.")
      .Property("alignment", &UI::Text::GetAlignment, &UI::Text::SetAlignment,
                "Where lines sit across the rectangle (UI.Text.Alignment).");
  // Horizontal only, as the alignment property says nothing about where lines sit vertically.
  b.Enum<UI::Text::Alignment>("UI.Text.Alignment", "Horizontal placement of text lines.")
      .Value("Left", UI::Text::Alignment::Left, "Against the left edge.")
      .Value("Center", UI::Text::Alignment::Center, "Centred.")
      .Value("Right", UI::Text::Alignment::Right, "Against the right edge.");

  // Which properties matter depends on type: fillCenter for Sliced and Tiled, the fill group for
  // Filled, preserveAspect for Simple and Filled. fillOrigin is a bare number read through
  // fillMethod: 1 means right for Horizontal, top for Vertical, the top left corner for Radial90
  // and the left edge for Radial180. A script that switches fillMethod should therefore set
  // fillOrigin to match.
  b.Class<UI::Image>("UI.Image", "A user-interface picture: a sprite tinted by a colour.")
      .Base<Graphic>()
      .Property("sprite", &UI::Image::GetSprite, &UI::Image::SetSprite, "The sprite, or nil.")
      .Property("type", &UI::Image::GetType, &UI::Image::SetType, "How the sprite covers the rectangle (UI.ImageType).")
      .Property("fillCenter", &UI::Image::FillCenter, &UI::Image::SetFillCenter,
                "Whether a sliced or tiled image draws its centre.")
      .Property("fillMethod", &UI::Image::GetFillMethod, &UI::Image::SetFillMethod,
                "How a filled image grows (UI.FillMethod).")
      .Property("fillOrigin", &UI::Image::FillOrigin, &UI::Image::SetFillOrigin,
                "Where a fill starts, 0 to 3: Left/Right, Bottom/Top, the corner from bottom left clockwise, or "
                "the edge Bottom, Left, Top, Right.")
      .Property("fillAmount", &UI::Image::FillAmount, &UI::Image::SetFillAmount,
                "How much of a filled image shows, clamped to 0 .. 1; NaN is refused.")
      .Property("fillClockwise", &UI::Image::FillClockwise, &UI::Image::SetFillClockwise,
                "Whether a radial fill runs clockwise.")
      .Property("preserveAspect", &UI::Image::PreserveAspect, &UI::Image::SetPreserveAspect,
                "Whether a simple or filled image keeps the sprite's proportions, centred.");
  // Type and FillMethod are nested in Image in C++ but sit directly under UI for scripts, unlike
  // UI.Text.Alignment, which keeps its class's name. Scripts use these strings, so changing one
  // breaks them.
  b.Enum<UI::Image::Type>("UI.ImageType", "How an image's sprite covers its rectangle.")
      .Value("Simple", UI::Image::Type::Simple, "Stretched over it.")
      .Value("Sliced", UI::Image::Type::Sliced, "Nine-slice by the sprite's border.")
      .Value("Tiled", UI::Image::Type::Tiled, "Repeated at its own size, cut at the edges.")
      .Value("Filled", UI::Image::Type::Filled, "The part fillAmount says, grown along fillMethod.");
  // The method sets the full sweep that fillAmount is a share of: at 0.5, Radial90 covers 45
  // degrees, Radial180 covers 90 and Radial360 covers 180.
  b.Enum<UI::Image::FillMethod>("UI.FillMethod", "How a filled image grows.")
      .Value("Horizontal", UI::Image::FillMethod::Horizontal, "Across, from the left or right.")
      .Value("Vertical", UI::Image::FillMethod::Vertical, "Up or down, from the bottom or top.")
      .Value("Radial90", UI::Image::FillMethod::Radial90, "A quarter turn about a corner.")
      .Value("Radial180", UI::Image::FillMethod::Radial180, "A half turn about the middle of an edge.")
      .Value("Radial360", UI::Image::FillMethod::Radial360, "A whole turn about the centre.");

  // uvRect picks a part by fractions, not texels: a width of 0.5 on a texture 256 wide shows 128
  // texels, stretched over the whole rectangle.
  b.Class<UI::RawImage>("UI.RawImage", "A texture drawn over the node's rectangle.")
      .Base<Graphic>()
      .Property("texture", &UI::RawImage::GetTexture, &UI::RawImage::SetTexture, "The texture, or nil.")
      .Property("uvRect", &UI::RawImage::UvRect, &UI::RawImage::SetUvRect,
                "The part of the texture shown, in normalised coordinates.");

  b.Class<UI::Mask>("UI.Mask", "Clips the node's subtree to its rectangle, in drawing and hit tests.")
      .Base<Component>()
      .Property("showMaskGraphic", &UI::Mask::ShowMaskGraphic, &UI::Mask::SetShowMaskGraphic,
                "Whether the mask node's own graphic draws.");
}

void BindCanvasScaler(Script::Binder& b) {
  using UI::CanvasScaler;
  // With a reference of 800 by 600 on a 1600 by 600 screen, the width ratio is 2 and the height
  // ratio 1, so matchWidthOrHeight gives a scale of 2 at 0 and 1 at 1.
  b.Class<CanvasScaler>("UI.CanvasScaler", "Sizes a canvas for the screen.")
      .Base<Component>()
      .Property("uiScaleMode", &CanvasScaler::Mode, &CanvasScaler::SetMode, "UI.CanvasScaler.ScaleMode.")
      .Property("scaleFactor", &CanvasScaler::ScaleFactor, &CanvasScaler::SetScaleFactor,
                "The scale of ConstantPixelSize.")
      .Property("referenceResolution", &CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution,
                "The screen size the layout was made for (ScaleWithScreenSize).")
      .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight,
                "0 follows the width, 1 the height, between blends them.")
      .Method("Apply", &CanvasScaler::Apply, "Applies the settings now.");
  // The mode decides which settings count: scaleFactor for the first, referenceResolution and
  // matchWidthOrHeight for the second.
  b.Enum<CanvasScaler::ScaleMode>("UI.CanvasScaler.ScaleMode", "How a canvas scaler finds the scale.")
      .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize, "A fixed scale factor.")
      .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize,
             "The screen against the reference resolution.");
}

void BindEventSystem(Script::Binder& b) {
  using UI::EventSystem;
  // The currentSelectedGameObject property and SetSelectedGameObject share one setter, so either
  // route selects in the same way. Raycast yields a node, not the graphic that was hit.
  b.Class<EventSystem>("UI.EventSystem", "Turns touches into pointer events for the user interface.")
      .Base<Component>()
      .Property("currentSelectedGameObject", &EventSystem::Selected, &EventSystem::SetSelected,
                "The selected node, or nil.")
      .Property("dragThreshold", &EventSystem::DragThreshold, &EventSystem::SetDragThreshold,
                "Pixels a finger moves before a drag begins.")
      .Method("SetSelectedGameObject", &EventSystem::SetSelected, "Selects a node (nil: none).", Script::Params{"node"})
      .Method("Raycast", &EventSystem::Raycast, "The node of the topmost hit-testable graphic at a screen point.",
              Script::Params{"screen"})
      .Method("IsPointerOver", &EventSystem::IsPointerOver, "Whether a finger is down on the node or below it.",
              Script::Params{"node"});
}

void BindGridLayout(Script::Binder& b) {
  using UI::GridLayout;
  // constraintCount counts columns or rows according to constraint: seven children with
  // FixedColumnCount and 3, filled along Horizontal, make rows of 3, 3 and 1.
  b.Class<GridLayout>("UI.GridLayout", "Places the active children in a grid of equal cells.")
      .Base<Component>()
      .Property("cellSize", &GridLayout::CellSize, &GridLayout::SetCellSize, "The size of a cell.")
      .Property("spacing", &GridLayout::Spacing, &GridLayout::SetSpacing, "The gap between cells.")
      .Property("startAxis", &GridLayout::StartAxis, &GridLayout::SetStartAxis,
                "The way children fill (UI.GridLayout.Axis).")
      .Property("constraint", &GridLayout::GetConstraint, &GridLayout::SetConstraint,
                "What fixes the grid's size (UI.GridLayout.Constraint).")
      .Property("constraintCount", &GridLayout::ConstraintCount, &GridLayout::SetConstraintCount,
                "The fixed columns or rows, at least 1.")
      .Method(
          "SetPadding",
          [](GridLayout& grid, float left, float right, float top, float bottom) {
            // The braces build the setter's argument by position. All four values are floats, so a
            // swapped pair would still compile; keep this order in step with the lambda's
            // parameters and the Params names.
            grid.SetPadding({left, right, top, bottom});
          },
          "Insets from the rectangle's edges: left, right, top, bottom.",
          Script::Params{"left", "right", "top", "bottom"})
      .Method("SetLayout", &GridLayout::SetLayout, "Places the children now.");
  // In a grid of two columns and two rows, children 1 to 4 read 1 2 over 3 4 with Horizontal, and
  // 1 3 over 2 4 with Vertical.
  b.Enum<GridLayout::Axis>("UI.GridLayout.Axis", "The way a grid fills.")
      .Value("Horizontal", GridLayout::Axis::Horizontal, "A row, then the next row down.")
      .Value("Vertical", GridLayout::Axis::Vertical, "A column, then the next column right.");
  // For Flexible, a row 330 wide with no padding, cells of 100 and gaps of 10 holds three cells,
  // taking 320; a fourth would need 430.
  b.Enum<GridLayout::Constraint>("UI.GridLayout.Constraint", "What fixes a grid's size.")
      .Value("Flexible", GridLayout::Constraint::Flexible, "As many cells as the rectangle holds.")
      .Value("FixedColumnCount", GridLayout::Constraint::FixedColumnCount, "constraintCount columns.")
      .Value("FixedRowCount", GridLayout::Constraint::FixedRowCount, "constraintCount rows.");
}

}  // namespace

// A helper added to the unnamed namespace above must also be called here, or its classes never
// reach the binder.
void BindUiComponents(Script::Binder& b) {
  BindRectTransform(b);
  BindGraphics(b);
  BindCanvasScaler(b);
  BindEventSystem(b);
  BindGridLayout(b);
  BindSelectables(b);
  BindScrollRect(b);
  BindEntryWidgets(b);
}

}  // namespace coil::Lua
