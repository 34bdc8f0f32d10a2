// Cost of taking children out of a large parent (reparenting, pools, deferred
// destruction) against the former algorithm, a plain vector searched and
// erased from, run over the same picks and the same counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

// xorshift64*: the same picks in each benchmark and its baseline.
struct Picks {
  // The state must never be zero, since xorshift would then stay at zero. Each benchmark starts
  // from this same seed, so it draws the same picks as its baseline only while both call Next
  // equally often with the same counts.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::size_t Next(std::size_t count) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The shift keeps the top 31 bits of the product, and the remainder brings them into 0 to
    // count - 1. The count must not be zero.
    return static_cast<std::size_t>((state * 0x2545F4914F6CDD1Dull) >> 33) % count;
  }
};

// The former child list: find, erase, push back.
struct Item {
  // A tag for where the item is: 0 in the first list (scene or parent), 1 once it is in the other
  // one. The pool and walk baselines keep it up to date; the other baselines leave it at 0.
  std::uint64_t value = 0;
};
struct VectorList {
  std::vector<std::unique_ptr<Item>> items;
  // Searches from the front, so the cost grows with the item's position. The item must be in this
  // list, because the search result is used without a test for the end.
  std::unique_ptr<Item> Take(const Item* item) {
    auto it = std::find_if(items.begin(), items.end(), [item](const auto& i) { return i.get() == item; });
    // Ownership is moved out before the erase, which would otherwise destroy the item along with
    // its slot. The erase then shifts every later pointer down by one and so keeps the order.
    std::unique_ptr<Item> owned = std::move(*it);
    items.erase(it);
    return owned;
  }
  void Append(std::unique_ptr<Item> item) { items.push_back(std::move(item)); }
  // The item lands at the end of the target list and keeps its address, so raw pointers held by
  // the benchmarks stay valid across moves.
  void Move(const Item* item, VectorList& to) { to.Append(Take(item)); }
};

std::vector<coil::Node*> AddChildren(coil::Engine& engine, coil::Node* parent, std::size_t count) {
  std::vector<coil::Node*> nodes;
  nodes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) nodes.push_back(engine.CreateNode("n", parent));
  return nodes;
}

std::vector<Item*> AddItems(VectorList& list, std::size_t count) {
  std::vector<Item*> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    list.Append(std::make_unique<Item>());
    // This points at the heap item, not at the vector's slot, so it survives growth and erasure in
    // the list.
    items.push_back(list.items.back().get());
  }
  return items;
}

void Report(benchmark::State& state, std::uint64_t allocations, std::int64_t operationsPerIteration) {
  // Allocations are divided by operations, not iterations: 50 allocations over 100 iterations of 2
  // operations give 0.25 per operation.
  const double operations = static_cast<double>(state.iterations() * operationsPerIteration);
  state.SetItemsProcessed(state.iterations() * operationsPerIteration);
  state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations) / operations);
}

// --- One child out to another parent and back, over and over ---

void BM_DetachReattach(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  coil::Engine engine;
  coil::Node* parent = engine.CreateNode("parent");
  coil::Node* other = engine.CreateNode("other");
  const std::vector<coil::Node*> nodes = AddChildren(engine, parent, count);
  Picks picks;
  // Each trip ends with the node under its first parent again, so that parent holds all its
  // children whenever the next pick is made.
  const auto roundTrip = [&] {
    coil::Node* node = nodes[picks.Next(count)];
    node->SetParent(other, false);
    node->SetParent(parent, false);
  };
  for (std::size_t i = 0; i < 4 * count; ++i) roundTrip();  // lets the list reach its steady size
  // Opened only after setup and warm-up, so the count covers the timed loop and not the building
  // of the children.
  coil::bench::AllocationScope allocations;
  for (auto _ : state) roundTrip();
  Report(state, allocations.Count(), 1);
}
BENCHMARK(BM_DetachReattach)->Arg(8)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_DetachReattach_OldVector(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  VectorList parent, other;
  const std::vector<Item*> items = AddItems(parent, count);
  Picks picks;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    const Item* item = items[picks.Next(count)];
    // This move searches and shifts the long list; the move back finds its item at once, since the
    // other list holds nothing else.
    parent.Move(item, other);
    other.Move(item, parent);
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count(), 1);
}
BENCHMARK(BM_DetachReattach_OldVector)->Arg(8)->Arg(1000)->Arg(10000)->Arg(50000);

// --- A pool: half the instances live in the scene, half parked under one
// holder on several template stacks; each op takes the top of a random stack
// into the scene and parks a random live one ---

constexpr std::size_t kStacks = 8;

// Keeps the pool's books for both the engine and the vector baseline, so they run the same
// sequence of picks. An element in `live` must be in the scene and one in a stack must be in the
// holder; the structure itself moves elements only in Step, through the given callable.
template <class List, class Element, class MoveTo>
struct PoolSim {
  std::vector<Element*> live;
  std::vector<Element*> stacks[kStacks];
  Picks picks;

  void Fill(const std::vector<Element*>& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      // Even indices stay live and odd ones are dealt round the stacks: 1 goes to stack 0, 3 to
      // stack 1, 15 to stack 7 and 17 to stack 0 again. With 1000 elements, 500 are parked, 62 or
      // 63 to a stack.
      if (i % 2 == 0) {
        live.push_back(elements[i]);
      } else {
        stacks[i / 2 % kStacks].push_back(elements[i]);
      }
    }
    // Room for every element in `live` and in each stack means that Step's own push_back calls
    // never allocate, so counted allocations come from the lists under test.
    live.reserve(elements.size());
    for (auto& stack : stacks) stack.reserve(elements.size());
  }
  // Takes one element and parks one, so the numbers of live and parked elements are the same after
  // each call.
  void Step(List& scene, List& holder, MoveTo moveTo) {
    // An empty stack is passed over by drawing again. At least one element must be parked
    // somewhere, or the draws would never end.
    std::vector<Element*>* stack = &stacks[picks.Next(kStacks)];
    while (stack->empty()) stack = &stacks[picks.Next(kStacks)];
    Element* taken = stack->back();
    stack->pop_back();
    moveTo(taken, scene);
    live.push_back(taken);

    // The element just taken is already in `live`, so the list cannot be empty here and that same
    // element may be parked again at once.
    const std::size_t at = picks.Next(live.size());
    Element* parked = live[at];
    // The last entry fills the gap, which removes an element without a shift, as the order of
    // `live` does not matter. The parked pointer has to be read before this overwrites it.
    live[at] = live.back();
    live.pop_back();
    moveTo(parked, holder);
    // The stack is drawn afresh and need not be the one taken from, so the stacks' sizes drift
    // apart over time while their total holds.
    stacks[picks.Next(kStacks)].push_back(parked);
  }
};

void BM_PoolParkTake(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  coil::Engine engine;
  coil::Node* scene = engine.CreateNode("FoodRoot");
  coil::Node* holder = engine.CreateNode("pool");
  // The holder is inactive, which has no counterpart in the baseline, whose items carry no active
  // state.
  holder->SetActive(false);
  const auto moveTo = [](coil::Node* node, coil::Node* to) { node->SetParent(to); };
  PoolSim<coil::Node*, coil::Node, decltype(moveTo)> pool;
  pool.Fill(AddChildren(engine, scene, count));
  // Fill only sorts the nodes into lists while all of them are still under the scene; this moves
  // the stacked half to where Step expects it.
  for (auto& stack : pool.stacks) {
    for (coil::Node* node : stack) node->SetParent(holder);
  }
  for (std::size_t i = 0; i < 4 * count; ++i) pool.Step(scene, holder, moveTo);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) pool.Step(scene, holder, moveTo);
  Report(state, allocations.Count(), 2);
}
BENCHMARK(BM_PoolParkTake)->Arg(1000)->Arg(50000);

void BM_PoolParkTake_OldVector(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  VectorList sceneList, holderList;
  VectorList* scene = &sceneList;
  VectorList* holder = &holderList;
  // Where each item is, as the nodes know their parent.
  const auto moveTo = [&](Item* item, VectorList* to) {
    // The tag picks the list to search, since Take needs the one that really holds the item. It is
    // therefore read before the move and rewritten after it.
    VectorList* from = item->value == 0 ? &sceneList : &holderList;
    from->Move(item, *to);
    item->value = to == &sceneList ? 0 : 1;
  };
  PoolSim<VectorList*, Item, decltype(moveTo)> pool{};
  pool.Fill(AddItems(sceneList, count));
  for (auto& stack : pool.stacks) {
    for (Item* item : stack) moveTo(item, holder);
  }
  // No warm-up is needed for capacity: Step takes before it parks, so the holder never exceeds its
  // starting size, and the scene list already had room for every item.
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    pool.Step(scene, holder, moveTo);
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count(), 2);
}
BENCHMARK(BM_PoolParkTake_OldVector)->Arg(1000)->Arg(50000);

// --- Some children out (the second argument), the full indexed walk that
// the canvas pass makes, then the children back ---

void BM_RemovalsThenIndexedWalk(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  coil::Engine engine;
  coil::Node* parent = engine.CreateNode("parent");
  coil::Node* other = engine.CreateNode("other");
  const std::vector<coil::Node*> nodes = AddChildren(engine, parent, count);
  // The second argument is the number of children taken out per frame. It must not exceed the
  // child count, or the search for one still under the parent would never end. At 0 both move
  // loops are skipped and the plain walk is measured.
  std::vector<coil::Node*> moved(static_cast<std::size_t>(state.range(1)));
  Picks picks;
  const auto frame = [&] {
    for (coil::Node*& node : moved) {
      // A node picked twice is under the other parent already: pick again.
      do node = nodes[picks.Next(count)];
      while (node->Parent() != parent);
      node->SetParent(other, false);
    }
    // As the canvas pass does: each child's activation is read.
    std::size_t active = 0;
    // The walk covers only the children left: with 100 of 50,000 taken out it visits 49,900.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) active += parent->Child(i)->ActiveInHierarchy() ? 1 : 0;
    benchmark::DoNotOptimize(active);
    // Putting all of them back restores the full count, so the next frame starts from the same
    // number of children.
    for (coil::Node* node : moved) node->SetParent(parent, false);
  };
  for (int i = 0; i < 10; ++i) frame();
  coil::bench::AllocationScope allocations;
  for (auto _ : state) frame();
  Report(state, allocations.Count(), 1);  // per frame
}
BENCHMARK(BM_RemovalsThenIndexedWalk)->Args({50000, 0})->Args({50000, 4})->Args({50000, 100});

void BM_RemovalsThenIndexedWalk_OldVector(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  VectorList parent, other;
  const std::vector<Item*> items = AddItems(parent, count);
  std::vector<Item*> moved(static_cast<std::size_t>(state.range(1)));
  Picks picks;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    for (Item*& item : moved) {
      // A node picked twice is in the other list already: pick again.
      do item = items[picks.Next(count)];
      while (item->value != 0);
      // Tagged before the next pick is drawn, so a repeat within the same frame is rejected. The
      // engine version asks the node for its parent instead.
      item->value = 1;
      parent.Move(item, other);
    }
    std::size_t active = 0;
    // Reading the tag follows each pointer to its item, standing in for the activation read. Every
    // item still in the list has tag 0, so the sum equals the list's size.
    for (std::size_t i = 0; i < parent.items.size(); ++i) active += parent.items[i]->value == 0 ? 1 : 0;
    benchmark::DoNotOptimize(active);
    for (Item* item : moved) {
      // Clearing the tag makes the item eligible again in the next frame.
      item->value = 0;
      other.Move(item, parent);
    }
  }
  Report(state, allocations.Count(), 1);  // per frame
}
BENCHMARK(BM_RemovalsThenIndexedWalk_OldVector)->Args({50000, 0})->Args({50000, 4})->Args({50000, 100});

// --- A frame that destroys many siblings: Destroy on each, then the frame's
// end buries them (new ones replace them outside the timing) ---

constexpr std::size_t kDestroyedPerFrame = 1000;

// The count must be above kDestroyedPerFrame, since the live list shrinks by that many before it
// is refilled: here from 50,000 to 49,000.
void BM_DestroyManyInOneFrame(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  coil::Engine engine;
  coil::Node* parent = engine.CreateNode("FoodRoot");
  std::vector<coil::Node*> live = AddChildren(engine, parent, count);
  Picks picks;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kDestroyedPerFrame; ++k) {
      const std::size_t at = picks.Next(live.size());
      live[at]->Destroy();
      // The node leaves the list as soon as it is destroyed, so it is not picked twice and no
      // pointer to it is left for later frames.
      live[at] = live.back();
      live.pop_back();
    }
    // Runs inside the timing because the burial happens here; a frame time of zero still brings
    // the frame to its end.
    engine.RunFrame(0.0);
    state.PauseTiming();
    // Refills the live list to its starting size, so each iteration destroys from the same number
    // of siblings.
    for (std::size_t k = 0; k < kDestroyedPerFrame; ++k) live.push_back(engine.CreateNode("n", parent));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDestroyedPerFrame));
}
BENCHMARK(BM_DestroyManyInOneFrame)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_DestroyManyInOneFrame_OldVector(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  VectorList parent;
  std::vector<Item*> live = AddItems(parent, count);
  std::vector<std::unique_ptr<Item>> buried;
  // Reserved once and only cleared afterwards, so storing the removed items does not allocate in
  // the timed part.
  buried.reserve(kDestroyedPerFrame);
  Picks picks;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kDestroyedPerFrame; ++k) {
      const std::size_t at = picks.Next(live.size());
      // The removed item stays owned here and is freed only when the timer is paused, so the timed
      // part is the search and the erase.
      buried.push_back(parent.Take(live[at]));
      live[at] = live.back();
      live.pop_back();
    }
    state.PauseTiming();
    buried.clear();
    for (std::size_t k = 0; k < kDestroyedPerFrame; ++k) {
      parent.Append(std::make_unique<Item>());
      live.push_back(parent.items.back().get());
    }
    state.ResumeTiming();
  }
  // Items processed are destroyed children, not frames: each iteration counts 1000.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDestroyedPerFrame));
}
BENCHMARK(BM_DestroyManyInOneFrame_OldVector)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// --- The worst case of the lazy close: every removal is followed by a read
// past its hole (a script loop that takes children out as it indexes them) ---

void BM_RemoveThenReadPastIt(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  coil::Engine engine;
  coil::Node* parent = engine.CreateNode("parent");
  coil::Node* other = engine.CreateNode("other");
  const std::vector<coil::Node*> nodes = AddChildren(engine, parent, count);
  Picks picks;
  const auto roundTrip = [&] {
    coil::Node* node = nodes[picks.Next(count)];
    node->SetParent(other, false);
    // With one child out, count - 2 is the last valid index: of 1000 children 999 remain, and 998
    // is read. Reading at the very end reaches past the hole wherever the pick made it. The count
    // must be at least 2.
    benchmark::DoNotOptimize(parent->Child(count - 2));
    node->SetParent(parent, false);
  };
  for (std::size_t i = 0; i < 4 * count; ++i) roundTrip();
  coil::bench::AllocationScope allocations;
  for (auto _ : state) roundTrip();
  Report(state, allocations.Count(), 1);
}
BENCHMARK(BM_RemoveThenReadPastIt)->Arg(1000)->Arg(50000);

void BM_RemoveThenReadPastIt_OldVector(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  VectorList parent, other;
  const std::vector<Item*> items = AddItems(parent, count);
  Picks picks;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    const Item* item = items[picks.Next(count)];
    parent.Move(item, other);
    // The same last index as in the engine version, but the erase has already closed the gap, so
    // this read is a plain lookup.
    benchmark::DoNotOptimize(parent.items[count - 2].get());
    other.Move(item, parent);
  }
  Report(state, allocations.Count(), 1);
}
BENCHMARK(BM_RemoveThenReadPastIt_OldVector)->Arg(1000)->Arg(50000);

}  // namespace
