#include "events/CallbackSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace coil {
namespace {

using Calls = std::vector<std::string>;

// What a running callback does to the slot that called it.
enum class Action { Nothing, Replace, Clear, DestroyOwner };

// A slot's owner, as a snake or a socket component holds its callbacks.
struct Owner {
  CallbackSlot<int> onHit;
};

struct SlotCase {
  const char* name;
  Action action;
  Calls calls;  // what two calls with 1 and then 2 record
};

class CallbackSlotTest : public ::testing::TestWithParam<SlotCase> {};

// The callable's own state (a name too long for the string's inner buffer)
// is read after the action: it must still be there.
TEST_P(CallbackSlotTest, ARunningCallbackOutlivesWhatItDoesToItsSlot) {
  const SlotCase& test = GetParam();
  Calls calls;
  auto owner = std::make_unique<Owner>();
  owner->onHit.Set([&calls, &owner, action = test.action, name = std::string(40, 'f')](int value) {
    switch (action) {
      case Action::Nothing: break;
      case Action::Replace:
        owner->onHit.Set([&calls](int again) { calls.push_back("second " + std::to_string(again)); });
        break;
      case Action::Clear: owner->onHit.Clear(); break;
      case Action::DestroyOwner: owner.reset(); break;
    }
    calls.push_back(name.substr(0, 5) + " " + std::to_string(value));
  });
  owner->onHit(1);
  if (owner) owner->onHit(2);
  EXPECT_EQ(calls, test.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CallbackSlotTest,
    ::testing::Values(SlotCase{"Nothing", Action::Nothing, {"fffff 1", "fffff 2"}},
                      SlotCase{"Replace", Action::Replace, {"fffff 1", "second 2"}},
                      SlotCase{"Clear", Action::Clear, {"fffff 1"}},
                      SlotCase{"DestroyOwner", Action::DestroyOwner, {"fffff 1"}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST(CallbackSlot, AnEmptyCallableClearsTheSlotAndAnEmptySlotDoesNothing) {
  CallbackSlot<int> slot;
  EXPECT_FALSE(slot);
  slot(1);
  int got = 0;
  slot.Set([&got](int value) { got = value; });
  EXPECT_TRUE(slot.IsSet());
  slot(3);
  EXPECT_EQ(got, 3);
  slot.Set(nullptr);
  EXPECT_FALSE(slot);
  slot(4);
  EXPECT_EQ(got, 3);
}

}  // namespace
}  // namespace coil
