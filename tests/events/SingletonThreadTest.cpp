/*
 * Races four threads for the first request of a singleton, over 50 rounds, and checks that they
 * all get the same object, built and registered once. Each round begins by destroying all
 * singletons, so the creation path is contested every time.
 */
#include "events/SingletonBase.h"
#include "events/SingletonManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

namespace coil {
namespace {

std::atomic<int> g_constructions{0};

struct Counted : SingletonBase<Counted> {
  Counted() { g_constructions.fetch_add(1); }
};

struct Other : SingletonBase<Other> {};

TEST(SingletonThreadTest, ConcurrentRequestsShareOneInstanceAndOneRegistration) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    SingletonManager::DestroyAllSingleton();
    g_constructions = 0;
    std::vector<std::shared_ptr<Counted>> seen(kThreads);
    // Holds the threads until all four have started, so that their requests overlap.
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        // Each thread writes its own element and the vector never resizes, so no lock is needed.
        seen[t] = Counted::GetInstance();
        // Another singleton registers at the same time, under its own lock.
        Other::GetInstance();
      });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(g_constructions.load(), 1);
    for (const auto& instance : seen) EXPECT_EQ(instance, seen[0]);
    // One registration for Counted and one for Other.
    EXPECT_EQ(SingletonManager::RegisteredCount(), 2u);
  }
  SingletonManager::DestroyAllSingleton();
}

}  // namespace
}  // namespace coil
