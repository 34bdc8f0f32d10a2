// Sibling order while children are taken out (reparenting, destruction) in
// O(1): Child(i), ChildCount, SiblingIndex, SetSiblingIndex, the walks over
// children and the root list must all read as if every removal had erased.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace coil::test {
namespace {

using Names = std::vector<std::string>;

struct Tag : Component {};

// Children of parent, or the root nodes for null: by the indexed reads, and
// checked against SiblingIndex and the end of the list.
Names IndexedNames(Engine& engine, const Node* parent) {
  const std::size_t count = parent != nullptr ? parent->ChildCount() : engine.RootCount();
  Names names;
  for (std::size_t i = 0; i < count; ++i) {
    const Node* node = parent != nullptr ? parent->Child(i) : engine.RootAt(i);
    names.push_back(node->Name());
    EXPECT_EQ(node->SiblingIndex(), static_cast<int>(i)) << node->Name();
  }
  EXPECT_EQ(parent != nullptr ? parent->Child(count) : engine.RootAt(count), nullptr);
  return names;
}

// The same children through the walk that runs no indexed read.
Names WalkedNames(const Node& parent) {
  std::vector<Tag*> tags;
  parent.GetComponentsInChildren(tags, true);
  Names names;
  for (Tag* tag : tags) {
    if (&tag->GetNode() != &parent) names.push_back(tag->GetNode().Name());
  }
  return names;
}

enum class Removal { Reparent, DestroyNow, DestroyAtEndOfFrame };

TEST(SiblingOrderTest, TakingChildrenOutKeepsTheOthersInOrder) {
  struct Case {
    const char* what;
    int count;
    std::vector<int> removed;  // by original index, in this order
  };
  const Case cases[] = {
      {"middle", 5, {2}},
      {"first", 5, {0}},
      {"last", 5, {4}},
      {"first two", 5, {0, 1}},
      {"the first steps over a hole", 5, {2, 0, 1}},
      {"the last steps over a hole", 5, {2, 3, 4}},
      {"two apart, then between", 7, {2, 4, 3}},
      {"all but one", 6, {0, 5, 2, 4, 1}},
      {"all", 5, {2, 4, 0, 3, 1}},
      {"every third of many", 90, [] {
         std::vector<int> every;
         for (int i = 1; i < 90; i += 3) every.push_back(i);
         return every;
       }()},
  };
  for (const Case& c : cases) {
    for (Removal removal : {Removal::Reparent, Removal::DestroyNow, Removal::DestroyAtEndOfFrame}) {
      for (bool readBetween : {false, true}) {
        for (bool roots : {false, true}) {
          SCOPED_TRACE(std::string(c.what) + ", removal " + std::to_string(static_cast<int>(removal)) +
                       (readBetween ? ", read between" : "") + (roots ? ", roots" : ""));
          Engine engine;
          Node* holder = engine.CreateNode("holder");
          Node* parent = roots ? nullptr : engine.CreateNode("p");
          std::vector<Node*> nodes;
          Names expected = roots ? Names{"holder"} : Names{};
          for (int i = 0; i < c.count; ++i) {
            nodes.push_back(engine.CreateNode(std::to_string(i), parent));
            nodes.back()->AddComponent<Tag>();
          }
          for (int i = 0; i < c.count; ++i) {
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end()) expected.push_back(nodes[i]->Name());
          }
          Names parked;
          for (int index : c.removed) {
            Node* node = nodes[static_cast<std::size_t>(index)];
            if (removal == Removal::Reparent) {
              ASSERT_TRUE(node->SetParent(holder));
              parked.push_back(node->Name());
            } else if (removal == Removal::DestroyNow) {
              node->DestroyNow();
              EXPECT_EQ(node->SiblingIndex(), -1);  // buried until the next frame
            } else {
              node->Destroy();
            }
            if (readBetween) IndexedNames(engine, parent);
          }
          if (removal == Removal::DestroyAtEndOfFrame) engine.RunFrame(0.0);
          if (!roots) {
            EXPECT_EQ(WalkedNames(*parent), expected);
          }
          EXPECT_EQ(IndexedNames(engine, parent), expected);
          EXPECT_EQ(IndexedNames(engine, holder), parked);
          EXPECT_EQ(parent != nullptr ? parent->ChildCount() : engine.RootCount(), expected.size());
        }
      }
    }
  }
}

// Scripted removals and reads against a model: "x7" takes the child named 7
// out, "r3" reads Child(3), "i7" the sibling index of 7, "m7:0" moves 7 to
// index 0, "w" reads them all in order.
TEST(SiblingOrderTest, ReadsInterleavedWithRemovals) {
  struct Case {
    const char* what;
    int count;
    const char* script;
  };
  const Case cases[] = {
      {"a short removal after a read further on", 20, "x2 r15 x0 x1 x12 x5 r12 r13 i14 w"},
      {"reads in order across holes", 30, "x3 x10 x20 r2 r3 r4 r5 r6 i12 r12 r13 w"},
      {"the first goes between reads", 30, "x5 x20 r10 x0 r10 r11 i12 x9 r9 w"},
      {"moves among listed holes", 30, "x5 x20 m25:0 r6 m1:28 r27 i2 w"},
      {"more holes than listed", 40, "x1 x3 x5 x7 x9 x11 x13 x15 x17 x19 r29 r2 r25 i33 m39:3 r4 w"},
      {"the walk's last child goes, then reads on", 30, "x4 w x29 r26 r27 x28 r26 w"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Node* parent = engine.CreateNode("p");
    Node* holder = engine.CreateNode("holder");
    Names model;
    for (int i = 0; i < c.count; ++i) model.push_back(engine.CreateNode(std::to_string(i), parent)->Name());
    std::istringstream script(c.script);
    for (std::string op; script >> op;) {
      SCOPED_TRACE(op);
      const std::string arg = op.substr(1);
      if (op[0] == 'x') {
        ASSERT_TRUE(parent->FindChild(arg)->SetParent(holder));
        std::erase(model, arg);
      } else if (op[0] == 'r') {
        const auto index = static_cast<std::size_t>(std::stoi(arg));
        ASSERT_LT(index, model.size());
        EXPECT_EQ(parent->Child(index)->Name(), model[index]);
      } else if (op[0] == 'i') {
        const auto at = std::find(model.begin(), model.end(), arg) - model.begin();
        EXPECT_EQ(parent->FindChild(arg)->SiblingIndex(), at);
      } else if (op[0] == 'm') {
        const std::string name = arg.substr(0, arg.find(':'));
        const int index = std::stoi(arg.substr(arg.find(':') + 1));
        parent->FindChild(name)->SetSiblingIndex(index);
        std::erase(model, name);
        model.insert(model.begin() + std::min<std::ptrdiff_t>(index, std::ssize(model)), name);  // clamped
      } else {
        EXPECT_EQ(IndexedNames(engine, parent), model);
      }
    }
    EXPECT_EQ(IndexedNames(engine, parent), model);
  }
}

// Random reparenting, moves, creation and destruction against a plain vector
// model, for long lists and short ones; full checks only now and then, so that
// holes pile up in between.
TEST(SiblingOrderTest, MatchesAnErasingModel) {
  for (const std::size_t initial : {200u, 8u}) {
    SCOPED_TRACE(initial);
    Engine engine;
    Node* lists[] = {engine.CreateNode("a"), engine.CreateNode("b")};
    std::vector<Node*> models[2];
    std::mt19937 random(7);
    const auto pick = [&random](std::size_t count) {
      return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    int created = 0;
    const auto create = [&](std::size_t list) {
      models[list].push_back(engine.CreateNode(std::to_string(created++), lists[list]));
    };
    for (std::size_t i = 0; i < initial; ++i) create(0);

    for (int step = 0; step < 20000; ++step) {
      const std::size_t from = pick(2);
      std::vector<Node*>& model = models[from];
      const int op = static_cast<int>(pick(16));
      // As many created as destroyed, so the lists keep about their length.
      if (model.empty() || op <= 1) {
        create(from);
        continue;
      }
      const std::size_t at = pick(model.size());
      Node* node = model[at];
      const auto erase = [&] { model.erase(model.begin() + static_cast<std::ptrdiff_t>(at)); };
      if (op <= 7) {  // to the other list's end
        node->SetParent(lists[1 - from]);
        erase();
        models[1 - from].push_back(node);
      } else if (op <= 9) {
        node->DestroyNow();
        erase();
      } else if (op <= 11) {
        const std::size_t to = pick(model.size());
        node->SetSiblingIndex(static_cast<int>(to));
        erase();
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), node);
      } else if (op == 12) {
        ASSERT_EQ(lists[from]->Child(at), node) << step;
      } else if (op == 13) {
        ASSERT_EQ(node->SiblingIndex(), static_cast<int>(at)) << step;
      } else if (op == 14 && at + 1 < model.size()) {
        ASSERT_EQ(lists[from]->Child(at), node) << step;  // two reads in order
        ASSERT_EQ(lists[from]->Child(at + 1), model[at + 1]) << step;
      } else {
        ASSERT_EQ(lists[from]->ChildCount(), model.size()) << step;
      }
      if (step % 97 == 0) {
        for (std::size_t l = 0; l < 2; ++l) {
          ASSERT_EQ(lists[l]->ChildCount(), models[l].size()) << step;
          for (std::size_t i = 0; i < models[l].size(); ++i) {
            ASSERT_EQ(lists[l]->Child(i), models[l][i]) << step;
            ASSERT_EQ(models[l][i]->SiblingIndex(), static_cast<int>(i)) << step;
          }
        }
      }
      if (step % 1000 == 0) engine.RunFrame(0.0);  // frees the buried nodes
    }
  }
}

// Takes its node out of its parent, or moves a sibling, while the parent's
// activation walk runs over the children; logs its name, and what it sees of
// its siblings as "[names@own index]".
struct Mover : Component {
  bool onEnable = false;  // else on OnDisable
  Node* park = nullptr;     // reparent this node here
  Node* toFirst = nullptr;  // or make that sibling the first
  bool watches = false;
  std::string* seen = nullptr;

  void OnEnable() override { Act(true); }
  void OnDisable() override { Act(false); }
  void Act(bool enabling) {
    if (enabling != onEnable || seen == nullptr) return;
    *seen += GetNode().Name();
    if (watches) {
      const Node& parent = *GetNode().Parent();
      *seen += "[";
      for (std::size_t i = 0; i < parent.ChildCount(); ++i) *seen += parent.Child(i)->Name();
      *seen += "@" + std::to_string(GetNode().SiblingIndex()) + "]";
    }
    if (park != nullptr) GetNode().SetParent(park);
    if (toFirst != nullptr) toFirst->SetAsFirstSibling();
  }
};

TEST(SiblingOrderTest, ActivationWalkReachesEveryChildWhileTheyMove) {
  struct Case {
    const char* what;
    bool activate;  // else deactivate
    std::string children;
    std::string movers;
    bool park;  // else each mover makes the last child the first
    char watcher;
    std::string seen;
    std::string after;  // the parent's children
  };
  const Case cases[] = {
      {"the first parks itself", false, "abcd", "a", true, 'b', "ab[bcd@0]cd", "bcd"},
      {"a middle one parks itself", false, "abcd", "b", true, 'c', "abc[acd@1]d", "acd"},
      {"the last parks itself", false, "abcd", "d", true, 'a', "a[abcd@0]bcd", "abc"},
      {"ten park themselves", false, "abcdefghijkl", "abcdefghij", true, 'k', "abcdefghijk[kl@0]l", "kl"},
      {"every other one parks itself", true, "abcdefghijklmnopqrst", "acegikmoqs", true, 't',
       "abcdefghijklmnopqrst[bdfhjlnprt@9]", "bdfhjlnprt"},
      {"the first moves the last ahead", true, "abcd", "a", false, 'b', "ab[dabc@2]cd", "dabc"},
      {"the last moves itself ahead", false, "abcd", "d", false, 'c', "abc[abcd@2]d", "dabc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string seen;  // outlives the engine, whose teardown still reports
    Engine engine;
    Node* parent = engine.CreateNode("p");
    Node* holder = engine.CreateNode("holder");
    holder->SetActive(!c.activate);  // parked ones change state again
    if (c.activate) parent->SetActive(false);
    std::vector<Mover*> movers;
    for (char name : c.children) movers.push_back(engine.CreateNode(std::string(1, name), parent)->AddComponent<Mover>());
    for (Mover* mover : movers) {
      const char name = mover->GetNode().Name()[0];
      mover->onEnable = c.activate;
      mover->watches = name == c.watcher;
      if (c.movers.find(name) != std::string::npos) {
        (c.park ? mover->park : mover->toFirst) = c.park ? holder : &movers.back()->GetNode();
      }
      mover->seen = &seen;
    }
    parent->SetActive(c.activate);
    EXPECT_EQ(seen, c.seen);
    std::string after;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      after += parent->Child(i)->Name();
      EXPECT_EQ(parent->Child(i)->ActiveInHierarchy(), c.activate) << parent->Child(i)->Name();
    }
    EXPECT_EQ(after, c.after);
    for (Mover* mover : movers) mover->seen = nullptr;
  }
}

// A frame that destroys many siblings: they stay in place until its end, then
// the rest close up in order and OnDestroy ran in the order asked.
TEST(SiblingOrderTest, ManySiblingsDestroyedInOneFrame) {
  struct Case {
    const char* what;
    bool (*destroyed)(int index, int count);
    bool reverse;
  };
  const Case cases[] = {
      {"every other", [](int i, int) { return i % 2 == 1; }, false},
      {"the first half", [](int i, int n) { return i < n / 2; }, false},
      {"the second half, from the back", [](int i, int n) { return i >= n / 2; }, true},
      {"all but the ends", [](int i, int n) { return i > 0 && i < n - 1; }, true},
      {"all", [](int, int) { return true; }, false},
  };
  constexpr int kCount = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallLog log;
    Engine engine;
    Node* parent = engine.CreateNode("p");
    for (int i = 0; i < kCount; ++i) AddRecorder(*engine.CreateNode(std::to_string(i), parent), log, std::to_string(i));
    struct Destroyer : Component {
      const Case* c = nullptr;
      void Update() override {
        Node& parent = GetNode();
        for (int k = 0; k < kCount; ++k) {
          const int i = c->reverse ? kCount - 1 - k : k;
          if (c->destroyed(i, kCount)) parent.Child(static_cast<std::size_t>(i))->Destroy();
        }
        EXPECT_EQ(parent.ChildCount(), static_cast<std::size_t>(kCount));  // not yet
      }
    };
    parent->AddComponent<Destroyer>()->c = &c;
    engine.RunFrame(0.0);

    Names expected, destroyedOrder;
    for (int k = 0; k < kCount; ++k) {
      const int i = c.reverse ? kCount - 1 - k : k;
      if (c.destroyed(i, kCount)) destroyedOrder.push_back(std::to_string(i) + ".OnDestroy");
      if (!c.destroyed(k, kCount)) expected.push_back(std::to_string(k));
    }
    Names onDestroy;
    for (const std::string& line : log.lines) {
      if (line.ends_with(".OnDestroy")) onDestroy.push_back(line);
    }
    EXPECT_EQ(onDestroy, destroyedOrder);
    EXPECT_EQ(IndexedNames(engine, parent), expected);
    engine.CreateNode("new", parent);
    EXPECT_EQ(parent->Child(expected.size())->Name(), "new");
  }
}

// What the walks and lookups see after children are taken out: the first of a
// name, the component search, the order components start and update in.
TEST(SiblingOrderTest, LookupsAndFrameOrderFollowTheRemainingChildren) {
  CallLog log;
  Engine engine;
  Node* holder = engine.CreateNode("holder");
  holder->SetActive(false);
  Node* parent = engine.CreateNode("p");
  parent->SetActive(false);
  Node* firstX = engine.CreateNode("x", parent);
  engine.CreateNode("k", firstX);
  for (const char* name : {"a", "b", "c", "d", "e"}) AddRecorder(*engine.CreateNode(name, parent), log, name);
  Node* secondX = engine.CreateNode("x", parent);
  Node* secondK = engine.CreateNode("k", secondX);

  firstX->SetParent(holder);
  parent->FindChild("b")->SetParent(holder);
  parent->FindChild("d")->DestroyNow();
  EXPECT_EQ(parent->FindChild("x"), secondX);
  EXPECT_EQ(parent->Find("x/k"), secondK);
  parent->FindChild("e")->SetAsFirstSibling();
  parent->SetActive(true);
  EXPECT_EQ(engine.Find("p/x/k"), secondK);
  EXPECT_EQ(engine.Find("/p/x/k"), secondK);
  EXPECT_EQ(engine.Find("k"), secondK);
  engine.RunFrame(0.0);
  EXPECT_EQ(log.lines, (Names{"e.Awake", "e.OnEnable", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "e.Start",
                              "a.Start", "c.Start", "e.Update", "a.Update", "c.Update", "e.LateUpdate", "a.LateUpdate",
                              "c.LateUpdate"}));
  EXPECT_EQ(IndexedNames(engine, parent), (Names{"e", "a", "c", "x"}));
}

// A pool under one holder: parked instances go last, taken ones leave from
// wherever they are, and the holder's order stays exact.
TEST(SiblingOrderTest, PoolParkAndTakeUnderOneHolder) {
  Engine engine;
  Node* holder = engine.CreateNode("pool");
  Node* scene = engine.CreateNode("scene");
  std::vector<Node*> model;
  for (int i = 0; i < 64; ++i) model.push_back(engine.CreateNode(std::to_string(i), holder));
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    // Take from the back (a stack) or from anywhere (several stacks share the holder).
    const bool anywhere = round % 3 == 0;
    const std::size_t at = anywhere ? std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random)
                                    : model.size() - 1;
    Node* taken = model[at];
    taken->SetParent(scene);
    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    if (round % 5 == 0) {
      ASSERT_EQ(holder->Child(model.size() / 2), model[model.size() / 2]);
    }
    taken->SetParent(holder);
    model.push_back(taken);
  }
  ASSERT_EQ(holder->ChildCount(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(holder->Child(i), model[i]);
    EXPECT_EQ(model[i]->SiblingIndex(), static_cast<int>(i));
  }
  EXPECT_EQ(scene->ChildCount(), 0u);
}

}  // namespace
}  // namespace coil::test
