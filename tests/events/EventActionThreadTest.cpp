/*
 * Registers, removes and raises listeners from several threads at once and checks that no
 * registration is lost and no one-time listener runs twice. Counters touched by listeners are
 * atomic because emissions may overlap, and totals are read after the threads are joined.
 */
#include "events/EventAction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace coil {
namespace {

TEST(EventActionThreadTest, RegistrationFromSeveralThreadsWhileTheMainThreadEmits) {
  constexpr int kThreads = 3;
  constexpr int kListeners = 200;
  EventAction<int> action;
  std::atomic<int> finished{0};
  std::atomic<long> permanentCalls{0};
  // One counter per one-time listener, sized up front so that references into the vector stay
  // valid. Thread 2's first listener uses index 400.
  std::vector<std::atomic<int>> onceCalls(kThreads * kListeners);

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, since the loop goes on changing it.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kListeners; ++i) {
        const Listener<int> kept([&](int) { permanentCalls.fetch_add(1, std::memory_order_relaxed); });
        const Listener<int> dropped([](int) {});
        std::atomic<int>& once = onceCalls[t * kListeners + i];
        action.On(kept);
        action.On(dropped);
        action.Once(Listener<int>([&once](int) { once.fetch_add(1, std::memory_order_relaxed); }));
        action.RemoveListener(dropped);
      }
      finished.fetch_add(1);
    });
  }
  int emissions = 0;
  while (finished.load() < kThreads) {
    action.Invoke(emissions++);
  }
  for (auto& thread : threads) thread.join();
  // Once-registrations made after the last emission still wait for one.
  action.Invoke(emissions);

  // One-time listeners are used up and dropped ones removed, which leaves 600 permanent ones.
  EXPECT_EQ(action.ListenerCount(), static_cast<std::size_t>(kThreads * kListeners));
  for (const auto& once : onceCalls) EXPECT_EQ(once.load(), 1);
  // The final emission alone reaches all 600; earlier ones add an amount that depends on timing.
  EXPECT_GE(permanentCalls.load(), kThreads * kListeners);
}

TEST(EventActionThreadTest, ConcurrentEmissionsCallAOnceListenerOnce) {
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    EventAction<> action;
    std::atomic<int> calls{0};
    action.Once(Listener<>([&] { calls.fetch_add(1); }));
    std::thread other([&] { action.Invoke(); });
    action.Invoke();
    other.join();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(action.ListenerCount(), 0u);
  }
}

}  // namespace
}  // namespace coil
