/*
 * Plays the same seeded match twice and expects identical results. Run resets the seed, counters,
 * grids and steering, then lets the enter-frame callback steer the snakes while collide, obstacle
 * and eat callbacks change the match. Positions, events and layout results are folded in order
 * into one digest, so a difference in value or sequence shows up. The digest is compared between
 * the two runs, not with a stored number.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/ItemCS.h"
#include "match/SnakeMapGride.h"

namespace coil::Snake::test {
namespace {

// A whole small match driven through the engine's frames by a script-like
// controller: snakes steer by a seeded generator, eat and regrow food, pick
// up items, die on bodies and walls, turn into food and come back.
class MatchRun : public MatchFixture {
protected:
  struct Totals {
    std::uint64_t digest = 1469598103934665603ull;
    int eaten = 0;
    int collisions = 0;
    int obstacles = 0;
    int items = 0;
    int deaths = 0;
  };

  struct Steering {
    float heading = 0.0f;
    // The frame index at which the snake comes back, or -1 when no return is pending.
    int respawnAt = -1;
  };

  // Takes the value byte by byte, lowest first. The multiplication after each xor makes the order
  // of values matter, not just their set.
  void Mix(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      m_totals.digest ^= (value >> (8 * i)) & 0xFF;
      m_totals.digest *= 1099511628211ull;
    }
  }
  // Hashes the exact bits, so even a last-digit rounding difference changes the digest.
  void Mix(float value) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Mix(int value) { Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }

  // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and below 1,
  // never rounded up to 1.
  float Random() {
    m_seed = m_seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(m_seed >> 40) / 16777216.0f;
  }

  void Spawn(int id) {
    // Sizes cycle with the id: 1 gives 1.5, 2 gives 2.0, 3 gives 1.0.
    const float size = 1.0f + static_cast<float>(id % 3) * 0.5f;
    SnakeCS* snake = snakes->Add(id, {kHead, kTail, kBodyA, kBodyB}, size, 2, 2, id, 3);
    const float x = 15.0f + Random() * 70.0f;
    const float y = 15.0f + Random() * 70.0f;
    m_steering[id].heading = Random() * 6.2831853f;
    m_steering[id].respawnAt = -1;
    snake->SetEatR(size);
    snake->SetObstacleProbeFrequency(2);
    snake->AddLogicNodeToHeads(x, y, 0.0f, 40);
    snake->SetOnCollide([this, id](int other) {
      Mix(id * 1000 + other);
      // A negative id means an item: -3 is item 3, which is removed and placed elsewhere under the
      // same id, keeping the number of items constant.
      if (other < 0) {
        ++m_totals.items;
        items->Remove(-other);
        PlaceItem(-other);
        return;
      }
      ++m_totals.collisions;
      SnakeCS* dead = snakes->Find(id);
      // The body must be turned into food before Remove takes the snake away. Moving m_nextFood on
      // by 100 keeps later food ids clear of the ones starting here.
      dead->BecomeFood(m_nextFood, 1, 1001);
      m_nextFood += 100;
      snakes->Remove(id);
      ++m_totals.deaths;
      m_steering[id].respawnAt = game->frameIndex + 15;
    });
    snake->SetOnObstacle([this, id](int kind, int other, float, float) {
      ++m_totals.obstacles;
      Mix(kind * 100 + other);
      m_steering[id].heading += 0.5f;
    });
    // Each food eaten is replaced by a new one, and the snake grows by as many nodes as it ate.
    auto eat = [this, id](std::initializer_list<int> ids) {
      for (const int food : ids) {
        Mix(food);
        ++m_totals.eaten;
        PlaceFood(m_nextFood++);
      }
      if (SnakeCS* eater = snakes->Find(id)) eater->AddLogicNodeToTail(static_cast<int>(ids.size()));
    };
    snake->SetOnEate([eat](int a) { eat({a}); }, [eat](int a, int b) { eat({a, b}); },
                     [eat](int a, int b, int c) { eat({a, b, c}); },
                     [eat](int a, int b, int c, int d) { eat({a, b, c, d}); });
  }

  void PlaceFood(int id) { foods->Add(id, 1 + id % 3, 2.0f + Random() * 96.0f, 2.0f + Random() * 96.0f, 1.0f); }
  void PlaceItem(int id) {
    ItemCS* item = items->Add(id, 1, 5.0f + Random() * 90.0f, 5.0f + Random() * 90.0f, 1.0f, 1 + id % 3, 0);
    // Add places the node but leaves the item's own pos alone; without this the node would jump to
    // that pos on the next frame.
    item->MoveTo(item->GetNode().LocalPosition().x, item->GetNode().LocalPosition().y);
  }

  void Step(int frameIndex) {
    // The map iterates in id order, which fixes the order of random draws. Spawn writes to an
    // entry that already exists, so the loop's iterators stay valid.
    for (auto& [id, steering] : m_steering) {
      // Equality is enough because the index rises by one per step. A snake spawned here also
      // moves in this same step.
      if (steering.respawnAt == frameIndex) Spawn(id);
      SnakeCS* snake = snakes->Find(id);
      if (snake == nullptr || snake->status == -1) continue;
      steering.heading += (Random() - 0.5f) * 0.6f;
      const Vector2 head = snake->hpos();
      // Steer back towards the middle near the walls.
      if (head.x < 8.0f || head.x > 92.0f || head.y < 8.0f || head.y > 92.0f) {
        // Overrides the random turn: from (93, 50) the heading becomes pi, straight back along -x.
        steering.heading = std::atan2(50.0f - head.y, 50.0f - head.x);
      }
      const Vector2 dir(std::cos(steering.heading), std::sin(steering.heading));
      snake->MoveTo(head.x + dir.x * 0.5f, head.y + dir.y * 0.5f, dir.x, dir.y);
      Mix(snake->hpos().x);
      Mix(snake->hpos().y);
      Mix(snake->IsNearSelfNode() ? 1 : 0);
    }
  }

  Totals Run() {
    m_totals = Totals{};
    m_seed = 99;
    // Starts well above the ids 0 to 149 used for the first food.
    m_nextFood = 10000;
    m_steering.clear();
    game->Init();
    game->SetMapData(1, 100, 100);
    snakes->Init(10, 10);
    foods->Init(1, 10, 10);
    for (int id = 1; id <= 8; ++id) Spawn(id);
    for (int i = 0; i < 150; ++i) PlaceFood(i);
    for (int id = 1; id <= 6; ++id) PlaceItem(id);
    game->SetLogicFrameFrequency(2);
    game->SetOnEnterFrame([this](int frameIndex) { Step(frameIndex); });
    game->SetPause(false);
    engine->SetFixedDeltaTime(0.02f);
    for (int frame = 0; frame < 400; ++frame) {
      engine->RunFrame(0.02);
      // What the layout pass placed is part of the result too.
      std::vector<int> ids;
      snakes->Ids(ids);
      for (const int id : ids) {
        SnakeCS* snake = snakes->Find(id);
        if (Node* head = snake->VHead.Get()) {
          Mix(head->Position().x);
          Mix(head->Position().y);
        }
        Mix(snake->BodyReadIndex(0) + snake->BodyReadIndex(1));
      }
      Mix(snakes->zOrder);
    }
    game->SetPause(true);
    // Every live snake's held key nodes are in the grid, and nothing else.
    std::size_t held = 0;
    std::vector<int> ids;
    snakes->Ids(ids);
    for (const int id : ids) {
      const SnakeCS* snake = snakes->Find(id);
      // Snakes with status -1 are left out of the expected total.
      if (snake->status != -1) held += static_cast<std::size_t>(snake->LogicNodes().HeldKeyNodeCount());
    }
    EXPECT_EQ(snakes->Gride()->NodeTotal(), held);
    snakes->Clear();
    foods->Clear();
    items->Clear();
    return m_totals;
  }

  Totals m_totals;
  std::uint64_t m_seed = 0;
  int m_nextFood = 0;
  std::map<int, Steering> m_steering;
};

// The lower bounds at the end matter: two runs in which nothing happened would also agree.
TEST_F(MatchRun, TheSameInputsGiveTheSameMatch) {
  const Totals first = Run();
  const Totals second = Run();
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.eaten, second.eaten);
  EXPECT_EQ(first.deaths, second.deaths);
  // The run did exercise the match.
  EXPECT_GT(first.eaten, 10);
  EXPECT_GT(first.deaths, 0);
  EXPECT_GT(first.obstacles, 0);
  EXPECT_GT(first.items, 0);
}

}  // namespace
}  // namespace coil::Snake::test
