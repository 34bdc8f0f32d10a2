/*
 * Checks the life cycle of singletons made on first request. Creating one registers a callback
 * with SingletonManager, and DestroyAllSingleton runs the registered callbacks and empties the
 * list. The manager's list is shared by the whole process, so tests that expect exact counts must
 * start from an empty one.
 */
#include "events/SingletonBase.h"
#include "events/SingletonManager.h"
#include "events/SingletonProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace coil {
namespace {

struct Settings : SingletonBase<Settings> {
  int volume = 5;
};

struct Audio : SingletonBase<Audio> {};

struct Registry {
  int entries = 0;
};

class SingletonTest : public ::testing::Test {
protected:
  // Singletons left by an earlier test would otherwise add to the counts expected below.
  void SetUp() override { SingletonManager::DestroyAllSingleton(); }
  void TearDown() override { SingletonManager::DestroyAllSingleton(); }
};

TEST_F(SingletonTest, DestroyAllDropsAndNextRequestMakesAFreshRegisteredInstance) {
  // A weak pointer observes without owning, so expired() shows whether the singleton's own
  // reference was the last.
  std::weak_ptr<Settings> first = Settings::GetInstance();
  EXPECT_EQ(Settings::GetInstance(), first.lock());
  EXPECT_EQ(SingletonManager::RegisteredCount(), 1u);

  SingletonManager::DestroyAllSingleton();
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(SingletonManager::RegisteredCount(), 0u);

  std::weak_ptr<Settings> second = Settings::GetInstance();
  EXPECT_FALSE(second.expired());
  EXPECT_EQ(SingletonManager::RegisteredCount(), 1u);

  SingletonManager::DestroyAllSingleton();
  EXPECT_TRUE(second.expired());
}

TEST_F(SingletonTest, OwnDestroyDropsOnlyThatSingletonAndAHolderKeepsItAlive) {
  std::shared_ptr<Settings> held = Settings::GetInstance();
  held->volume = 9;
  std::weak_ptr<Audio> audio = Audio::GetInstance();

  Settings::Destroy();
  EXPECT_EQ(held->volume, 9);
  // held keeps the old object allocated, so a new instance cannot reuse its address and pass for
  // the old one.
  EXPECT_NE(Settings::GetInstance(), held);
  EXPECT_EQ(Settings::GetInstance()->volume, 5);
  EXPECT_FALSE(audio.expired());
  // Settings twice (once per creation) and Audio once.
  EXPECT_EQ(SingletonManager::RegisteredCount(), 3u);
}

TEST_F(SingletonTest, CallbackThatRequestsASingletonDuringDestroyAllRegistersInTheFreshList) {
  std::weak_ptr<Settings> before = Settings::GetInstance();
  std::weak_ptr<Audio> madeDuringWalk;
  // This callback is registered after the one for Settings and creates Audio in the middle of the
  // walk. The single registration left afterwards is Audio's: it was neither run by that walk nor
  // wiped with the old list, and the second DestroyAllSingleton drops it.
  SingletonManager::RegSingleton([&] { madeDuringWalk = Audio::GetInstance(); });

  SingletonManager::DestroyAllSingleton();
  EXPECT_TRUE(before.expired());
  ASSERT_FALSE(madeDuringWalk.expired());
  EXPECT_EQ(SingletonManager::RegisteredCount(), 1u);

  SingletonManager::DestroyAllSingleton();
  EXPECT_TRUE(madeDuringWalk.expired());
  EXPECT_EQ(SingletonManager::RegisteredCount(), 0u);
}

TEST_F(SingletonTest, DestroyAllCallsCallbacksInOrderOfRegistration) {
  std::string order;
  SingletonManager::RegSingleton([&] { order += 'a'; });
  SingletonManager::RegSingleton([&] { order += 'b'; });
  // The repeated letter shows that callbacks are neither merged nor reversed.
  SingletonManager::RegSingleton([&] { order += 'a'; });
  SingletonManager::DestroyAllSingleton();
  EXPECT_EQ(order, "aba");
}

// Runs without the fixture, so it compares the count with an earlier reading instead of a fixed
// number. Making a second instance after Clear must add no registration.
TEST(SingletonProviderTest, InstanceIsStableUntilClearThenFresh) {
  std::shared_ptr<Registry> first = SingletonProvider<Registry>::Instance();
  first->entries = 3;
  EXPECT_EQ(SingletonProvider<Registry>::Instance(), first);
  const std::size_t registered = SingletonManager::RegisteredCount();

  SingletonProvider<Registry>::Clear();
  std::shared_ptr<Registry> second = SingletonProvider<Registry>::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->entries, 0);
  EXPECT_EQ(first->entries, 3);
  EXPECT_EQ(SingletonManager::RegisteredCount(), registered);
}

}  // namespace
}  // namespace coil
