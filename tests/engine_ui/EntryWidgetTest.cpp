#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/KeyCode.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace coil::test {
namespace {

// A 200-unit slider centred on the screen, from 0 to 10, with a fill and a handle.
class SliderTest : public UiFixture {
protected:
  SliderTest() {
    UI::RectTransform* rect = MakeTarget("slider", 0, 0, 200, 20);
    slider = rect->GetNode().AddComponent<UI::Slider>();
    fill = MakeRect("fill", 0, 0, 0, 0, &rect->GetNode());
    handle = MakeRect("handle", 0, 0, 10, 10, &rect->GetNode());
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
  }
  UI::Slider* slider = nullptr;
  UI::RectTransform* fill = nullptr;
  UI::RectTransform* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndShownByFillAndHandle) {
  struct Case {
    float set;
    bool whole;
    float value;
  } cases[] = {{2.5f, false, 2.5f}, {-3, false, 0}, {99, false, 10}, {2.5f, true, 3}, {7.4f, true, 7}};
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.value / 10) << c.set;
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, c.value / 10) << c.set;
  }
  slider->SetWholeNumbers(false);
  slider->SetDirection(UI::Slider::Direction::RightToLeft);
  slider->SetValue(2);
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.8f);  // fills from the right
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
  values.clear();
  slider->SetMaxValue(1);  // the range shrinks under the value: it follows, and says so
  EXPECT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(values, std::vector<float>{1.0f});
  slider->SetMinValue(5);  // above the maximum: the range collapses to 5
  EXPECT_EQ(slider->MaxValue(), 5.0f);
  EXPECT_EQ(slider->NormalizedValue(), 0.0f);
}

TEST_F(SliderTest, PressingAndDraggingPutTheValueUnderTheFinger) {
  Down(Screen(50, 0));  // three quarters along
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  MoveTo(Screen(-80, 0));
  MoveTo(Screen(-300, 0));  // past the start
  Up(Screen(-300, 0));
  EXPECT_EQ(slider->Value(), 0.0f);
  EXPECT_EQ(values.front(), 7.5f);
  slider->SetInteractable(false);
  Tap(Screen(90, 0));
  EXPECT_EQ(slider->Value(), 0.0f);
}

class InputFieldTest : public UiFixture {
protected:
  InputFieldTest() {
    UI::RectTransform* rect = MakeTarget("field", 0, 0, 300, 40);
    field = rect->GetNode().AddComponent<UI::InputField>();
    text = MakeRect("text", 0, 0, 300, 40, &rect->GetNode())->GetNode().AddComponent<UI::Text>();
    placeholder = MakeRect("hint", 0, 0, 300, 40, &rect->GetNode())->GetNode().AddComponent<UI::Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->OnEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
    field->OnSubmit().AddListener([this](const std::string& t) { submitted.push_back(t); });
  }
  // The engine outlives this fixture's members, and disabling a focused field
  // as it tears down ends the edit.
  ~InputFieldTest() override {
    field->OnEndEdit().RemoveAllListeners();
    field->OnSubmit().RemoveAllListeners();
  }
  void Type(std::string_view typed) {
    engine.GetInput().AddInputString(typed);
    engine.RunFrame(kFrame);
  }
  void Press(KeyCode key, KeyCode modifier = KeyCode::None) {
    Input& input = engine.GetInput();
    if (modifier != KeyCode::None) input.SetKey(modifier, true);
    input.SetKey(key, true);
    engine.RunFrame(kFrame);
    input.SetKey(key, false);
    if (modifier != KeyCode::None) input.SetKey(modifier, false);
    engine.RunFrame(kFrame);
  }
  UI::InputField* field = nullptr;
  UI::Text* text = nullptr;
  UI::Text* placeholder = nullptr;
  std::vector<std::string> ended;
  std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, TypingGoesInAtTheCaretOnlyWhileFocused) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(placeholder->GetNode().ActiveSelf());
  Tap(Screen(0, 0));
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(engine.GetInput().TextInputWanted());
  Type("Zoë\t\n");  // control characters are dropped; positions count characters
  EXPECT_EQ(field->GetText(), "Zoë");
  EXPECT_EQ(field->CaretPosition(), 3);
  EXPECT_EQ(text->GetText(), "Zoë|");  // the caret mark, shown only
  EXPECT_FALSE(placeholder->GetNode().ActiveSelf());
  Press(KeyCode::LeftArrow);
  Type("x");
  EXPECT_EQ(field->GetText(), "Zoxë");
  Press(KeyCode::Backspace);
  Press(KeyCode::Backspace);
  Press(KeyCode::Delete);
  EXPECT_EQ(field->GetText(), "Z");
  Press(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(engine.GetInput().TextInputWanted());
  EXPECT_EQ(submitted, std::vector<std::string>{"Z"});
  EXPECT_EQ(ended, std::vector<std::string>{"Z"});
}

TEST_F(InputFieldTest, SelectionIsReplacedOrDeletedAsAWhole) {
  field->SetText("snake one");
  field->ActivateInputField();  // selects everything
  EXPECT_EQ(field->SelectedText(), "snake one");
  Type("viper");
  EXPECT_EQ(field->GetText(), "viper");
  Press(KeyCode::Home);
  Press(KeyCode::RightArrow, KeyCode::LeftShift);
  Press(KeyCode::RightArrow, KeyCode::LeftShift);
  EXPECT_EQ(field->SelectedText(), "vi");
  Press(KeyCode::Backspace);  // the selection alone goes
  EXPECT_EQ(field->GetText(), "per");
  Press(KeyCode::A, KeyCode::LeftControl);
  EXPECT_EQ(field->SelectedText(), "per");
  EXPECT_EQ(field->GetText(), "per");  // the shortcut types nothing
}

// A held editing key acts again on every repeat the input reports, several
// in one frame included; without repeats it acts once however long it is held.
TEST_F(InputFieldTest, HeldEditingKeysActOnEveryRepeat) {
  field->SetText("abcdefgh");
  field->ActivateInputField();
  Press(KeyCode::End);
  Input& input = engine.GetInput();
  const auto hold = [&](KeyCode key, int framesOfRepeats, int repeatsPerFrame) {
    input.SetKey(key, true);
    engine.RunFrame(kFrame);
    for (int frame = 0; frame < framesOfRepeats; ++frame) {
      for (int r = 0; r < repeatsPerFrame; ++r) input.RepeatKey(key);
      engine.RunFrame(kFrame);
    }
    engine.RunFrame(kFrame);  // held, no repeat: nothing
    input.SetKey(key, false);
    engine.RunFrame(kFrame);
  };
  hold(KeyCode::LeftArrow, 2, 1);  // 1 + 2
  EXPECT_EQ(field->CaretPosition(), 5);
  hold(KeyCode::Backspace, 1, 2);  // 1 + 2
  EXPECT_EQ(field->GetText(), "abfgh");
  EXPECT_EQ(field->CaretPosition(), 2);
  hold(KeyCode::Delete, 1, 1);
  EXPECT_EQ(field->GetText(), "abh");
  hold(KeyCode::RightArrow, 3, 1);  // stops at the end
  EXPECT_EQ(field->CaretPosition(), 3);
  hold(KeyCode::Backspace, 10, 1);  // stops at the start
  EXPECT_EQ(field->GetText(), "");
}

TEST_F(InputFieldTest, LimitsEscapeAndReadOnly) {
  field->SetCharacterLimit(4);
  field->ActivateInputField();
  Type("abcdef");
  EXPECT_EQ(field->GetText(), "abcd");
  Type("g");
  EXPECT_EQ(field->GetText(), "abcd");
  Press(KeyCode::Escape);  // back to the text it had when focused
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(ended, std::vector<std::string>{""});
  field->SetText("ab\ncdefg");
  EXPECT_EQ(field->GetText(), "abcd");
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->GetText(), "ab");
  field->SetReadOnly(true);
  field->ActivateInputField();
  Type("z");
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "ab");
  // Focus ends with the selection, and with the field.
  field->GetNode().SetActive(false);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, TheCaretMarkFollowsTheCaretAndBlinks) {
  field->SetText("ab");
  field->SetCaretBlinkRate(1);  // on for half a second, off for half a second
  field->ActivateInputField();
  Press(KeyCode::LeftArrow);  // from the selection to its start
  EXPECT_EQ(field->CaretPosition(), 0);
  EXPECT_EQ(text->GetText(), "|ab");
  Press(KeyCode::End);
  EXPECT_EQ(text->GetText(), "ab|");
  engine.RunFrames(30, kFrame);  // past half a second since focused
  EXPECT_FALSE(field->CaretShown());
  EXPECT_EQ(text->GetText(), "ab");
  engine.RunFrames(30, kFrame);
  EXPECT_EQ(text->GetText(), "ab|");
  field->SetCaretBlinkRate(-3);
  EXPECT_EQ(field->CaretBlinkRate(), 0.0f);
  field->DeactivateInputField();
  EXPECT_EQ(text->GetText(), "ab");
  EXPECT_EQ(field->GetText(), "ab");
}

// A drop-down above a list template whose items fall from its top edge.
class DropdownTest : public UiFixture {
protected:
  DropdownTest() {
    UI::RectTransform* rect = MakeTarget("dropdown", 0, 100, 200, 40);
    dropdown = rect->GetNode().AddComponent<UI::Dropdown>();
    caption = MakeRect("caption", 0, 0, 200, 40, &rect->GetNode())->GetNode().AddComponent<UI::Text>();
    list = MakeRect("list", 0, -100, 200, 120, &rect->GetNode());
    dropdown->SetCaptionText(caption);
    dropdown->SetTemplate(list);
    dropdown->SetItemHeight(40);
    dropdown->SetOptions({"red", "green", "blue"});
    dropdown->OnValueChanged().AddListener([this](int v) { values.push_back(v); });
  }
  // Item i's centre: the list spans y 0 .. -120 below its centre at 0 on the screen.
  static Vector2 Item(int i) { return Screen(0, 40.0f - 40.0f * static_cast<float>(i)); }

  UI::Dropdown* dropdown = nullptr;
  UI::Text* caption = nullptr;
  UI::RectTransform* list = nullptr;
  std::vector<int> values;
};

TEST_F(DropdownTest, ClickingOpensTheListAndAnItemChoosesItsOption) {
  EXPECT_FALSE(list->GetNode().ActiveSelf());
  EXPECT_EQ(caption->GetText(), "red");
  Tap(Screen(0, 100));
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->Items().size(), 3u);
  EXPECT_EQ(dropdown->Items()[2]->FindChild("Item Label")->GetComponent<UI::Text>()->GetText(), "blue");
  Tap(Item(2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(list->GetNode().ActiveSelf());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(caption->GetText(), "blue");
  EXPECT_EQ(values, std::vector<int>{2});
  engine.RunFrame(kFrame);
  EXPECT_EQ(list->GetNode().ChildCount(), 0u);  // the items are gone

  Tap(Screen(0, 100));
  Tap(Screen(0, 100));  // a second click closes it again
  EXPECT_FALSE(dropdown->IsExpanded());
  Tap(Item(0));  // the closed list takes no clicks
  EXPECT_EQ(dropdown->Value(), 2);
}

TEST_F(DropdownTest, TheValueStaysWithinTheOptions) {
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->SetOptions({"only"});
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->GetText(), "only");
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
  dropdown->ClearOptions();
  EXPECT_EQ(caption->GetText(), "");
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());  // nothing to show
}

}  // namespace
}  // namespace coil::test
