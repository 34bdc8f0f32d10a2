// The UI layer's layout pass and pointer hit-test over 1,000 rectangles, each
// against a plain loop doing the same arithmetic over the same rectangles as
// flat arrays, in the same run; and whole frames of a list being dragged.
// Each reports allocations per pass or frame (zero in steady state) and fails
// when there are any.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCounter.h"

namespace {

using coil::Rect;
using coil::Vector2;

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kRects = kColumns * kRows;
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
constexpr int kProbes = 64;

// One rectangle's inputs, as the plain loop keeps them.
struct PlainRect {
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
};

// A 40 x 25 grid of cells in a panel stretched over an overlay canvas: cells
// anchored at fractions of the panel with alternating pivots, every fourth
// one stretched across its column.
struct Scene {
  coil::Engine engine;
  coil::Node* canvasNode = nullptr;
  coil::UI::RectTransform* panel = nullptr;
  coil::UI::EventSystem* events = nullptr;
  std::vector<PlainRect> plain;

  Scene() {
    engine.GetInput().SetScreenSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    canvasNode = engine.CreateNode("Canvas");
    auto* canvasRect = canvasNode->AddComponent<coil::UI::RectTransform>();
    canvasRect->SetSizeDelta({kScreenWidth, kScreenHeight});
    canvasNode->AddComponent<coil::Canvas>()->SetMode(coil::Canvas::RenderMode::ScreenSpaceOverlay);
    panel = engine.CreateNode("Panel", canvasNode)->AddComponent<coil::UI::RectTransform>();
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-20, -20});
    events = engine.CreateNode("EventSystem")->AddComponent<coil::UI::EventSystem>();
    for (int i = 0; i < kRects; ++i) {
      const int column = i % kColumns, row = i / kColumns;
      const float x0 = static_cast<float>(column) / kColumns, y0 = static_cast<float>(row) / kRows;
      PlainRect r;
      r.anchorMin = {x0, y0};
      r.anchorMax = i % 4 == 0 ? Vector2{x0 + 1.0f / kColumns, y0} : r.anchorMin;
      r.pivot = i % 2 == 0 ? Vector2{0, 0} : Vector2{0.5f, 0.5f};
      r.anchored = r.pivot.x == 0 ? Vector2{1, 1} : Vector2{15, 13};
      r.sizeDelta = i % 4 == 0 ? Vector2{-2, 24} : Vector2{28, 24};
      plain.push_back(r);
      coil::Node* node = engine.CreateNode("cell", &panel->GetNode());
      auto* rect = node->AddComponent<coil::UI::RectTransform>();
      rect->SetAnchors(r.anchorMin, r.anchorMax);
      rect->SetPivot(r.pivot);
      rect->SetSizeDelta(r.sizeDelta);
      rect->SetAnchoredPosition(r.anchored);
      node->AddComponent<coil::UI::Image>();
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void ReportPerRect(benchmark::State& state, std::uint64_t allocations) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRects);
  state.counters["allocs_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["ns_per_rect"] = benchmark::Counter(static_cast<double>(kRects) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (allocations != 0) state.SkipWithError("the pass allocated");
}

// Every rectangle recomputed from its parent's, top down, after the panel
// changed size.
void BM_LayoutPass(benchmark::State& state) {
  Scene& scene = TheScene();
  coil::UI::LayoutPass::Run(*scene.canvasNode);
  float grow = 0.0f;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    grow = grow == 0.0f ? 2.0f : 0.0f;
    scene.panel->SetSizeDelta({-20 + grow, -20});
    coil::UI::LayoutPass::Run(*scene.canvasNode);
    benchmark::DoNotOptimize(scene.panel->GetNode().Child(kRects - 1)->LocalPosition());
  }
  ReportPerRect(state, allocations.Count());
}
BENCHMARK(BM_LayoutPass);

// The same size and place arithmetic over flat arrays.
void BM_LayoutPlainLoop(benchmark::State& state) {
  const std::vector<PlainRect>& rects = TheScene().plain;
  std::vector<Vector2> sizes(rects.size()), positions(rects.size());
  float grow = 0.0f;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    grow = grow == 0.0f ? 2.0f : 0.0f;
    const Rect parent{-(kScreenWidth - 20 + grow) * 0.5f, -(kScreenHeight - 20) * 0.5f, kScreenWidth - 20 + grow,
                      kScreenHeight - 20};
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const PlainRect& r = rects[i];
      const Vector2 span = r.anchorMax - r.anchorMin;
      sizes[i] = {span.x * parent.width + r.sizeDelta.x, span.y * parent.height + r.sizeDelta.y};
      positions[i] = {parent.x + parent.width * (r.anchorMin.x + span.x * r.pivot.x) + r.anchored.x,
                      parent.y + parent.height * (r.anchorMin.y + span.y * r.pivot.y) + r.anchored.y};
    }
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(sizes.data());
  }
  ReportPerRect(state, allocations.Count());
}
BENCHMARK(BM_LayoutPlainLoop);

// Screen points spread over the grid, half of them in the gaps between cells.
std::array<Vector2, kProbes> Probes() {
  std::array<Vector2, kProbes> probes{};
  for (int i = 0; i < kProbes; ++i) {
    probes[static_cast<std::size_t>(i)] = {static_cast<float>((i * 197) % 1260) + 10.0f + (i % 2) * 15.0f,
                                           static_cast<float>((i * 131) % 700) + 10.0f};
  }
  return probes;
}

// The event system's hit test: every canvas in reverse drawing order, every
// node from the top of the drawing order down, until a graphic is hit.
void BM_HitTest(benchmark::State& state) {
  Scene& scene = TheScene();
  coil::UI::LayoutPass::Run(*scene.canvasNode);
  const auto probes = Probes();
  std::size_t probe = 0, hits = 0;
  scene.events->Raycast(probes[0]);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    hits += scene.events->Raycast(probes[probe]) != nullptr ? 1 : 0;
    probe = (probe + 1) % kProbes;
  }
  const std::uint64_t allocated = allocations.Count();
  benchmark::DoNotOptimize(hits);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  ReportPerRect(state, allocated);
}
BENCHMARK(BM_HitTest);

// The same test over flat arrays: the rectangles' world boxes, last drawn
// first, as a point-in-rectangle test after the inverse of each one's place.
void BM_HitTestPlainLoop(benchmark::State& state) {
  Scene& scene = TheScene();
  coil::UI::LayoutPass::Run(*scene.canvasNode);
  struct Placed {
    Vector2 origin;
    Rect local;
  };
  std::vector<Placed> placed;
  coil::Node& panel = scene.panel->GetNode();
  const coil::Vector3 canvasOrigin = scene.canvasNode->Position();
  for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
    const coil::Node& node = *panel.Child(i);
    const coil::Vector3 p = node.Position();
    placed.push_back({{p.x, p.y}, node.GetComponent<coil::UI::RectTransform>()->GetRect()});
  }
  const auto probes = Probes();
  std::size_t probe = 0, hits = 0;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    // Screen to canvas: the canvas's centre is the screen's.
    const Vector2 screen = probes[probe];
    const Vector2 world{screen.x - kScreenWidth * 0.5f + canvasOrigin.x, screen.y - kScreenHeight * 0.5f + canvasOrigin.y};
    for (std::size_t i = placed.size(); i-- > 0;) {
      const Vector2 local = world - placed[i].origin;
      const Rect& r = placed[i].local;
      if (local.x >= r.XMin() && local.x < r.XMax() && local.y >= r.YMin() && local.y < r.YMax()) {
        ++hits;
        break;
      }
    }
    probe = (probe + 1) % kProbes;
  }
  const std::uint64_t allocated = allocations.Count();
  benchmark::DoNotOptimize(hits);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  ReportPerRect(state, allocated);
}
BENCHMARK(BM_HitTestPlainLoop);

// Whole frames of a screen in use: a finger dragging a masked, grid-laid list
// of 200 rows up and down in a scroll view (value-changed listener, scroll
// bar), the canvas scaler's layout pass and the event system's hit tests.
void BM_UiFrameWhileDragging(benchmark::State& state) {
  coil::Engine engine;
  engine.GetInput().SetScreenSize(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
  coil::Node* canvasNode = engine.CreateNode("Canvas");
  canvasNode->AddComponent<coil::UI::RectTransform>();
  canvasNode->AddComponent<coil::Canvas>()->SetMode(coil::Canvas::RenderMode::ScreenSpaceOverlay);
  canvasNode->AddComponent<coil::UI::CanvasScaler>();
  engine.CreateNode("EventSystem")->AddComponent<coil::UI::EventSystem>();
  coil::Node* view = engine.CreateNode("View", canvasNode);
  auto* viewRect = view->AddComponent<coil::UI::RectTransform>();
  viewRect->SetSizeDelta({400, 600});
  view->AddComponent<coil::UI::Image>();
  view->AddComponent<coil::UI::Mask>();
  coil::Node* content = engine.CreateNode("Content", view);
  auto* contentRect = content->AddComponent<coil::UI::RectTransform>();
  contentRect->SetAnchors({0, 1}, {0, 1});
  contentRect->SetPivot({0, 1});
  contentRect->SetSizeDelta({400, 200 * 44});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->AddComponent<coil::UI::GridLayout>();
  grid->SetConstraint(coil::UI::GridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({400, 40});
  grid->SetSpacing({0, 4});
  for (int i = 0; i < 200; ++i) {
    coil::Node* row = engine.CreateNode("Row", content);
    row->AddComponent<coil::UI::RectTransform>();
    row->AddComponent<coil::UI::Image>();
  }
  auto* scroll = view->AddComponent<coil::UI::ScrollRect>();
  scroll->SetContent(contentRect);
  scroll->SetHorizontal(false);
  float last = 0.0f;
  scroll->OnValueChanged().AddListener([&last](Vector2 position) { last = position.y; });
  const Vector2 centre{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
  coil::Input& input = engine.GetInput();
  input.BeginTouch(0, centre);
  engine.RunFrames(30, 1.0 / 60);
  int frame = 0;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    // Up and down by 200 pixels over 40 frames.
    const float phase = static_cast<float>(frame++ % 40) / 40.0f;
    input.MoveTouch(0, {centre.x, centre.y + 200.0f * (phase < 0.5f ? phase : 1.0f - phase) * 2.0f});
    engine.RunFrame(1.0 / 60);
  }
  const std::uint64_t allocated = allocations.Count();
  benchmark::DoNotOptimize(last);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  if (allocated != 0) state.SkipWithError("frames allocated");
}
BENCHMARK(BM_UiFrameWhileDragging);

}  // namespace

BENCHMARK_MAIN();
