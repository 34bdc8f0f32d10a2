/*
 * Checks tweens that type text, count numbers, colour graphics and move or resize rectangles. They
 * are set to manual update, so Step moves them by exact amounts. Most tests first step by zero,
 * which starts the tweens and writes their opening values, and then by the time under test.
 * Durations are one second, so a time is also the fraction played, except where typing reads its 1
 * as a speed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTweens.h"

namespace coil {
namespace {

// Tweens of UpdateType::Manual advanced by exact steps.
class UiTweensTest : public ::testing::Test {
protected:
  // Must stay above node, whose initializer calls into it.
  Engine engine;
  Node* node = engine.CreateNode("widget");

  static Tween Manual(Tween tween) { return tween.SetUpdate(UpdateType::Manual); }
  void Step(float seconds) { TweenManager::Of(engine)->ManualUpdate(seconds, seconds); }
};

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(UiTweensTest, TypingShowsWholeCharactersAndKeepsTheTagsOfRichTextWhole) {
  struct Case {
    const char* content;
    bool rich;
    float seconds;  // one character a second
    const char* shown;
  };
  // A character is a whole UTF-8 sequence, so the two bytes of the accented letter appear
  // together. Known tags and images take no time: an opening tag at the start shows at 0 s, and a
  // closing tag shows together with the character before it. An unknown tag, or a tag in plain
  // text, is typed one character at a time, so 1 s shows just its first.
  const Case cases[] = {
      {"h\xC3\xA9llo", false, 0.0f, ""},
      {"h\xC3\xA9llo", false, 2.0f, "h\xC3\xA9"},
      {"h\xC3\xA9llo", false, 2.5f, "h\xC3\xA9"},
      {"a\xF0\x9F\x90\x8D\nb", false, 3.0f, "a\xF0\x9F\x90\x8D\n"},
      {"<color=#ff0000>ab</color>c", true, 0.0f, "<color=#ff0000>"},
      {"<color=#ff0000>ab</color>c", true, 1.0f, "<color=#ff0000>a"},
      {"<color=#ff0000>ab</color>c", true, 2.0f, "<color=#ff0000>ab</color>"},
      {"<color=#ff0000>ab</color>c", true, 3.0f, "<color=#ff0000>ab</color>c"},
      {"x<img=star>y", true, 1.0f, "x<img=star>"},
      {"<b>x", true, 1.0f, "<"},
      {"<color=#ff0000>ab", false, 1.0f, "<"},
  };
  for (const Case& c : cases) {
    Node* holder = engine.CreateNode("text");
    UI::Text* text = c.rich ? holder->AddComponent<UI::RichText>() : holder->AddComponent<UI::Text>();
    text->SetText("before");
    const std::string content = c.content;
    // Speed based turns the 1 into one character a second, so 2.5 s shows two characters and no
    // part of a third.
    Tween typing = Manual(UI::TextTweens::TypeText(*text, content, 1.0f).SetSpeedBased());
    Step(0.0f);
    if (c.seconds > 0.0f) Step(c.seconds);
    EXPECT_EQ(text->GetText(), c.shown) << c.content << " after " << c.seconds;
    typing.Complete();
    EXPECT_EQ(text->GetText(), content) << "the whole text at the end";
  }
}

TEST_F(UiTweensTest, CountingWritesTheRoundedNumberIntoTheFormat) {
  struct Case {
    float from, to;
    int decimals;
    const char* format;
    float seconds;  // of one
    const char* shown;
  };
  // Both marks in {}/{} are filled, and a format without a mark gives way to the bare number. -0.4
  // rounds to 0 with no minus sign, 2.5 goes to 3 and not to the even 2, and 40 decimals are cut
  // to 9.
  const Case cases[] = {
      {0.0f, 100.0f, 0, "{}", 0.5f, "50"},
      {0.0f, 1.0f, 2, "Score: {} pts", 0.25f, "Score: 0.25 pts"},
      {0.0f, 10.0f, 1, "{}/{}", 0.5f, "5.0/5.0"},
      {-0.4f, 10.0f, 0, "{}", 0.0f, "0"},
      {0.0f, 2.5f, 0, "no mark", 1.0f, "3"},
      {0.0f, -7.0f, 0, "{}", 1.0f, "-7"},
      {0.0f, 1.0f, 40, "{}", 1.0f, "1.000000000"},
  };
  for (const Case& c : cases) {
    auto* text = engine.CreateNode("count")->AddComponent<UI::Text>();
    Manual(UI::TextTweens::CountTo(*text, c.from, c.to, 1.0f, c.decimals, c.format));
    Step(0.0f);
    if (c.seconds > 0.0f) Step(c.seconds);
    EXPECT_EQ(text->GetText(), c.shown) << c.format << " from " << c.from << " to " << c.to;
  }
}

TEST_F(UiTweensTest, GraphicColoursFadeAndBlendableColoursAddUp) {
  auto* image = node->AddComponent<UI::Image>();
  // Each tween adds only its own difference from the starting white: -1 in green here and -1 in
  // blue below. Halfway the two sum to {1, 0.5, 0.5}, where tweens that wrote the whole colour
  // would overwrite each other.
  Manual(UI::GraphicTweens::BlendableColorTo(*image, {1, 0, 1, 1}, 1.0f));
  Manual(UI::GraphicTweens::BlendableColorTo(*image, {1, 1, 0, 1}, 1.0f));
  Step(0.0f);
  Step(0.5f);
  ExpectColor(image->GetColor(), {1, 0.5f, 0.5f, 1});
  Step(0.5f);
  ExpectColor(image->GetColor(), {1, 0, 0, 1});

  Manual(UI::GraphicTweens::FadeTo(*image, 0.0f, 1.0f));
  Step(0.0f);
  Step(0.25f);
  ExpectColor(image->GetColor(), {1, 0, 0, 0.75f});
  Manual(UI::TextTweens::ColorTo(*node->AddComponent<UI::Text>(), {0, 0, 1, 1}, 1.0f)).Complete();
  ExpectColor(node->GetComponent<UI::Text>()->GetColor(), {0, 0, 1, 1});
}

TEST_F(UiTweensTest, RectanglesMovePunchAndShakeTheirAnchoredPosition) {
  auto* rect = node->AddComponent<UI::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  rect->SetSizeDelta({100, 50});
  Manual(UI::GraphicTweens::AnchoredPositionTo(*rect, {30, 0}, 1.0f));
  Manual(UI::GraphicTweens::SizeDeltaTo(*rect, {200, 150}, 1.0f));
  Step(0.0f);
  Step(0.5f);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, 10}));
  EXPECT_EQ(rect->SizeDelta(), (Vector2{150, 100}));
  // Finishes both tweens at {30, 0}, the start that the punch and the shake below return to.
  Step(0.5f);

  // vibrato 1: start + punch x sin(pi p) x (1 - p); 0.5 at the middle.
  Manual(UI::GraphicTweens::PunchAnchoredPosition(*rect, {8, -4}, 1.0f, 1));
  Step(0.0f);
  Step(0.5f);
  // Half the punch is added: 30 + 8 x 0.5 = 34 and 0 - 4 x 0.5 = -2.
  EXPECT_NEAR(rect->AnchoredPosition().x, 34.0f, 1e-4f);
  EXPECT_NEAR(rect->AnchoredPosition().y, -2.0f, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{30, 0})) << "back exactly on the start";

  constexpr std::uint32_t kSeed = 7;
  Manual(UI::GraphicTweens::ShakeAnchoredPosition(*rect, 1.0f, {4, 3}, 10, 90.0f, true, ShakeRandomness::Full, kSeed));
  Step(0.0f);
  Step(0.25f);
  // The same seed and settings give the same curve, so the expected offset can be computed apart
  // from the tween. The check against zero keeps the comparison from passing on a shake that moves
  // nothing.
  const Vector3 offset = ShakeCurve::OffsetAt(0.25f, {4, 3, 0}, 10, 90.0f, true, ShakeRandomness::Full, kSeed);
  EXPECT_NE(offset, Vector3::Zero());
  EXPECT_NEAR(rect->AnchoredPosition().x, 30.0f + offset.x, 1e-4f);
  EXPECT_NEAR(rect->AnchoredPosition().y, offset.y, 1e-4f);
  Step(0.75f);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{30, 0}));
}

TEST_F(UiTweensTest, TheGraphicIsTheTargetOfItsTweensWhichDieWithIt) {
  auto* image = node->AddComponent<UI::Image>();
  auto* rect = node->AddComponent<UI::RectTransform>();
  auto* text = engine.CreateNode("label", node)->AddComponent<UI::Text>();
  const Tween fade = Manual(UI::GraphicTweens::FadeTo(*image, 0.0f, 1.0f));
  const Tween move = Manual(UI::GraphicTweens::ShakeAnchoredPosition(*rect, 1.0f, {5, 5}));
  const Tween typing = Manual(UI::TextTweens::TypeText(*text, "abc", 1.0f));
  // One, not more: the target is the component, so the tween of the rectangle on the same node is
  // not counted.
  EXPECT_EQ(Tweens::Control(TweenControl::Pause, *image), 1);
  EXPECT_TRUE(Tweens::IsTweening(*rect, true));
  EXPECT_TRUE(Tweens::IsTweening(*text));
  // The label is a child of node, so its typing has to end too, as does the fade, although it is
  // paused.
  engine.Destroy(*node);
  engine.RunFrame(0.1);
  Step(0.5f);
  EXPECT_FALSE(fade.IsAlive());
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(typing.IsAlive());
}

}  // namespace
}  // namespace coil
