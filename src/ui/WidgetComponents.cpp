/*
 * Registers the UI widget classes by name and teaches the template system to read their fields.
 * Each field registration works in two stages: a reader takes typed, optional values from the
 * template, then returns a function that applies them to a component. That function holds copies
 * of the values and not the reader, so it does not depend on the reader's lifetime. Fields the
 * template leaves out mostly keep the component's own defaults, through Assign.
 */
#include "ui/WidgetComponents.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/NodeTemplate.h"
#include "ui/ButtonEffect.h"
#include "ui/Gradient.h"
#include "ui/HorizontalGraphicTable.h"
#include "ui/ItemGroup.h"
#include "ui/ParticleMask.h"
#include "ui/UIEventListener.h"
#include "ui/UIFocusHelper.h"
#include "ui/JButton.h"
#include "ui/ScrollList.h"
#include "ui/ScrollListDriver.h"
#include "ui/ScrollListItem.h"
#include "ui/Joystick.h"
#include "ui/SpriteAnimation.h"
#include "ui/CameraLookAt.h"
#include "ui/TrackCamera.h"
#include "ui/UIIphonexScale.h"
#include "ui/UIRectLayout.h"

namespace coil {
namespace {

// Copies a value only if the template gave one, so an absent field leaves the target's default in
// place. The two types may differ as long as V assigns to T.
template <class T, class V>
void Assign(T& target, const std::optional<V>& value) {
  if (value) target = *value;
}

// An enumeration field given by its number; out of range fails the template.
template <class E>
std::optional<E> EnumField(TemplateFieldReader& f, const char* field, int last) {
  // Absent and out of range both return no value, but only the second is reported through Fail.
  const std::optional<int> value = f.Int(field);
  if (!value) return std::nullopt;
  // The bounds are checked before the cast, so no number outside 0 to last becomes an E. With last
  // 2, the numbers 0, 1 and 2 pass while -1 and 3 fail.
  if (*value < 0 || *value > last) {
    f.Fail(field, "an integer from 0 to " + std::to_string(last));
    return std::nullopt;
  }
  return static_cast<E>(*value);
}

// Reads the joystick's numbers and flags as they are, but its knob as a path that can be resolved
// only later, when there is a node to search from.
void RegisterJoystickFields(TemplateFields& fields) {
  fields.RegisterFor<Joystick>(Joystick::kClassName, [](TemplateFieldReader& f) -> std::function<void(Joystick&)> {
    // The knob is a descendant named by its path from the joystick's node.
    const auto control = f.String("control");
    const auto controlRadius = f.Float("controlRadius");
    const auto deadRadius = f.Float("deadRadius");
    const auto locked = f.Bool("locked");
    return [=](Joystick& joystick) {
      // The search starts at the joystick's own node, so the knob must already be below it when
      // this function runs. Without the field setControl is not called at all.
      if (control) joystick.setControl(joystick.GetNode().Find(*control));
      Assign(joystick.controlRadius, controlRadius);
      Assign(joystick.deadRadius, deadRadius);
      Assign(joystick.locked, locked);
    };
  });
}

// Maps template fields one to one onto ItemGroup's public members. The field names are the keys
// that templates use, including the spelling "cantianInactive", so renaming one here makes
// existing templates lose that setting.
void RegisterItemGroupFields(TemplateFields& fields) {
  fields.RegisterFor<ItemGroup>(ItemGroup::kClassName, [](TemplateFieldReader& f) -> std::function<void(ItemGroup&)> {
    // The last argument is the highest number allowed and is not derived from the enumeration: a
    // value added to ChildAlignType or ItemPosType is refused in templates until its limit here is
    // raised too.
    const auto orderType = EnumField<ItemGroup::ChildAlignType>(f, "orderType", 5);
    const auto posType = EnumField<ItemGroup::ItemPosType>(f, "posType", 2);
    const auto cantianInactive = f.Bool("cantianInactive");
    const auto onlyRunOnce = f.Bool("onlyRunOnce");
    const auto offset = f.Float("offset");
    const auto gap = f.Float("gap");
    const auto totalSize = f.Float("totalSize");
    const auto haveDivide = f.Bool("haveDivide");
    const auto divideName = f.String("divideName");
    return [=](ItemGroup& group) {
      Assign(group.orderType, orderType);
      Assign(group.posType, posType);
      Assign(group.cantianInactive, cantianInactive);
      Assign(group.onlyRunOnce, onlyRunOnce);
      Assign(group.offset, offset);
      Assign(group.gap, gap);
      Assign(group.totalSize, totalSize);
      Assign(group.haveDivide, haveDivide);
      Assign(group.divideName, divideName);
    };
  });
}

// Reads the playback settings and checks the frame rate while the template is being read, before a
// component is touched.
void RegisterSpriteAnimationFields(TemplateFields& fields) {
  fields.RegisterFor<SpriteAnimation>(
      SpriteAnimation::kClassName, [](TemplateFieldReader& f) -> std::function<void(SpriteAnimation&)> {
        const auto frameRate = f.Float("frameRate");
        const auto isLoop = f.Bool("isLoop");
        const auto isSnap = f.Bool("isSnap");
        // Written as a negated comparison so that NaN fails as well as zero and negative rates; a
        // plain test for at most 0 would let NaN through. An absent rate is accepted and keeps the
        // default.
        if (frameRate && !(*frameRate > 0.0f)) f.Fail("frameRate", "a positive number");
        return [=](SpriteAnimation& animation) {
          Assign(animation.frameRate, frameRate);
          Assign(animation.isLoop, isLoop);
          Assign(animation.isSnap, isSnap);
        };
      });
}

// Covers the list and its items together; both take a "luaScriptName", each into its own member.
void RegisterScrollListFields(TemplateFields& fields) {
  using Components::ScrollList;
  using Assets::Scripts::Components::ScrollListItem;
  fields.RegisterFor<ScrollList>(ScrollList::kClassName, [](TemplateFieldReader& f) -> std::function<void(ScrollList&)> {
    const auto scriptName = f.String("luaScriptName");
    const auto itemRender = f.AssetRefAs<NodeTemplate>("mItemRender", AssetKind::NodeTemplate);
    const auto viewRowOrCol = f.Int("mViewRowOrCol");
    const auto defaultViewRowOrCol = f.Int("mDefaultViewRowOrCol");
    const auto itemCount = f.Int("mItemCount");
    return [=](ScrollList& list) {
      Assign(list.luaScriptName, scriptName);
      // PresetPool takes the item template and both counts in one call, so a count missing from
      // the template is filled in with the list's current one. A template giving only
      // mViewRowOrCol 4 passes 4 and the unchanged default count.
      list.PresetPool(itemRender, viewRowOrCol.value_or(list.ViewRowOrCol()),
                      defaultViewRowOrCol.value_or(list.DefaultViewRowOrCol()));
      Assign(list.mItemCount, itemCount);
    };
  });
  fields.RegisterFor<ScrollListItem>(ScrollListItem::kClassName,
                                     [](TemplateFieldReader& f) -> std::function<void(ScrollListItem&)> {
                                       const auto scriptName = f.String("luaScriptName");
                                       // With no script name there is nothing to apply, and an
                                       // empty function is returned instead of a setter.
                                       if (!scriptName) return {};
                                       return [name = *scriptName](ScrollListItem& item) { item.luaScriptName = name; };
                                     });
}

// Groups the widgets that have only a few fields: Gradient, HorizontalGraphicTable and
// ButtonEffect.
void RegisterSmallWidgetFields(TemplateFields& fields) {
  fields.RegisterFor<Gradient>(Gradient::kClassName, [](TemplateFieldReader& f) -> std::function<void(Gradient&)> {
    const auto top = f.ColorValue("topColor");
    const auto bottom = f.ColorValue("bottomColor");
    return [=](Gradient& gradient) {
      // SetColors sets both ends at once, so a missing colour is replaced here and not left as it
      // was: a template with only topColor still gets a black bottom, and one with neither goes
      // from white to black.
      gradient.SetColors(top.value_or(Color::White()).ToColor32(), bottom.value_or(Color::Black()).ToColor32());
    };
  });
  fields.RegisterFor<HorizontalGraphicTable>(
      HorizontalGraphicTable::kClassName, [](TemplateFieldReader& f) -> std::function<void(HorizontalGraphicTable&)> {
        // Only 0 and 1 are accepted here, unlike ItemGroup's field of the same name, which goes up
        // to 5.
        const auto orderType = EnumField<HorizontalGraphicTable::ChildAlignType>(f, "orderType", 1);
        const auto onlyRunOnce = f.Bool("onlyRunOnce");
        const auto gap = f.Float("gap");
        return [=](HorizontalGraphicTable& table) {
          Assign(table.orderType, orderType);
          Assign(table.onlyRunOnce, onlyRunOnce);
          Assign(table.gap, gap);
        };
      });
  fields.RegisterFor<ButtonEffect>(ButtonEffect::kClassName,
                                   [](TemplateFieldReader& f) -> std::function<void(ButtonEffect&)> {
                                     const auto label = f.String("label");
                                     // The label goes through setLabel, which is not called when
                                     // the template has none.
                                     if (!label) return {};
                                     return [text = *label](ButtonEffect& effect) { effect.setLabel(text); };
                                   });
}

}  // namespace

// A new widget needs a line here, and a field registration below if templates are to set its
// members. Both use the class's kClassName, which keeps the two registrations under the same name.
void RegisterWidgetComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<Joystick>(Joystick::kClassName);
  registry.Register<JButton>(JButton::kClassName);
  registry.Register<ItemGroup>(ItemGroup::kClassName);
  registry.Register<UIIphonexScale>(UIIphonexScale::kClassName);
  registry.Register<UIRectLayout>(UIRectLayout::kClassName);
  registry.Register<SpriteAnimation>(SpriteAnimation::kClassName);
  registry.Register<TrackCamera>(TrackCamera::kClassName);
  registry.Register<CameraLookAt>(CameraLookAt::kClassName);
  registry.Register<HorizontalGraphicTable>(HorizontalGraphicTable::kClassName);
  registry.Register<ButtonEffect>(ButtonEffect::kClassName);
  registry.Register<UIFocusHelper>(UIFocusHelper::kClassName);
  registry.Register<ParticleMask>(ParticleMask::kClassName);
  registry.Register<Gradient>(Gradient::kClassName);
  registry.Register<Halden::UIEventListener>(Halden::UIEventListener::kClassName);
  registry.Register<Components::ScrollList>(Components::ScrollList::kClassName);
  registry.Register<Assets::Scripts::Components::ScrollListItem>(Assets::Scripts::Components::ScrollListItem::kClassName);
  registry.Register<Components::Driver::ScrollListDriver>(Components::Driver::ScrollListDriver::kClassName);

  // Classes without a registration below, such as JButton or TrackCamera, get no template fields
  // from here.
  TemplateFields& fields = TemplateFields::Instance();
  RegisterJoystickFields(fields);
  RegisterItemGroupFields(fields);
  RegisterSpriteAnimationFields(fields);
  RegisterScrollListFields(fields);
  RegisterSmallWidgetFields(fields);
}

}  // namespace coil
