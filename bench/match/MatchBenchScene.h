#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Vector2.h"
#include "match/SnakeCS.h"

namespace coil::bench {

// How many snakes, logic nodes per snake and food a benchmark match has.
struct MatchSize {
  int snakes = 500;
  int nodes = 2000;
  int food = 50000;
  bool operator==(const MatchSize&) const = default;
  // From a benchmark's arguments; snakes 0: the default match.
  static MatchSize FromArgs(std::int64_t snakes, std::int64_t nodes, std::int64_t food) {
    if (snakes <= 0) return MatchSize();
    return MatchSize{static_cast<int>(snakes), static_cast<int>(nodes), static_cast<int>(food)};
  }
};

// The benchmark match, built with a fixed seed: a 2,000 x 2,000 map with
// 10 x 10 cells, snakes of size 1 to 3 (500 with 2,000 logic nodes each by
// default; key step 4, visual step 3), food (50,000 by default) and 200
// items, node templates written as built-in resources to a temporary folder,
// and a 60 x 34 unit view. One match is built at a time: asking for another
// size tears the current one down.
//
// Snakes wander at 0.15 units per logic frame, turning a little each frame
// and away from the walls; the callbacks only count, except that eaten food
// is placed again elsewhere after the frame (as the scripts would in their
// next step), so the field stays full.
class MatchBenchScene {
public:
  using Size = MatchSize;
  static constexpr int kItems = 200;
  static constexpr float kMap = 2000.0f;
  static constexpr float kStep = 0.15f;

  struct Food {
    int id;
    int staticID;
    Vector2 pos;
  };

  struct Counts {
    std::uint64_t collisions = 0;
    std::uint64_t obstacles = 0;
    std::uint64_t eaten = 0;
    std::uint64_t items = 0;
  };

  // The match of that size, built on first use.
  static MatchBenchScene& Instance(const Size& size = Size());
  // Tears the current match down (before main returns).
  static void Release();
  ~MatchBenchScene();
  const Size& GetSize() const { return m_size; }
  Engine& GetEngine() const { return *m_engine; }

  // One logic step for every snake (MoveTo), then the registry's logic frame.
  void Moves();
  void LogicFrame();
  // Untimed housekeeping between logic frames: eaten food placed again, one
  // engine frame for the flights of eaten food (and the layout pass).
  void AfterLogicFrame();
  // The food eaten since the last call placed again elsewhere.
  void PlaceEaten();
  // The callbacks the scene starts with: they count, and keep eaten food
  // for PlaceEaten.
  void UseNativeCallbacks();
  // Camera on the followed snake's head.
  void FollowHero();
  void LayoutPass();

  Snake::SnakeCS& SnakeAt(int index) const { return *m_snakes[static_cast<std::size_t>(index)]; }
  const std::vector<Snake::SnakeCS*>& Snakes() const { return m_snakes; }
  // The live food as the scripts placed it.
  const std::vector<Food>& FoodList() const { return m_food; }
  const Counts& Totals() const { return m_counts; }
  int FrameIndex() const { return m_frame; }

private:
  struct Steering {
    float heading;
    std::uint32_t seed;
  };

  explicit MatchBenchScene(const Size& size);
  void WriteTemplates();
  void Build();
  float Random();
  void Place(std::size_t foodIndex);

  Size m_size;
  std::filesystem::path m_folder;
  std::unique_ptr<Engine> m_engine;
  Node* m_camera = nullptr;
  std::vector<Snake::SnakeCS*> m_snakes;
  std::vector<Steering> m_steering;
  std::vector<Food> m_food;
  // Index into m_food by food id.
  std::vector<int> m_foodIndex;
  std::vector<int> m_eaten;
  std::uint64_t m_seed = 20240601;
  int m_nextFoodId = 0;
  int m_frame = 0;
  Counts m_counts;
};

}  // namespace coil::bench
