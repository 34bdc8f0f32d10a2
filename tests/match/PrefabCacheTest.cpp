/*
 * Exercises a pool that keeps spare node instances in one stack per template id, from registration
 * through taking, returning and trimming to clearing. Reg parks instances under an inactive holder
 * node, Get hands them out or loads new ones, and Back parks them again. Nodes dropped by Back or
 * Arrange live until the end of the frame, so those tests call Frame before they look for the
 * loss. Handles are used there because a raw pointer could not be asked about a destroyed node.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "match/PrefabCache.h"
#include "match/PoolFixture.h"
#include "match/VNodeCS.h"

namespace coil::Snake::test {
namespace {

class PrefabCacheTest : public PoolFixture {
protected:
  void SetUp() override {
    PoolFixture::SetUp();
    pool = manager->Get("Snake");
  }
  PrefabCache* pool = nullptr;
};

TEST_F(PrefabCacheTest, PoolsAreMadeOnDemandUnderAnInactiveHolder) {
  EXPECT_EQ(manager->GetNode().Name(), "PrefabCacheManager");
  EXPECT_EQ(manager->GetNode().Parent()->Name(), "RUV");
  EXPECT_EQ(PrefabCacheManager::GetInstance(), manager);
  ASSERT_NE(pool->Parent(), nullptr);
  EXPECT_EQ(pool->Parent()->Name(), "Snake");
  EXPECT_EQ(pool->Parent()->Parent(), &manager->GetNode());
  EXPECT_FALSE(pool->Parent()->ActiveSelf());
  EXPECT_EQ(manager->Get("Snake"), pool);
  EXPECT_NE(manager->Get("Common"), pool);
}

TEST_F(PrefabCacheTest, TheFirstRegistrationWinsAndLaterOnesOnlyTopUp) {
  pool->Reg(5, "Pool/Body", 3);
  // The count is a target for spares, not an addition: 3 are parked, so asking for 2 makes none,
  // and asking for 4 below makes just one.
  pool->Reg(5, "Pool/Plain", 2);
  ASSERT_NE(pool->ResName(5), nullptr);
  EXPECT_EQ(*pool->ResName(5), "Pool/Body");
  EXPECT_EQ(pool->SpareCount(5), 3u);
  pool->Reg(5, "Pool/Plain", 4);
  EXPECT_EQ(pool->SpareCount(5), 4u);
  for (std::size_t i = 0; i < pool->Parent()->ChildCount(); ++i) {
    Node* parked = pool->Parent()->Child(i);
    EXPECT_EQ(parked->Name(), "5");
    EXPECT_NE(parked->GetComponent<VNodeCS>(), nullptr) << "every instance of id 5 is the first template";
    EXPECT_FALSE(parked->ActiveInHierarchy());
  }
}

TEST_F(PrefabCacheTest, GetPopsParkedInstancesThenLoadsNewOnes) {
  pool->Reg(5, "Pool/Body", 3);
  Node* parked[3];
  for (Node*& node : parked) {
    node = pool->Get(5);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Parent(), pool->Parent()) << "still under the holder; the caller reparents it";
  }
  EXPECT_EQ(pool->SpareCount(5), 0u);
  Node* fresh = pool->Get(5);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Name(), "5");
  // A newly loaded node has no parent, while a parked one is still under the inactive holder, so
  // the caller has to set the parent in both cases.
  EXPECT_EQ(fresh->Parent(), nullptr);
  EXPECT_NE(fresh, parked[0]);
  EXPECT_NE(fresh, parked[2]);
}

TEST_F(PrefabCacheTest, BackParksTemplateInstancesAndDestroysEverythingElse) {
  pool->Reg(5, "Pool/Body", 1);
  Node* scene = engine.CreateNode("SnakeRoot");
  Node* instance = pool->Get(5);
  instance->SetParent(scene);
  // Only the holder is inactive, so moving the instance under an active node is enough to show it,
  // and Back hides it again by moving it back.
  ASSERT_TRUE(instance->ActiveInHierarchy());
  pool->Back(instance);
  EXPECT_EQ(instance->Parent(), pool->Parent());
  EXPECT_FALSE(instance->ActiveInHierarchy());
  EXPECT_EQ(pool->SpareCount(5), 1u);
  EXPECT_EQ(pool->Get(5), instance);

  // None of these names is a registered id: "99" is a number without a template, and "5x" only
  // begins with the registered 5.
  for (const char* name : {"w", "99", "5x", ""}) {
    SCOPED_TRACE(name);
    Node* stranger = engine.CreateNode(name, scene);
    Handle<Node> handle(stranger);
    pool->Back(stranger);
    EXPECT_TRUE(handle.IsAlive()) << "destroyed at the end of the frame";
    Frame();
    EXPECT_FALSE(handle.IsAlive());
  }
  // Still 0: the one instance was taken out again above, and no stranger was parked in its place.
  EXPECT_EQ(pool->SpareCount(5), 0u);
}

TEST_F(PrefabCacheTest, ArrangeTrimsEveryStack) {
  pool->Reg(5, "Pool/Body", 3);
  // An empty stack shows that Arrange sets an upper limit and does not fill up to it: with a limit
  // of 1, id 6 stays at 0 while id 5 drops from 3 to 1.
  pool->Reg(6, "Pool/Plain", 0);
  // The last of the three parked children is the top of the stack, as id 6 added none.
  const Handle<Node> top(pool->Parent()->Child(2));
  pool->Arrange(1);
  EXPECT_EQ(pool->SpareCount(5), 1u);
  EXPECT_EQ(pool->SpareCount(6), 0u);
  Frame();
  EXPECT_FALSE(top.IsAlive()) << "the instances on top of the stack go first";
  EXPECT_EQ(pool->Parent()->ChildCount(), 1u);
}

TEST_F(PrefabCacheTest, ClearForgetsRegistrationsAndUnknownIdsAreCallerErrors) {
  pool->Reg(5, "Pool/Body", 2);
  manager->Clear();
  EXPECT_EQ(pool->SpareCount(5), 0u);
  EXPECT_EQ(pool->ResName(5), nullptr);
  EXPECT_EQ(manager->Get("Snake"), pool) << "the pools and their holders stay";
  // The same unknown id throws from Get but gives null from TryGet, so callers choose whether a
  // missing template is an error.
  EXPECT_THROW(pool->Get(5), std::runtime_error);
  EXPECT_EQ(pool->TryGet(5), nullptr);

  EXPECT_THROW(pool->Reg(8, "Pool/Missing", 1), std::runtime_error);
  EXPECT_EQ(pool->SpareCount(8), 0u);
  EXPECT_EQ(pool->ResName(8), nullptr);
}

TEST_F(PrefabCacheTest, ParkedInstancesDestroyedElsewhereAreSkipped) {
  pool->Reg(5, "Pool/Body", 2);
  // Child 1 was parked last, so it is the one Get would hand out next. Destroying it behind the
  // pool's back forces Get to pass over the dead entry.
  Node* first = pool->Parent()->Child(1);
  first->DestroyNow();
  Node* got = pool->Get(5);
  ASSERT_NE(got, nullptr);
  EXPECT_FALSE(got->IsDestroying());
}

TEST_F(PrefabCacheTest, DestroyingTheManagerClearsItsPools) {
  pool->Reg(5, "Pool/Body", 2);
  const Handle<Node> parked(pool->Parent()->Child(0));
  // The holders are below the manager's node, so the parked instances go with it at once, without
  // a Frame.
  manager->GetNode().DestroyNow();
  EXPECT_FALSE(parked.IsAlive());
  // GetInstance has to make a new manager here rather than return the destroyed one, and its pools
  // get holders of their own.
  PrefabCacheManager* next = PrefabCacheManager::GetInstance();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->Get("Snake")->Parent(), nullptr);
}

}  // namespace
}  // namespace coil::Snake::test
