/*
 * Checks the node helpers of GameObjectExt on a small tree: lookup by path and by name, removal
 * and iteration of children, 2D transform setters, and calls with null nodes. Each test gets a
 * fresh engine and tree from the fixture. Two nodes share the name x, so the result of a search
 * reveals its order.
 */
#include "ui/GameObjectExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

namespace coil::Halden {
namespace {

class GameObjectExtTest : public ::testing::Test {
protected:
  // Members are initialised in the order of declaration, so the engine has to stay first and each
  // parent above its children.
  Engine engine;
  // root
  //   a        (with x below b)
  //     b
  //       x    <- deeper, but in the first child's subtree
  //   x
  Node* root = engine.CreateNode("root");
  Node* a = engine.CreateNode("a", root);
  Node* b = engine.CreateNode("b", a);
  Node* deepX = engine.CreateNode("x", b);
  Node* shallowX = engine.CreateNode("x", root);
};

TEST_F(GameObjectExtTest, FindGO) {
  EXPECT_EQ(GameObjectExt::FindGO(root, ""), root);
  EXPECT_EQ(GameObjectExt::FindGO(root, "root"), root);
  EXPECT_EQ(GameObjectExt::FindGO(root, "a/b"), b);
  EXPECT_EQ(GameObjectExt::FindGO(root, "a/b/x"), deepX);
  // Each part of a path must name a direct child, so "b" alone is not found from the root although
  // it lies under a.
  EXPECT_EQ(GameObjectExt::FindGO(root, "b"), nullptr);
  EXPECT_EQ(GameObjectExt::FindGO(nullptr, ""), nullptr);
}

TEST_F(GameObjectExtTest, FindGOInChildPrefersTheFirstChildsSubtree) {
  // The search goes depth first: a is the root's first child, so the x under a/b is met before the
  // x directly below the root.
  EXPECT_EQ(GameObjectExt::FindGOInChild(root, "x"), deepX);
  EXPECT_EQ(GameObjectExt::FindGOInChild(root, ""), root);
  EXPECT_EQ(GameObjectExt::FindGOInChild(a, "a"), a);
  EXPECT_EQ(GameObjectExt::FindGOInChild(b, "nothing"), nullptr);
  b->SetActive(false);  // inactive nodes are searched too
  EXPECT_EQ(GameObjectExt::FindGOInChild(root, "x"), deepX);
}

TEST_F(GameObjectExtTest, FindComp) {
  SpriteRenderer* sprite = b->AddComponent<SpriteRenderer>();
  EXPECT_EQ(GameObjectExt::FindComp<SpriteRenderer>(root, "a/b"), sprite);
  EXPECT_EQ(GameObjectExt::FindComp(root, "a/b", "SpriteRenderer"), sprite);
  // A node without the component and a path that leads nowhere give the same null.
  EXPECT_EQ(GameObjectExt::FindComp<SpriteRenderer>(root, "a"), nullptr);
  EXPECT_EQ(GameObjectExt::FindComp<SpriteRenderer>(root, "missing"), nullptr);
  EXPECT_EQ(GameObjectExt::FindCompInChild<SpriteRenderer>(root, "b"), sprite);
  EXPECT_EQ(GameObjectExt::FindCompInChild(root, "b", "Animator"), nullptr);
}

TEST_F(GameObjectExtTest, DestroyAllChildEmptiesAtOnceAndDestroysAtEndOfFrame) {
  // Handles can still be asked after the frame whether their node lives, which a raw pointer could
  // not tell.
  Handle<Node> first = a;
  Handle<Node> second = shallowX;
  engine.CreateNode("third", root);
  GameObjectExt::DestroyAllChild(root);
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_TRUE(first.IsAlive());  // detached, destroyed at the end of the frame
  EXPECT_EQ(first.Get()->Parent(), nullptr);
  engine.RunFrame(0.01);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_FALSE(second.IsAlive());
  // The detached children had no parent, so a count of one shows that none of them stayed behind
  // as a root.
  EXPECT_EQ(engine.RootCount(), 1u);
  GameObjectExt::DestroyAllChild(nullptr);
}

TEST_F(GameObjectExtTest, ForeachChildRereadsTheCount) {
  std::vector<std::string> visited;
  GameObjectExt::ForeachChild(root, [&](Node& child) {
    visited.push_back(child.Name());
    // Adds a child on the first visit only; adding one on every visit would keep the loop going
    // without end. The new child comes last and is still visited.
    if (visited.size() == 1) engine.CreateNode("added", root);
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "x", "added"}));
}

TEST_F(GameObjectExtTest, TwoDimensionalSetters) {
  // The root is moved and turned so that local and world values differ for its children.
  root->SetLocalPosition({100, 0, 0});
  root->SetLocalEulerAngles({0, 0, 90});

  GameObjectExt::SetLocalPosition2D(a, 1, 2);
  EXPECT_EQ(a->LocalPosition(), Vector3(1, 2, 0));
  GameObjectExt::SetPosition2D(a, 5, 6);
  EXPECT_NEAR(a->Position().x, 5, 1e-4);
  EXPECT_NEAR(a->Position().y, 6, 1e-4);
  // The world setter also fixes world z at -200, whereas the local setter above left local z at 0.
  EXPECT_NEAR(a->Position().z, -200, 1e-4);
  GameObjectExt::SetLocalEulerAngles2DZ(a, 30);
  EXPECT_EQ(a->LocalEulerAngles(), Vector3(0, 0, 30));
  GameObjectExt::SetEulerAngles2DZ(a, 45);
  EXPECT_EQ(a->EulerAngles(), Vector3(0, 0, 45));
  // A world angle of 45 under a parent turned by 90 is 45 - 90 = -45, read back as 315.
  EXPECT_EQ(a->LocalEulerAngles(), Vector3(0, 0, 315));
  GameObjectExt::SetLocalScale2DX(a, 2, 3);
  // This variant copies the x scale into z, giving 2; the plain one below sets z to 1.
  EXPECT_EQ(a->LocalScale(), Vector3(2, 3, 2));
  GameObjectExt::SetLocalScale2D(a, 2, 3);
  EXPECT_EQ(a->LocalScale(), Vector3(2, 3, 1));

  // Taken before the change of parent, which must keep the node in place in the world. The
  // tolerance allows for rounding in the conversion between parents.
  const Vector3 world = b->Position();
  GameObjectExt::SetParent(b, shallowX);
  EXPECT_EQ(b->Parent(), shallowX);
  EXPECT_NEAR(b->Position().x, world.x, 1e-3);
  EXPECT_NEAR(b->Position().y, world.y, 1e-3);
}

TEST_F(GameObjectExtTest, SetSnakeTRS) {
  GameObjectExt::SetSnakeTRS(b, 1, 2, 90, 0.5f);
  EXPECT_EQ(b->LocalPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(b->LocalEulerAngles(), Vector3(0, 0, 90));
  EXPECT_EQ(b->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
  // The point (2, 0, 0) is scaled by 0.5 to (1, 0, 0), turned by 90 degrees to (0, 1, 0) and moved
  // by (1, 2) to (1, 3). The parents are untransformed here, so local and world agree.
  const Vector3 tip = b->TransformPoint({2, 0, 0});
  EXPECT_NEAR(tip.x, 1, 1e-5);
  EXPECT_NEAR(tip.y, 3, 1e-5);
}

TEST_F(GameObjectExtTest, NullNodesAreIgnored) {
  GameObjectExt::SetPosition2D(nullptr, 1, 1);
  GameObjectExt::SetSnakeTRS(nullptr, 1, 1, 1, 1);
  GameObjectExt::SetParent(nullptr, root);
  // The visitor fails the test if it runs at all, so a null node must mean no visits.
  GameObjectExt::ForeachChild(nullptr, [](Node&) { FAIL(); });
  EXPECT_EQ(GameObjectExt::FindCompInChild<SpriteRenderer>(nullptr, "x"), nullptr);
}

}  // namespace
}  // namespace coil::Halden
