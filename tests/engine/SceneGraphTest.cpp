/*
 * Checks the node tree: sibling order, lookup by path and by type, activity inherited from
 * ancestors, reparenting, handles to destroyed objects, the component registry and scene loading.
 * Each test builds a small tree in the fixture's engine and reads it back through the public
 * calls, mostly without running a frame, since these changes take effect at once. Frames matter in
 * two places: for freeing destroyed objects and for a scene load requested during Update. A
 * LogCapture counts the errors that refused calls report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/ComponentRegistry.h"

namespace coil::test {
namespace {

// Goes through ChildCount and Child(i), so the result also shows that the indexed reads agree with
// the order.
std::vector<std::string> ChildNames(const Node& node) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i)->Name());
  return names;
}

class SceneGraphTest : public ::testing::Test {
protected:
  // Declared before the engine and so destroyed after it, because recorders still write here while
  // the engine is torn down.
  CallLog log;
  Engine engine;
};

TEST_F(SceneGraphTest, SiblingOrder) {
  Node* p = engine.CreateNode("p");
  for (const char* name : {"a", "b", "c", "d"}) engine.CreateNode(name, p);
  // The index is the final position, counted with the node already taken out: "a" leaves b, c, d
  // and goes in at 2, giving b, c, a, d.
  p->Child(0)->SetSiblingIndex(2);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
  p->Child(3)->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"d", "b", "c", "a"}));
  p->Child(0)->SetAsLastSibling();
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "c", "a", "d"}));
  // An index past the end is clamped: "c" goes last, which leaves "d" at 2.
  p->Child(1)->SetSiblingIndex(99);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"b", "a", "d", "c"}));
  EXPECT_EQ(p->FindChild("d")->SiblingIndex(), 2);
}

TEST_F(SceneGraphTest, FindByRelativePath) {
  Node* root = engine.CreateNode("root");
  Node* a = engine.CreateNode("a", root);
  Node* b = engine.CreateNode("b", a);
  Node* hidden = engine.CreateNode("hidden", b);
  hidden->SetActive(false);
  engine.CreateNode("a", root);  // a second "a": the first one wins

  // An empty path means the node itself, but an empty step inside a path, as in "a/" or "a//b",
  // matches nothing.
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->Find("a"), a);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("a/b/hidden"), hidden);  // inactive nodes too
  EXPECT_EQ(root->Find("b"), nullptr);          // only direct steps
  EXPECT_EQ(root->Find("a/"), nullptr);
  EXPECT_EQ(root->Find("a//b"), nullptr);
  EXPECT_EQ(root->Find("a/x"), nullptr);
}

// Unlike Node::Find, the engine's search skips inactive nodes and takes a bare name at any depth.
// A leading slash ties the first step to a root node.
TEST_F(SceneGraphTest, FindAnywhereSeesActiveNodesOnly) {
  Node* ruv = engine.CreateNode("RUV");
  Node* ui = engine.CreateNode("UI", ruv);
  Node* camera = engine.CreateNode("UICamera", ui);
  Node* other = engine.CreateNode("other");
  Node* deep = engine.CreateNode("UI", other);
  Node* off = engine.CreateNode("off", other);
  off->SetActive(false);

  EXPECT_EQ(engine.Find("UICamera"), camera);
  EXPECT_EQ(engine.Find("off"), nullptr);
  EXPECT_EQ(engine.Find("RUV/UI/UICamera"), camera);
  EXPECT_EQ(engine.Find("/RUV/UI/UICamera"), camera);
  EXPECT_EQ(engine.Find("/UI"), nullptr);  // no root named UI
  ui->SetActive(false);
  // With the first "UI" switched off, the search moves on to the other one. The camera's path
  // fails as well, though the camera's own flag was not touched.
  EXPECT_EQ(engine.Find("UI"), deep);
  EXPECT_EQ(engine.Find("RUV/UI/UICamera"), nullptr);
}

TEST_F(SceneGraphTest, ActiveInHierarchyFollowsAncestors) {
  Node* a = engine.CreateNode("a");
  Node* b = engine.CreateNode("b", a);
  Node* c = engine.CreateNode("c", b);
  // "c" is switched off by its own flag and "b" only through its ancestor, so turning "a" on again
  // brings back "b" but not "c".
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_TRUE(b->ActiveSelf());
  a->SetActive(true);
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_FALSE(c->ActiveInHierarchy());

  Node* holder = engine.CreateNode("holder");
  holder->SetActive(false);
  AddRecorder(*engine.CreateNode("x", b), log, "x");
  b->FindChild("x")->SetParent(holder);  // parking under a hidden holder disables
  // Moving under an inactive parent disables the component but does not destroy it: no OnDestroy
  // follows.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
}

// A node can go neither under its own descendant nor under itself. Each refusal returns false,
// logs one error and leaves the tree unchanged, while a null parent turns the node into a root.
TEST_F(SceneGraphTest, SetParentRefusesCycles) {
  LogCapture capture;
  Node* a = engine.CreateNode("a");
  Node* b = engine.CreateNode("b", a);
  EXPECT_FALSE(a->SetParent(b));
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(capture.errors.size(), 2u);
  EXPECT_TRUE(b->SetParent(nullptr));
  EXPECT_EQ(engine.RootCount(), 2u);
}

TEST_F(SceneGraphTest, DestroyedHandlesAnswerDestroyed) {
  Node* parent = engine.CreateNode("p");
  Node* child = engine.CreateNode("c", parent);
  Recorder* recorder = AddRecorder(*child, log, "r");
  Handle<Node> parentHandle = parent;
  Handle<Node> childHandle = child;
  Handle<Component> componentHandle = recorder;
  // A handle that never pointed at anything is neither alive nor destroyed, which sets it apart
  // from one whose object is gone.
  Handle<Node> empty;

  EXPECT_EQ(childHandle.Get(), child);
  EXPECT_FALSE(empty.IsAlive());
  EXPECT_FALSE(empty.IsDestroyed());

  parent->DestroyNow();
  // Destroying the parent takes the child and the child's component along, so handles of all three
  // kinds must give the same answer.
  for (const Handle<Object>& h : {Handle<Object>(parentHandle), Handle<Object>(childHandle),
                                  Handle<Object>(componentHandle)}) {
    EXPECT_FALSE(h.IsAlive());
    EXPECT_TRUE(h.IsDestroyed());
    EXPECT_EQ(h.Get(), nullptr);
  }
  // A new object reusing the slot does not revive old handles.
  engine.RunFrame(0.0);
  Node* fresh = engine.CreateNode("fresh");
  EXPECT_EQ(parentHandle.Get(), nullptr);
  EXPECT_EQ(Handle<Node>(fresh).Get(), fresh);
}

// No frame runs here: RemoveComponent goes through OnDisable and OnDestroy before it returns. The
// second call finds nothing left and returns false.
TEST_F(SceneGraphTest, RemovedComponentIsDestroyedAtOnce) {
  Node* node = engine.CreateNode("n");
  Handle<Component> handle = AddRecorder(*node, log, "r");
  EXPECT_TRUE(node->RemoveComponent<Recorder>());
  EXPECT_FALSE(node->RemoveComponent<Recorder>());
  EXPECT_TRUE(handle.IsDestroyed());
  EXPECT_EQ(node->ComponentCount(), 0u);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

struct Base : Component {};
struct Derived : Base {};

TEST_F(SceneGraphTest, ComponentQueries) {
  Node* root = engine.CreateNode("root");
  Node* a = engine.CreateNode("a", root);
  Node* b = engine.CreateNode("b", a);
  Node* off = engine.CreateNode("off", root);
  off->SetActive(false);
  Derived* onB = b->AddComponent<Derived>();
  Base* onOff = off->AddComponent<Base>();
  Base* onRoot = root->AddComponent<Base>();

  EXPECT_EQ(root->GetComponent<Base>(), onRoot);
  EXPECT_EQ(root->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Derived>(), onB);
  // The search upward starts at the node itself, so "b" finds its own Derived, while "a" has no
  // component and gets the root's.
  EXPECT_EQ(b->GetComponentInParent<Base>(), onB);
  EXPECT_EQ(a->GetComponentInParent<Base>(), onRoot);
  // The starting node is not exempt from the activity check: "off" is inactive, so its own
  // component is found only when inactive nodes are asked for.
  EXPECT_EQ(off->GetComponentInChildren<Base>(), nullptr);
  EXPECT_EQ(off->GetComponentInChildren<Base>(true), onOff);

  std::vector<Base*> all;
  root->GetComponentsInChildren(all);
  // The node's own component comes before those of its descendants, and a Derived counts as a
  // Base.
  EXPECT_EQ(all, (std::vector<Base*>{onRoot, onB}));
  all.clear();
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(SceneGraphTest, RegistryAddsByNameAndAnswersKind) {
  LogCapture capture;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  EXPECT_TRUE(registry.Register<Base>("Test.Base"));
  EXPECT_TRUE(registry.Register<Derived>("Test.Derived"));
  // Registering the same class again under its name succeeds; a different class under a taken name
  // is refused with an error.
  EXPECT_TRUE(registry.Register<Derived>("Test.Derived"));
  EXPECT_FALSE(registry.Register<Base>("Test.Derived"));

  Node* node = engine.CreateNode("n");
  Component* added = AddComponent(*node, "Test.Derived");
  ASSERT_NE(added, nullptr);
  EXPECT_NE(dynamic_cast<Derived*>(added), nullptr);
  EXPECT_EQ(added->ClassName(), "Test.Derived");
  EXPECT_TRUE(added->IsKindOf("Test.Base"));
  EXPECT_TRUE(added->IsKindOf("Derived"));  // short name, unique
  EXPECT_FALSE(node->AddComponent<Base>()->IsKindOf("Test.Derived"));
  // By now the node holds a Derived and, from the line above, a Base. Both match, and the one
  // added first is returned.
  EXPECT_EQ(node->GetComponent("Test.Base"), added);

  EXPECT_EQ(AddComponent(*node, "Test.Missing"), nullptr);
  // One error is from the refused registration and one from the missing class. The assertion stops
  // the test before back() could be called on an empty list.
  ASSERT_EQ(capture.errors.size(), 2u);
  EXPECT_NE(capture.errors.back().find("Test.Missing"), std::string::npos);
}

TEST_F(SceneGraphTest, SceneLoadKeepsPersistentRoots) {
  int built = 0;
  engine.RegisterScene("start", [&](Engine& e) {
    ++built;
    Node* ruv = e.CreateNode("RUV");
    ruv->SetPersistent();
    e.CreateNode("UI", ruv);
    AddRecorder(*e.CreateNode("level"), log, "level");
  });
  engine.RegisterScene("next", [&](Engine& e) { e.CreateNode("level2"); });

  ASSERT_TRUE(engine.LoadScene("start"));
  EXPECT_EQ(engine.SceneName(), "start");
  Handle<Node> ruv = engine.Find("RUV");
  // The root is already persistent here. The new node survives the next load because it hangs
  // under that root.
  engine.CreateNode("Keep", ruv.Get()->FindChild("UI"))->SetPersistent();  // marks its root

  ASSERT_TRUE(engine.LoadScene("next"));
  EXPECT_EQ(log.Count("level.OnDestroy"), 1);
  EXPECT_TRUE(ruv.IsAlive());
  EXPECT_NE(engine.Find("RUV/UI/Keep"), nullptr);
  // Persistent roots are left out of this list, so "RUV" does not appear beside "level2".
  std::vector<Node*> sceneRoots = engine.SceneRootNodes();
  ASSERT_EQ(sceneRoots.size(), 1u);
  EXPECT_EQ(sceneRoots[0]->Name(), "level2");
  EXPECT_EQ(engine.SceneName(), "next");

  LogCapture capture;
  EXPECT_FALSE(engine.LoadScene("nowhere"));
  EXPECT_EQ(capture.errors.size(), 1u);
  // The builder ran once, at its own load, and neither the second scene nor the failed load ran it
  // again.
  EXPECT_EQ(built, 1);
}

TEST_F(SceneGraphTest, SceneLoadDuringFrameWaitsForTheEndOfFrame) {
  engine.RegisterScene("a", [](Engine& e) { e.CreateNode("fromA"); });
  engine.RegisterScene("b", [](Engine& e) { e.CreateNode("fromB"); });
  engine.LoadScene("a");
  struct Loader : Component {
    bool sawOldScene = false;
    // The request only takes effect after the frame, so the old scene's node can still be found
    // right after the call.
    void Update() override {
      GetEngine().LoadScene("b");
      sawOldScene = GetEngine().Find("fromA") != nullptr;
    }
  };
  Node* keeper = engine.CreateNode("keeper");
  // Persistent, so that the loader outlives the scene change and its flag can be read after the
  // frame.
  keeper->SetPersistent();
  Loader* loader = keeper->AddComponent<Loader>();
  engine.RunFrame(0.01);
  EXPECT_TRUE(loader->sawOldScene);
  EXPECT_EQ(engine.Find("fromA"), nullptr);
  EXPECT_NE(engine.Find("fromB"), nullptr);
  EXPECT_EQ(engine.SceneName(), "b");
}

}  // namespace
}  // namespace coil::test
