#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MatchBenchScene.h"
#include "match/FoodManagerCS.h"
#include "match/FoodMapGride.h"
#include "match/GridCells.h"
#include "match/ItemCS.h"
#include "match/ItemManagerCS.h"
#include "match/SnakeManagerCS.h"
#include "match/SnakeMapGride.h"
#include "support/AllocationCounter.h"

namespace {

using coil::Vector2;
using coil::bench::AllocationScope;
using coil::bench::MatchBenchScene;
using coil::Snake::ItemCS;
using coil::Snake::ItemManagerCS;
using coil::Snake::SnakeCS;
using coil::Snake::SnakeManagerCS;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The counters of a search against a plain one that must give the same
// answers: each one's milliseconds per pass (<fast>_ms and <plain>_ms), the
// ratio plain / fast, and how many answers differed.
void ReportAgainstPlain(benchmark::State& state, const std::string& fast, double fastSeconds, const std::string& plain,
                        double plainSeconds, std::uint64_t mismatches) {
  const auto runs = static_cast<double>(state.iterations());
  state.counters[fast + "_ms"] = fastSeconds / runs * 1e3;
  state.counters[plain + "_ms"] = plainSeconds / runs * 1e3;
  state.counters["ratio"] = plainSeconds / fastSeconds;
  state.counters["mismatches"] = static_cast<double>(mismatches);
}

// The match size of a benchmark's arguments (snakes, nodes per snake, food);
// none: the default match.
MatchBenchScene::Size SizeOf(const benchmark::State& state) {
  return MatchBenchScene::Size::FromArgs(state.range(0), state.range(1), state.range(2));
}

MatchBenchScene& WarmScene(const MatchBenchScene::Size& size = MatchBenchScene::Size()) {
  MatchBenchScene& scene = MatchBenchScene::Instance(size);
  // Pools, grids and result lists grow to the match's size in the first frames.
  while (scene.FrameIndex() < 200) {
    scene.Moves();
    scene.LogicFrame();
    scene.AfterLogicFrame();
  }
  return scene;
}

// One logic frame: every snake moved one step, then the registry's pass.
void BM_LogicFrame(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene(SizeOf(state));
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const AllocationScope scope;
    scene.Moves();
    scene.LogicFrame();
    allocations += scope.Count();
    state.SetIterationTime(Seconds(Clock::now() - start));
    scene.AfterLogicFrame();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["collisions"] = static_cast<double>(scene.Totals().collisions);
  state.counters["obstacles"] = static_cast<double>(scene.Totals().obstacles);
  state.counters["eaten"] = static_cast<double>(scene.Totals().eaten);
}
// The default match, then ten times its scale: 2,000 snakes of 2,000 and of
// 8,195 nodes (the longest a ring holds) among 200,000 food.
BENCHMARK(BM_LogicFrame)
    ->ArgNames({"snakes", "nodes", "food"})
    ->Args({0, 0, 0})
    ->Args({2000, 2000, 200000})
    ->Args({2000, 8195, 200000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The layout pass with the view on snake 1, one logic frame every third
// rendered frame (untimed).
void BM_LayoutPass(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene(SizeOf(state));
  std::uint64_t allocations = 0;
  int rendered = 0;
  for (auto _ : state) {
    if (++rendered % 3 == 0) {
      scene.Moves();
      scene.LogicFrame();
      scene.AfterLogicFrame();
    }
    scene.FollowHero();
    const auto start = Clock::now();
    const AllocationScope scope;
    scene.LayoutPass();
    allocations += scope.Count();
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["zOrder used"] = static_cast<double>(10000 - SnakeManagerCS::GetInstance()->zOrder);
}
BENCHMARK(BM_LayoutPass)
    ->ArgNames({"snakes", "nodes", "food"})
    ->Args({0, 0, 0})
    ->Args({500, 8195, 50000})
    ->Args({2000, 8195, 200000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same pass over a still match: what repeats every rendered frame.
void BM_LayoutPassStill(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  scene.FollowHero();
  scene.LayoutPass();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const AllocationScope scope;
    scene.LayoutPass();
    allocations += scope.Count();
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayoutPassStill)->Unit(benchmark::kMillisecond);

// TryCollideSnake against a reference that tests every key node of every
// other snake, on the same scene with every snake probing, with no cells and
// no scan area of its own. The grid answers the first qualifying node in its
// scan order, which a flat scan cannot reproduce; the reference therefore
// collects every answer the rule allows (+id for a node in contact, else -id
// for a node on the probe segment) and the grid's answer must be one of them.
// 0 is right only when no answer is one that every scan must meet: a contact,
// or a node on the probe segment no farther from the head than the probe
// point. Nodes on the segment farther out (up to the other snake's half size
// past the probe point) may lie beyond the scanned cells; they are counted.
struct BruteAnswers {
  std::vector<int> all;
  int required = 0;
  int farOnProbe = 0;
};

void BruteForceAnswers(SnakeCS& self, const std::vector<SnakeCS*>& all, BruteAnswers& out) {
  out.all.clear();
  out.required = 0;
  out.farOnProbe = 0;
  const Vector2 h = self.hpos();
  const float probeLength = self.obstacleProbeDistance + self.size * 0.5f;
  const Vector2 probe = h + self.hdir * probeLength;
  for (SnakeCS* other : all) {
    if (other == &self || other->groupID == self.groupID) continue;
    const float u = (other->size + self.size) * 0.5f;
    const int held = other->LogicNodes().HeldKeyNodeCount();
    for (int v = 0; v < held; ++v) {
      int slot = 0;
      const Vector2 node = other->LogicNodes().GetKeyStepNode(v, slot).pos;
      const Vector2 d = node - h;
      if (self.status == 1 && other->status == 1 && d.SqrMagnitude() < u * u) {
        out.all.push_back(other->id);
        ++out.required;
        continue;
      }
      // The segment test written out: the nearest point of the segment from h to probe.
      const Vector2 along = probe - h;
      const float length2 = along.SqrMagnitude();
      float t = length2 > 0.0f ? (d.x * along.x + d.y * along.y) / length2 : 0.0f;
      t = std::clamp(t, 0.0f, 1.0f);
      const Vector2 nearest = h + along * t;
      const float slack = u * 1e-4f;
      const float distance2 = (node - nearest).SqrMagnitude();
      if (distance2 < (u - slack) * (u - slack)) {
        out.all.push_back(-other->id);
        if (d.SqrMagnitude() <= probeLength * probeLength) {
          ++out.required;
        } else {
          ++out.farOnProbe;
        }
      } else if (distance2 < (u + slack) * (u + slack)) {
        // On the edge, where rounding decides: either answer is allowed.
        out.all.push_back(-other->id);
      }
    }
  }
}

void BM_CollideGridVsBruteForce(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  coil::Snake::SnakeMapGride& grid = *SnakeManagerCS::GetInstance()->Gride();
  const auto& all = scene.Snakes();
  std::vector<int> results(all.size());
  BruteAnswers answers;
  answers.all.reserve(256);
  double gridSeconds = 0.0, bruteSeconds = 0.0;
  std::uint64_t mismatches = 0, ambiguous = 0, hits = 0, farOnProbe = 0;
  for (auto _ : state) {
    for (SnakeCS* snake : all) snake->isObstacleProbeFrame = true;
    auto start = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
      Vector2 collidePos;
      results[i] = grid.TryCollideSnake(*all[i], collidePos);
    }
    gridSeconds += Seconds(Clock::now() - start);
    start = Clock::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
      BruteForceAnswers(*all[i], all, answers);
      std::vector<int>& ids = answers.all;
      const bool allowed = results[i] == 0 ? answers.required == 0
                                           : std::find(ids.begin(), ids.end(), results[i]) != ids.end();
      mismatches += allowed ? 0 : 1;
      hits += results[i] != 0 ? 1 : 0;
      farOnProbe += results[i] == 0 ? static_cast<std::uint64_t>(answers.farOnProbe) : 0;
      std::sort(ids.begin(), ids.end());
      ambiguous += std::unique(ids.begin(), ids.end()) - ids.begin() > 1 ? 1 : 0;
    }
    bruteSeconds += Seconds(Clock::now() - start);
    for (SnakeCS* snake : all) snake->isObstacleProbeFrame = false;
    scene.Moves();
    scene.LogicFrame();
    scene.AfterLogicFrame();
  }
  ReportAgainstPlain(state, "grid", gridSeconds, "brute", bruteSeconds, mismatches);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["hits/pass"] = static_cast<double>(hits) / runs;
  state.counters["ambiguous/pass"] = static_cast<double>(ambiguous) / runs;
  state.counters["missed_far/pass"] = static_cast<double>(farOnProbe) / runs;
}
BENCHMARK(BM_CollideGridVsBruteForce)->Iterations(5)->Unit(benchmark::kMillisecond);

// The food grid's search against testing every food, for every snake head
// (without eating): the same ids, and a body-food position from among them.
void BM_FoodGridVsBruteForce(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  coil::Snake::FoodMapGride& grid = *coil::Snake::FoodManagerCS::GetInstance()->Gride();
  const auto& all = scene.Snakes();
  const auto& food = scene.FoodList();
  std::vector<int> fromGrid, fromBrute;
  fromGrid.reserve(64);
  fromBrute.reserve(64);
  double gridSeconds = 0.0, bruteSeconds = 0.0;
  std::uint64_t mismatches = 0, found = 0;
  for (auto _ : state) {
    for (SnakeCS* snake : all) {
      // A wider radius than eating uses, so that most heads find something.
      const float r = snake->eatR * 4.0f;
      Vector2 bodyPos(-1000.0f, 0.0f);
      auto start = Clock::now();
      const std::vector<int>& ids = grid.Find(snake->hpos(), r, bodyPos);
      gridSeconds += Seconds(Clock::now() - start);
      fromGrid.assign(ids.begin(), ids.end());
      start = Clock::now();
      fromBrute.clear();
      bool bodyAllowed = bodyPos.x == -1000.0f;
      bool anyBody = false;
      for (const auto& f : food) {
        if (!((snake->hpos() - f.pos).SqrMagnitude() < r * r)) continue;
        fromBrute.push_back(f.id);
        if (f.staticID >= 1000) {
          anyBody = true;
          bodyAllowed = bodyAllowed || f.pos == bodyPos;
        }
      }
      bruteSeconds += Seconds(Clock::now() - start);
      if (anyBody == (bodyPos.x == -1000.0f)) bodyAllowed = false;
      std::sort(fromGrid.begin(), fromGrid.end());
      std::sort(fromBrute.begin(), fromBrute.end());
      mismatches += fromGrid == fromBrute && bodyAllowed ? 0 : 1;
      found += fromGrid.size();
    }
  }
  ReportAgainstPlain(state, "grid", gridSeconds, "brute", bruteSeconds, mismatches);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["found/pass"] = static_cast<double>(found) / runs;
}
BENCHMARK(BM_FoodGridVsBruteForce)->Iterations(5)->Unit(benchmark::kMillisecond);

// FindItems against a live read of every item's mask, size and node, for
// every snake head: the same ids in the same order. Before each pass every
// item is moved through its node to somewhere near a snake's head, every
// seventh resized and every eleventh given another mask, so the manager's
// copies must follow them; the items are put back afterwards.
void BM_ItemsVsLiveRead(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  ItemManagerCS& manager = *ItemManagerCS::GetInstance();
  const auto& all = scene.Snakes();
  struct Kept {
    int id;
    coil::Handle<ItemCS> item;
    coil::Vector3 position;
    float size;
    int mask;
  };
  // The bench adds items 1 to kItems in order and never removes one.
  std::vector<Kept> items;
  for (int id = 1; id <= MatchBenchScene::kItems; ++id) {
    ItemCS* item = manager.Find(id);
    if (item != nullptr) items.push_back(Kept{id, item, item->GetNode().LocalPosition(), item->Size(), item->Mask()});
  }
  // The ids found for every snake, one after another; snake k's end at managerEnds[k] and liveEnds[k].
  std::vector<int> fromManager, fromLive;
  std::vector<std::size_t> managerEnds(all.size()), liveEnds(all.size());
  fromManager.reserve(4096);
  fromLive.reserve(4096);
  double managerSeconds = 0.0, liveSeconds = 0.0;
  std::uint64_t mismatches = 0, found = 0, pass = 0;
  for (auto _ : state) {
    ++pass;
    for (std::size_t i = 0; i < items.size(); ++i) {
      ItemCS& item = *items[i].item.Get();
      const Vector2 head = all[(i * 5 + pass * 3) % all.size()]->hpos();
      const float turn = static_cast<float>(pass * 7 + i);
      const float distance = 0.5f + static_cast<float>(i % 5) * 0.5f;
      item.GetNode().SetLocalPosition(
          coil::Vector3(head.x + std::cos(turn) * distance, head.y + std::sin(turn) * distance, 0.0f));
      if (i % 7 == 0) item.SetSize(items[i].size + static_cast<float>(pass % 3));
      if (i % 11 == 0) item.SetMask(static_cast<int>(pass % 4));
    }
    fromManager.clear();
    auto start = Clock::now();
    for (std::size_t k = 0; k < all.size(); ++k) {
      const std::vector<int>& ids = manager.FindItems(*all[k]);
      fromManager.insert(fromManager.end(), ids.begin(), ids.end());
      managerEnds[k] = fromManager.size();
    }
    const double managerPass = Seconds(Clock::now() - start);
    fromLive.clear();
    start = Clock::now();
    for (std::size_t k = 0; k < all.size(); ++k) {
      const SnakeCS& snake = *all[k];
      const Vector2 head = snake.hpos();
      for (const Kept& kept : items) {
        const ItemCS* item = kept.item.Get();
        if (item == nullptr || (item->Mask() & snake.itemMask) == 0) continue;
        const float c = snake.size * 0.5f + item->Size() * 0.5f;
        if ((head - item->GetNode().LocalPosition().XY()).SqrMagnitude() < c * c) fromLive.push_back(kept.id);
      }
      liveEnds[k] = fromLive.size();
    }
    liveSeconds += Seconds(Clock::now() - start);
    managerSeconds += managerPass;
    state.SetIterationTime(managerPass);
    for (std::size_t k = 0; k < all.size(); ++k) {
      const std::size_t m0 = k == 0 ? 0 : managerEnds[k - 1], l0 = k == 0 ? 0 : liveEnds[k - 1];
      const bool same = std::equal(fromManager.begin() + static_cast<std::ptrdiff_t>(m0),
                                   fromManager.begin() + static_cast<std::ptrdiff_t>(managerEnds[k]),
                                   fromLive.begin() + static_cast<std::ptrdiff_t>(l0),
                                   fromLive.begin() + static_cast<std::ptrdiff_t>(liveEnds[k]));
      mismatches += same ? 0 : 1;
    }
    found += fromManager.size();
  }
  for (const Kept& kept : items) {
    ItemCS& item = *kept.item.Get();
    item.GetNode().SetLocalPosition(kept.position);
    item.SetSize(kept.size);
    item.SetMask(kept.mask);
  }
  ReportAgainstPlain(state, "manager", managerSeconds, "live", liveSeconds, mismatches);
  const auto runs = static_cast<double>(state.iterations());
  state.counters["found/pass"] = static_cast<double>(found) / runs;
}
BENCHMARK(BM_ItemsVsLiveRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// What one snake holds: the component, its ring of logic nodes, its visual
// node lists and its share of the snake grid's pools.
void BM_MemoryPerSnake(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  const SnakeCS& snake = scene.SnakeAt(0);
  for (auto _ : state) benchmark::DoNotOptimize(&snake);
  const double ring = static_cast<double>(snake.LogicNodes().MaxSize()) * sizeof(coil::Snake::SnakeNode);
  double lists = 0.0;
  for (int k = 0; k < 2; ++k) lists += static_cast<double>(snake.BodyVNodes(k).capacity()) * sizeof(coil::Handle<coil::Object>);
  lists += static_cast<double>(snake.FlashVNodes().capacity()) * sizeof(coil::Handle<coil::Object>);
  const double grid = static_cast<double>(SnakeManagerCS::GetInstance()->Gride()->MemoryBytes()) /
                      scene.GetSize().snakes;
  state.counters["component_B"] = sizeof(SnakeCS);
  state.counters["ring_B"] = ring;
  state.counters["lists_B"] = lists;
  state.counters["grid_share_B"] = grid;
  state.counters["total_B"] = static_cast<double>(sizeof(SnakeCS)) + ring + lists + grid;
}
BENCHMARK(BM_MemoryPerSnake)->Iterations(1);

}  // namespace
