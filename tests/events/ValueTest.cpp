/*
 * Pins down the rules of Value: which kind each constructor yields, when two values are equal, and
 * how typed access answers a mismatch. Reading as another type gives a null pointer instead of a
 * conversion, and equality takes the kind into account, which is what lets values serve as keys in
 * a hash set.
 */
#include "events/Value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace coil {
namespace {

TEST(ValueTest, KindsOfConstructedValues) {
  EXPECT_EQ(Value().GetKind(), Value::Kind::None);
  EXPECT_EQ(Value(nullptr).GetKind(), Value::Kind::None);
  EXPECT_EQ(Value(true).GetKind(), Value::Kind::Bool);
  EXPECT_EQ(Value(7).GetKind(), Value::Kind::Integer);
  EXPECT_EQ(Value(7u).GetKind(), Value::Kind::Integer);
  EXPECT_EQ(Value(0.5f).GetKind(), Value::Kind::Number);
  EXPECT_EQ(Value("text").GetKind(), Value::Kind::String);
  EXPECT_EQ(Value(std::string("text")).GetKind(), Value::Kind::String);
  EXPECT_EQ(Value(ValueArray{1, "a"}).GetKind(), Value::Kind::Array);
  EXPECT_EQ(Value::FromObject(std::make_shared<int>(1)).GetKind(), Value::Kind::Object);
  // A null object pointer becomes None, so a value of kind Object does not stand for null.
  EXPECT_EQ(Value::FromObject(std::shared_ptr<int>()).GetKind(), Value::Kind::None);
  EXPECT_EQ(*Value(-3).Get<std::int64_t>(), -3);
  EXPECT_EQ(Value(-3).Get<double>(), nullptr);
}

TEST(ValueTest, UnsignedBeyondSixtyFourBitRangeIsRejected) {
  // Integers are read back as std::int64_t, and 2^64 - 1 is above its maximum of 2^63 - 1.
  EXPECT_THROW(Value(std::numeric_limits<std::uint64_t>::max()), std::out_of_range);
}

TEST(ValueTest, EqualityAndHashFollowKindAndContent) {
  EXPECT_EQ(Value(1), Value(1));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_EQ(Value(ValueArray{1, "a"}), Value(ValueArray{1, "a"}));
  auto object = std::make_shared<int>(4);
  EXPECT_EQ(Value::FromObject(object), Value::FromObject(object));
  // Objects compare by identity: both ints hold 4 but are separate allocations.
  EXPECT_NE(Value::FromObject(object), Value::FromObject(std::make_shared<int>(4)));

  // 1, 1.0, "1" and {1} stay four separate keys because their kinds differ.
  std::unordered_set<Value> keys{Value(1), Value(1.0), Value("1"), Value(ValueArray{1})};
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_TRUE(keys.contains(Value(ValueArray{1})));
}

TEST(ValueTest, ObjectsComeOutOnlyAsTheirOwnType) {
  auto text = std::make_shared<std::string>("hi");
  const Value value = Value::FromObject(text);
  EXPECT_EQ(value.AsObject<std::string>(), text);
  EXPECT_EQ(value.AsObject<int>(), nullptr);
  EXPECT_EQ(Value(3).AsObject<int>(), nullptr);
}

}  // namespace
}  // namespace coil
