/*
 * Registers the clickable widgets with the script binder: Selectable, then Button and Toggle on
 * top of it, and ToggleGroup on Component. One function makes all the registrations through the
 * Binder it is given and keeps nothing itself. Plain getters and setters are bound by member
 * pointer; where a call goes through an event object or leaves out an argument, a lambda stands
 * between.
 */
#include <functional>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil::Lua {

// Selectable is registered before Button and Toggle, which name it as their base; keep that order
// when adding a widget.
void BindSelectables(Script::Binder& b) {
  using UI::Selectable;
  // The interactable property reads and writes the flag, while IsInteractable is a separate
  // question that also takes the active state into account. isPressed is given a getter alone, so
  // this binding offers scripts no way to set it.
  b.Class<Selectable>("UI.Selectable", "Base of the widgets a pointer works.")
      .Base<Component>()
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable,
                "Whether the widget reacts to the pointer.")
      .Property("transition", &Selectable::GetTransition, &Selectable::SetTransition,
                "How the target graphic shows the state (UI.Selectable.Transition).")
      .Property("targetGraphic", &Selectable::TargetGraphic, &Selectable::SetTargetGraphic,
                "The graphic a colour tint changes, or nil.")
      .Property("isPressed", &Selectable::IsPressed, "A finger is down on it.")
      .Method("IsInteractable", &Selectable::IsInteractable, "Interactable and active.");
  b.Enum<Selectable::Transition>("UI.Selectable.Transition", "How a widget shows its state.")
      .Value("None", Selectable::Transition::None, "It does not.")
      .Value("ColorTint", Selectable::Transition::ColorTint, "It tints its target graphic.");

  // The listeners belong to the object that OnClick() returns, not to the button, so a member
  // pointer of Button could not reach them. A script has to keep the id it gets, since
  // RemoveClickListener takes nothing else.
  b.Class<UI::Button>("UI.Button", "Raises its click listeners when clicked while interactable.")
      .Base<Selectable>()
      .Method(
          "AddClickListener",
          [](UI::Button& button, std::function<void()> listener) { return button.OnClick().AddListener(std::move(listener)); },
          "Calls the function on every click; returns an id for RemoveClickListener.", Script::Params{"listener"})
      .Method(
          "RemoveClickListener", [](UI::Button& button, std::uint32_t id) { return button.OnClick().RemoveListener(id); },
          "Removes a click listener by id.", Script::Params{"id"})
      .Method(
          "RemoveAllClickListeners", [](UI::Button& button) { button.OnClick().RemoveAllListeners(); },
          "Removes every click listener.");

  // SetIsOn is wrapped twice: the isOn setter calls it with the value alone, SetIsOnWithoutNotify
  // adds false to keep the listeners quiet.
  b.Class<UI::Toggle>("UI.Toggle", "An on/off switch, optionally in a group.")
      .Base<Selectable>()
      .Property("isOn", &UI::Toggle::IsOn, [](UI::Toggle& t, bool on) { t.SetIsOn(on); },
                "On or off; setting it raises the value-changed listeners on a change.")
      .Property("group", &UI::Toggle::Group, &UI::Toggle::SetGroup, "The toggle group, or nil.")
      .Property("graphic", &UI::Toggle::CheckGraphic, &UI::Toggle::SetCheckGraphic,
                "The graphic shown while on, or nil.")
      .Method(
          "SetIsOnWithoutNotify", [](UI::Toggle& t, bool on) { t.SetIsOn(on, false); },
          "Sets the value without raising the listeners.", Script::Params{"on"})
      .Method(
          "AddValueChangedListener",
          [](UI::Toggle& t, std::function<void(bool)> listener) {
            // The std::function came by value, so moving it on avoids copying the callable.
            return t.OnValueChanged().AddListener(std::move(listener));
          },
          "Calls the function with the new value on every change; returns an id.", Script::Params{"listener"})
      .Method(
          "RemoveValueChangedListener", [](UI::Toggle& t, std::uint32_t id) { return t.OnValueChanged().RemoveListener(id); },
          "Removes a value-changed listener by id.", Script::Params{"id"});

  // SetAllTogglesOff goes through a lambda that passes no arguments and returns nothing to the
  // script.
  b.Class<UI::ToggleGroup>("UI.ToggleGroup", "Toggles of which at most one is on.")
      .Base<Component>()
      .Property("allowSwitchOff", &UI::ToggleGroup::AllowSwitchOff, &UI::ToggleGroup::SetAllowSwitchOff,
                "Whether the toggle that is on may be clicked off.")
      .Method("AnyTogglesOn", &UI::ToggleGroup::AnyTogglesOn, "Whether a toggle of the group is on.")
      .Method(
          "SetAllTogglesOff", [](UI::ToggleGroup& g) { g.SetAllTogglesOff(); }, "Turns every toggle off.");
}

}  // namespace coil::Lua
