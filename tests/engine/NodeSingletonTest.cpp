/*
 * Checks FindOrAddChildComponent, which returns the component of a named class on a named child of
 * a named root, and creates the child or the component where it is lacking. The function takes no
 * engine and works on the current one, so the fixture only has to keep an engine alive with a root
 * called "RUV". The tests go through reuse, re-creation after destruction, a request made in the
 * middle of a teardown, and the failures, which return null and give a reason.
 */
#include "engine/NodeSingleton.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "engine/ComponentRegistry.h"

namespace coil {
namespace {

class SingletonProbe : public Component {};
class DerivedProbe : public SingletonProbe {};
class OtherProbe : public Component {};

class NodeSingletonTest : public ::testing::Test {
protected:
  NodeSingletonTest() {
    // The registry is shared by the whole process while this constructor runs for each test, so
    // the same names are registered again with the same classes.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SingletonProbe>("NodeSingletonTest.SingletonProbe");
    registry.Register<DerivedProbe>("NodeSingletonTest.DerivedProbe");
    registry.Register<OtherProbe>("NodeSingletonTest.OtherProbe");
    root = engine.CreateNode("RUV");
  }

  Component* Get(std::string_view child = "Manager", std::string_view className = "NodeSingletonTest.SingletonProbe") {
    // Cleared first, so that the text afterwards belongs to this call alone.
    error.clear();
    return FindOrAddChildComponent("RUV", child, className, &error);
  }

  Engine engine;
  Node* root = nullptr;
  std::string error;
};

TEST_F(NodeSingletonTest, CreatesTheChildAndComponentOnce) {
  Component* first = Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(&first->GetNode(), root->FindChild("Manager"));
  EXPECT_EQ(first->GetNode().Parent(), root);
  EXPECT_NE(dynamic_cast<SingletonProbe*>(first), nullptr);

  EXPECT_EQ(Get(), first);
  EXPECT_EQ(Get("Manager", "SingletonProbe"), first);  // a bare name of one registered class
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(first->GetNode().ComponentCount(), 1u);

  // Another class on the same child is added beside it.
  Component* other = Get("Manager", "NodeSingletonTest.OtherProbe");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(&other->GetNode(), &first->GetNode());
  EXPECT_EQ(first->GetNode().ComponentCount(), 2u);
}

// A derived class satisfies a request for its base, an unrelated component ahead of it is passed
// over, and an inactive child is used as it is.
TEST_F(NodeSingletonTest, UsesWhatIsThereAlready) {
  Node* existing = engine.CreateNode("Manager", root);
  existing->AddComponent<OtherProbe>();
  auto* derived = existing->AddComponent<DerivedProbe>();
  existing->SetActive(false);
  EXPECT_EQ(Get(), derived);
  EXPECT_EQ(root->ChildCount(), 1u);
}

TEST_F(NodeSingletonTest, MakesAgainWhatWasDestroyed) {
  Component* first = Get();
  ASSERT_NE(first, nullptr);
  first->Destroy();
  // Destroy waits for the end of a frame, so one has to run before the component is gone. Its node
  // stays and receives the new component.
  engine.RunFrame(0.02);
  Component* second = Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetNode().ComponentCount(), 1u);

  Handle<Node> oldNode = &second->GetNode();
  second->GetNode().DestroyNow();
  Component* third = Get();
  ASSERT_NE(third, nullptr);
  // The third request built a new node instead of reusing the destroyed one, and it is again the
  // root's only child.
  EXPECT_FALSE(oldNode.IsAlive());
  EXPECT_EQ(root->ChildCount(), 1u);
}

// A manager asked for while its node is being torn down gets a fresh node
// rather than a component on the dying one.
class AskingProbe : public SingletonProbe {
public:
  // Static, because the probe that stores it is being destroyed and the test reads the result
  // afterwards.
  static inline Component* s_replacement = nullptr;
  void OnDestroy() override {
    s_replacement = FindOrAddChildComponent("RUV", "Manager", "NodeSingletonTest.SingletonProbe");
  }
};

TEST_F(NodeSingletonTest, SkipsANodeBeingTornDown) {
  Node* dying = engine.CreateNode("Manager", root);
  dying->AddComponent<AskingProbe>();
  // DestroyNow runs OnDestroy before it returns, so the pointer must be reset here, ahead of the
  // call.
  AskingProbe::s_replacement = nullptr;
  dying->DestroyNow();
  ASSERT_NE(AskingProbe::s_replacement, nullptr);
  EXPECT_EQ(AskingProbe::s_replacement->GetNode().Parent(), root);
  EXPECT_FALSE(AskingProbe::s_replacement->GetNode().IsDestroying());
  EXPECT_EQ(Get(), AskingProbe::s_replacement);
}

TEST_F(NodeSingletonTest, FailsWithAReasonAndLeavesTheSceneAlone) {
  EXPECT_EQ(Get("Manager", "NodeSingletonTest.Missing"), nullptr);
  EXPECT_EQ(error, "no component class is named \"NodeSingletonTest.Missing\"");
  // An unknown class must not leave an empty "Manager" node behind.
  EXPECT_EQ(root->ChildCount(), 0u);

  EXPECT_EQ(FindOrAddChildComponent("Nowhere", "Manager", "NodeSingletonTest.SingletonProbe", &error), nullptr);
  EXPECT_EQ(error, "the root node \"Nowhere\" does not exist; cannot place \"Manager\"");

  // An inactive root counts as a failure too, although an inactive child is accepted.
  root->SetActive(false);
  EXPECT_EQ(Get(), nullptr);
  EXPECT_FALSE(error.empty());
  root->SetActive(true);

  root->Destroy();
  engine.RunFrame(0.02);
  EXPECT_EQ(Get(), nullptr);
  // The error argument may be left out; the failure is then just the null result.
  EXPECT_EQ(FindOrAddChildComponent("RUV", "Manager", "NodeSingletonTest.SingletonProbe"), nullptr);
}

// A plain TEST without the fixture, since the fixture's engine would be the current one.
TEST(NodeSingletonWithoutEngineTest, FailsWithAReason) {
  ASSERT_EQ(Engine::Current(), nullptr);
  std::string error;
  EXPECT_EQ(FindOrAddChildComponent("RUV", "Manager", "Camera", &error), nullptr);
  EXPECT_EQ(error, "there is no engine to place \"Manager\" in");
}

}  // namespace
}  // namespace coil
