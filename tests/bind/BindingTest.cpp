/*
 * Checks how native C++ classes appear in Lua, by binding a test class and running short scripts
 * against it. The fixture puts a snake owned by C++ into the script global "s", so a test can act
 * on one side and look at the other. Run returns the error message, empty on success, and Eval
 * returns a value. The last tests read the same registrations back as reference pages and
 * annotation files, so the names, signatures and summaries given in BindSnake are also expected
 * output. The test class keeps static state that is shared between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "TestTypes.h"
#include "bind/ApiAnnotations.h"
#include "bind/ApiReference.h"

namespace coil::Script::Testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The values have gaps, so a test that reads Sprite as 3 shows that the value crosses and not the
// position in the list.
enum class ResType { Prefab = 0, Sprite = 3, Text = 13 };
enum class Part { Head = 1, Tail = 2 };

// A plain native class with every kind of member, bound as "Snake.SnakeCS".
class TestSnake {
public:
  // Tests compare the destruction count with one taken earlier to learn who deletes a snake. The
  // counters are static and run on across tests, so their absolute values mean nothing.
  TestSnake() { ++s_created; }
  ~TestSnake() { ++s_destroyed; }

  void MoveTo(float x, float y, float dx, float dy) {
    head = {x, y};
    dir = {dx, dy};
  }
  // Leaves the direction alone, unlike the overload with four numbers.
  void MoveTo(const Vec2& position) { head = position; }
  // The second parameter is purely an output. For (-1, 2) it becomes (0, 2), since x is clamped to
  // 0, and the result is true because x was negative.
  bool TryCollideBound(const Vec2& position, Vec2& at) const {
    at = {std::max(position.x, 0.0f), position.y};
    return position.x < 0;
  }
  // Lua integers cannot be changed in place, so the binding has to return the swapped values as
  // results.
  void SwapTwo(int& a, int& b) const { std::swap(a, b); }
  int Count(int n) const { return n * 10; }
  int Count(const std::string& text) const { return static_cast<int>(text.size()); }
  // Takes a span and not a C string, so zero bytes inside the data count like others.
  std::vector<std::uint8_t> Reverse(std::span<const std::uint8_t> bytes) const { return {bytes.rbegin(), bytes.rend()}; }
  std::int64_t Twice(std::int64_t value) const { return value * 2; }
  // Key 1 gives 100; another key gives an empty optional, which scripts see as nil.
  std::optional<int> Find(int key) const { return key == 1 ? std::optional<int>(100) : std::nullopt; }
  int Sum(const std::vector<int>& values) const {
    int total = 0;
    for (int v : values) total += v;
    return total;
  }
  std::vector<std::string> Names() const { return {"head", "tail"}; }
  // An absent count means one greeting, so scripts may leave the last argument out.
  std::string Greet(std::string_view who, std::optional<int> times) const {
    std::string text;
    for (int i = 0; i < times.value_or(1); ++i) text += "hi " + std::string(who) + ";";
    return text;
  }
  void SetOnCollide(std::function<void(int)> callback) { onCollide = std::move(callback); }
  // Calling an empty std::function throws, so a snake without a callback ignores the collision.
  void Collide(int id) const {
    if (onCollide) onCollide(id);
  }
  int Throws() const { throw std::runtime_error("boom"); }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  // A plain pointer result carries no ownership: scripts get a handle and must not destroy the
  // object.
  static TestSnake* GetInstance() { return s_instance; }

  int size = 1;
  std::string name = "snake";
  float speed = 1.5f;
  std::int64_t score = 0;
  // Being const, it is bound as a read-only field, and assigning to it from a script is an error.
  const int id = 7;
  Vec2 head;
  Vec2 dir;
  // Does not own the snake. When a script stores its own snake here, the script must keep that
  // snake alive.
  TestSnake* next = nullptr;
  ResType kind = ResType::Prefab;
  std::function<void(int)> onCollide;
  std::function<int(int, int)> combine;

  // Set and cleared by the fixture, so it points at the snake of the running test.
  static inline TestSnake* s_instance = nullptr;
  static inline int s_created = 0;
  static inline int s_destroyed = 0;
  static inline int s_limit = 10;
};

// Never registered, so that returning it from a bound function reaches the error for unknown
// types.
struct Unbound {};
struct Outer {};
struct Inner {};
// The native side's share in a snake. The ownership test resets it to see whether the script's
// share alone keeps the object alive.
std::shared_ptr<TestSnake> s_shared;

// A hand-written function using the typed checks.
int Lerp(lua_State* L) {
  // Names the class and member that the checks put in front of their error messages.
  static const Site site{"Snake.SnakeCS", "Lerp"};
  return GuardedCall(L, site, [L] {
    float a = Check<float>(L, 1, site, 1);
    float b = Check<float>(L, 2, site, 2);
    float t = Check<float>(L, 3, site, 3);
    lua_pushnumber(L, a + (b - a) * t);
    // By Lua's convention a C function returns how many results it left on the stack.
    return 1;
  });
}

// Registers the snake with its enumerations and nested names. The fixture calls it for every test,
// so a summary or signature changed here must also be changed in the expected documentation texts.
void BindSnake(Binder& b) {
  b.Enum<ResType>("ResType", "Kinds of resource.")
      .Value("Prefab", ResType::Prefab, "A node template.")
      .Value("Sprite", ResType::Sprite, "A sprite.")
      .Value("Text", ResType::Text, "A text asset.");
  // Two entries under one name form an overload set, and the casts pick the C++ overload. Out and
  // Ref count parameters from 1: Out<2> takes the second parameter out of the script's arguments
  // and returns it after the result, while Ref<1, 2> keeps both as arguments and returns them too.
  // RawStatic needs its signature as text, since a lua_State function does not reveal one.
  // Registering a function with an unbound result type succeeds; the error comes when it is
  // called.
  b.Class<TestSnake>("Snake.SnakeCS", "A snake on the map.")
      .Constructor<>("A new snake owned by the script.")
      .Static("GetInstance", &TestSnake::GetInstance, "The current snake.")
      .StaticField("limit", &TestSnake::s_limit, "How many snakes a map takes.")
      .Method("MoveTo", static_cast<void (TestSnake::*)(float, float, float, float)>(&TestSnake::MoveTo),
              "Moves the head to (x, y) heading (dx, dy).")
      .Method("MoveTo", static_cast<void (TestSnake::*)(const Vec2&)>(&TestSnake::MoveTo), "Moves the head.")
      .Method("TryCollideBound", &TestSnake::TryCollideBound, "Whether the point is outside; where it hits.", Out<2>{})
      .Method("SwapTwo", &TestSnake::SwapTwo, "Swaps two integers.", Ref<1, 2>{})
      .Method("Count", static_cast<int (TestSnake::*)(int) const>(&TestSnake::Count), "Ten times n.")
      .Method("Count", static_cast<int (TestSnake::*)(const std::string&) const>(&TestSnake::Count), "Length.")
      .Method("Reverse", &TestSnake::Reverse, "The bytes reversed.")
      .Method("Twice", &TestSnake::Twice, "Doubles a 64-bit integer.")
      .Method("Find", &TestSnake::Find, "The value for a key, or nil.")
      .Method("Sum", &TestSnake::Sum, "Adds a sequence.")
      .Method("Names", &TestSnake::Names, "Part names.")
      .Method("Greet", &TestSnake::Greet, "Greets, times times.")
      .Method("SetOnCollide", &TestSnake::SetOnCollide, "Sets the collision callback.")
      .Method("Collide", &TestSnake::Collide, "Raises the collision callback.")
      .Method("Throws", &TestSnake::Throws, "Always fails.")
      .Method("Grow", [](TestSnake& s, int by) { return s.size += by; }, "Grows by some segments.")
      .Field("size", &TestSnake::size, "Segments.")
      .Field("speed", &TestSnake::speed, "Units per second.")
      .Field("score", &TestSnake::score, "Points.")
      .Field("id", &TestSnake::id, "Identifier.")
      .Field("head", &TestSnake::head, "Head position.")
      .Field("next", &TestSnake::next, "The next snake, or nil.")
      .Field("kind", &TestSnake::kind, "Resource kind.")
      .Field("onCollide", &TestSnake::onCollide, "The collision callback.")
      .Field("combine", &TestSnake::combine, "A native combiner.")
      .Property("Name", &TestSnake::Name, &TestSnake::SetName, "The display name.")
      .Static("Unbound", [] { static Unbound value; return &value; }, "Returns a type scripts do not know.")
      .RawStatic("Lerp", &Lerp, "(number, number, number) -> number", "Interpolates.")
      .Static("Fail", [](const std::string& what) { throw std::invalid_argument(what); }, "Throws what it is given.")
      .Static("Spawn", [] { return std::make_unique<TestSnake>(); }, "A new snake handed to the script.")
      .Static("Share", [] { return s_shared; }, "The shared snake.")
      .Static("Keep", [](std::shared_ptr<TestSnake> snake) { s_shared = std::move(snake); }, "Shares a snake.");
  // Nested names: an enumeration inside a class table, and an inner class bound before its outer class.
  b.Enum<Part>("Snake.SnakeCS.Part", "Snake parts.").Value("Head", Part::Head, "The head.");
  b.Class<Inner>("Outer.Inner", "Bound before its outer class.");
  // Binding the outer class must keep what is already under its name: scripts reach both
  // Outer.Answer and Outer.Inner afterwards.
  b.Class<Outer>("Outer", "Holds nothing.").Static("Answer", [] { return 42; }, "Answers.");
}

class BindingTest : public ScriptFixture {
protected:
  // The ScriptFixture base and m_snake are complete before this body runs. The instance pointer
  // must be set before the script line, which fetches "s" through GetInstance.
  BindingTest() {
    BindVec2(Bind());
    BindSnake(Bind());
    TestSnake::s_instance = &m_snake;
    Run("s = Native.Snake.SnakeCS.GetInstance()");
  }
  // The static pointer would otherwise dangle once m_snake is gone.
  ~BindingTest() override { TestSnake::s_instance = nullptr; }

  // Runs code that must fail. A script that succeeds gives an empty message, which is reported
  // here together with its code.
  std::string Error(std::string_view code) {
    std::string message = Run(code);
    EXPECT_FALSE(message.empty()) << code;
    return message;
  }

  // Owned by the fixture, and destroyed before the ScriptFixture base. Script handles to it must
  // therefore never delete it.
  TestSnake m_snake;
};

TEST_F(BindingTest, MembersAreReachedUnderTheirQualifiedNames) {
  EXPECT_EQ(Run("s:MoveTo(1, 2, 3, 4)"), "");
  EXPECT_EQ(m_snake.head, (Vec2{1, 2}));
  EXPECT_EQ(m_snake.dir, (Vec2{3, 4}));
  // The size starts at 1 and the bound lambda returns it after adding 2.
  EXPECT_EQ(Eval<int>("s:Grow(2)"), 3);
  // 2 + (4 - 2) × 0.5 = 3.
  EXPECT_EQ(Eval<float>("Native.Snake.SnakeCS.Lerp(2, 4, 0.5)"), 3.0f);
  EXPECT_EQ(Eval<int>("Native.ResType.Sprite"), 3);
  EXPECT_EQ(Run("Native.Snake.SnakeCS.limit = 12"), "");
  EXPECT_EQ(TestSnake::s_limit, 12);
  EXPECT_EQ(Eval<int>("Native.Snake.SnakeCS.limit"), 12);
  EXPECT_EQ(Eval<int>("Native.Snake.SnakeCS.Part.Head"), 1);
  EXPECT_EQ(Eval<int>("Native.Outer.Answer()"), 42);
  EXPECT_TRUE(Eval<bool>("type(Native.Outer.Inner) == 'table'"));
  // A coroutine has a lua_State of its own, so bound methods must work with the state they are
  // called on and not just the main one.
  EXPECT_EQ(Run("coroutine.wrap(function() s:MoveTo(5, 6, 0, 1) end)()"), "");
  EXPECT_EQ(m_snake.head, (Vec2{5, 6}));
}

TEST_F(BindingTest, OverloadsAreChosenByCountAndTypes) {
  EXPECT_EQ(Eval<int>("s:Count(4)"), 40);
  EXPECT_EQ(Eval<int>("s:Count('abc')"), 3);
  EXPECT_EQ(Run("s:MoveTo(Native.Vec2(7, 8))"), "");
  EXPECT_EQ(m_snake.head, (Vec2{7, 8}));
  // Two arguments fit neither the overload with four numbers nor the one with a single Vec2. With
  // overloads the message lists the types given, since no single argument can be blamed.
  EXPECT_THAT(Error("s:MoveTo(1, 'x')"), EndsWith("Snake.SnakeCS.MoveTo: no overload takes (number, string)"));
  EXPECT_THAT(Error("s:Count(true)"), EndsWith("Snake.SnakeCS.Count: no overload takes (boolean)"));
}

// Argument numbers leave out self, so the 'x' in s:Twice('x') is argument 1. Calling with a dot
// puts the first number in the place of self, and calling a static function with a colon passes
// the class as an extra argument. In Lua 2^40 is the float 1099511627776, a whole number that does
// not fit a 32-bit int, whereas 1.5 is refused for not being whole.
TEST_F(BindingTest, BadArgumentsRaiseErrorsNamingClassMemberAndArgument) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"s:Twice('x')", "Snake.SnakeCS.Twice: argument 1 expected number, got string"},
      {"s:Twice(1.5)", "Snake.SnakeCS.Twice: argument 1 expected integer, got number 1.5"},
      {"s:Twice()", "Snake.SnakeCS.Twice: takes (integer), got ()"},
      {"s:Sum({1, 'a'})", "Snake.SnakeCS.Sum: argument 1[2] expected number, got string"},
      {"s:Greet(3)", "Snake.SnakeCS.Greet: argument 1 expected string, got number"},
      {"s:Collide(s)", "Snake.SnakeCS.Collide: argument 1 expected number, got Snake.SnakeCS"},
      {"s.MoveTo(1, 2, 3, 4)",
       "Snake.SnakeCS.MoveTo: expected a Snake.SnakeCS as self, got number (call it with ':')"},
      {"s.size = 'big'", "Snake.SnakeCS.size: expected number, got string"},
      {"s.size = 2^40", "Snake.SnakeCS.size: expected integer in -2147483648..2147483647, got 1099511627776 (out of range)"},
      {"s.head = 3", "Snake.SnakeCS.head: expected Vec2, got number"},
      {"s.id = 3", "Snake.SnakeCS.id is read-only"},
      {"s.MoveTo = 3", "Snake.SnakeCS: 'MoveTo' cannot be assigned"},
      {"s.nope = 3", "Snake.SnakeCS has no field 'nope'"},
      {"return s.nope", "Snake.SnakeCS has no member 'nope'"},
      {"return Native.Snake.SnakeCS.nope", "Snake.SnakeCS has no static member 'nope'"},
      {"return Native.ResType.Nope", "ResType has no member 'Nope'"},
      {"s:Throws()", "Snake.SnakeCS.Throws: boom"},
      {"return Native.Vec2(1, 'y')", "Vec2.new: no overload takes (number, string)"},
      {"Native.Snake.SnakeCS:GetInstance()", "Snake.SnakeCS.GetInstance: takes (), got (class Snake.SnakeCS)"},
      {"Native.Snake.SnakeCS.Unbound()",
       "Snake.SnakeCS.Unbound: the C++ type coil::Script::Testing::(anonymous namespace)::Unbound is not bound to "
       "scripts"},
      {"Native.Snake.SnakeCS.Lerp(1, 'x', 0)", "Snake.SnakeCS.Lerp: argument 2 expected number, got string"},
  };
  // Only the end is compared, because the script position stands in front of the message.
  for (const Case& c : cases) EXPECT_THAT(Error(c.code), EndsWith(c.message)) << c.code;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Error("s:Twice('x')").rfind("test:1: ", 0), 0u) << "errors carry the script position";
}

struct SharedBase {
  // The virtual destructor makes the class polymorphic, which lets a pointer to the base reveal
  // the object's real class at run time.
  virtual ~SharedBase() = default;
  int Base() const { return 1; }
};
struct SharedDerived : SharedBase {
  int Derived() const { return 2; }
};

// A shared_ptr to a base crosses under the object's most derived bound
// class, as a pointer does, and the script still co-owns the object.
TEST_F(BindingTest, SharedObjectsCrossUnderTheirMostDerivedClass) {
  // A weak pointer shows whether the object still lives without keeping it alive.
  static std::weak_ptr<SharedBase> watch;
  Bind().Class<SharedBase>("Test.SharedBase", "A base.").Method("Base", &SharedBase::Base, "1.")
      .Static(
          "Make",
          [] {
            // Held as a pointer to the base, so the function's return type says nothing of the
            // derived class.
            std::shared_ptr<SharedBase> made = std::make_shared<SharedDerived>();
            watch = made;
            return made;
          },
          "A derived object as its base.")
      .Static("Plain", [] { return std::make_shared<SharedBase>(); }, "A base object.");
  Bind().Class<SharedDerived>("Test.SharedDerived", "Derived.").Base<SharedBase>().Method(
      "Derived", &SharedDerived::Derived, "2.");
  ASSERT_EQ(Run("shared = Native.Test.SharedBase.Make()"), "");
  // Derived gives 2 although the function returned a base pointer, and Base gives 1 through the
  // registered base class.
  EXPECT_EQ(Eval<int>("shared:Derived() + shared:Base()"), 3);
  EXPECT_TRUE(Eval<bool>("Native.isKindOf(shared, Native.Test.SharedDerived)"));
  // The other direction: an object that really is a plain base must not pass for the derived
  // class.
  EXPECT_FALSE(Eval<bool>("Native.isKindOf(Native.Test.SharedBase.Plain(), Native.Test.SharedDerived)"));
  EXPECT_FALSE(watch.expired());
  // The script held the last share, so dropping the global and collecting garbage destroys the
  // object.
  ASSERT_EQ(Run("shared = nil; collectgarbage(); collectgarbage()"), "");
  EXPECT_TRUE(watch.expired());
}

// Calling the class and calling its "new" build the same value. "new" takes no class argument,
// which is why it can be passed around and called as a plain function.
TEST_F(BindingTest, ConstructorsAnswerTheCallOfTheClassAndNew) {
  struct Child : TestSnake {};
  Bind().Class<Child>("Snake.Child", "A snake without a constructor of its own.").Base<TestSnake>();
  EXPECT_EQ(Eval<Vec2>("Native.Vec2.new(1, 2)"), (Vec2{1, 2}));
  EXPECT_EQ(Eval<Vec2>("Native.Vec2.new()"), (Vec2{0, 0}));
  EXPECT_TRUE(Eval<bool>("Native.Vec2.new(3, 4) == Native.Vec2(3, 4)"));
  EXPECT_TRUE(Eval<bool>("Native.isKindOf(Native.Snake.SnakeCS.new(), Native.Snake.SnakeCS)"));
  EXPECT_TRUE(Eval<bool>("(function(make) return make(5, 6).y == 6 end)(Native.Vec2.new)")) << "a plain function";
  EXPECT_THAT(Error("return Native.Vec2.new(1, 'y')"), EndsWith("Vec2.new: no overload takes (number, string)"));
  // A base's constructor would build the base, so derived classes do not inherit it.
  EXPECT_THAT(Error("return Native.Snake.Child.new()"), EndsWith("Snake.Child has no static member 'new'"));
  EXPECT_THAT(Error("return Native.Snake.Child()"), EndsWith("Snake.Child has no constructor"));

  struct Factory {};
  struct Other {};
  // Constructor claims the name "new", so a static function of that name clashes whichever is
  // registered first. Each order uses its own type, so the first failed registration cannot
  // influence the second.
  EXPECT_THROW(Bind().Class<Factory>("Test.Factory", "").Constructor<>("").Static("new", [] { return 1; }, ""),
               std::logic_error);
  EXPECT_THROW(Bind().Class<Other>("Test.Other", "").Static("new", [] { return 1; }, "").Constructor<>(""),
               std::logic_error);
}

// Core messages name their own class or member; scripts see one prefix, the
// member they called.
TEST_F(BindingTest, CppExceptionsCarryOnePrefixTheMemberTheScriptCalled) {
  struct Case {
    const char* what;
    const char* message;
  };
  // The first rows lose their prefix because it is a dotted name with capitalised, non-empty
  // parts. A lower-case word, a space or an empty part between dots keeps the text whole:
  // "Odd..Name: kept" stays as it is behind the member's name. If nothing follows the prefix, the
  // message ends after the member's name.
  const Case cases[] = {
      {"GameCS.SetLogicFrameFrequency: the frequency must be 1 or more, not 0",
       "Snake.SnakeCS.Fail: the frequency must be 1 or more, not 0"},
      {"Snake.SnakeCS.Fail: doubled", "Snake.SnakeCS.Fail: doubled"},
      {"SnakeCS: a class only", "Snake.SnakeCS.Fail: a class only"},
      {"NodeQueue.SetVKeyStep: an inner class", "Snake.SnakeCS.Fail: an inner class"},
      {"plain", "Snake.SnakeCS.Fail: plain"},
      {"basic_string: not a class name", "Snake.SnakeCS.Fail: basic_string: not a class name"},
      {"At 12:30: not a name", "Snake.SnakeCS.Fail: At 12:30: not a name"},
      {"Odd..Name: kept", "Snake.SnakeCS.Fail: Odd..Name: kept"},
      {"Trailing.: kept", "Snake.SnakeCS.Fail: Trailing.: kept"},
      {"GameCS: ", "Snake.SnakeCS.Fail: "},
  };
  for (const Case& c : cases) {
    const std::string code = "Native.Snake.SnakeCS.Fail('" + std::string(c.what) + "')";
    // The whole message is compared, so a doubled prefix or a doubled script position would fail
    // as well.
    EXPECT_EQ(Error(code), "test:1: " + std::string(c.message)) << c.what;
  }
}

TEST_F(BindingTest, FieldsAndPropertiesAreReadAndWrittenByName) {
  // 1 << 62 does not fit 32 bits, so it shows that the score crosses as a 64-bit integer.
  EXPECT_EQ(Run("s.size = 3; s.speed = 2.5; s.score = 1 << 62; s.Name = 'viper'; s.kind = Native.ResType.Text"), "");
  EXPECT_EQ(m_snake.size, 3);
  EXPECT_EQ(m_snake.speed, 2.5f);
  EXPECT_EQ(m_snake.score, std::int64_t{1} << 62);
  EXPECT_EQ(m_snake.name, "viper");
  EXPECT_EQ(m_snake.kind, ResType::Text);
  // The id joins as "7" and not "7.0", so it reaches Lua as an integer.
  EXPECT_EQ(Eval<std::string>("s.Name .. s.id"), "viper7");
  // A null pointer reads as nil, not as a handle to nothing.
  EXPECT_TRUE(Eval<bool>("s.next == nil"));
  // Value-type fields read as copies, as structs do.
  EXPECT_EQ(Eval<float>("(function() local h = s.head; h.x = 9; return s.head.x end)()"), 0.0f);
  // Since reading gives a copy, a script changes the head by assigning a whole vector.
  EXPECT_EQ(Run("s.head = Native.Vec2(4, 5)"), "");
  EXPECT_EQ(m_snake.head, (Vec2{4, 5}));
}

TEST_F(BindingTest, OutAndRefParametersFollowTheResult) {
  // The boolean result comes first, then the output parameter: (-1, 2) gives true and (0, 2).
  EXPECT_EQ(Run("hit, at = s:TryCollideBound(Native.Vec2(-1, 2))"), "");
  EXPECT_TRUE(Eval<bool>("hit"));
  EXPECT_EQ(Eval<Vec2>("at"), (Vec2{0, 2}));
  // SwapTwo returns void, so the two reference parameters are its only results, in parameter
  // order.
  EXPECT_EQ(Eval<std::string>("table.concat({s:SwapTwo(1, 2)}, ',')"), "2,1");
}

TEST_F(BindingTest, StandardTypesCrossAsLuaValues) {
  // The zero byte in the middle must survive both ways, so strings cross with their length and do
  // not end at the first zero.
  EXPECT_TRUE(Eval<bool>("s:Reverse('a\\0b') == 'b\\0a'"));
  EXPECT_EQ(Eval<std::int64_t>("s:Twice(1 << 61)"), std::int64_t{1} << 62);
  // Lua keeps integers and floats apart; a result of 6.0 would equal 6 but fail this check.
  EXPECT_TRUE(Eval<bool>("math.type(s:Twice(3)) == 'integer'"));
  EXPECT_EQ(Eval<int>("s:Find(1)"), 100);
  EXPECT_TRUE(Eval<bool>("s:Find(2) == nil"));
  EXPECT_EQ(Eval<int>("s:Sum({1, 2, 3})"), 6);
  EXPECT_EQ(Eval<std::string>("table.concat(s:Names(), '+')"), "head+tail");
  EXPECT_EQ(Eval<std::string>("s:Greet('bo')"), "hi bo;");
  EXPECT_EQ(Eval<std::string>("s:Greet('bo', 2)"), "hi bo;hi bo;");
}

// One object has one handle per script state. Without that, a handle fetched again would miss the
// table entry stored under the first one.
TEST_F(BindingTest, HandlesToTheSameObjectAreOneValue) {
  EXPECT_TRUE(Eval<bool>("rawequal(s, Native.Snake.SnakeCS.GetInstance())"));
  EXPECT_EQ(Eval<int>("(function() local t = {[s] = 5}; return t[Native.Snake.SnakeCS.GetInstance()] end)()"), 5);
  EXPECT_THAT(Eval<std::string>("tostring(s)"), HasSubstr("Snake.SnakeCS: 0x"));
  // Lua returns the metatable's __metatable field here in place of the table, which keeps scripts
  // from reaching the real metatable.
  EXPECT_EQ(Eval<std::string>("getmetatable(s)"), "Snake.SnakeCS");
}

TEST_F(BindingTest, ObjectsBuiltByScriptsBelongToThem) {
  // The counter runs on across tests, so the checks below count from this value.
  int destroyed = TestSnake::s_destroyed;
  // Storing the snake in "next" passes a plain pointer; the script remains its owner.
  EXPECT_EQ(Run("mine = Native.Snake.SnakeCS(); mine.size = 4; s.next = mine"), "");
  ASSERT_NE(m_snake.next, nullptr);
  EXPECT_EQ(m_snake.next->size, 4);
  EXPECT_TRUE(Eval<bool>("rawequal(s.next, mine)")) << "a script-owned object keeps its handle";
  // The link is cleared first, so the native snake keeps no pointer to the one about to be
  // destroyed. Dropping "s" as well puts the handle to m_snake up for collection, which must not
  // destroy the snake behind it.
  EXPECT_EQ(Run("s.next = nil; mine = nil; s = nil"), "");
  CollectGarbage();
  EXPECT_EQ(TestSnake::s_destroyed, destroyed + 1) << "only the script-owned snake is destroyed";

  EXPECT_EQ(Run("spawned = Native.Snake.SnakeCS.Spawn(); spawned.size = 9; spawned = nil"), "");
  CollectGarbage();
  // Two in all since the count was taken: the script's own snake and the spawned one.
  EXPECT_EQ(TestSnake::s_destroyed, destroyed + 2) << "a unique_ptr result belongs to the script";

  s_shared = std::make_shared<TestSnake>();
  std::weak_ptr<TestSnake> watch = s_shared;
  EXPECT_EQ(Run("shared = Native.Snake.SnakeCS.Share()"), "");
  EXPECT_TRUE(Eval<bool>("rawequal(shared, Native.Snake.SnakeCS.Share())"));
  // From here the script holds the only share, and the weak pointer shows that it is enough.
  s_shared.reset();
  CollectGarbage();
  EXPECT_FALSE(watch.expired()) << "the script co-owns a shared_ptr result";
  // Keep copies a share into s_shared before the script drops its own, so the object changes hands
  // without being destroyed.
  EXPECT_EQ(Run("Native.Snake.SnakeCS.Keep(shared); shared = nil"), "");
  CollectGarbage();
  EXPECT_FALSE(watch.expired()) << "passed back, native code shares the ownership";
  // The last owner lets go, which shows that the script left no share behind.
  s_shared.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(BindingTest, ScriptFunctionsBecomeCallbacksAndComeBackUnchanged) {
  EXPECT_EQ(Run("got = nil; f = function(id) got = id end; s:SetOnCollide(f)"), "");
  m_snake.Collide(5);
  EXPECT_EQ(Eval<int>("got"), 5);
  // Reading the field gives back the very function the script stored, not a wrapper around it, so
  // scripts can compare callbacks.
  EXPECT_TRUE(Eval<bool>("rawequal(s.onCollide, f)"));
  EXPECT_TRUE(IdentityOf(m_snake.onCollide));
  // Assigning nil empties the native function, and Collide then does nothing.
  EXPECT_EQ(Run("s.onCollide = nil"), "");
  EXPECT_FALSE(m_snake.onCollide);

  // The other direction, a native function called by a script: 4 × 10 + 2 = 42. It belongs to no
  // class, so its errors say "native function" where a member's name would stand.
  m_snake.combine = [](int a, int b) { return a * 10 + b; };
  EXPECT_EQ(Eval<int>("s.combine(4, 2)"), 42);
  EXPECT_THAT(Error("s.combine('x', 2)"), EndsWith("native function: argument 1 expected number, got string"));
}

TEST_F(BindingTest, ApiReferenceListsMembersWithTheirSummaries) {
  std::string markdown;
  // The pages are joined, so these checks do not depend on which page a class lands on.
  for (const ApiDocument& page : ApiReferencePages(L())) markdown += page.text;
  EXPECT_THAT(markdown, HasSubstr("## Snake.SnakeCS\n\nA snake on the map."));
  // The columns are name, kind, signature and summary. Output parameters appear behind the arrow
  // and are missing from the parameter list.
  EXPECT_THAT(markdown, HasSubstr("| `MoveTo` | method | `(number, number, number, number)` | Moves the head to (x, y)"));
  EXPECT_THAT(markdown, HasSubstr("| `TryCollideBound` | method | `(Vec2) -> boolean, Vec2` |"));
  EXPECT_THAT(markdown, HasSubstr("| `id` | field | `integer` | Identifier. Read-only. |"));
  EXPECT_THAT(markdown, HasSubstr("| `limit` | static field | `integer` |"));
  EXPECT_THAT(markdown, HasSubstr("| `Sprite` | 3 | A sprite. |"));
  EXPECT_THAT(markdown, HasSubstr("| `__add` | operator | `(Vec2, Vec2) -> Vec2` | Adds component-wise. |"));
}

TEST_F(BindingTest, ApiReferenceHasAPagePerNamespaceAndShowsCallbackSignatures) {
  std::vector<std::string> paths;
  for (const ApiDocument& page : ApiReferencePages(L())) paths.push_back(page.path);
  // The index comes first, and names without a namespace go to the Native page. The numbered
  // accesses below rely on this order.
  EXPECT_THAT(paths, ::testing::ElementsAre("index.md", "Native.md", "Snake.md"));
  const std::string snake = ApiReferencePages(L())[2].text;
  EXPECT_THAT(snake, HasSubstr("| `SetOnCollide` | method | `(fun(integer))` |"));
  EXPECT_THAT(snake, HasSubstr("| `combine` | field | `fun(integer, integer): integer` |"));
  // Outer.Inner sits in the namespace of its outer class, the enumeration in its class's.
  EXPECT_THAT(ApiReferencePages(L())[1].text, HasSubstr("## Outer.Inner\n"));
  EXPECT_THAT(snake, HasSubstr("## Snake.SnakeCS.Part\n"));
  // The link's anchor is the heading in lower case without its dot: "Snake.SnakeCS" becomes
  // "snakesnakecs".
  EXPECT_THAT(ApiReferencePages(L())[0].text, HasSubstr("| [`Snake.SnakeCS`](Snake.md#snakesnakecs) | A snake on the map. |"));
}

TEST_F(BindingTest, AnnotationsDeclareClassesFieldsOverloadsAndCallbacks) {
  const std::vector<ApiDocument> files = ApiAnnotationFiles(L());
  // Stops the test here if a file is missing, since both files are indexed below.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].path, "Snake.lua");
  const std::string& snake = files[1].text;
  const std::string& native = files[0].text;
  EXPECT_THAT(snake, StartsWith("---@meta\n"));
  EXPECT_THAT(snake, HasSubstr("---A snake on the map.\n---@class Snake.SnakeCS\n"));
  EXPECT_THAT(snake, HasSubstr("---@field size integer Segments.\n"));
  EXPECT_THAT(snake, HasSubstr("---@field id integer (read-only) Identifier.\n"));
  EXPECT_THAT(snake, HasSubstr("---@field limit integer (static) How many snakes a map takes.\n"));
  EXPECT_THAT(snake, HasSubstr("---@field next Snake.SnakeCS? The next snake, or nil.\n"));
  EXPECT_THAT(snake, HasSubstr("---@field combine fun(arg1: integer, arg2: integer): integer A native combiner.\n"));
  // A Lua local cannot have a dot in its name, so the class is declared as Snake_SnakeCS and then
  // assigned to its qualified name.
  EXPECT_THAT(snake, HasSubstr("---@overload fun(): Snake.SnakeCS\nlocal Snake_SnakeCS = {}\n"
                               "Native.Snake.SnakeCS = Snake_SnakeCS\n"));
  // The first overload becomes the declared function. The second is a comment line that names self
  // explicitly, because it has no colon syntax to supply it.
  EXPECT_THAT(snake, HasSubstr("---@param arg1 number\n---@param arg2 number\n---@param arg3 number\n"
                               "---@param arg4 number\n---Moves the head.\n"
                               "---@overload fun(self: Snake.SnakeCS, arg1: Vec2)\n"
                               "function Snake_SnakeCS:MoveTo(arg1, arg2, arg3, arg4) end\n"));
  // The output parameter becomes a second return value and gets no parameter line.
  EXPECT_THAT(snake, HasSubstr("---@param arg1 Vec2\n---@return boolean\n---@return Vec2\n"
                               "function Snake_SnakeCS:TryCollideBound(arg1) end\n"));
  EXPECT_THAT(snake, HasSubstr("---@param arg1 integer\n---@param arg2 integer\n---@return integer\n"
                               "---@return integer\nfunction Snake_SnakeCS:SwapTwo(arg1, arg2) end\n"));
  EXPECT_THAT(snake, HasSubstr("---@param arg1 fun(arg1: integer)\nfunction Snake_SnakeCS:SetOnCollide(arg1) end\n"));
  EXPECT_THAT(snake, HasSubstr("---@return any\nfunction Snake_SnakeCS.Unbound() end\n"));
  // A raw function is described by its signature text alone, so the declaration takes and returns
  // "any" and quotes the text for the reader.
  EXPECT_THAT(snake, HasSubstr("---Takes (number, number, number) -> number.\n---@param ... any\n"
                               "---@return any\nfunction Snake_SnakeCS.Lerp(...) end\n"));
  EXPECT_THAT(snake, HasSubstr("---@enum Snake.SnakeCS.Part\nlocal Snake_SnakeCS_Part = {\n  ---The head.\n  Head = 1,\n}"));

  EXPECT_THAT(native, HasSubstr("---@class Native\n"));
  EXPECT_THAT(native, HasSubstr("---@enum ResType\n"));
  // Operators whose first operand is the class; (number, Vec2) and the comparisons have no annotation.
  EXPECT_THAT(native, HasSubstr("---@class Vec2\n---@field x number Horizontal component.\n"
                                "---@field y number Vertical component.\n---@operator add(Vec2): Vec2\n"
                                "---@operator sub(Vec2): Vec2\n---@operator unm: Vec2\n"
                                "---@operator mul(number): Vec2\n---@operator div(number): Vec2\n"
                                "---@overload fun(): Vec2\n---@overload fun(arg1: number, arg2: number): Vec2\n"));
  // The constructor without arguments is the declaration, and the one with two numbers its
  // overload.
  EXPECT_THAT(native, HasSubstr("---A vector from its components.\n---@overload fun(arg1: number, arg2: number): Vec2\n"
                                "function Vec2.new() end\n"));
}

// The definition files are Lua themselves: run in order in a plain state they
// build Native with every namespace table before a class is put in it.
TEST_F(BindingTest, AnnotationFilesRunAsLua) {
  // A new state without bindings, so names the files do not define themselves are missing and make
  // them fail.
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  for (const ApiDocument& file : ApiAnnotationFiles(L())) {
    const int status = luaL_loadbuffer(plain, file.text.data(), file.text.size(), file.path.c_str());
    // A file that did not load is not run. In both failures the message lies on top of the stack,
    // where the assertion reads it.
    ASSERT_EQ(status == LUA_OK ? lua_pcall(plain, 0, 0, 0) : status, LUA_OK) << lua_tostring(plain, -1);
  }
  luaL_dostring(plain, "return type(Native.Snake.SnakeCS.MoveTo), Native.Snake.SnakeCS.Part.Head, "
                       "type(Native.Outer.Inner)");
  // The three results lie on the stack in order, so the first is at -3 and the last at -1.
  EXPECT_STREQ(lua_tostring(plain, -3), "function");
  EXPECT_EQ(lua_tointeger(plain, -2), 1);
  EXPECT_STREQ(lua_tostring(plain, -1), "table");
  // Closed only after the checks, because strings read from the stack belong to the state.
  lua_close(plain);
}

}  // namespace
}  // namespace coil::Script::Testing
