/*
 * Checks the members that bound native objects share through the base object class: type name,
 * text, equality, hash and liveness. The fixture binds a destroyable class with a derived one and
 * two value types, then registers the entries of ObjectMembers as raw statics of the base class.
 * Scripts reach them as methods of an object or through Native.Std.Object, where the argument need
 * not be an object at all. The tests evaluate Lua expressions against two gizmos owned by the
 * fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "ScriptFixture.h"
#include "TestTypes.h"
#include "bind/ObjectMembers.h"

namespace coil::Script::Testing {
namespace {

using ::testing::HasSubstr;

// Objects that native code destroys, found by number as engine objects are by handle.
class Gizmo {
public:
  virtual ~Gizmo() = default;
  static Gizmo* Find(int id) {
    auto it = s_live.find(static_cast<std::uint64_t>(id));
    return it == s_live.end() ? nullptr : it->second;
  }
  static std::uint64_t HandleOf(const Gizmo& gizmo) { return gizmo.m_id; }
  // The handle is the number itself, with no generation, so a new gizmo under an old number would
  // be reached by old handles.
  static Gizmo* Resolve(std::uint64_t handle) { return Find(static_cast<int>(handle)); }

  // The map stores the address of this object and does not own it. Destroy must run before the
  // object goes away, or Find would return a dangling pointer.
  explicit Gizmo(int id) : m_id(static_cast<std::uint64_t>(id)) { s_live[m_id] = this; }
  // Only the map entry goes; the C++ object lives on in the fixture. Find and Resolve give null
  // from then on, which scripts see as destroyed. Erasing a missing number does nothing, so the
  // fixture can call this again after a test has.
  void Destroy() { s_live.erase(m_id); }
  std::string Label() const { return "gizmo " + std::to_string(m_id); }

private:
  std::uint64_t m_id;
  static inline std::map<std::uint64_t, Gizmo*> s_live;
};

class FancyGizmo : public Gizmo {
public:
  using Gizmo::Gizmo;
};

// A value type without a text of its own.
struct Pair {
  int a = 0;
  int b = 0;
  bool operator==(const Pair&) const = default;
};

class ObjectMembersTest : public ScriptFixture {
protected:
  ObjectMembersTest() {
    BindVec2(Bind());
    Bind()
        .Class<Gizmo>("Test.Gizmo", "A destroyable object.")
        .Liveness(&Gizmo::HandleOf, &Gizmo::Resolve)
        .Static("Find", &Gizmo::Find, "The live gizmo of a number.")
        .Method("Destroy", &Gizmo::Destroy, "Destroys it.")
        .Method("ToString", &Gizmo::Label, "Its own text, which comes before the base object's.");
    Bind().Class<FancyGizmo>("Test.FancyGizmo", "A derived gizmo.").Base<Gizmo>();
    Bind().Value<Pair>("Test.Pair", "Two numbers.").Constructor<int, int>("(a, b).");
    // The base class has no C++ object behind it, so an empty tag type stands for it.
    auto object = Bind().Class<ObjectTag>(kObjectClassName, "The base object.");
    for (const ObjectMember& member : ObjectMembers()) {
      object.RawStatic(member.name, member.function, member.signature, member.summary);
    }
  }
  ~ObjectMembersTest() override {
    plain.Destroy();
    fancy.Destroy();
  }

  struct ObjectTag {};
  Gizmo plain{1};
  FancyGizmo fancy{2};
};

TEST_F(ObjectMembersTest, EveryNativeObjectAnswersTheBaseObjectsMembers) {
  // Equal values must hash alike, so 0 and -0.0 need the same hash although their bits differ. The
  // vectors (-0.5, -10) and (0.5, 10) differ in both signs at once, which catches a hash where two
  // sign changes cancel out.
  const char* const holds[] = {
      "Native.Test.Gizmo.Find(1):GetType() == 'Test.Gizmo'",
      "Native.Test.Gizmo.Find(2):GetType() == 'Test.FancyGizmo'",
      "Native.Vec2(1, 2):GetType() == 'Vec2'",
      "Native.Std.Object.GetType(Native.Vec2()) == 'Vec2'",
      // A class's own member comes first; the base object's ToString is tostring.
      "Native.Test.Gizmo.Find(1):ToString() == 'gizmo 1'",
      "Native.Std.Object.ToString(Native.Vec2(1, 2)) == '(1, 2)'",
      "Native.Vec2(1, 2):Equals(Native.Vec2(1, 2)) and not Native.Vec2(1, 2):Equals(Native.Vec2(2, 1))",
      "not Native.Vec2(1, 2):ReferenceEquals(Native.Vec2(1, 2))",
      "Native.Vec2(1, 2):GetHashCode() == Native.Vec2(1, 2):GetHashCode()",
      // Equal values hash alike though they print apart, or print their addresses.
      "Native.Vec2(0, 0):Equals(Native.Vec2(-0.0, 0)) and "
      "Native.Vec2(0, 0):GetHashCode() == Native.Vec2(-0.0, 0):GetHashCode()",
      "Native.Vec2(-0.5, -10):GetHashCode() ~= Native.Vec2(0.5, 10):GetHashCode()",
      "Native.Test.Pair(1, 2):Equals(Native.Test.Pair(1, 2)) and "
      "Native.Test.Pair(1, 2):GetHashCode() == Native.Test.Pair(1, 2):GetHashCode()",
      "Native.Test.Gizmo.Find(1):Equals(Native.Test.Gizmo.Find(1))",
      "not Native.Test.Gizmo.Find(1):Equals(Native.Test.Gizmo.Find(2))",
      "not Native.Test.Gizmo.Find(1):Equals(42)",
      "Native.Std.Object.ReferenceEquals(nil, nil) and not Native.Std.Object.ReferenceEquals({}, {})",
      "Native.Test.Gizmo.Find(2):IsAlive() and not Native.Std.Object.IsAlive(nil)",
      "not Native.Std.Object.IsAlive(5) and not Native.Std.Object.IsAlive({})",
      "Native.isKindOf(Native.Vec2(), Native.Std.Object) and Native.isKindOf(Native.Test.Gizmo.Find(2), "
      "Native.Std.Object)",
      "not Native.isKindOf({}, Native.Std.Object)",
      "math.type(Native.Vec2(3, 4):GetHashCode()) == 'integer' and Native.Vec2(3, 4):GetHashCode() >= 0",
  };
  for (const char* expression : holds) EXPECT_TRUE(Eval<bool>(expression)) << expression;
}

TEST_F(ObjectMembersTest, IdentityOutlivesTheHandleAndTheObject) {
  // A new handle to the same object hashes alike; a destroyed object keeps
  // its type and hash but is no longer alive.
  ASSERT_EQ(Run("hash = Native.Test.Gizmo.Find(2):GetHashCode()\n"
                "collectgarbage()\n"
                "held = Native.Test.Gizmo.Find(2)\n"
                "assert(held:GetHashCode() == hash and held:IsAlive())\n"),
            "");
  // The script still holds its handle while Resolve(2) now gives null, so the type name and hash
  // can no longer depend on resolving the object.
  fancy.Destroy();
  EXPECT_EQ(Run("assert(not held:IsAlive() and Native.isNull(held))\n"
                "assert(held:GetType() == 'Test.FancyGizmo' and held:GetHashCode() == hash)\n"
                "assert(held:Equals(held) and held:ReferenceEquals(held))\n"),
            "");
  // The base ToString also answers for a destroyed object. The class's own ToString, which the
  // method call finds first, runs Label and needs a live one, so it raises an error.
  EXPECT_EQ(Eval<std::string>("Native.Std.Object.ToString(held)"), "Test.FancyGizmo: destroyed");
  EXPECT_THAT(Run("return held:ToString()"), HasSubstr("the object has been destroyed"));
}

TEST_F(ObjectMembersTest, OnlyNativeObjectsHaveATypeAndMembersStayChecked) {
  // GetType and GetHashCode refuse a value that is no native object, whereas IsAlive answers false
  // for it.
  EXPECT_THAT(Run("return Native.Std.Object.GetType(5)"),
              HasSubstr("Std.Object.GetType: expected a native object, got number"));
  EXPECT_THAT(Run("return Native.Std.Object.GetHashCode({})"), HasSubstr("expected a native object, got table"));
  EXPECT_THAT(Run("return Native.Vec2():Nope()"), HasSubstr("Vec2 has no member 'Nope'"));
}

}  // namespace
}  // namespace coil::Script::Testing
