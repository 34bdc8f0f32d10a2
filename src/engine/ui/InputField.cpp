/*
 * Edits one line of UTF-8 text while focused and mirrors it into a text component and a
 * placeholder. Positions are character indices, turned into byte offsets where the string is cut
 * or changed. A focused frame runs through HandleKeys, Insert, the check for Return and
 * RefreshCaret, unless Escape ends it first. Edits change m_text, then ShowText displays it, and
 * only then do listeners hear of it. m_anchor and m_focus bound the selection in either order and
 * are equal when there is none.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/KeyCode.h"

namespace coil::UI {
namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr std::string_view kCaretMark = "|";

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuationBits;
}

int CountCharacters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte offset of the character at index (the end for an index past it).
std::size_t ByteOffset(std::string_view text, int index) {
  std::size_t offset = 0;
  for (int seen = 0; offset < text.size(); ++offset) {
    // The short circuit advances seen on lead bytes only: for a two-byte character followed by
    // "a", index 1 gives offset 2.
    if (!IsContinuation(text[offset]) && seen++ == index) return offset;
  }
  return text.size();
}

// Drops control characters (line breaks and tabs among them).
std::string Printable(std::string_view text) {
  std::string kept;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters are 0x80 or above, so they pass whole.
    if (byte >= kFirstPrintable && byte != kDelete) kept.push_back(c);
  }
  return kept;
}

// The first limit characters (all for 0).
std::string_view CutTo(std::string_view text, int limit) {
  return limit > 0 ? text.substr(0, ByteOffset(text, limit)) : text;
}

}  // namespace

// Relies on m_length matching m_text, so an edit must recount before a position is clamped.
int InputField::Clamp(int position) const { return std::clamp(position, 0, m_length); }

void InputField::Assign(std::string text, bool notify) {
  // The temporary from Printable lives to the end of this statement, so the view CutTo returns
  // must be copied here; kept as a view it would dangle. With limit 3, "ab", a tab and "cd" become
  // "abc".
  std::string kept(CutTo(Printable(text), m_characterLimit));
  const bool changed = kept != m_text;
  m_text = std::move(kept);
  m_length = CountCharacters(m_text);
  m_anchor = m_focus = m_length;
  ShowText();
  if (changed && notify) m_onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
  m_characterLimit = std::max(limit, 0);
  if (m_characterLimit > 0 && m_length > m_characterLimit) {
    // Assign moves the caret to the end, so the old positions are put back: with a new limit of 3,
    // a caret at 5 lands on 3 and one at 1 stays.
    const int anchor = m_anchor, focus = m_focus;
    Assign(m_text, true);
    m_anchor = Clamp(anchor);
    m_focus = Clamp(focus);
  }
}

void InputField::SetTextComponent(Text* text) {
  // ShowText reaches only the current component, so the old one would keep its highlight.
  if (Text* old = m_textComponent.Get(); old != nullptr && old != text) old->ClearHighlight();
  m_textComponent = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  m_placeholder = placeholder;
  ShowText();
}

void InputField::SetCaretBlinkRate(float rate) { m_caretBlinkRate = std::isfinite(rate) && rate > 0.0f ? rate : 0.0f; }

void InputField::SetSelectionColor(const Color& color) {
  m_selectionColor = color;
  ShowText();
}

void InputField::ShowText() {
  // These three fields record what is being shown, for RefreshCaret to compare with. Real
  // positions start at 0, so -1 cannot clash with one.
  m_caretShownAt = m_caretShown ? m_focus : -1;
  const bool selected = m_focused && m_anchor != m_focus;
  m_selectionShownFrom = selected ? m_anchor : -1;
  m_selectionShownTo = selected ? m_focus : -1;
  if (Text* text = m_textComponent.Get()) {
    std::string shown = m_text;
    if (m_caretShown) shown.insert(ByteOffset(m_text, m_focus), kCaretMark);
    text->SetText(std::move(shown));
    if (selected) {
      // The caret mark, when it stands before the selection, moves it on by one.
      const int from = std::min(m_anchor, m_focus), to = std::max(m_anchor, m_focus);
      // For "abcd" with anchor 3 and focus 1 the component shows "a|bcd", and the highlight runs
      // from 2 to 4. A mark at the selection's end needs no shift.
      const int shift = m_caretShown && m_focus == from ? CountCharacters(kCaretMark) : 0;
      text->SetHighlight(from + shift, to + shift, m_selectionColor);
    } else {
      text->ClearHighlight();
    }
  }
  if (Graphic* placeholder = m_placeholder.Get()) placeholder->GetNode().SetActive(m_text.empty());
}

// These setters do not redraw; while focused, the next RefreshCaret notices a visible difference.
void InputField::SetCaretPosition(int position) { m_anchor = m_focus = Clamp(position); }
void InputField::SetSelectionAnchorPosition(int position) { m_anchor = Clamp(position); }
void InputField::SetSelectionFocusPosition(int position) { m_focus = Clamp(position); }

std::string InputField::SelectedText() const {
  const int from = std::min(m_anchor, m_focus);
  const int to = std::max(m_anchor, m_focus);
  const std::size_t start = ByteOffset(m_text, from);
  return m_text.substr(start, ByteOffset(m_text, to) - start);
}

void InputField::RefreshCaret() {
  bool shown = m_focused;
  if (shown && m_caretBlinkRate > 0.0f) {
    // On for the first half of each blink.
    const double period = 1.0 / m_caretBlinkRate;
    // The phase counts from the moment of focus, so the mark starts out visible. At 0.5 blinks per
    // second the period is 2 seconds, and the mark shows for the first of them.
    shown = std::fmod(GetEngine().UnscaledTime() - m_focusedAt, period) < period * 0.5;
  }
  m_caretShown = shown;
  const bool selected = m_focused && m_anchor != m_focus;
  if ((shown ? m_focus : -1) != m_caretShownAt || (selected ? m_anchor : -1) != m_selectionShownFrom ||
      (selected ? m_focus : -1) != m_selectionShownTo) {
    ShowText();
  }
}

// Does not redraw: both callers set the selection next and then call RefreshCaret.
void InputField::SetFocus(bool focused) {
  m_focused = focused;
  m_focusedAt = GetEngine().UnscaledTime();
  GetEngine().GetInput().SetTextInputWanted(focused);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Activating again while focused keeps the first saved text, so Escape still returns to where
  // the edit began.
  if (!m_focused) m_textWhenFocused = m_text;
  SetFocus(true);
  m_anchor = 0;
  m_focus = m_length;
  RefreshCaret();
}

void InputField::DeactivateInputField() {
  // Keeps OnEndEdit to one call per edit: once Return or Escape has ended it, a later deselect or
  // disable stops here.
  if (!m_focused) return;
  SetFocus(false);
  m_anchor = m_focus;
  RefreshCaret();
  m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(const PointerEventData&) {
  // A click in a focused field must not select the whole text again.
  if (!m_focused) ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Edited() {
  // Callers have already changed m_text and the positions; the count and display catch up before
  // listeners run.
  m_length = CountCharacters(m_text);
  ShowText();
  m_onValueChanged.Invoke(m_text);
}

// Leaves m_length stale, so callers must reach Edited after a deletion.
bool InputField::DeleteSelection() {
  if (m_anchor == m_focus) return false;
  const int from = std::min(m_anchor, m_focus);
  const std::size_t start = ByteOffset(m_text, from);
  m_text.erase(start, ByteOffset(m_text, std::max(m_anchor, m_focus)) - start);
  m_anchor = m_focus = from;
  return true;
}

void InputField::Insert(std::string_view typed) {
  std::string printable = Printable(typed);
  // Must come before DeleteSelection: a frame without typed text would otherwise erase the
  // selection.
  if (printable.empty()) return;
  DeleteSelection();
  // Counted from the text itself, as m_length is stale after the deletion. With limit 5, "abcde"
  // and two characters selected, room is 2, so typing "xyz" inserts "xy".
  const int room = m_characterLimit > 0 ? m_characterLimit - CountCharacters(m_text) : CountCharacters(printable);
  if (room <= 0) {
    Edited();
    return;
  }
  const std::string_view kept = CutTo(printable, room);
  m_text.insert(ByteOffset(m_text, m_focus), kept);
  m_anchor = m_focus = m_focus + CountCharacters(kept);
  Edited();
}

void InputField::HandleKeys() {
  const Input& input = GetEngine().GetInput();
  const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
  const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  const auto move = [&](int to) {
    m_focus = Clamp(to);
    // With Shift held the anchor stays, so the selection stretches or shrinks with the caret.
    if (!shift) m_anchor = m_focus;
  };
  // Arrows, Backspace and Delete act once per press and once per repeat of
  // a held key.
  for (int n = input.KeyPresses(KeyCode::LeftArrow); n > 0; --n) {
    // With 2 to 5 selected, Left goes to 2 and Right to 5 instead of stepping; a further repeat
    // then steps from there.
    move(!shift && m_anchor != m_focus ? std::min(m_anchor, m_focus) : m_focus - 1);
  }
  for (int n = input.KeyPresses(KeyCode::RightArrow); n > 0; --n) {
    move(!shift && m_anchor != m_focus ? std::max(m_anchor, m_focus) : m_focus + 1);
  }
  if (input.GetKeyDown(KeyCode::Home)) move(0);
  if (input.GetKeyDown(KeyCode::End)) move(m_length);
  if (control && input.GetKeyDown(KeyCode::A)) {
    m_anchor = 0;
    m_focus = m_length;
  }
  // Moving and selecting still work in a read-only field.
  if (m_readOnly) return;
  // Without a selection Backspace takes the character before the caret,
  // Delete the one after it.
  const auto erase = [&](int step) {
    // A caret at 3 selects 2 to 3 for Backspace. At the text's start the clamp leaves the
    // selection empty, so nothing is deleted and no event is raised.
    if (m_anchor == m_focus) m_anchor = Clamp(m_focus + step);
    if (DeleteSelection()) Edited();
  };
  for (int n = input.KeyPresses(KeyCode::Backspace); n > 0; --n) erase(-1);
  for (int n = input.KeyPresses(KeyCode::Delete); n > 0; --n) erase(1);
}

void InputField::Update() {
  if (!m_focused) return;
  const Input& input = GetEngine().GetInput();
  // Checked first, so other keys and text typed in the same frame are dropped. Listeners get the
  // restored text through OnValueChanged, if it differs, before OnEndEdit.
  if (input.GetKeyDown(KeyCode::Escape)) {
    const bool changed = m_text != m_textWhenFocused;
    m_text = m_textWhenFocused;
    m_length = CountCharacters(m_text);
    m_anchor = m_focus = m_length;
    ShowText();
    if (changed) m_onValueChanged.Invoke(m_text);
    DeactivateInputField();
    return;
  }
  HandleKeys();
  const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  // Skipped with Control held, so the letter of Ctrl+A cannot replace the selection it has just
  // made.
  if (!m_readOnly && !control) Insert(input.InputString());
  // Comes after Insert, so OnSubmit includes this frame's text; OnEndEdit follows it.
  if (input.GetKeyDown(KeyCode::Return)) {
    m_onSubmit.Invoke(m_text);
    DeactivateInputField();
    return;
  }
  RefreshCaret();
}

}  // namespace coil::UI
