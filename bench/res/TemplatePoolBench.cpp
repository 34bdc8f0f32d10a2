#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/AppPaths.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/NodeTemplate.h"
#include "match/PrefabCacheManager.h"
#include "match/VNodeCS.h"
#include "match/VisualComponents.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNodes = 10;
// Destroyed nodes are freed, and the engine's component lists compacted, at
// the end of a frame; the benchmarks run one frame per this many operations.
constexpr int kTreesPerFrame = 64;

// A game folder under the temporary folder with two templates: a visual
// node of three nodes, and a tree of ten nodes (a root with nine children,
// each with a sprite renderer).
class BenchGame {
public:
  BenchGame() {
    std::string pattern = (fs::temp_directory_path() / "coil-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_root = pattern;
    fs::create_directories(m_root / "Resources/Bench");
    std::ofstream(m_root / "Resources/Bench/Body.prefab") << R"({
      "components": [{"class": "Snake.VNodeCS", "zorder": 10}],
      "children": [{"name": "node", "components": [{"class": "SpriteRenderer"}, {"class": "Animator"}]},
                   {"name": "Slot_1"}]})";
    std::string tree = R"({"name": "Tree", "children": [)";
    for (int i = 1; i < kNodes; ++i) {
      tree += (i > 1 ? "," : "") + std::string(R"({"name": "child", "position": [1, 2], "components": [
          {"class": "SpriteRenderer", "sortingOrder": 5, "color": [1, 0, 0, 1]}]})");
    }
    tree += "]}";
    std::ofstream(m_root / "Resources/Bench/Tree.prefab") << tree;
    coil::AppPaths::SetApplicationDataPath(m_root.string());
    coil::AppPaths::SetPersistentDataPath((m_root / "data").string());
    coil::Snake::RegisterVisualComponents();
    engine = std::make_unique<coil::Engine>();
    engine->CreateNode("RUV")->SetPersistent();
  }
  ~BenchGame() {
    engine.reset();
    coil::BuiltinResources::Instance().Clear();
    coil::AppPaths::Reset();
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  std::unique_ptr<coil::Engine> engine;

private:
  fs::path m_root;
};

// One rendered frame as in play: a back end reads the sprite renderers,
// which closes the holes that disabled renderers left in the engine's list.
void Frame(coil::Engine& engine) {
  engine.RunFrame(0.0);
  benchmark::DoNotOptimize(engine.SpriteRenderers().data());
}

// A parked instance taken from its pool, placed in the scene and given back.
void BM_PoolGetBack(benchmark::State& state) {
  BenchGame game;
  coil::Snake::PrefabCache* pool = coil::Snake::PrefabCacheManager::GetInstance()->Get("Snake");
  pool->Reg(1, "Bench/Body", 4);
  coil::Node* scene = game.engine->CreateNode("SnakeRoot");
  const auto roundTrip = [&] {
    coil::Node* node = pool->Get(1);
    node->SetParent(scene);
    node->GetComponent<coil::Snake::VNodeCS>()->SetSortingOrder(3);
    pool->Back(node);
  };
  // Warms the stacks and the engine's lists up with the loop's own rhythm.
  for (int i = 1; i <= 4 * kTreesPerFrame; ++i) {
    roundTrip();
    if (i % kTreesPerFrame == 0) Frame(*game.engine);
  }
  // Counted around the work alone, so that the loop's own start is not.
  std::uint64_t allocations = 0;
  int trips = 0;
  for (auto _ : state) {
    const coil::bench::AllocationScope scope;
    roundTrip();
    if (++trips % kTreesPerFrame == 0) Frame(*game.engine);
    allocations += scope.Count();
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolGetBack);

// The baseline for instantiation: the same ten nodes built by hand.
void BM_HandBuiltTree10(benchmark::State& state) {
  BenchGame game;
  coil::Engine& engine = *game.engine;
  int trees = 0;
  for (auto _ : state) {
    coil::Node* root = engine.CreateNode("Tree");
    root->SetActive(false);
    for (int i = 1; i < kNodes; ++i) {
      coil::Node* child = engine.CreateNode("child", root);
      child->SetLocalTRS({1, 2, 0}, 0.0f, {1, 1, 1});
      auto* renderer = child->AddComponent<coil::SpriteRenderer>();
      renderer->SetSortingOrder(5);
      renderer->SetColor({1, 0, 0, 1});
    }
    root->SetActive(true);
    benchmark::DoNotOptimize(root);
    root->DestroyNow();
    if (++trees % kTreesPerFrame == 0) Frame(engine);
  }
}
BENCHMARK(BM_HandBuiltTree10);

void BM_InstantiateTemplate10(benchmark::State& state) {
  BenchGame game;
  coil::Engine& engine = *game.engine;
  const auto tree =
      coil::BuiltinResources::Instance().LoadAs<coil::NodeTemplate>(coil::AssetKind::NodeTemplate, "Bench/Tree");
  if (!tree || tree->Nodes().size() != kNodes) {
    state.SkipWithError("the template did not load");
    return;
  }
  int trees = 0;
  for (auto _ : state) {
    coil::Node* root = tree->Instantiate(engine);
    benchmark::DoNotOptimize(root);
    root->DestroyNow();
    if (++trees % kTreesPerFrame == 0) Frame(engine);
  }
}
BENCHMARK(BM_InstantiateTemplate10);

}  // namespace
