#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace coil::UI {

// A one-line text entry (registered as "UI.InputField"), enough for a
// player's name. Selecting it (a tap) focuses it; while focused, each frame's
// typed text (the host's text input) goes in at the caret, replacing the
// selection, and keys edit: Backspace, Delete, Left and Right (once per
// press and per repeat of the held key that the input reports; with Shift
// they extend the selection), Home, End, Ctrl+A selects all, Return ends the
// edit with OnSubmit and OnEndEdit, Escape ends it restoring the text it had
// when focused. Losing the selection ends the edit too (OnEndEdit).
// Positions count characters (UTF-8 code points), not bytes. The text
// component shows the text, the placeholder graphic is shown while it is
// empty. Control characters typed are dropped; CharacterLimit (0: none) caps
// the length in characters. While focused the text component shows a caret
// mark ("|") at the caret, blinking at CaretBlinkRate; GetText never holds it.
// While focused the selection is highlighted behind the selected characters
// of the text component, in SelectionColor.
class InputField : public Selectable, public IPointerClickHandler {
public:
  const std::string& GetText() const { return m_text; }
  // Sets the text (cut to the limit, control characters dropped), puts the
  // caret at its end and raises OnValueChanged when it changed.
  void SetText(std::string text) { Assign(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }
  int CharacterLimit() const { return m_characterLimit; }
  // Negative limits count as 0; a shorter limit cuts the text.
  void SetCharacterLimit(int limit);
  bool ReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  Text* TextComponent() const { return m_textComponent.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return m_placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  // The caret mark's blinks per second; 0 keeps it steady. Negative and
  // non-finite values count as 0.
  float CaretBlinkRate() const { return m_caretBlinkRate; }
  void SetCaretBlinkRate(float rate);
  // The colour of the selection's highlight (default a translucent light blue).
  const Color& SelectionColor() const { return m_selectionColor; }
  void SetSelectionColor(const Color& color);
  // Whether the text component shows the caret mark now.
  bool CaretShown() const { return m_caretShown; }

  bool IsFocused() const { return m_focused; }
  // Focuses it (the system's text input is wanted while focused) and selects
  // the whole text.
  void ActivateInputField();
  // Ends the edit (OnEndEdit) when focused.
  void DeactivateInputField();

  // The caret, and the selection from its anchor to its focus (the caret);
  // setters clamp into the text.
  int CaretPosition() const { return m_focus; }
  void SetCaretPosition(int position);
  int SelectionAnchorPosition() const { return m_anchor; }
  void SetSelectionAnchorPosition(int position);
  int SelectionFocusPosition() const { return m_focus; }
  void SetSelectionFocusPosition(int position);
  // The selected text ("" without a selection).
  std::string SelectedText() const;
  int Length() const { return m_length; }

  Event<const std::string&>& OnValueChanged() { return m_onValueChanged; }
  Event<const std::string&>& OnEndEdit() { return m_onEndEdit; }
  Event<const std::string&>& OnSubmit() { return m_onSubmit; }

  void OnPointerClick(const PointerEventData& event) override;
  void OnSelect() override;
  void OnDeselect() override;

private:
  void Update() override;
  void OnDisable() override;
  void Assign(std::string text, bool notify);
  void Edited();
  void Insert(std::string_view typed);
  // Removes the selection; false when there was none.
  bool DeleteSelection();
  void HandleKeys();
  void ShowText();
  // Shows the text again when the caret mark moved or blinked.
  void RefreshCaret();
  void SetFocus(bool focused);
  int Clamp(int position) const;

  std::string m_text;
  int m_length = 0;
  int m_characterLimit = 0;
  bool m_readOnly = false;
  bool m_focused = false;
  int m_anchor = 0;
  int m_focus = 0;
  std::string m_textWhenFocused;
  float m_caretBlinkRate = 0.85f;
  Color m_selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
  // The selection as last shown, anchor and focus (-1: none).
  int m_selectionShownFrom = -1;
  int m_selectionShownTo = -1;
  double m_focusedAt = 0.0;
  bool m_caretShown = false;
  int m_caretShownAt = -1;
  Handle<Text> m_textComponent;
  Handle<Graphic> m_placeholder;
  Event<const std::string&> m_onValueChanged;
  Event<const std::string&> m_onEndEdit;
  Event<const std::string&> m_onSubmit;
};

}  // namespace coil::UI
