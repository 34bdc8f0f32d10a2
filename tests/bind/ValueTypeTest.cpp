/*
 * Checks how a bound value type behaves in scripts: its operators, and its copying between Lua and
 * a native object. The fixture binds Vec2 and a Mover class with a Vec2 field, whose Instance
 * function returns a pointer to one static object. Scripts therefore change the same Mover that
 * the C++ side inspects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "TestTypes.h"

namespace coil::Script::Testing {
namespace {

using ::testing::EndsWith;

class ValueTypeTest : public ScriptFixture {
protected:
  ValueTypeTest() {
    BindVec2(Bind());
    Bind().Class<Mover>("Test.Mover", "Keeps a position.")
        .Field("position", &Mover::position, "Where it is.")
        .Static("Instance", [] { return &s_mover; }, "The one mover.");
  }

  struct Mover {
    Vec2 position;
  };
  static inline Mover s_mover;
};

TEST_F(ValueTypeTest, OperatorsWorkThroughMetamethods) {
  struct Case {
    const char* expression;
    bool expected;
  };
  // The ordering cases go by length: (0, 2) <= (2, 0) holds as 2 <= 2, and (3, 0) < (1, 0) fails
  // as 3 < 1.
  const Case cases[] = {
      {"Native.Vec2(1, 2) + Native.Vec2(3, 4) == Native.Vec2(4, 6)", true},
      {"Native.Vec2(5, 5) - Native.Vec2(1, 2) == Native.Vec2(4, 3)", true},
      {"-Native.Vec2(1, -2) == Native.Vec2(-1, 2)", true},
      {"Native.Vec2(1, 2) * 2 == Native.Vec2(2, 4)", true},
      {"3 * Native.Vec2(1, 2) == Native.Vec2(3, 6)", true},
      {"Native.Vec2(2, 4) / 2 == Native.Vec2(1, 2)", true},
      {"Native.Vec2(1, 0) < Native.Vec2(0, 2)", true},
      {"Native.Vec2(0, 2) <= Native.Vec2(2, 0)", true},
      {"Native.Vec2(3, 0) < Native.Vec2(1, 0)", false},
      {"Native.Vec2(1, 2) == Native.Vec2(1, 3)", false},
      {"Native.Vec2() == Native.Vec2(0, 0)", true},
      {"Native.Vec2(3, 4):Length() == 5", true},
      {"tostring(Native.Vec2(1.5, -2)) == '(1.5, -2)'", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval<bool>(c.expression), c.expected) << c.expression;
  EXPECT_THAT(Run("return Native.Vec2(1, 2) + 'x'"), EndsWith("Vec2: no operator + takes (Vec2, string)"));
  // Comparing a Vec2 with an object of another class gives false rather than an error.
  EXPECT_FALSE(Eval<bool>("Native.Vec2(0, 0) == Native.Test.Mover.Instance()"));
}

TEST_F(ValueTypeTest, ValuesCrossAsCopies) {
  // The mover is static, so its position is set here instead of relying on the initial value.
  s_mover.position = {1, 1};
  // m and p are globals, which lets the later chunks go on using them.
  ASSERT_EQ(Run("m = Native.Test.Mover.Instance(); p = m.position; p.x = 7"), "");
  EXPECT_EQ(s_mover.position, (Vec2{1, 1})) << "a value read from native code is the script's own copy";
  // p is (7, 1) when assigned, and the later p.y = 9 changes the script's copy alone.
  ASSERT_EQ(Run("m.position = p; p.y = 9"), "");
  EXPECT_EQ(s_mover.position, (Vec2{7, 1})) << "assigning copies the value in";
  // Two reads give two distinct Lua objects, which still compare equal by their components.
  EXPECT_FALSE(Eval<bool>("rawequal(m.position, m.position)"));
  EXPECT_TRUE(Eval<bool>("m.position == m.position"));
}

}  // namespace
}  // namespace coil::Script::Testing
