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

MatchBenchScene& WarmScene() {
  MatchBenchScene& scene = MatchBenchScene::Instance();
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
  MatchBenchScene& scene = WarmScene();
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
BENCHMARK(BM_LogicFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The layout pass with the view on snake 1, one logic frame every third
// rendered frame (untimed).
void BM_LayoutPass(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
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
BENCHMARK(BM_LayoutPass)->UseManualTime()->Unit(benchmark::kMillisecond);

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
// other snake, on the same scene with every snake probing. The grid answers
// the first qualifying node in its scan order, which a flat scan cannot
// reproduce; the reference therefore collects every answer the rule allows
// (+id for a node in contact, else -id for a node on the probe segment,
// within the scanned cells) and the grid's answer must be one of them, 0
// exactly when there is none.
int BruteForceAnswers(SnakeCS& self, const std::vector<SnakeCS*>& all, std::vector<int>& answers) {
  answers.clear();
  const Vector2 h = self.hpos();
  const Vector2 probe = h + self.hdir * (self.obstacleProbeDistance + self.size * 0.5f);
  const float reach = self.obstacleProbeDistance + (SnakeManagerCS::GetInstance()->GetMaxSnakeSize() + self.size) * 0.5f;
  const auto cellOf = [](float v) { return static_cast<std::int64_t>(std::floor(v / 10.0f)); };
  const std::int64_t cx0 = cellOf(h.x - reach), cx1 = cellOf(h.x + reach);
  const std::int64_t cy0 = cellOf(h.y - reach), cy1 = cellOf(h.y + reach);
  for (SnakeCS* other : all) {
    if (other == &self || other->groupID == self.groupID) continue;
    const float u = (other->size + self.size) * 0.5f;
    const int held = other->LogicNodes().HeldKeyNodeCount();
    for (int v = 0; v < held; ++v) {
      int slot = 0;
      const Vector2 node = other->LogicNodes().GetKeyStepNode(v, slot).pos;
      const std::int64_t cx = cellOf(node.x), cy = cellOf(node.y);
      if (cx < cx0 || cx > cx1 || cy < cy0 || cy > cy1) continue;
      if (self.status == 1 && other->status == 1 && (node - h).SqrMagnitude() < u * u) {
        answers.push_back(other->id);
      } else if (coil::Snake::SnakeMapGride::PointToSegDist2(node.x, node.y, h.x, h.y, probe.x, probe.y) < u * u) {
        answers.push_back(-other->id);
      }
    }
  }
  return static_cast<int>(answers.size());
}

void BM_CollideGridVsBruteForce(benchmark::State& state) {
  MatchBenchScene& scene = WarmScene();
  coil::Snake::SnakeMapGride& grid = *SnakeManagerCS::GetInstance()->Gride();
  const auto& all = scene.Snakes();
  std::vector<int> results(all.size());
  std::vector<int> answers;
  answers.reserve(256);
  double gridSeconds = 0.0, bruteSeconds = 0.0;
  std::uint64_t mismatches = 0, ambiguous = 0, hits = 0;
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
      const bool allowed = results[i] == 0 ? answers.empty()
                                           : std::find(answers.begin(), answers.end(), results[i]) != answers.end();
      mismatches += allowed ? 0 : 1;
      hits += results[i] != 0 ? 1 : 0;
      std::sort(answers.begin(), answers.end());
      ambiguous += std::unique(answers.begin(), answers.end()) - answers.begin() > 1 ? 1 : 0;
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
                      MatchBenchScene::kSnakes;
  state.counters["component_B"] = sizeof(SnakeCS);
  state.counters["ring_B"] = ring;
  state.counters["lists_B"] = lists;
  state.counters["grid_share_B"] = grid;
  state.counters["total_B"] = static_cast<double>(sizeof(SnakeCS)) + ring + lists + grid;
}
BENCHMARK(BM_MemoryPerSnake)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
