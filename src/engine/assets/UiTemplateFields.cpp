/*
 * Registers, for each UI component class, a decoder under a name such as "UI.Button". A decoder
 * reads the class's fields once and gives back a lambda holding the values it found; that lambda
 * later runs on every instance's component and calls its setters. As a rule a field without a
 * value stays an empty optional or a null pointer and its setter is skipped, so the component
 * keeps what it had. Paths to other nodes are kept as text and resolved when the lambda runs,
 * since every instance has nodes of its own.
 */
#include <cmath>
#include "engine/assets/UiTemplateFields.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Node.h"
#include "engine/assets/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil {
namespace {

// The form a decoder below answers in. RegisterFor wraps it in a dynamic_cast, so it runs only on
// a component that really is a T. The lambdas capture by value because they outlive both the
// decoder call and its reader.
template <class T>
using Setter = std::function<void(T&)>;

constexpr std::string_view kParentStep = "..";

// A named choice of an enumeration field; a failure lists the names.
template <class E>
std::optional<E> Choice(TemplateFieldReader& f, std::string_view field,
                        std::initializer_list<std::pair<std::string_view, E>> choices) {
  // Without a text value this ends quietly, and the caller's setter is skipped. A text that is
  // there must match a name exactly, case included: "Center" is an alignment, "center" goes on to
  // the failure below.
  const auto text = f.String(field);
  if (!text) return std::nullopt;
  std::string names;
  for (const auto& [name, value] : choices) {
    if (*text == name) return value;
    // Quotes and joins the names passed over so far. With three choices and no match the failure
    // reads: one of "Left", "Center", "Right".
    names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  f.Fail(field, "one of " + names);
  return std::nullopt;
}

// Takes x and y of the reader's vector. An absent vector stays absent instead of turning into
// zeros, so callers can tell "not given" from (0, 0).
std::optional<Vector2> Vector2Field(TemplateFieldReader& f, std::string_view field) {
  const auto vector = f.Vector(field);
  if (!vector) return std::nullopt;
  return Vector2{vector->x, vector->y};
}

// The node at a path from node: names separated by "/", ".." up a level.
Node* NodeAt(Node& from, std::string_view path) {
  // Takes one step per turn. From a node A, "../List/Item" goes to A's parent, then to its child
  // List, then to Item. An empty path never enters the loop and answers the start node itself. A
  // step that finds no node ends the loop with null, whatever is left of the path.
  Node* node = &from;
  while (node != nullptr && !path.empty()) {
    // With no slash left, find gives npos and substr takes the whole rest as the last step.
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // An empty step stays on the same node, so "/List" and "List//Item" work like "List" and
    // "List/Item"; a leading slash does not mean the root.
    node = step == kParentStep ? node->Parent() : (step.empty() ? node : node->FindChild(step));
    // The last step leaves an empty path, which ends the loop. npos needs its own case, since npos
    // + 1 wraps round to 0 and would repeat the same step for ever.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

// Gives null when there is no path, when the path leads to no node, or when that node has no T.
// Callers check for the path first, so a path that was given but leads nowhere passes null to the
// setter, while an absent one leaves the reference alone.
template <class T>
T* ComponentAt(Node& from, const std::optional<std::string>& path) {
  if (!path) return nullptr;
  Node* node = NodeAt(from, *path);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// Covers the rect and the components that draw or mask. The fields shared by Text, Image and
// RawImage go through GraphicFields, so a new common field needs adding only there.
void RegisterRectAndGraphics(TemplateFields& fields) {
  fields.RegisterFor<UI::RectTransform>("UI.RectTransform", [](TemplateFieldReader& f) -> Setter<UI::RectTransform> {
    const auto anchorMin = Vector2Field(f, "anchorMin");
    const auto anchorMax = Vector2Field(f, "anchorMax");
    const auto pivot = Vector2Field(f, "pivot");
    const auto sizeDelta = Vector2Field(f, "sizeDelta");
    const auto anchored = Vector2Field(f, "anchoredPosition");
    // This lambda does something even when the template names no field at all, because the
    // position is set in either case.
    return [=](UI::RectTransform& rect) {
      // SetAnchors takes both corners at once, so a corner that was not given is filled from the
      // component's present one. With only anchorMax given, AnchorMin() is passed back unchanged.
      if (anchorMin || anchorMax) rect.SetAnchors(anchorMin.value_or(rect.AnchorMin()), anchorMax.value_or(rect.AnchorMax()));
      if (pivot) rect.SetPivot(*pivot);
      if (sizeDelta) rect.SetSizeDelta(*sizeDelta);
      if (anchored) {
        rect.SetAnchoredPosition(*anchored);
      } else {
        // The node's template position, as the anchored one.
        const Vector3& local = rect.GetNode().LocalPosition();
        // Only x and y carry over; the local z has no part in the anchored position.
        rect.SetAnchoredPosition({local.x, local.y});
      }
    };
  });

  // The fields every graphic has.
  struct GraphicFields {
    // Empty means not given. A raycastTarget of false is still a value, which is why the tests ask
    // the optional and not the bool inside it.
    std::optional<Color> color;
    std::optional<bool> raycastTarget;
    // Held by shared_ptr, so the material stays alive as long as the applier does and all
    // instances share the one object.
    std::shared_ptr<Material> material;
    // Meant to run first in the lambda of each graphic class, before the setters of that class's
    // own fields.
    void Apply(UI::Graphic& graphic) const {
      if (color) graphic.SetColor(*color);
      if (raycastTarget) graphic.SetRaycastTarget(*raycastTarget);
      if (material) graphic.SetMaterial(material);
    }
  };
  // Captures nothing, so each decoder below can keep its own copy; the decoders are called long
  // after this function has returned. The values stand in the order of the struct's members and
  // must be kept in step with them.
  const auto readGraphic = [](TemplateFieldReader& f) {
    return GraphicFields{f.ColorValue("color"), f.Bool("raycastTarget"),
                         f.AssetRefAs<Material>("material", AssetKind::Material)};
  };

  fields.RegisterFor<UI::Text>("UI.Text", [readGraphic](TemplateFieldReader& f) -> Setter<UI::Text> {
    const GraphicFields graphic = readGraphic(f);
    const auto text = f.String("text");
    const auto size = f.Int("fontSize");
    // Zero and negative sizes are reported as failures, while an absent size passes and leaves the
    // label's own font size.
    if (size && *size <= 0) f.Fail("fontSize", "a positive whole number");
    auto font = f.AssetRefAs<Font>("font", AssetKind::Font);
    const auto alignment = Choice<UI::Text::Alignment>(f, "alignment", {{"Left", UI::Text::Alignment::Left},
                                                                         {"Center", UI::Text::Alignment::Center},
                                                                         {"Right", UI::Text::Alignment::Right}});
    // Copies the optionals and the font pointer into the applier, so that nothing refers back to
    // the reader.
    return [=](UI::Text& label) {
      graphic.Apply(label);
      if (text) label.SetText(*text);
      if (size) label.SetFontSize(*size);
      if (font) label.SetFont(font);
      if (alignment) label.SetAlignment(*alignment);
    };
  });

  fields.RegisterFor<UI::Image>("UI.Image", [readGraphic](TemplateFieldReader& f) -> Setter<UI::Image> {
    const GraphicFields graphic = readGraphic(f);
    auto sprite = f.AssetRefAs<Sprite>("sprite", AssetKind::Sprite);
    using Type = UI::Image::Type;
    using Method = UI::Image::FillMethod;
    // Each pair ties the spelling used in templates to an enumerator. A new Type can't be chosen
    // from a template until it has a pair here.
    const auto type = Choice<Type>(f, "type", {{"Simple", Type::Simple},
                                               {"Sliced", Type::Sliced},
                                               {"Tiled", Type::Tiled},
                                               {"Filled", Type::Filled}});
    const auto method = Choice<Method>(f, "fillMethod", {{"Horizontal", Method::Horizontal},
                                                         {"Vertical", Method::Vertical},
                                                         {"Radial90", Method::Radial90},
                                                         {"Radial180", Method::Radial180},
                                                         {"Radial360", Method::Radial360}});
    const auto origin = f.Int("fillOrigin");
    // The bounds run from 0 up to, but not including, kFillOrigins, while the message spells its
    // numbers out; the two must change together.
    if (origin && (*origin < 0 || *origin >= UI::Image::kFillOrigins)) f.Fail("fillOrigin", "a whole number 0 to 3");
    const auto amount = f.Float("fillAmount");
    // Only NaN is refused here. Any other number, such as 1.5, goes to SetFillAmount as it stands.
    if (amount && std::isnan(*amount)) f.Fail("fillAmount", "a number");
    const auto clockwise = f.Bool("fillClockwise");
    const auto center = f.Bool("fillCenter");
    const auto aspect = f.Bool("preserveAspect");
    // The setters run whatever the image's type is: a fillAmount given for a Simple image is still
    // handed over.
    return [=](UI::Image& image) {
      graphic.Apply(image);
      if (sprite) image.SetSprite(sprite);
      if (type) image.SetType(*type);
      if (method) image.SetFillMethod(*method);
      if (origin) image.SetFillOrigin(*origin);
      if (amount) image.SetFillAmount(*amount);
      if (clockwise) image.SetFillClockwise(*clockwise);
      if (center) image.SetFillCenter(*center);
      if (aspect) image.SetPreserveAspect(*aspect);
    };
  });

  fields.RegisterFor<UI::RawImage>("UI.RawImage", [readGraphic](TemplateFieldReader& f) -> Setter<UI::RawImage> {
    const GraphicFields graphic = readGraphic(f);
    auto texture = f.AssetRefAs<Texture>("texture", AssetKind::Texture);
    const auto uvMin = Vector2Field(f, "uvMin");
    const auto uvSize = Vector2Field(f, "uvSize");
    return [=](UI::RawImage& image) {
      graphic.Apply(image);
      if (texture) image.SetTexture(texture);
      // One of the two is enough to replace the whole rect, and the missing half comes from a
      // fixed default, not from the image. A uvMin of (0.5, 0.25) alone gives {0.5, 0.25, 1, 1}.
      if (uvMin || uvSize) {
        const Vector2 min = uvMin.value_or(Vector2{}), size = uvSize.value_or(Vector2::One());
        image.SetUvRect({min.x, min.y, size.x, size.y});
      }
    };
  });

  fields.RegisterFor<UI::Mask>("UI.Mask", [](TemplateFieldReader& f) -> Setter<UI::Mask> {
    const auto show = f.Bool("showMaskGraphic");
    return [=](UI::Mask& mask) {
      if (show) mask.SetShowMaskGraphic(*show);
    };
  });
}

// Covers the components that serve a whole canvas or the input, not a single drawn element.
void RegisterCanvasAndEvents(TemplateFields& fields) {
  fields.RegisterFor<UI::CanvasScaler>("UI.CanvasScaler", [](TemplateFieldReader& f) -> Setter<UI::CanvasScaler> {
    using Mode = UI::CanvasScaler::ScaleMode;
    const auto mode = Choice<Mode>(
        f, "uiScaleMode", {{"ConstantPixelSize", Mode::ConstantPixelSize}, {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}});
    const auto scale = f.Float("scaleFactor");
    // Written as "not greater than zero" so that NaN fails as well; a plain "<= 0" would let it
    // through.
    if (scale && !(*scale > 0.0f)) f.Fail("scaleFactor", "a positive number");
    const auto reference = Vector2Field(f, "referenceResolution");
    // Both sides must be positive: (1920, 0) fails just as (0, 0) does.
    if (reference && !(reference->x > 0.0f && reference->y > 0.0f)) f.Fail("referenceResolution", "a positive size");
    const auto match = f.Float("matchWidthOrHeight");
    return [=](UI::CanvasScaler& scaler) {
      if (mode) scaler.SetMode(*mode);
      if (scale) scaler.SetScaleFactor(*scale);
      if (reference) scaler.SetReferenceResolution(*reference);
      if (match) scaler.SetMatchWidthOrHeight(*match);
    };
  });

  fields.RegisterFor<UI::EventSystem>("UI.EventSystem", [](TemplateFieldReader& f) -> Setter<UI::EventSystem> {
    // Taken without a range check here, so a negative threshold reaches SetDragThreshold
    // unchanged.
    const auto threshold = f.Float("dragThreshold");
    return [=](UI::EventSystem& events) {
      if (threshold) events.SetDragThreshold(*threshold);
    };
  });
}

// The fields every selectable has.
struct SelectableFields {
  std::optional<bool> interactable;
  std::optional<UI::Selectable::Transition> transition;
  // A path, not a pointer: the graphic belongs to one instance and can be looked up only from that
  // instance's node.
  std::optional<std::string> targetGraphic;

  // Called by every selectable widget's decoder before it reads its own fields. The braces fill
  // the members in the order they are declared, so reordering the members means reordering this
  // list.
  static SelectableFields Read(TemplateFieldReader& f) {
    using Transition = UI::Selectable::Transition;
    return {f.Bool("interactable"),
            Choice<Transition>(f, "transition", {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}}),
            f.String("targetGraphic")};
  }
  void Apply(UI::Selectable& selectable) const {
    if (interactable) selectable.SetInteractable(*interactable);
    // The path starts at the widget's own node, so "" picks a graphic that sits beside the
    // selectable on the same node.
    if (targetGraphic) selectable.SetTargetGraphic(ComponentAt<UI::Graphic>(selectable.GetNode(), targetGraphic));
    if (transition) selectable.SetTransition(*transition);
  }
};

// Covers the button, toggles, scrolling and the grid. Those that are selectables start from
// SelectableFields and add their own.
void RegisterWidgets(TemplateFields& fields) {
  fields.RegisterFor<UI::Button>("UI.Button", [](TemplateFieldReader& f) -> Setter<UI::Button> {
    const SelectableFields selectable = SelectableFields::Read(f);
    return [=](UI::Button& button) { selectable.Apply(button); };
  });

  fields.RegisterFor<UI::Toggle>("UI.Toggle", [](TemplateFieldReader& f) -> Setter<UI::Toggle> {
    const SelectableFields selectable = SelectableFields::Read(f);
    const auto isOn = f.Bool("isOn");
    const auto group = f.String("group");
    const auto graphic = f.String("graphic");
    // The check graphic is in place before the state is set, and the toggle already has that state
    // when it is handed to its group.
    return [=](UI::Toggle& toggle) {
      selectable.Apply(toggle);
      if (graphic) toggle.SetCheckGraphic(ComponentAt<UI::Graphic>(toggle.GetNode(), graphic));
      if (isOn) toggle.SetIsOn(*isOn, false);
      // The group is looked up like any other component: for a toggle directly under the group's
      // node the path is "..".
      if (group) toggle.SetGroup(ComponentAt<UI::ToggleGroup>(toggle.GetNode(), group));
    };
  });

  fields.RegisterFor<UI::ToggleGroup>("UI.ToggleGroup", [](TemplateFieldReader& f) -> Setter<UI::ToggleGroup> {
    const auto allow = f.Bool("allowSwitchOff");
    return [=](UI::ToggleGroup& group) {
      if (allow) group.SetAllowSwitchOff(*allow);
    };
  });

  fields.RegisterFor<UI::Scrollbar>("UI.Scrollbar", [](TemplateFieldReader& f) -> Setter<UI::Scrollbar> {
    using Direction = UI::Scrollbar::Direction;
    const SelectableFields selectable = SelectableFields::Read(f);
    const auto value = f.Float("value");
    const auto size = f.Float("size");
    const auto direction = Choice<Direction>(f, "direction",
                                             {{"LeftToRight", Direction::LeftToRight},
                                              {"RightToLeft", Direction::RightToLeft},
                                              {"BottomToTop", Direction::BottomToTop},
                                              {"TopToBottom", Direction::TopToBottom}});
    const auto handle = f.String("handleRect");
    // Direction and handle come before size and value, so the last two act on a bar that is
    // already fully set up.
    return [=](UI::Scrollbar& bar) {
      selectable.Apply(bar);
      if (direction) bar.SetDirection(*direction);
      if (handle) bar.SetHandleRect(ComponentAt<UI::RectTransform>(bar.GetNode(), handle));
      if (size) bar.SetSize(*size);
      // The variant without notification is used so that building an instance does not look like a
      // user moving the bar.
      if (value) bar.SetValueWithoutNotify(*value);
    };
  });

  fields.RegisterFor<UI::ScrollRect>("UI.ScrollRect", [](TemplateFieldReader& f) -> Setter<UI::ScrollRect> {
    using Movement = UI::ScrollRect::MovementType;
    const auto content = f.String("content");
    const auto viewport = f.String("viewport");
    const auto horizontal = f.Bool("horizontal");
    const auto vertical = f.Bool("vertical");
    const auto movement = Choice<Movement>(
        f, "movementType",
        {{"Unrestricted", Movement::Unrestricted}, {"Elastic", Movement::Elastic}, {"Clamped", Movement::Clamped}});
    const auto elasticity = f.Float("elasticity");
    const auto inertia = f.Bool("inertia");
    const auto deceleration = f.Float("decelerationRate");
    const auto horizontalBar = f.String("horizontalScrollbar");
    const auto verticalBar = f.String("verticalScrollbar");
    return [=](UI::ScrollRect& scroll) {
      // All four paths of the scroll view start from this node, also those of the two scrollbars.
      Node& node = scroll.GetNode();
      if (viewport) scroll.SetViewport(ComponentAt<UI::RectTransform>(node, viewport));
      if (content) scroll.SetContent(ComponentAt<UI::RectTransform>(node, content));
      if (horizontal) scroll.SetHorizontal(*horizontal);
      if (vertical) scroll.SetVertical(*vertical);
      if (movement) scroll.SetMovementType(*movement);
      if (elasticity) scroll.SetElasticity(*elasticity);
      if (inertia) scroll.SetInertia(*inertia);
      if (deceleration) scroll.SetDecelerationRate(*deceleration);
      // Finds the Scrollbar component itself, so the path must end at the bar's own node and not
      // at its handle.
      if (horizontalBar) scroll.SetHorizontalScrollbar(ComponentAt<UI::Scrollbar>(node, horizontalBar));
      if (verticalBar) scroll.SetVerticalScrollbar(ComponentAt<UI::Scrollbar>(node, verticalBar));
    };
  });

  fields.RegisterFor<UI::GridLayout>("UI.GridLayout", [](TemplateFieldReader& f) -> Setter<UI::GridLayout> {
    using Axis = UI::GridLayout::Axis;
    using Constraint = UI::GridLayout::Constraint;
    const auto cell = Vector2Field(f, "cellSize");
    const auto spacing = Vector2Field(f, "spacing");
    const auto axis = Choice<Axis>(f, "startAxis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    const auto constraint = Choice<Constraint>(f, "constraint",
                                               {{"Flexible", Constraint::Flexible},
                                                {"FixedColumnCount", Constraint::FixedColumnCount},
                                                {"FixedRowCount", Constraint::FixedRowCount}});
    const auto count = f.Int("constraintCount");
    // A count of 0 or less is reported even when the constraint is "Flexible" or not given, as the
    // check looks at this field alone.
    if (count && *count <= 0) f.Fail("constraintCount", "a positive whole number");
    // [left, top] insets: the grid starts at the top left.
    const auto padding = Vector2Field(f, "padding");
    return [=](UI::GridLayout& grid) {
      if (cell) grid.SetCellSize(*cell);
      if (spacing) grid.SetSpacing(*spacing);
      if (axis) grid.SetStartAxis(*axis);
      if (constraint) grid.SetConstraint(*constraint);
      if (count) grid.SetConstraintCount(*count);
      // Fills the two insets the template can't name with zero: a padding of (8, 4) becomes {8, 0,
      // 4, 0}, which is left 8 and top 4.
      if (padding) grid.SetPadding({padding->x, 0.0f, padding->y, 0.0f});
    };
  });
}

// Covers the selectables that hold a value the user enters or picks. In each lambda that value is
// set last, after whatever it depends on.
void RegisterEntryWidgets(TemplateFields& fields) {
  fields.RegisterFor<UI::Slider>("UI.Slider", [](TemplateFieldReader& f) -> Setter<UI::Slider> {
    using Direction = UI::Slider::Direction;
    const SelectableFields selectable = SelectableFields::Read(f);
    const auto minValue = f.Float("minValue");
    const auto maxValue = f.Float("maxValue");
    const auto whole = f.Bool("wholeNumbers");
    const auto value = f.Float("value");
    const auto direction = Choice<Direction>(f, "direction",
                                             {{"LeftToRight", Direction::LeftToRight},
                                              {"RightToLeft", Direction::RightToLeft},
                                              {"BottomToTop", Direction::BottomToTop},
                                              {"TopToBottom", Direction::TopToBottom}});
    const auto fill = f.String("fillRect");
    const auto handle = f.String("handleRect");
    // Both ends of the range and the whole-number rule are set before the value. With minValue 10,
    // maxValue 20 and value 15, the 15 arrives when the range is already 10 to 20; set earlier, it
    // would meet the slider's previous range.
    return [=](UI::Slider& slider) {
      selectable.Apply(slider);
      if (direction) slider.SetDirection(*direction);
      if (fill) slider.SetFillRect(ComponentAt<UI::RectTransform>(slider.GetNode(), fill));
      if (handle) slider.SetHandleRect(ComponentAt<UI::RectTransform>(slider.GetNode(), handle));
      if (minValue) slider.SetMinValue(*minValue);
      if (maxValue) slider.SetMaxValue(*maxValue);
      if (whole) slider.SetWholeNumbers(*whole);
      if (value) slider.SetValueWithoutNotify(*value);
    };
  });

  fields.RegisterFor<UI::InputField>("UI.InputField", [](TemplateFieldReader& f) -> Setter<UI::InputField> {
    const SelectableFields selectable = SelectableFields::Read(f);
    const auto text = f.String("text");
    const auto limit = f.Int("characterLimit");
    const auto readOnly = f.Bool("readOnly");
    const auto textComponent = f.String("textComponent");
    const auto placeholder = f.String("placeholder");
    return [=](UI::InputField& field) {
      selectable.Apply(field);
      // The text component is connected before any text is set, so the field already knows its
      // label when the text arrives.
      if (textComponent) field.SetTextComponent(ComponentAt<UI::Text>(field.GetNode(), textComponent));
      if (placeholder) field.SetPlaceholder(ComponentAt<UI::Graphic>(field.GetNode(), placeholder));
      if (limit) field.SetCharacterLimit(*limit);
      if (readOnly) field.SetReadOnly(*readOnly);
      // Set after the character limit, so the field has the template's limit, not its previous
      // one, when it receives the text.
      if (text) field.SetTextWithoutNotify(*text);
    };
  });

  fields.RegisterFor<UI::Dropdown>("UI.Dropdown", [](TemplateFieldReader& f) -> Setter<UI::Dropdown> {
    const SelectableFields selectable = SelectableFields::Read(f);
    const auto options = f.Strings("options");
    const auto value = f.Int("value");
    const auto caption = f.String("captionText");
    const auto listTemplate = f.String("template");
    const auto itemHeight = f.Float("itemHeight");
    const auto itemTextColor = f.ColorValue("itemTextColor");
    const auto itemSprite = f.AssetRefAs<Sprite>("itemSprite", AssetKind::Sprite);
    // Both the caption and the list template are paths from the dropdown's node, while the sprite
    // is a shared asset that needs no lookup per instance.
    return [=](UI::Dropdown& dropdown) {
      if (itemSprite) dropdown.SetItemSprite(itemSprite);
      selectable.Apply(dropdown);
      if (caption) dropdown.SetCaptionText(ComponentAt<UI::Text>(dropdown.GetNode(), caption));
      if (listTemplate) dropdown.SetTemplate(ComponentAt<UI::RectTransform>(dropdown.GetNode(), listTemplate));
      if (itemHeight) dropdown.SetItemHeight(*itemHeight);
      if (itemTextColor) dropdown.SetItemTextColor(*itemTextColor);
      // Must stay ahead of the value, which picks from these options; the other way round it would
      // be set against the old list.
      if (options) dropdown.SetOptions(*options);
      if (value) dropdown.SetValueWithoutNotify(*value);
    };
  });
}

}  // namespace

// The four groups register different class names, so their order doesn't matter. Calling this
// again replaces each decoder with an equal one.
void RegisterUiTemplateFields(TemplateFields& fields) {
  RegisterRectAndGraphics(fields);
  RegisterCanvasAndEvents(fields);
  RegisterWidgets(fields);
  RegisterEntryWidgets(fields);
}

}  // namespace coil
