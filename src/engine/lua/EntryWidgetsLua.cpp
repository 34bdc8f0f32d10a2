/*
 * Binds the widgets through which a player enters a value: the slider, the text field and the
 * dropdown. Each is registered by a local helper as a kind of UI.Selectable, and the public
 * function at the end runs the three. They share one pattern for events: an Add function takes a
 * script function and returns an id, and the matching Remove function takes that id back. The text
 * field has three events of the same type, so two small factories build its listener functions
 * instead of six separate lambdas.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace coil::Lua {
namespace {

void BindSlider(Script::Binder& b) {
  using UI::Slider;
  // With minValue 10 and maxValue 20, a value of 15 has a normalizedValue of 0.5, and assigning 25
  // stores 20. Assigning value runs the listeners, so a script that only mirrors a value from
  // elsewhere should use SetValueWithoutNotify; otherwise two controls that update each other
  // could call back and forth. The script function is moved into the event, which keeps it from
  // then on, and the returned id is the only handle for removing it.
  b.Class<Slider>("UI.Slider", "A value between minValue and maxValue, set by dragging along the slider.")
      .Base<UI::Selectable>()
      .Property("value", &Slider::Value, &Slider::SetValue, "The value; setting it clamps and notifies.")
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue, "The value at the start.")
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue, "The value at the end.")
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers, "Whether values are rounded.")
      .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue,
                "The value as a fraction of the range, 0 to 1.")
      .Property("direction", &Slider::GetDirection, &Slider::SetDirection,
                "Which way the value grows (UI.Slider.Direction).")
      .Property("fillRect", &Slider::FillRect, &Slider::SetFillRect, "The rectangle spanning up to the value, or nil.")
      .Property("handleRect", &Slider::HandleRect, &Slider::SetHandleRect, "The rectangle at the value, or nil.")
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, "Sets the value without the listeners.",
              Script::Params{"value"})
      .Method(
          "AddValueChangedListener",
          [](Slider& s, std::function<void(float)> listener) { return s.OnValueChanged().AddListener(std::move(listener)); },
          "Calls the function with the new value on every change; returns an id.", Script::Params{"listener"})
      .Method(
          "RemoveValueChangedListener", [](Slider& s, std::uint32_t id) { return s.OnValueChanged().RemoveListener(id); },
          "Removes a value-changed listener by id.", Script::Params{"id"});
  // The direction names where the value grows towards: with LeftToRight the minimum lies at the
  // left end, and with TopToBottom it lies at the top.
  b.Enum<Slider::Direction>("UI.Slider.Direction", "Which way a slider's value grows.")
      .Value("LeftToRight", Slider::Direction::LeftToRight, "Rightwards.")
      .Value("RightToLeft", Slider::Direction::RightToLeft, "Leftwards.")
      .Value("BottomToTop", Slider::Direction::BottomToTop, "Upwards.")
      .Value("TopToBottom", Slider::Direction::TopToBottom, "Downwards.");
}

// The listener methods of one of an input field's text events.
using TextEvent = UI::Event<const std::string&>& (UI::InputField::*)();

// Builds the Add function for one event. The member pointer is captured by value, so the returned
// lambda stays usable after this call ends, and (field.*event)() reaches the event of whichever
// field the script passes in. The event hands out a const reference while the script function
// takes a string by value, so the inner lambda sits between them and gives the script its own copy
// of the text on each call. What AddListener returns, the id, goes back to the script.
auto AddTextListener(TextEvent event) {
  return [event](UI::InputField& field, std::function<void(std::string)> listener) {
    return (field.*event)().AddListener([listener = std::move(listener)](const std::string& text) { listener(text); });
  };
}

// The counterpart of AddTextListener. It asks only the event it was built with, so an id from
// AddSubmitListener has to go to RemoveSubmitListener and not to one of the other two.
auto RemoveTextListener(TextEvent event) {
  return [event](UI::InputField& field, std::uint32_t id) { return (field.*event)().RemoveListener(id); };
}

void BindInputField(Script::Binder& b) {
  using UI::InputField;
  // Assigning text can store something other than what was given: with a characterLimit of 5,
  // "abcdefg" becomes "abcde". Scripts that need the stored value should read the property back.
  // Positions count characters from 0, so in "hello" an anchor of 1 and a focus of 3 select "el".
  // Assigning caretPosition drops such a selection, so set the caret before the selection and not
  // after it. The end-edit event covers any end of an edit, DeactivateInputField included, while
  // submit is for an edit ended with Return. The setters that take a string by value move it on
  // and so avoid a second copy.
  b.Class<InputField>("UI.InputField", "A one-line text entry: typed text goes in at the caret while focused.")
      .Base<UI::Selectable>()
      .Property("text", &InputField::GetText, [](InputField& f, std::string text) { f.SetText(std::move(text)); },
                "The text; setting it cuts it to the limit, drops control characters and notifies.")
      .Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit,
                "The most characters; 0 for no limit.")
      .Property("readOnly", &InputField::ReadOnly, &InputField::SetReadOnly, "Whether editing keys and typing are ignored.")
      .Property("textComponent", &InputField::TextComponent, &InputField::SetTextComponent,
                "The UI.Text that shows the text, or nil.")
      .Property("placeholder", &InputField::Placeholder, &InputField::SetPlaceholder,
                "The graphic shown while the text is empty, or nil.")
      .Property("isFocused", &InputField::IsFocused, "Whether typed text goes in.")
      .Property("caretBlinkRate", &InputField::CaretBlinkRate, &InputField::SetCaretBlinkRate,
                "Blinks per second of the caret mark the text component shows while focused; 0 steady.")
      .Property("caretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition,
                "The caret, in characters from the start; setting it clears the selection.")
      .Property("selectionAnchorPosition", &InputField::SelectionAnchorPosition,
                &InputField::SetSelectionAnchorPosition, "Where the selection starts, in characters.")
      .Property("selectionFocusPosition", &InputField::SelectionFocusPosition, &InputField::SetSelectionFocusPosition,
                "Where the selection ends (the caret), in characters.")
      .Property("selectedText", &InputField::SelectedText, "The selected text.")
      .Property("selectionColor", &InputField::SelectionColor, &InputField::SetSelectionColor,
                "The colour of the highlight behind the selected characters while focused.")
      .Method(
          "SetTextWithoutNotify", [](InputField& f, std::string text) { f.SetTextWithoutNotify(std::move(text)); },
          "Sets the text without the listeners.", Script::Params{"text"})
      .Method("ActivateInputField", &InputField::ActivateInputField, "Focuses it and selects the whole text.")
      .Method("DeactivateInputField", &InputField::DeactivateInputField, "Ends the edit (the end-edit listeners run).")
      .Method("AddValueChangedListener", AddTextListener(&InputField::OnValueChanged),
              "Calls the function with the text on every change; returns an id.", Script::Params{"listener"})
      .Method("RemoveValueChangedListener", RemoveTextListener(&InputField::OnValueChanged),
              "Removes a value-changed listener by id.", Script::Params{"id"})
      .Method("AddEndEditListener", AddTextListener(&InputField::OnEndEdit),
              "Calls the function with the text when an edit ends; returns an id.", Script::Params{"listener"})
      .Method("RemoveEndEditListener", RemoveTextListener(&InputField::OnEndEdit), "Removes an end-edit listener by id.",
              Script::Params{"id"})
      .Method("AddSubmitListener", AddTextListener(&InputField::OnSubmit),
              "Calls the function with the text when Return ends the edit; returns an id.", Script::Params{"listener"})
      .Method("RemoveSubmitListener", RemoveTextListener(&InputField::OnSubmit), "Removes a submit listener by id.",
              Script::Params{"id"});
}

void BindDropdown(Script::Binder& b) {
  using UI::Dropdown;
  // Indices start at 0 and are clamped, so with three options assigning 5 chooses the last one,
  // index 2. Reading options gives a copy: changing that table leaves the dropdown as it was until
  // the table is assigned back, and AddOptions is the shorter way to append. GetItems is the
  // script name for the C++ method Items and concerns the open list, so call Show before it. The
  // lambdas for options and itemSprite take their argument by value and move it into the setter.
  // As with the slider, SetValueWithoutNotify is the way to change the choice without running the
  // listeners.
  b.Class<Dropdown>("UI.Dropdown", "A list of text options that opens on a click; shows the chosen one.")
      .Base<UI::Selectable>()
      .Property("options", &Dropdown::Options, [](Dropdown& d, std::vector<std::string> o) { d.SetOptions(std::move(o)); },
                "A copy of the option texts; assigning a table replaces them.")
      .Property("value", &Dropdown::Value, &Dropdown::SetValue,
                "The index of the chosen option, from 0; setting it clamps and notifies.")
      .Property("captionText", &Dropdown::CaptionText, &Dropdown::SetCaptionText,
                "The UI.Text that shows the chosen option, or nil.")
      .Property("template", &Dropdown::Template, &Dropdown::SetTemplate,
                "The rectangle the open list fills (inactive while closed), or nil.")
      .Property("itemHeight", &Dropdown::ItemHeight, &Dropdown::SetItemHeight, "The height of a list item; 1 or more.")
      .Property("itemTextColor", &Dropdown::ItemTextColor, &Dropdown::SetItemTextColor, "The colour of item labels.")
      .Property(
          "itemSprite", &Dropdown::ItemSprite, [](Dropdown& d, std::shared_ptr<Sprite> s) { d.SetItemSprite(std::move(s)); },
          "The sprite the items' images draw, or nil.")
      .Property("isExpanded", &Dropdown::IsExpanded, "Whether the list is open.")
      .Method("AddOptions", &Dropdown::AddOptions, "Appends option texts.", Script::Params{"options"})
      .Method("ClearOptions", &Dropdown::ClearOptions, "Removes every option.")
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify, "Sets the value without the listeners.",
              Script::Params{"value"})
      .Method("Show", &Dropdown::Show, "Opens the list.")
      .Method("Hide", &Dropdown::Hide, "Closes the list.")
      .Method("GetItems", &Dropdown::Items, "The open list's item nodes, in option order.")
      .Method(
          "AddValueChangedListener",
          [](Dropdown& d, std::function<void(int)> listener) { return d.OnValueChanged().AddListener(std::move(listener)); },
          "Calls the function with the new index on every change; returns an id.", Script::Params{"listener"})
      .Method(
          "RemoveValueChangedListener", [](Dropdown& d, std::uint32_t id) { return d.OnValueChanged().RemoveListener(id); },
          "Removes a value-changed listener by id.", Script::Params{"id"});
}

}  // namespace

// The three widgets do not refer to one another, so their order is free, but UI.Selectable, the
// base of them all, has to be bound before this runs.
void BindEntryWidgets(Script::Binder& b) {
  BindSlider(b);
  BindInputField(b);
  BindDropdown(b);
}

}  // namespace coil::Lua
