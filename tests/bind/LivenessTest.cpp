/*
 * Checks how script handles behave once native code destroys the object behind them. Node keeps
 * its objects in a static slot table and supplies the two liveness hooks, HandleOf and Resolve;
 * the fixture binds it, a derived class, and a Holder through which scripts fetch nodes. Tests
 * fill Holder::nodes, fetch entries into Lua globals, destroy a node natively and then try calls,
 * field reads, arguments and isNull. The slot table and Holder::nodes are static and outlast a
 * test, so the fixture's destructor empties both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace coil::Script::Testing {
namespace {

using ::testing::EndsWith;

// Objects in generational slots, as engine nodes are: a handle packs the
// slot index and its generation, so a stale handle never reaches a new object.
class Node {
public:
  virtual ~Node() = default;

  // The first empty slot is taken, so a destroyed node's place is reused at once. The slot owns
  // the node; the returned pointer is borrowed and valid until Destroy or Clear.
  static Node* Add(std::unique_ptr<Node> node) {
    for (std::size_t i = 0; i < s_slots.size(); ++i) {
      if (!s_slots[i].node) return Place(i, std::move(node));
    }
    s_slots.emplace_back();
    return Place(s_slots.size() - 1, std::move(node));
  }
  static void Destroy(Node* node) {
    Slot& slot = s_slots[node->m_index];
    // The slot keeps its generation when the node goes, so raising it here outdates old handles.
    // In slot 0 the first node has handle 0x100000001 and its successor 0x200000001; Resolve of
    // the first then finds 1 against 2 and gives null.
    ++slot.generation;
    slot.node.reset();
  }
  static Node* Resolve(std::uint64_t handle) {
    // The low half stores index + 1. A handle of 0 therefore wraps to the largest size_t and fails
    // the range check.
    std::size_t index = static_cast<std::size_t>(handle & 0xffffffffu) - 1;
    if (index >= s_slots.size()) return nullptr;
    const Slot& slot = s_slots[index];
    return slot.generation == (handle >> 32) ? slot.node.get() : nullptr;
  }
  static std::uint64_t HandleOf(const Node& node) {
    return (std::uint64_t{s_slots[node.m_index].generation} << 32) | (node.m_index + 1);
  }
  // Generations go too, so after this an old handle could match a new node.
  static void Clear() { s_slots.clear(); }

  void Hit(int n) { hits += n; }
  Node* Self() { return this; }

  int hits = 0;

private:
  struct Slot {
    std::unique_ptr<Node> node;
    std::uint32_t generation = 1;
  };
  // The index must be set on each placement, because HandleOf and Destroy find the slot through
  // it.
  static Node* Place(std::size_t index, std::unique_ptr<Node> node) {
    node->m_index = index;
    s_slots[index].node = std::move(node);
    return s_slots[index].node.get();
  }

  std::size_t m_index = 0;
  static inline std::vector<Slot> s_slots;
};

class SnakeNode : public Node {
public:
  int Grow() { return ++length; }
  int length = 1;
};

class LivenessTest : public ScriptFixture {
protected:
  LivenessTest() {
    Bind()
        .Class<Node>("Test.Node", "A node that native code can destroy.")
        .Liveness(&Node::HandleOf, &Node::Resolve)
        .Method("Hit", &Node::Hit, "Counts hits.")
        .Method("Self", &Node::Self, "The node itself, as a Node.")
        .Field("hits", &Node::hits, "Hits so far.");
    Bind()
        .Class<SnakeNode>("Test.SnakeNode", "A node that grows.")
        .Base<Node>()
        .Method("Grow", &SnakeNode::Grow, "Adds a segment.");
    Bind().Class<Holder>("Test.Holder", "Hands nodes to scripts.")
        .Static("Get", [](int i) { return Holder::nodes.at(static_cast<std::size_t>(i)); }, "A held node.")
        .Static("Hits", [](Node& node) { return node.hits; }, "The hits of a node.");
  }
  ~LivenessTest() override {
    Holder::nodes.clear();
    Node::Clear();
  }

  // Borrowed pointers: an entry dangles once its node is destroyed, so the list must be refilled
  // before a script calls Get for it again.
  struct Holder {
    static inline std::vector<Node*> nodes;
  };
};

TEST_F(LivenessTest, CallsThroughADestroyedHandleFailAndIsNullAnswersTrue) {
  Node* node = Node::Add(std::make_unique<Node>());
  Holder::nodes = {node};
  ASSERT_EQ(Run("n = Native.Test.Holder.Get(0); n:Hit(2)"), "");
  EXPECT_EQ(node->hits, 2);
  EXPECT_FALSE(Eval<bool>("Native.isNull(n)"));

  Node::Destroy(node);
  // The slot is reused by a new node at once: the old handle must not reach it.
  Holder::nodes = {Node::Add(std::make_unique<Node>())};
  EXPECT_TRUE(Eval<bool>("Native.isNull(n)"));
  EXPECT_TRUE(Eval<bool>("Native.isNull(nil)"));
  EXPECT_THAT(Run("n:Hit(1)"), EndsWith("Test.Node: the object has been destroyed"));
  EXPECT_THAT(Run("return n.hits"), EndsWith("Test.Node: the object has been destroyed"));
  EXPECT_THAT(Run("Native.Test.Holder.Hits(n)"),
              EndsWith("Test.Holder.Hits: argument 1 expected a live Test.Node, got a destroyed Test.Node"));
  EXPECT_EQ(Eval<std::string>("tostring(n)"), "Test.Node: destroyed");

  EXPECT_EQ(Run("fresh = Native.Test.Holder.Get(0); fresh:Hit(3)"), "");
  EXPECT_EQ(Holder::nodes[0]->hits, 3);
  EXPECT_FALSE(Eval<bool>("rawequal(n, fresh) or n == fresh"));
}

TEST_F(LivenessTest, DerivedObjectsReachBaseMembersAndInheritTheHook) {
  auto* snake = static_cast<SnakeNode*>(Node::Add(std::make_unique<SnakeNode>()));
  Node* plain = Node::Add(std::make_unique<Node>());
  Holder::nodes = {snake, plain};
  // Pushed through a Node*, the handle still knows its most derived class.
  ASSERT_EQ(Run("sn = Native.Test.Holder.Get(0); pn = Native.Test.Holder.Get(1)"), "");
  EXPECT_EQ(Eval<int>("sn:Grow()"), 2);
  EXPECT_EQ(Run("sn:Hit(4)"), "");
  EXPECT_EQ(snake->hits, 4);
  EXPECT_TRUE(Eval<bool>("Native.isKindOf(sn, Native.Test.Node)"));
  EXPECT_TRUE(Eval<bool>("Native.isKindOf(sn, Native.Test.SnakeNode)"));
  EXPECT_FALSE(Eval<bool>("Native.isKindOf(pn, Native.Test.SnakeNode)"));
  // Self returns a Node*, yet the script must get back the very same Lua value, not a second
  // handle typed as the base.
  EXPECT_TRUE(Eval<bool>("rawequal(sn:Self(), sn)"));
  EXPECT_THAT(Run("pn:Grow()"), EndsWith("Test.Node has no member 'Grow'"));

  Node::Destroy(snake);
  EXPECT_TRUE(Eval<bool>("Native.isNull(sn)"));
  EXPECT_THAT(Run("sn:Grow()"), EndsWith("Test.SnakeNode: the object has been destroyed"));
}

}  // namespace
}  // namespace coil::Script::Testing
