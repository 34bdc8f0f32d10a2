/*
 * Checks that parameter names given with a binding are validated when it is declared, and that
 * they appear in the generated reference and annotations. The first test runs a table of
 * declarations through DeclarationError and compares the error text, which is empty for an
 * accepted one. The second binds the same class with and without names and searches the generated
 * text for expected rows and blocks. Names cover what a script passes, so out parameters go
 * unnamed and ref parameters are named.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ScriptFixture.h"
#include "bind/ApiAnnotations.h"
#include "bind/ApiReference.h"

namespace coil::Script::Testing {
namespace {

using ::testing::HasSubstr;

// Bound for its signatures rather than its results; the tests never run these methods.
struct Mover {
  Mover() = default;
  Mover(float, float) {}
  float Lerp(float from, float to, float t) const { return from + (to - from) * t; }
  // With Out<2> the second parameter becomes a result: a script passes one number and gets back a
  // boolean and a number.
  bool Clamp(float value, float& clamped) const {
    clamped = value;
    return true;
  }
  // Under Ref<1, 2> both values are passed in as well as returned, so both need a name.
  void Swap(int& a, int& b) const { std::swap(a, b); }
  void OnDone(std::function<bool(int)>) {}
};

using ParamNamesTest = ScriptFixture;

TEST_F(ParamNamesTest, NamesAreCheckedWhenTheClassIsDeclared) {
  auto mover = Bind().Class<Mover>("Mover", "Moves.");
  struct Case {
    const char* what;
    // Runs in the loop below, not while the table is being built.
    std::function<void()> declare;
    const char* error;  // empty: accepted
  };
  // The cases declare on one shared builder, in order, so most use a fresh member name. The
  // overload case reuses "Lerp" on purpose, after the first case was accepted with three names.
  // Its lambda takes the object as const Mover&, which is not counted, leaving one parameter for
  // two names.
  const Case cases[] = {
      {"one name per parameter", [&] { mover.Method("Lerp", &Mover::Lerp, "x", Params{"from", "to", "t"}); }, ""},
      {"too few", [&] { mover.Method("Lerp2", &Mover::Lerp, "x", Params{"from", "to"}); },
       "Native.Mover.Lerp2: 2 parameter names for 3 parameters"},
      {"too many on a static", [&] { mover.Static("Half", [](float v) { return v / 2; }, "x", Params{"v", "w"}); },
       "Native.Mover.Half: 2 parameter names for 1 parameters"},
      {"a constructor", [&] { mover.Constructor<float, float>("x", Params{"x"}); },
       "Native.Mover.new: 1 parameter names for 2 parameters"},
      {"an out parameter is not passed, so not named",
       [&] { mover.Method("Clamp", &Mover::Clamp, "x", Out<2>{}, Params{"value"}); }, ""},
      {"naming the out parameter too",
       [&] { mover.Method("Clamp2", &Mover::Clamp, "x", Params{"value", "clamped"}, Out<2>{}); },
       "Native.Mover.Clamp2: 2 parameter names for 1 parameters"},
      {"ref parameters are passed",
       [&] { mover.Method("Swap", &Mover::Swap, "x", Ref<1, 2>{}, Params{"a", "b"}); }, ""},
      {"each overload has its own count",
       [&] { mover.Method("Lerp", [](const Mover&, float t) { return t; }, "x", Params{"t", "u"}); },
       "Native.Mover.Lerp: 2 parameter names for 1 parameters"},
      {"a keyword", [&] { mover.Method("Lerp3", &Mover::Lerp, "x", Params{"from", "end", "t"}); },
       "Native.Mover.Lerp3: parameter name \"end\" is not a Lua name"},
      {"not an identifier", [&] { mover.Method("Lerp4", &Mover::Lerp, "x", Params{"from", "2nd", "t"}); },
       "Native.Mover.Lerp4: parameter name \"2nd\" is not a Lua name"},
      {"empty", [&] { mover.Method("Lerp5", &Mover::Lerp, "x", Params{"from", "", "t"}); },
       "Native.Mover.Lerp5: parameter name \"\" is not a Lua name"},
      {"self names the object of a method",
       [&] { mover.Method("Lerp6", &Mover::Lerp, "x", Params{"self", "to", "t"}); },
       "Native.Mover.Lerp6: parameter name \"self\" is not a Lua name"},
      {"twice", [&] { mover.Method("Lerp7", &Mover::Lerp, "x", Params{"from", "to", "from"}); },
       "Native.Mover.Lerp7: parameter name \"from\" is given twice"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclarationError(c.declare), c.error) << c.what;
  // A refused declaration leaves nothing behind.
  EXPECT_EQ(Run("assert(not pcall(function() return Native.Mover.Lerp2 end) and not pcall(Native.Mover, 1, 2))"), "");
}

TEST_F(ParamNamesTest, ReferenceAndAnnotationsUseTheNamesAndArgNumbersWithout) {
  // Lerp is bound twice, with names and then without, so that both forms appear under one member.
  Bind()
      .Class<Mover>("Mover", "Moves.")
      .Constructor<>("Still.")
      .Constructor<float, float>("At a point.", Params{"x", "y"})
      .Method("Lerp", &Mover::Lerp, "Between two values.", Params{"from", "to", "t"})
      .Method("Lerp", [](const Mover&, float t, float u) { return t * u; }, "Unnamed.")
      .Method("Clamp", &Mover::Clamp, "Clamps.", Out<2>{}, Params{"value"})
      .Method("OnDone", &Mover::OnDone, "Callback.", Params{"handler"})
      .Static("Half", [](float v) { return v / 2; }, "Half.", Params{"value"});

  std::string reference;
  // The pages are joined, so a row is found whichever page holds it.
  for (const ApiDocument& page : ApiReferencePages(L())) reference += page.text;
  // Unnamed parameters show only their types here. That row includes its summary, which ties the
  // bare signature to the second Lerp.
  for (const char* row : {"| `new` | constructor | `(x: number, y: number) -> Mover` |",
                          "| `Lerp` | method | `(from: number, to: number, t: number) -> number` |",
                          "| `Lerp` | method | `(number, number) -> number` | Unnamed. |",
                          "| `Clamp` | method | `(value: number) -> boolean, number` |",
                          "| `OnDone` | method | `(handler: fun(integer): boolean)` |",
                          "| `Half` | static | `(value: number) -> number` |"}) {
    EXPECT_THAT(reference, HasSubstr(row));
  }

  // Only the first file is searched, so Mover must be in it, and the list must not be empty.
  const std::string annotations = ApiAnnotationFiles(L()).front().text;
  // The first Lerp becomes the function and the second an overload line above it. That line spells
  // out self, which the colon in Mover:Lerp otherwise implies, and fills in arg1 and arg2 for the
  // missing names. The callback's own parameter is arg1 too, since Params names the handler but
  // not what it takes.
  for (const char* text : {"---@overload fun(x: number, y: number): Mover\n",
                           "---@param from number\n---@param to number\n---@param t number\n---@return number\n"
                           "---Unnamed.\n---@overload fun(self: Mover, arg1: number, arg2: number): number\n"
                           "function Mover:Lerp(from, to, t) end\n",
                           "---@param value number\n---@return boolean\n---@return number\n"
                           "function Mover:Clamp(value) end\n",
                           "---@param handler fun(arg1: integer): boolean\nfunction Mover:OnDone(handler) end\n",
                           "function Mover.Half(value) end\n"}) {
    EXPECT_THAT(annotations, HasSubstr(text));
  }
}

}  // namespace
}  // namespace coil::Script::Testing
