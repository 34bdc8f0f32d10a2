/*
 * Checks that the script bindings know each class in a table by name and that the class's member
 * list holds the names written beside it. The test creates a script environment, takes the binding
 * context from its Lua state, looks up one class at a time and scans its members; no Lua chunk is
 * run. Missing classes and members are non-fatal failures, so a single run reports all the gaps.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "BindingsFixture.h"
#include "bind/ClassInfo.h"
#include "bind/Context.h"

namespace coil::test {
namespace {

// The tweening package's classes for scripts (tweens, sequences, settings,
// shortcuts and enumerations), each with members a game reaches for.
struct PackageClass {
  const char* name;
  // An empty list, as for Ease, asks only that the class is bound.
  std::vector<std::string_view> members;
};

// Compares whole names, case included: a class with just "FadeTo" does not declare "Fade".
bool Declares(const Script::ClassInfo& cls, std::string_view member) {
  for (const auto& candidate : cls.memberList) {
    if (candidate->name == member) return true;
  }
  return false;
}

TEST(TweenPackage, EveryClassOfTheTweeningPackageIsBound) {
  const PackageClass classes[] = {
      {"Tween", {"SetEase", "SetDelay", "SetLoops", "SetId", "OnComplete", "Kill"}},
      {"Tweens", {"MoveTo", "FloatTo", "KillAll", "Pause", "IsTweening"}},
      {"TweenSequence", {"Append", "Join", "Insert", "AppendCallback"}},
      {"TweenSettings", {"defaultEase", "logBehaviour"}},
      {"TweenParams", {}},
      {"CameraTweens", {"OrthoSizeTo", "ShakePosition"}},
      {"MaterialTweens", {"ColorTo", "FadeTo", "FloatTo"}},
      {"GraphicTweens",
       {"ColorTo", "FadeTo", "BlendableColorTo", "AnchoredPositionTo", "SizeDeltaTo", "PunchAnchoredPosition",
        "ShakeAnchoredPosition"}},
      {"TextTweens", {"ColorTo", "FadeTo", "CountTo", "TypeText"}},
      {"ScrollTweens", {"NormalizedPositionTo", "HorizontalNormalizedPositionTo", "VerticalNormalizedPositionTo"}},
      {"AudioTweens", {"VolumeTo", "FadeOut", "MasterVolumeTo"}},
      {"Ease", {}},
      {"LoopType", {}},
      {"PathType", {}},
      {"RotateMode", {}},
      {"TweenSpace", {}},
      {"UpdateType", {}},
      {"LogBehaviour", {}},
      {"ShakeRandomness", {}},
      {"AxisConstraint", {}},
      {"PathMode", {}},
      {"TweenState", {}},
      {"TweenControl", {}},
  };
  // Breaks the build if a row is added or dropped without changing this count.
  static_assert(std::size(classes) == 23);
  ScriptEnvironment environment;
  const Script::Context& context = Script::Context::Of(environment.L());
  for (const PackageClass& listed : classes) {
    const Script::ClassInfo* cls = context.FindByName(listed.name);
    if (cls == nullptr) {
      ADD_FAILURE() << "Native." << listed.name << " is missing from the bindings";
      // The member checks below dereference cls, so a missing class is reported once and the loop
      // goes on.
      continue;
    }
    for (std::string_view member : listed.members) {
      EXPECT_TRUE(Declares(*cls, member)) << "Native." << listed.name << "." << member << " is missing";
    }
  }
}

}  // namespace
}  // namespace coil::test
