/*
 * Describes ItemGroup to Lua: its two enumerations, then the class with its settings and
 * RefreshPos. Scripts read and write the same members that the widget's template fields fill in.
 */
#include "bind/Bind.h"
#include "ui/ItemGroup.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindItemGroup(Script::Binder& b) {
  using Align = ItemGroup::ChildAlignType;
  using Pos = ItemGroup::ItemPosType;
  // The first three values lay children out along x, the last three along y. Templates give the
  // same choice as a number, whose upper limit is set separately in WidgetComponents.cpp.
  b.Enum<Align>("ItemGroup.ChildAlignType", "Axis and alignment of an ItemGroup.")
      .Value("XMiddleCenter", Align::XMiddleCenter, "Along x, centred.")
      .Value("XLeft", Align::XLeft, "Along x from the left.")
      .Value("XRight", Align::XRight, "Along x, ending at the right.")
      .Value("YMiddleCenter", Align::YMiddleCenter, "Along y, centred.")
      .Value("YTop", Align::YTop, "Down from the top.")
      .Value("YBottom", Align::YBottom, "Along y, ending at the bottom.");
  // As described here, a totalSize of 300 over 3 children gives a step of 100; a graphic 320 long
  // with offset 20 over 4 children gives 75.
  b.Enum<Pos>("ItemGroup.ItemPosType", "How an ItemGroup finds the step between children.")
      .Value("FixedGap", Pos::FixedGap, "gap.")
      .Value("FixedTotalSize", Pos::FixedTotalSize, "totalSize over the number of children.")
      .Value("FixedGraphic", Pos::FixedGraphic, "The target graphic's length minus offset, over the number of children.");
  // Most settings are bound as plain members, so writing one stores the value and arranges nothing
  // by itself; targetGraphic goes through its getter and setter. With onlyRunOnce set, a script
  // that changes settings after enabling has to call RefreshPos to apply them.
  b.Class<ItemGroup>("ItemGroup", "Spaces its node's children evenly along one axis, separators only between items.")
      .Base<Component>()
      .Field("orderType", &ItemGroup::orderType, "Axis and alignment.")
      .Field("cantianInactive", &ItemGroup::cantianInactive, "Also place and count inactive children.")
      .Field("onlyRunOnce", &ItemGroup::onlyRunOnce, "Arrange only when enabled, not every frame.")
      .Field("posType", &ItemGroup::posType, "How the step is found.")
      .Property("targetGraphic", &ItemGroup::targetGraphic, &ItemGroup::setTargetGraphic,
                "Reference graphic for FixedGraphic.")
      .Field("offset", &ItemGroup::offset, "Subtracted from the reference graphic's length.")
      .Field("gap", &ItemGroup::gap, "Step for FixedGap.")
      .Field("totalSize", &ItemGroup::totalSize, "Total length for FixedTotalSize.")
      .Field("haveDivide", &ItemGroup::haveDivide, "Children named divideName are separators.")
      .Field("divideName", &ItemGroup::divideName, "Name of separator children.")
      .Method("RefreshPos", &ItemGroup::RefreshPos, "Arranges the children now.");
}

}  // namespace coil::Lua
