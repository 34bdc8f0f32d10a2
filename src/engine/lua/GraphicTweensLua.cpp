/*
 * Makes the tween shortcuts for UI graphics, texts and scroll views callable from Lua as static
 * functions of three script classes. Where a C++ function fits as it is, its address is bound;
 * where a script should be able to leave out trailing arguments or needs a conversion, a lambda
 * stands in between and returns the shortcut's result. A name with several forms is registered
 * once for each parameter list. BindUiAndAudioTweens is the way in: it runs the three local
 * binders and then BindAudioTweens.
 */
#include <cstdint>
#include <string>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextTweens.h"

namespace coil::Lua {
namespace {

// Script-facing classes with static members only; their C++ types are tags.
struct GraphicTweensClass {};
// Each script class needs a tag of its own, because the binder is given the C++ type as the key to
// the class.
struct TextTweensClass {};
struct ScrollTweensClass {};

void BindGraphicTweens(Script::Binder& b) {
  using UI::Graphic;
  using UI::RectTransform;
  namespace G = UI::GraphicTweens;
  // Functions bound by address take their script parameters from the C++ signature, so a change
  // there reaches scripts directly. The Params names are written by hand in the same order and
  // have to be changed along with it.
  b.Class<GraphicTweensClass>("GraphicTweens",
                              "Shortcuts that tween a UI graphic or rectangle; each tween dies with it.")
      .Static("ColorTo", &G::ColorTo, "Changes the graphic's colour, alpha included.",
              Script::Params{"graphic", "endValue", "duration"})
      .Static("FadeTo", &G::FadeTo, "Changes the graphic's alpha alone.",
              Script::Params{"graphic", "endValue", "duration"})
      .Static("FillAmountTo", &G::FillAmountTo, "Changes a filled image's fill amount.",
              Script::Params{"image", "endValue", "duration"})
      .Static("BlendableColorTo", &G::BlendableColorTo,
              "Adds its change to the graphic's colour each frame, so that several such tweens add up.",
              Script::Params{"graphic", "endValue", "duration"})
      .Static("AnchoredPositionTo", &G::AnchoredPositionTo, "Moves the rectangle's anchored position.",
              Script::Params{"rect", "endValue", "duration"})
      .Static("SizeDeltaTo", &G::SizeDeltaTo, "Changes the rectangle's size delta.",
              Script::Params{"rect", "endValue", "duration"})
      .Static(
          "PunchAnchoredPosition",
          [](RectTransform& rect, const Vector2& punch, float duration) {
            // A function pointer carries no default arguments, so the short form needs this
            // lambda, which leaves vibrato to the C++ default; the four-argument form below can
            // bind the address itself. The 10 in the description states that default and has to be
            // kept in step with it.
            return G::PunchAnchoredPosition(rect, punch, duration);
          },
          "Knocks the anchored position by punch and swings back to it, 10 half swings.",
              Script::Params{"rect", "punch", "duration"})
      .Static("PunchAnchoredPosition", &G::PunchAnchoredPosition,
              "Knocks the anchored position by punch and swings back to it, vibrato half swings.",
              Script::Params{"rect", "punch", "duration", "vibrato"})
      .Static(
          "ShakeAnchoredPosition",
          [](RectTransform& rect, float duration, const Vector2& strength) {
            // Vibrato, randomness and fadeOut are left to their C++ defaults. The vibrato counts
            // differently from a punch: here it is a rate, so at 10 swings a second a shake of 2
            // seconds makes 20, while a punch makes its 10 half swings however long it lasts.
            return G::ShakeAnchoredPosition(rect, duration, strength);
          },
          "Shakes the anchored position about where it is, 10 swings a second, fading out.",
              Script::Params{"rect", "duration", "strength"})
      .Static(
          "ShakeAnchoredPosition",
          [](RectTransform& rect, float duration, const Vector2& strength, int vibrato, float randomness,
             bool fadeOut) { return G::ShakeAnchoredPosition(rect, duration, strength, vibrato, randomness, fadeOut); },
          "Shakes the anchored position: vibrato swings a second, each off half a turn by up to randomness degrees.",
              Script::Params{"rect", "duration", "strength", "vibrato", "randomness", "fadeOut"})
      .Static(
          "ShakeAnchoredPosition",
          [](RectTransform& rect, float duration, const Vector2& strength, int vibrato, float randomness,
             bool fadeOut, ShakeRandomness mode, int seed) {
            // Scripts pass the seed as a signed int, and the cast wraps it modulo 2^32: -1 becomes
            // 4294967295, and 0 stays 0, which keeps its special meaning. The three forms take 3,
            // 6 and 8 arguments, so mode and seed are given together or not at all.
            return G::ShakeAnchoredPosition(rect, duration, strength, vibrato, randomness, fadeOut, mode,
                                            static_cast<std::uint32_t>(seed));
          },
          "Shakes the anchored position with a ShakeRandomness and a seed (0: the next of the engine's own).",
              Script::Params{"rect", "duration", "strength", "vibrato", "randomness", "fadeOut", "mode", "seed"});
}

void BindTextTweens(Script::Binder& b) {
  using UI::Text;
  namespace T = UI::TextTweens;
  // The ends of a count are floats, which hold every whole number only up to 16777216; 16777217
  // would already be rounded to that. The short CountTo leaves decimals and format to their C++
  // defaults.
  b.Class<TextTweensClass>("TextTweens", "Shortcuts that tween a UI text; each tween dies with it.")
      .Static("ColorTo", &T::ColorTo, "Changes the text's colour, alpha included.",
              Script::Params{"text", "endValue", "duration"})
      .Static("FadeTo", &T::FadeTo, "Changes the text's alpha alone.",
              Script::Params{"text", "endValue", "duration"})
      .Static(
          "CountTo", [](Text& text, float from, float to, float duration) { return T::CountTo(text, from, to, duration); },
          "Counts from one whole number to another in the text.",
              Script::Params{"text", "from", "to", "duration"})
      .Static(
          "CountTo",
          [](Text& text, float from, float to, float duration, int decimals, const std::string& format) {
            // With 2 decimals and the format "Gold: {}", a value of 12.5 shows as "Gold: 12.50".
            // Since each "{}" is replaced, "{} / {}" shows the same number twice and cannot show
            // the current value beside the target.
            return T::CountTo(text, from, to, duration, decimals, format);
          },
          "Counts with so many decimals (0 to 9), the number put in place of every \"{}\" of format.",
              Script::Params{"text", "from", "to", "duration", "decimals", "format"})
      .Static(
          "TypeText", [](Text& text, const std::string& content, float duration) {
            // Steps are counted in characters, not bytes: "Hé" takes three bytes in UTF-8 but
            // appears in two steps, so no half of a character is ever shown.
            return T::TypeText(text, content, duration);
          },
          "Types the content out one UTF-8 character at a time; a rich text's tags appear whole.",
              Script::Params{"text", "content", "duration"});
}

void BindScrollTweens(Script::Binder& b) {
  namespace S = UI::ScrollTweens;
  // The vertical axis runs upwards, so the top of a list is 1, not 0:
  // VerticalNormalizedPositionTo(scrollRect, 1, 0.5) scrolls to the top in half a second, and
  // NormalizedPositionTo reaches the top left corner with (0, 1).
  b.Class<ScrollTweensClass>("ScrollTweens", "Shortcuts that scroll a UI scroll view; each tween dies with it.")
      .Static("NormalizedPositionTo", &S::NormalizedPositionTo,
              "Scrolls to the normalized position (0 .. 1 on each axis, 0 at the left and the bottom).",
              Script::Params{"scrollRect", "endValue", "duration"})
      .Static("HorizontalNormalizedPositionTo", &S::HorizontalNormalizedPositionTo,
              "Scrolls the horizontal axis alone (0: the left end).",
              Script::Params{"scrollRect", "endValue", "duration"})
      .Static("VerticalNormalizedPositionTo", &S::VerticalNormalizedPositionTo,
              "Scrolls the vertical axis alone (0: the bottom end).",
              Script::Params{"scrollRect", "endValue", "duration"});
}

}  // namespace

// The binders above sit in the unnamed namespace and can be reached only through this function, so
// a new group of tweens has to be called from here before scripts can see it.
void BindUiAndAudioTweens(Script::Binder& b) {
  BindGraphicTweens(b);
  BindTextTweens(b);
  BindScrollTweens(b);
  BindAudioTweens(b);
}

}  // namespace coil::Lua
