/*
 * Three workers each subscribe under their own name and raise 300 messages there, while the main
 * thread pumps Update until all have finished. The checks are that callbacks run on the pumping
 * thread alone and that no message is lost or doubled.
 */
#include "events/NotificationManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace coil::Tarnvik {
namespace {

TEST(NotificationManagerThreadTest, OtherThreadsSubscribeAndNotifyWhileTheMainThreadPumps) {
  constexpr int kThreads = 3;
  constexpr int kMessages = 300;
  NotificationManager manager;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Touched only by subscribers, which all run on the pumping thread.
  std::vector<int> delivered(kThreads, 0);
  int offThread = 0;
  std::atomic<int> finished{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string name = "worker" + std::to_string(t);
      // t is captured by value because the loop variable has moved on by the time the callback
      // runs.
      manager.Subscribe(name, MsgCallback([&, t](MessageObject& eb) {
                          if (std::this_thread::get_id() != mainThread) ++offThread;
                          if (eb.MsgValue == Value(t)) ++delivered[t];
                        }));
      for (int i = 0; i < kMessages; ++i) manager.Notify(name, t);
      finished.fetch_add(1);
    });
  }
  while (finished.load() < kThreads) manager.Update();
  for (auto& thread : threads) thread.join();
  // Messages raised after the loop's last Update are still queued here, so one more call delivers
  // them.
  manager.Update();

  EXPECT_EQ(offThread, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(delivered[t], kMessages) << "worker " << t;
}

}  // namespace
}  // namespace coil::Tarnvik
