// Headless software rendering at 1280 x 720 of a match-sized scene: 30 snakes
// of a head, 64 body segments and a tail each (1,980 sprites, all on screen,
// turned along their headings), a name tip text over every head and a
// frame-rate label drawn by an overlay. The baseline fills the same surface
// with SDL_FillRect alone, the least a frame can cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "support/AllocationCounter.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "render/HeadlessTarget.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSnakes = 30;
constexpr int kSegments = 64;
// Frames run before timing starts, so that one-off work of the first frames stays out of the
// figures. BM_MatchSceneFrame also adds them to its draw call divisor.
constexpr int kWarmUpFrames = 5;

// A soft disc, so blending works on every edge pixel.
std::shared_ptr<coil::Texture> DiscTexture(const char* name, coil::Color tint, int size) {
  auto texture = std::make_shared<coil::Texture>(name, size, size);
  const float radius = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre: near 0 in the middle of the disc, 1 at the rim and up to
      // about 1.41 in the corners.
      const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
      coil::Color c = tint * (1.0f - 0.4f * d);
      // Solid up to d = 0.875, then fading to nothing at the rim: d = 0.9375 gives 0.5. At size 64
      // the fade is 4 pixels wide. The clamp keeps the corners, where d exceeds 1, at 0.
      c.a = std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
      texture->SetPixel(x, y, c);
    }
  }
  texture->Apply();
  return texture;
}

struct FpsLabel : coil::IOverlay {
  void DrawOverlay(coil::OverlayCanvas& canvas) override {
    canvas.FillRect({200, canvas.Size().y - 70, 100, 30}, {0, 0, 0, 0.5f});
    canvas.DrawText({205, canvas.Size().y - 62}, "60.0", coil::Color::White(), 20);
  }
};

// Builds the scene the way the snake layout leaves it: segments as children
// of each snake's visual node, world positions along a wavy path, angles
// along the heading, sorting orders from 10000 down over all snakes.
void BuildScene(coil::Engine& engine) {
  coil::Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetPosition({0, 0, -10});
  coil::Camera* camera = cameraNode->AddComponent<coil::Camera>();
  camera->SetOrthographicSize(10);

  auto head = coil::Sprite::Whole(DiscTexture("head", {1.0f, 0.8f, 0.2f, 1}, 64), 100);
  auto body = coil::Sprite::Whole(DiscTexture("body", {0.3f, 0.7f, 1.0f, 1}, 48), 100);
  auto tail = coil::Sprite::Whole(DiscTexture("tail", {0.3f, 0.5f, 0.9f, 1}, 32), 100);
  // A fixed seed, so that repeated runs draw the same layout.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-12, 12), up(-6, 6), turn(0, 360);
  // Counted down across all snakes: 30 x 66 sprites take 10000 down to 8021 and the tips 11000
  // down to 10971, so no order is used twice and the two ranges never meet.
  int order = 10000, tipOrder = 11000;
  const auto addSprite = [&](coil::Node* parent, const std::shared_ptr<coil::Sprite>& sprite, coil::Vector3 at,
                             float degrees) {
    coil::Node* node = engine.CreateNode("v", parent);
    node->SetPosition(at);
    node->SetLocalEulerAngles({0, 0, degrees});
    auto* renderer = node->AddComponent<coil::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order--);
    return node;
  };
  for (int s = 0; s < kSnakes; ++s) {
    coil::Node* snake = engine.CreateNode("vsnake");
    coil::Vector3 at{across(random), up(random), 0};
    float heading = turn(random);
    coil::Node* headNode = addSprite(snake, head, at, heading);
    coil::Node* tip = engine.CreateNode("tip", headNode);
    // The tip is a child of the head node, so this offset turns with the head.
    tip->SetLocalPosition({0, 0.6f, 0});
    tip->SetLocalScale({0.01f, 0.01f, 1});
    auto* canvas = tip->AddComponent<coil::Canvas>();
    canvas->SetSortingOrder(tipOrder--);
    auto* name = tip->AddComponent<coil::UI::Text>();
    name->SetText("Snake " + std::to_string(s + 1));
    name->SetFontSize(40);
    // One pass more than kSegments: passes 0 to 63 add body segments and pass 64 adds the tail.
    for (int i = 0; i <= kSegments; ++i) {
      // Heading 0 points along +y, hence the 90 degrees. Subtracting the step puts the next
      // segment behind the last one: at heading 0, y = 2 becomes 1.84.
      const float radians = (heading + 90.0f) * 3.14159265f / 180.0f;
      at -= coil::Vector3{std::cos(radians), std::sin(radians), 0} * 0.16f;
      // Bends the path by at most 4 degrees per segment, with s shifting the phase so that the
      // snakes curve differently. The sprite added below gets the new heading, and the next step
      // follows it.
      heading += 4.0f * std::sin(static_cast<float>(i) * 0.2f + static_cast<float>(s));
      addSprite(snake, i == kSegments ? tail : body, at, heading);
    }
  }
}

// Sorts the samples in place, so the caller loses their time order. With an even count the median
// is the upper of the middle two (the third of 4), and with no samples it is 0.
void ReportFrames(benchmark::State& state, std::vector<double>& frameSeconds, std::uint64_t allocations) {
  std::sort(frameSeconds.begin(), frameSeconds.end());
  const double median = frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() / 2];
  state.counters["median_ms"] = benchmark::Counter(median * 1e3);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_FillRectOnlyFrame(benchmark::State& state) {
  coil::HeadlessTarget target(kWidth, kHeight);
  SDL_Surface* surface = target.Surface();
  const Uint32 colour = SDL_MapRGB(surface->format, 48, 77, 120);
  std::vector<double> frameSeconds;
  // Room for 65,536 samples is taken before the allocation scope opens, and the check in the loop
  // stops at that capacity. So push_back never reallocates and adds nothing to the allocation
  // count. Later frames still run, but are missing from the median.
  frameSeconds.reserve(1 << 16);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    SDL_FillRect(surface, nullptr, colour);
    benchmark::DoNotOptimize(surface->pixels);
    if (frameSeconds.size() < frameSeconds.capacity())
      frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ReportFrames(state, frameSeconds, allocations.Count());
}
BENCHMARK(BM_FillRectOnlyFrame)->Unit(benchmark::kMillisecond);

void BM_MatchSceneFrame(benchmark::State& state) {
  coil::Engine engine;
  coil::HeadlessTarget target(kWidth, kHeight);
  engine.SetRenderer(&target.Renderer());
  BuildScene(engine);
  FpsLabel fps;
  engine.AddOverlay(fps);
  coil::Node* cameraNode = engine.Find("Main Camera");
  engine.RunFrames(kWarmUpFrames, 1.0 / 60);

  std::vector<double> frameSeconds;
  frameSeconds.reserve(1 << 16);
  coil::bench::AllocationScope allocations;
  float pan = 0.0f;
  for (auto _ : state) {
    // Camera follow: the view moves a little every frame.
    pan += 0.01f;
    // The sine keeps the camera within 1 unit of the centre, a full swing taking about 628 frames.
    // The move comes before the clock is read, so median_ms leaves it out.
    cameraNode->SetPosition({std::sin(pan), 0, -10});
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0 / 60);
    if (frameSeconds.size() < frameSeconds.capacity())
      frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ReportFrames(state, frameSeconds, allocations.Count());
  state.counters["sprites"] = benchmark::Counter(target.Renderer().Stats().spritesDrawn);
  state.counters["texts"] = benchmark::Counter(target.Renderer().Stats().uiElementsDrawn);
  // Divided as a running total that includes the warm-up: 100 iterations give a divisor of 105.
  state.counters["draw_calls_per_frame"] =
      benchmark::Counter(static_cast<double>(target.Renderer().Stats().drawCalls) /
                         static_cast<double>(state.iterations() + kWarmUpFrames));
  // fps is declared after the engine and so destroyed before it; it has to leave the overlays
  // while both exist.
  engine.RemoveOverlay(fps);
}
BENCHMARK(BM_MatchSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
