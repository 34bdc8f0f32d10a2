/*
 * Checks the order, removal and thread behaviour of the event type. Subscribers append to a list
 * or bump counters, so each Raise shows exactly who was called. The last test raises on one thread
 * while others add and remove subscribers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "net/tcp/Event.h"

namespace coil::Zephly::Tcp {
namespace {

TEST(Event, RaisesSubscribersInOrderAndRemovesByIdentity) {
  Event<int> event;
  std::vector<std::string> calls;
  const auto first = event.Add([&](int value) { calls.push_back("a" + std::to_string(value)); });
  event.Add([&](int value) { calls.push_back("b" + std::to_string(value)); });
  event.Raise(1);
  EXPECT_TRUE(event.Remove(first));
  EXPECT_FALSE(event.Remove(first));
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
  event.Raise(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, SubscriberAddedWhileRaisingRunsFromTheNextRaise) {
  Event<> event;
  int inner = 0;
  // Each raise adds another inner subscriber. The second raise runs only the one added by the
  // first, so the count is 1 and not 2.
  event.Add([&] { event.Add([&] { ++inner; }); });
  event.Raise();
  EXPECT_EQ(inner, 0);
  event.Raise();
  EXPECT_EQ(inner, 1);
}

TEST(Event, ConcurrentSubscriptionNeverLosesAnUpdate) {
  Event<int> event;
  std::atomic<long> permanentCalls{0};
  event.Add([&](int) { permanentCalls.fetch_add(1, std::memory_order_relaxed); });
  std::atomic<bool> stop{false};

  std::thread raiser([&] {
    while (!stop.load()) event.Raise(1);
  });
  constexpr int Threads = 4;
  constexpr int Rounds = 500;
  std::vector<std::thread> churners;
  for (int t = 0; t < Threads; ++t) {
    churners.emplace_back([&] {
      for (int i = 0; i < Rounds; ++i) {
        const auto id = event.Add([](int) {});
        EXPECT_TRUE(event.Remove(id));
      }
    });
  }
  // The churning threads are joined before the raiser is stopped, so raises go on during all 4 *
  // 500 add and remove pairs.
  for (auto& thread : churners) thread.join();
  stop = true;
  raiser.join();

  // Every pair cancels out, leaving the permanent subscriber. With the raiser joined, one more
  // raise must add exactly one call.
  EXPECT_EQ(event.Count(), 1u);
  const long before = permanentCalls.load();
  event.Raise(1);
  EXPECT_EQ(permanentCalls.load(), before + 1);
}

}  // namespace
}  // namespace coil::Zephly::Tcp
