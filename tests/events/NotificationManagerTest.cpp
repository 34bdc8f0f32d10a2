/*
 * Sends named messages through a notification manager and checks when, to whom and with what value
 * they are delivered. Notify() only queues a message and Update() hands queued ones to their
 * subscribers, so each test raises, pumps and then compares. A message raised during a delivery is
 * held back longer than an ordinary one. The fixture captures the engine log, because errors in
 * subscribers and messages for dropped names show up there and not as exceptions.
 */
#include "events/NotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineLog.h"
#include "events/NotificationType.h"
#include "events/TracedError.h"

namespace coil::Tarnvik {
namespace {

struct LogLine {
  std::string message;
  LogType type;
  bool operator==(const LogLine&) const = default;
};

struct Fire : MessageObject {
  Fire() : MessageObject(ClassNameOf{"Game.Fire"}) {}
};

// Provides a bound member callback, which can be built again later and still equal the one
// subscribed.
struct Inbox {
  std::vector<std::string> got;
  void OnMessage(MessageObject& eb) { got.push_back(eb.MsgName); }
};

class NotificationManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Expected errors would otherwise reach the normal log output. The sink is global, so
    // TearDown() has to turn it on again for later tests.
    EngineLog::SetDefaultSinkEnabled(false);
    m_logListener = EngineLog::Subscribe(
        [this](const std::string& message, const std::string&, LogType type) { log.push_back({message, type}); });
  }
  void TearDown() override {
    // The log listener captures this fixture and must be gone before the fixture is destroyed.
    EngineLog::Unsubscribe(m_logListener);
    EngineLog::SetDefaultSinkEnabled(true);
  }

  // A subscriber that records "<tag>:<message name>".
  MsgCallback Recording(const std::string& tag) {
    return MsgCallback([this, tag](MessageObject& eb) { calls.push_back(tag + ":" + eb.MsgName); });
  }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  NotificationManager manager;
  std::vector<std::string> calls;
  std::vector<LogLine> log;
  EngineLog::ListenerId m_logListener = 0;
};

using Calls = std::vector<std::string>;

TEST_F(NotificationManagerTest, MessageValueFollowsTheNumberOfValues) {
  std::vector<Value> values;
  manager.Subscribe("v", MsgCallback([&](MessageObject& eb) { values.push_back(eb.MsgValue); }));
  // One value is delivered as itself, two become an array, and none gives an empty array.
  // NotifyParams() differs at the edges: nullopt gives None, and an array of one element is
  // unwrapped to that element.
  manager.Notify("v", 7);
  manager.Notify("v", 7, "b");
  manager.Notify("v");
  manager.NotifyParams("v", std::nullopt);
  manager.NotifyParams("v", ValueArray{Value("only")});
  manager.Update();
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0], Value(7));
  EXPECT_EQ(values[1], Value(ValueArray{7, "b"}));
  EXPECT_EQ(values[2], Value(ValueArray{}));
  EXPECT_TRUE(values[3].IsNone());
  EXPECT_EQ(values[4], Value("only"));
}

TEST_F(NotificationManagerTest, DeliveredByTheNextPumpOnlyAndOncePerEqualCallback) {
  Inbox inbox;
  manager.Subscribe("hit", MsgCallback::Bind<&Inbox::OnMessage>(&inbox));
  manager.Subscribe("hit", MsgCallback::Bind<&Inbox::OnMessage>(&inbox));
  manager.Notify("hit");
  // A name nobody has subscribed to is dropped without a log entry, as the empty log at the end
  // confirms.
  manager.Notify("never subscribed");
  EXPECT_TRUE(inbox.got.empty());
  manager.Update();
  EXPECT_EQ(inbox.got, Calls{"hit"});
  // The message was used up by the first pump, so a second one delivers nothing.
  manager.Update();
  EXPECT_EQ(inbox.got.size(), 1u);

  manager.UnSubscribe("hit", MsgCallback::Bind<&Inbox::OnMessage>(&inbox));
  manager.Notify("hit");
  manager.Update();
  EXPECT_EQ(inbox.got.size(), 1u);
  EXPECT_TRUE(log.empty());
}

// The first pump delivers "first" and holds "second" back, the next delivers nothing, and the
// third delivers "second". Code that answers a message with another must allow for that gap.
TEST_F(NotificationManagerTest, MessageRaisedDuringADeliveryWaitsTwoPumps) {
  manager.Subscribe("first", MsgCallback([&](MessageObject&) { manager.Notify("second"); }));
  manager.Subscribe("second", Recording("s"));
  manager.Notify("first");
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{});
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{});
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"s:second"});
}

TEST_F(NotificationManagerTest, HeldBackMessagesWaitWhileOtherMessagesKeepComing) {
  manager.Subscribe("first", MsgCallback([&](MessageObject&) { manager.Notify("second"); }));
  manager.Subscribe("second", Recording("s"));
  manager.Subscribe("other", Recording("o"));
  manager.Notify("first");
  manager.Update();
  // Each of these pumps has an "other" message to deliver, so "second" stays held. It needs one
  // pump with nothing else queued and arrives in the one after that.
  for (int frame = 0; frame < 3; ++frame) {
    manager.Notify("other");
    manager.Update();
    EXPECT_EQ(TakeCalls(), Calls{"o:other"});
  }
  manager.Update();
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"s:second"});
}

TEST_F(NotificationManagerTest, SubscribersChangingTheListDuringDelivery) {
  const MsgCallback added = Recording("added");
  // A subscriber added during a delivery is still reached by that same message, so the list is
  // read live and not copied first.
  manager.Subscribe("m", MsgCallback([&](MessageObject&) { manager.Subscribe("m", added); }));
  manager.Notify("m");
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"added:m"});

  NotificationManager other;
  // Declared before it is assigned so that the lambda can refer to the finished callback and
  // remove it.
  MsgCallback self;
  self = MsgCallback([&](MessageObject&) {
    calls.push_back("self");
    other.UnSubscribe("n", self);
  });
  other.Subscribe("n", self);
  other.Subscribe("n", Recording("skipped"));
  other.Subscribe("n", Recording("third"));
  other.Notify("n");
  other.Update();
  // Removing entry 0 during its own call moves "skipped" into its place while delivery goes on to
  // entry 1, now "third". The message passes "skipped" by, and the next one reaches it.
  EXPECT_EQ(TakeCalls(), (Calls{"self", "third:n"}));
  other.Notify("n");
  other.Update();
  EXPECT_EQ(TakeCalls(), (Calls{"skipped:n", "third:n"}));
}

TEST_F(NotificationManagerTest, ResetKeepsUnderscoreNamesAndReportsMessagesOfDroppedNames) {
  manager.Subscribe("_system", Recording("sys"));
  manager.Subscribe("scene", Recording("scene"));
  manager.Notify("scene");
  manager.Notify("_system");
  // Reset drops the subscribers of "scene" but not the message already queued for it, which is why
  // the next pump logs that name.
  manager.Reset();
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"sys:_system"});
  EXPECT_EQ(log, (std::vector<LogLine>{{"MSG_ALREADY_DELETED:scene", LogType::Log}}));

  // With the name gone, a new message for it is ignored outright, so the log does not grow.
  manager.Notify("scene");
  manager.Update();
  EXPECT_EQ(log.size(), 1u);
  // Names that begin with an underscore outlast Destroy() as well: the subscriber still receives
  // the message sent after it.
  manager.Destroy();
  manager.Notify("_system");
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"sys:_system"});
}

TEST_F(NotificationManagerTest, SubscriberErrorsAreLoggedAndTheOthersStillRun) {
  manager.Subscribe("m", MsgCallback([](MessageObject&) { throw std::runtime_error("boom"); }));
  manager.Subscribe("m", MsgCallback([](MessageObject&) { throw TracedError("bad state", "at ui.lua:8"); }));
  // A thrown value that is not an exception object is caught too and logged as "unknown error".
  // For a traced error the trace follows the message on its own line.
  manager.Subscribe("m", MsgCallback([](MessageObject&) { throw 42; }));
  manager.Subscribe("m", Recording("last"));
  manager.Notify("m");
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{"last:m"});
  EXPECT_EQ(log, (std::vector<LogLine>{{"CallbackError:m : boom", LogType::Error},
                                       {"CallbackError:m : bad state\nat ui.lua:8", LogType::Error},
                                       {"CallbackError:m : unknown error", LogType::Error}}));
}

TEST_F(NotificationManagerTest, PumpOrResetFromInsideASubscriberIsHarmless) {
  manager.Subscribe("_keep", Recording("keep"));
  manager.Subscribe("m", MsgCallback([&](MessageObject&) {
                      // The nested pump must leave "_keep" to the outer one; otherwise
                      // "keep:_keep" would be recorded before "after:m".
                      manager.Update();
                      // The reset drops the list for "m" while it is being delivered, yet the
                      // second subscriber still gets this message. Only the later Notify("m")
                      // finds nobody.
                      manager.Reset();
                    }));
  manager.Subscribe("m", Recording("after"));
  manager.Notify("m");
  manager.Notify("_keep");
  manager.Update();
  EXPECT_EQ(TakeCalls(), (Calls{"after:m", "keep:_keep"}));
  manager.Notify("m");
  manager.Update();
  EXPECT_EQ(TakeCalls(), Calls{});
}

TEST(MessageObjectTest, NamesAndValues) {
  EXPECT_EQ(MessageObject().MsgName, "Tarnvik.MessageObject");
  EXPECT_TRUE(MessageObject().MsgValue.IsNone());
  EXPECT_EQ(Fire().MsgName, "Game.Fire");
  const MessageObject named("score", Value(3));
  EXPECT_EQ(named.MsgName, "score");
  EXPECT_EQ(named.MsgValue, Value(3));
  // Checks the number behind the name, so a change to the enum that shifts this entry fails here.
  EXPECT_EQ(static_cast<int>(NotificationType::Gesture_Recongnize_Result), 7);
}

TEST(NotificationManagerInstanceTest, OneSharedManager) {
  // Compares the returned values, so both calls must give the same manager and not two equal ones.
  EXPECT_EQ(NotificationManager::Instance(), NotificationManager::Instance());
}

// Subscribers that can no longer be called (a script environment's, once it
// is gone) must not pile up on the bus, which lives as long as the process:
// they leave their list when it gains a subscriber, delivers, or at Reset.
TEST_F(NotificationManagerTest, SubscribersWhoseLifetimeEndedLeaveAtTheNextSubscribeDeliveryOrReset) {
  struct Case {
    const char* trigger;
    const char* name;
  };
  // The reset case needs the underscore: under a plain name Reset() would drop the living
  // subscriber too, and the count would be 0 instead of 1.
  const Case cases[] = {{"Subscribe", "tick"}, {"Update", "tick"}, {"Reset", "_tick"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.trigger);
    NotificationManager bus;
    auto owner = std::make_shared<const int>(0);
    bus.Subscribe(test.name, MsgCallback([this](MessageObject&) { calls.push_back("ended"); }, ListenerId::Unique(),
                                         ListenerLifetime(owner)));
    bus.Subscribe(test.name, Recording("lives"));
    owner.reset();
    // The end of the owner alone removes nothing; the entry stays counted until one of the
    // triggers runs.
    EXPECT_EQ(bus.SubscriberCount(test.name), 2u);
    const std::string trigger = test.trigger;
    if (trigger == "Subscribe") bus.Subscribe(test.name, Recording("new"));
    if (trigger == "Update") {
      bus.Notify(test.name);
      bus.Update();
    }
    if (trigger == "Reset") bus.Reset();
    // Subscribing drops one entry and adds one, so the count stays at 2. The other two triggers
    // only drop the ended entry.
    EXPECT_EQ(bus.SubscriberCount(test.name), trigger == "Subscribe" ? 2u : 1u);
    bus.Notify(test.name);
    bus.Update();
    // The Update case records "lives" twice because its trigger already delivered one message
    // before the shared one below it.
    const Calls expected = trigger == "Subscribe" ? Calls{"lives:tick", "new:tick"}
                           : trigger == "Update"  ? Calls{"lives:tick", "lives:tick"}
                                                  : Calls{"lives:_tick"};
    EXPECT_EQ(TakeCalls(), expected);
  }
}

}  // namespace
}  // namespace coil::Tarnvik
