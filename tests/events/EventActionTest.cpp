/*
 * Registers listeners on event actions, raises the events and compares the recorded calls with the
 * expected order. Permanent and one-time registrations share one ordered list, and an emission
 * works on the entries present when it began. Most tests use the fixture's recorder, which is
 * emptied after each emission so that every comparison covers one step. The later tests raise
 * events from arrays of dynamic values, where type checks come before any listener runs, and use
 * listeners whose lifetime has ended.
 */
#include "events/EventAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "events/TracedError.h"

namespace coil {
namespace {

// Records who was called with what, in order.
struct Recorder {
  std::vector<std::string> calls;
};

// Gives listeners a real object and member to bind to. The two methods record with different
// signs, ":" and "+", so a result shows which one ran.
struct Player {
  Recorder* recorder = nullptr;
  std::string name;
  void OnHit(int damage) { recorder->calls.push_back(name + ":" + std::to_string(damage)); }
  void OnHeal(int amount) { recorder->calls.push_back(name + "+" + std::to_string(amount)); }
};

class EventActionTest : public ::testing::Test {
protected:
  // The callable captures the fixture, whose recorder it writes to. Tests that remove such a
  // listener keep it in a variable and pass that same one again.
  Listener<int> Named(const std::string& name) {
    return Listener<int>([this, name](int value) { recorder.calls.push_back(name + ":" + std::to_string(value)); });
  }
  std::vector<std::string> EmitAndTake(int value) {
    action.Invoke(value);
    // Taking the calls also empties the recorder, so the next expectation cannot see leftovers
    // from this emission.
    return std::exchange(recorder.calls, {});
  }

  Recorder recorder;
  EventAction<int> action;
};

using Calls = std::vector<std::string>;

TEST_F(EventActionTest, OnceIsCalledForOneEmissionOnly) {
  action.Once(Named("a"));
  EXPECT_EQ(EmitAndTake(1), Calls{"a:1"});
  EXPECT_EQ(EmitAndTake(2), Calls{});
  EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST_F(EventActionTest, RemoveTakesTheOnceRegistrationFirstAndKeepsThePermanentOne) {
  const Listener<int> a = Named("a");
  action.On(a);
  action.Once(a);
  // One call at 1 shows that a single entry is left, and the call at 2 shows that it is the
  // permanent one.
  action.RemoveListener(a);
  EXPECT_EQ(EmitAndTake(1), Calls{"a:1"});
  EXPECT_EQ(EmitAndTake(2), Calls{"a:2"});
}

TEST_F(EventActionTest, DuplicatesAreCalledPerEntryAndRemovedOneAtATimeFromTheEnd) {
  const Listener<int> a = Named("a");
  action.On(a);
  action.On(a);
  action.RemoveListener(a);
  EXPECT_EQ(EmitAndTake(1), Calls{"a:1"});

  action.On(Named("b"));
  action.On(a);
  // The list is a, b, a at this point. Removing from the end leaves a, b; removing the first match
  // would have left b, a.
  action.RemoveListener(a);
  EXPECT_EQ(EmitAndTake(2), (Calls{"a:2", "b:2"}));

  // Removing an unknown listener of the right signature is ignored and raises no error.
  action.RemoveListener(Named("never added"));
  EXPECT_EQ(action.ListenerCount(), 2u);
}

TEST_F(EventActionTest, ListenersOfTheSameMemberOnTheSameObjectAreEqual) {
  Player p1{&recorder, "p1"};
  Player p2{&recorder, "p2"};
  action.On(Listener<int>::Bind<&Player::OnHit>(&p1));
  action.On(Listener<int>::Bind<&Player::OnHit>(&p2));
  action.On(Listener<int>::Bind<&Player::OnHeal>(&p1));
  // This freshly bound listener equals the one added earlier because object and member both match.
  // Player p2's OnHit and p1's OnHeal each differ in one of the two and stay.
  action.RemoveListener(Listener<int>::Bind<&Player::OnHit>(&p1));
  EXPECT_EQ(EmitAndTake(3), (Calls{"p2:3", "p1+3"}));
}

TEST_F(EventActionTest, CombinedListenerIsAddedAndRemovedAsItsParts) {
  const Listener<int> both = Named("a") + Named("b");
  action.On(Named("c"));
  action.On(both);
  // The combined listener counts as two entries beside "c", so its parts are stored separately and
  // not as one unit.
  EXPECT_EQ(action.ListenerCount(), 3u);
  EXPECT_EQ(EmitAndTake(1), (Calls{"c:1", "a:1", "b:1"}));
  action.RemoveListener(both);
  EXPECT_EQ(EmitAndTake(2), Calls{"c:2"});
}

TEST_F(EventActionTest, RemoveAllListenersByObjTakesPermanentAndOnceRegistrationsOnThatObject) {
  Player target{&recorder, "t"};
  Player other{&recorder, "o"};
  action.On(Listener<int>::Bind<&Player::OnHit>(&target));
  action.Once(Listener<int>::Bind<&Player::OnHeal>(&target));
  // A once-registration goes when any part of its listener is on the object.
  action.Once(Named("x") + Listener<int>::Bind<&Player::OnHit>(&target));
  action.On(Listener<int>::Bind<&Player::OnHit>(&other));
  action.Once(Listener<int>::Bind<&Player::OnHeal>(&other));

  action.RemoveAllListenersByObj(&target);
  // No "x:1" appears: the whole combined once-registration went, including the part that was not
  // on the target.
  EXPECT_EQ(EmitAndTake(1), (Calls{"o:1", "o+1"}));

  // A null object matches no entry. The count is 1 because the emission above already used up the
  // other player's once-registration.
  action.RemoveAllListenersByObj(nullptr);
  EXPECT_EQ(action.ListenerCount(), 1u);
  action.RemoveAllListeners();
  EXPECT_EQ(action.ListenerCount(), 0u);
}

// At value 1, "late" is added too late to be called and "second" is removed too late to be
// skipped. At value 2 the first listener adds "late" a second time, yet only the copy present at
// the start is called.
TEST_F(EventActionTest, ChangesDuringAnEmissionTakeEffectFromTheNextOne) {
  const Listener<int> late = Named("late");
  const Listener<int> second = Named("second");
  action.On(Listener<int>([&](int) {
    action.On(late);
    action.RemoveListener(second);
  }));
  action.On(second);
  EXPECT_EQ(EmitAndTake(1), Calls{"second:1"});
  EXPECT_EQ(EmitAndTake(2), Calls{"late:2"});
}

TEST_F(EventActionTest, OnceListenerThatRaisesTheEventAgainIsStillCalledOnce) {
  int calls = 0;
  action.Once(Listener<int>([&](int depth) {
    ++calls;
    // If the nested call still reached this listener, it would run for depths 0, 1, 2 and 3, four
    // times in all. The entry must therefore be out of reach while it runs, even though a failing
    // one has to stay registered.
    if (depth < 3) action.Invoke(depth + 1);
  }));
  action.Invoke(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(action.ListenerCount(), 0u);
}

TEST_F(EventActionTest, ListenerErrorStopsTheEmissionAndIsWrappedWithItsTrace) {
  action.On(Named("a"));
  action.On(Listener<int>([](int) { throw TracedError("boom", "at fight.lua:3"); }));
  action.On(Named("c"));
  try {
    action.Invoke(1);
    FAIL() << "no error";
  } catch (const EventEmitError& error) {
    // The text joins the message and the trace with a space. The original exception stays
    // available through Inner().
    EXPECT_STREQ(error.what(), "Error emit event boom at fight.lua:3");
    EXPECT_THROW(std::rethrow_exception(error.Inner()), TracedError);
  }
  // The listener after the failing one is not called, so an error ends the emission for the rest
  // of the list.
  EXPECT_EQ(recorder.calls, Calls{"a:1"});

  EventAction<> plain;
  plain.On(Listener<>([] { throw std::runtime_error("bad"); }));
  EXPECT_THROW(
      {
        try {
          plain.Invoke();
        } catch (const EventEmitError& error) {
          // An ordinary exception has no trace, so the separating space remains at the end of the
          // text.
          EXPECT_STREQ(error.what(), "Error emit event bad ");
          // Rethrowing lets the outer check confirm the type after the text has been compared.
          throw;
        }
      },
      EventEmitError);
}

TEST_F(EventActionTest, OnceListenerThatFailsStaysRegistered) {
  int attempts = 0;
  action.Once(Listener<int>([&](int) {
    if (++attempts == 1) throw std::runtime_error("first try");
  }));
  EXPECT_THROW(action.Invoke(1), EventEmitError);
  action.Invoke(2);
  action.Invoke(3);
  // The first attempt throws and keeps the entry, the second succeeds and uses it up, and the
  // third finds nothing to call.
  EXPECT_EQ(attempts, 2);
}

TEST(EventActionEmitTest, IntArgumentsFromAnArray) {
  EventAction<int> action;
  std::vector<int> received;
  action.On(Listener<int>([&](int value) { received.push_back(value); }));
  // A missing argument becomes the empty value of its type, here 0, and surplus arguments such as
  // "ignored" below are dropped.
  action.Emit({});
  const Value seven[] = {Value(7), Value("ignored")};
  action.Emit(seven);
  EXPECT_EQ(received, (std::vector<int>{0, 7}));

  const Value text[] = {Value("7")};
  EXPECT_THROW(action.Emit(text), EventTypeError);
  // Two to the power of 40 does not fit a 32-bit int, and it is rejected rather than cut down. The
  // string "7" above is not converted either.
  const Value tooLarge[] = {Value(std::int64_t{1} << 40)};
  EXPECT_THROW(action.Emit(tooLarge), EventTypeError);
  EXPECT_EQ(received.size(), 2u);

  EventAction<int> noListeners;
  // Arguments are checked even when nobody listens, so a wrong call does not go unnoticed until a
  // listener is added.
  EXPECT_THROW(noListeners.Emit(text), EventTypeError);
}

TEST(EventActionEmitTest, EveryArgumentIsCheckedBeforeAnyListenerRunsAndShortArraysFillEmptyValues) {
  EventAction<int, std::string, bool, double> action;
  std::vector<std::string> received;
  action.On(Listener<int, std::string, bool, double>([&](int i, std::string s, bool b, double d) {
    received.push_back(std::to_string(i) + "|" + s + "|" + (b ? "true" : "false") + "|" + std::to_string(d));
  }));
  // The integer 2 is accepted for the double parameter and arrives as 2.000000.
  const Value full[] = {Value(1), Value("x"), Value(true), Value(2)};
  action.Emit(full);
  const Value one[] = {Value(5)};
  action.Emit(one);
  EXPECT_EQ(received, (std::vector<std::string>{"1|x|true|2.000000", "5||false|0.000000"}));

  const Value wrongLast[] = {Value(1), Value("x"), Value(true), Value("2")};
  try {
    action.Emit(wrongLast);
    FAIL() << "no error";
  } catch (const EventTypeError& error) {
    // The number in the message counts from zero, so the fourth argument is "argument 3".
    EXPECT_NE(std::string(error.what()).find("argument 3"), std::string::npos) << error.what();
  }
  EXPECT_EQ(received.size(), 2u);
}

TEST(EventActionEmitTest, WrongSignatureListenerIsATypeErrorAndChangesNothing) {
  EventAction<int> typed;
  IEventAction& action = typed;
  const AnyListener wrong(Listener<std::string>([](std::string) {}));
  EXPECT_THROW(action.On(wrong), EventTypeError);
  EXPECT_THROW(action.Once(wrong), EventTypeError);
  // A wrong signature is an error even on removal, unlike a listener of the right type that was
  // never added.
  EXPECT_THROW(action.RemoveListener(wrong), EventTypeError);
  EXPECT_THROW(action.On(AnyListener()), EventTypeError);
  EXPECT_EQ(typed.ListenerCount(), 0u);

  int received = -1;
  const Listener<int> right([&](int value) { received = value; });
  action.On(AnyListener(right));
  const Value three[] = {Value(3)};
  action.Emit(three);
  EXPECT_EQ(received, 3);
  // A new wrapper around the same listener finds the entry, so equality looks through AnyListener.
  action.RemoveListener(AnyListener(right));
  EXPECT_EQ(typed.ListenerCount(), 0u);
}

// Listeners that can no longer be called (a script environment's, once it
// is gone) must not pile up in an action that lives on: an On and a Once
// registration whose lifetime ended leave at the next registration or raise.
TEST_F(EventActionTest, ListenersWhoseLifetimeEndedLeaveAtTheNextRegistrationOrRaise) {
  struct Case {
    const char* trigger;
    std::size_t countAfter;  // entries once the trigger ran
  };
  // Three entries exist before the trigger, two of them ended. A registration drops those two and
  // adds one, leaving 2; an Invoke only drops them, leaving 1.
  const Case cases[] = {{"On", 2}, {"Once", 2}, {"Invoke", 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.trigger);
    EventAction<int> held;
    // The registrations do not keep this object alive, so resetting the pointer is enough to end
    // their lifetime. Its value plays no part.
    auto owner = std::make_shared<const int>(0);
    const auto bounded = [&](const std::string& name) {
      return Listener<int>([this, name](int value) { recorder.calls.push_back(name + ":" + std::to_string(value)); },
                           ListenerId::Unique(), ListenerLifetime(owner));
    };
    held.On(bounded("on"));
    held.Once(bounded("once"));
    held.On(Named("lives"));
    held.Invoke(1);
    EXPECT_EQ(std::exchange(recorder.calls, {}), (Calls{"on:1", "once:1", "lives:1"}));
    // The first emission used up the earlier once-registration, so another is needed to have one
    // of each kind when the owner goes.
    held.Once(bounded("once"));
    owner.reset();
    EXPECT_EQ(held.ListenerCount(), 3u) << "nothing is taken out before the next change";
    const std::string trigger = test.trigger;
    if (trigger == "On") held.On(Named("new"));
    if (trigger == "Once") held.Once(Named("new"));
    if (trigger == "Invoke") held.Invoke(2);
    EXPECT_EQ(held.ListenerCount(), test.countAfter);
    held.Invoke(3);
    const Calls expected = trigger == "Invoke" ? Calls{"lives:2", "lives:3"} : Calls{"lives:3", "new:3"};
    EXPECT_EQ(std::exchange(recorder.calls, {}), expected);
  }
}

}  // namespace
}  // namespace coil
