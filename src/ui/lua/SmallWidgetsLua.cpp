/*
 * Exposes four small UI widgets and one enumeration to scripts. None of them raises events, so
 * each class is a single builder chain with no variable kept. Scripts set fields and properties to
 * configure a widget and call a method such as FocusOn, Clip or RefreshPos to make it act at once.
 */
#include "bind/Bind.h"
#include "engine/Camera.h"
#include "ui/ButtonEffect.h"
#include "ui/HorizontalGraphicTable.h"
#include "ui/ParticleMask.h"
#include "ui/UIFocusHelper.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindSmallWidgets(Script::Binder& b) {
  // Assigning label and calling SetLabel are not the same: only the second reaches the texts on
  // screen.
  b.Class<ButtonEffect>("ButtonEffect", "Switches a button's child images and texts between normal, pressed and "
                                        "disabled looks.")
      .Base<Component>()
      .Property("label", &ButtonEffect::label, &ButtonEffect::setLabel, "The stored label only.")
      .Method("SetLabel", &ButtonEffect::SetLabel, "Stores the label and writes it into the three texts.",
              Script::Params{"label"})
      .Method("SetInteractable", &ButtonEffect::SetInteractable,
              "Sets the button's interactable flag; the look follows on the next frame.", Script::Params{"enable"});
  // The offsets are half extents: focusing on a rectangle 200 by 80 canvas units gives offsetX 100
  // and offsetY 40. They have getters only, as do canvas and UICamera. WordToCanvasPos is static,
  // so it takes its canvas as an argument instead of using the helper's own.
  b.Class<UIFocusHelper>("UIFocusHelper", "Highlights one rectangle through a hole in a cover image's material.")
      .Base<Component>()
      .Property("target", &UIFocusHelper::target, &UIFocusHelper::setTarget, "The image highlighted at start.")
      .Property("coverImage", &UIFocusHelper::coverImage, &UIFocusHelper::setCoverImage,
                "The cover whose material draws the hole.")
      .Property("offsetX", &UIFocusHelper::offsetX, "Half the width last focused on, in canvas units.")
      .Property("offsetY", &UIFocusHelper::offsetY, "Half the height last focused on, in canvas units.")
      .Property("canvas", &UIFocusHelper::canvas, "The canvas on \"UIRoot\".")
      .Property("UICamera", &UIFocusHelper::UICamera, "The camera on the canvas's node.")
      .Method("FocusOn", &UIFocusHelper::FocusOn, "Highlights the rectangle.", Script::Params{"targetRect"})
      .Static("WordToCanvasPos", &UIFocusHelper::WordToCanvasPos,
              "The point's x and y as a screen point, in the canvas rectangle's units.",
              Script::Params{"canvas", "point"});
  // The field mt is written directly, with no setter to react, so a script that swaps the material
  // can call Clip to apply the mask at once.
  b.Class<ParticleMask>("ParticleMask", "Clips an effect's material to the nearest mask above it, also while the "
                                        "list around it scrolls.")
      .Base<Component>()
      .Field("mt", &ParticleMask::mt, "The material clipped.")
      .Property("rectTrans", &ParticleMask::rectTrans, "The mask's rectangle.")
      .Method("Clip", &ParticleMask::Clip, "Clips now.");
  using Order = HorizontalGraphicTable::ChildAlignType;
  // Declared ahead of the class because the orderType field below has this type.
  b.Enum<Order>("HorizontalGraphicTable.ChildAlignType", "Which way a HorizontalGraphicTable packs.")
      .Value("Left", Order::Left, "From x 0 rightwards.")
      .Value("Right", Order::Right, "From x 0 leftwards.");
  // With onlyRunOnce set, children added or resized later are not packed by themselves; RefreshPos
  // is then the way to pack them again.
  b.Class<HorizontalGraphicTable>("HorizontalGraphicTable",
                                  "Packs its children's graphics in a row at their natural sizes.")
      .Base<Component>()
      .Field("orderType", &HorizontalGraphicTable::orderType, "Which way to pack.")
      .Field("onlyRunOnce", &HorizontalGraphicTable::onlyRunOnce, "Pack only when enabled, not every frame.")
      .Field("gap", &HorizontalGraphicTable::gap, "Space between graphics.")
      .Method("RefreshPos", &HorizontalGraphicTable::RefreshPos, "Packs now.");
}

}  // namespace coil::Lua
