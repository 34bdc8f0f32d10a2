/*
 * Builds a whole match from prefab files written to a temporary folder, then drives it one frame
 * at a time for the benchmarks. A single scene lives at once, because the snake, food and item
 * managers it fills are shared through GetInstance. A logic frame is Moves, LogicFrame, then
 * AfterLogicFrame: the snakes' callbacks collect eaten food ids in m_eaten during the pass, and
 * the last step puts that food back, so the load stays level. Positions and turns come from seeded
 * arithmetic, not from a clock.
 */
#include "MatchBenchScene.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/AppPaths.h"
#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/assets/BuiltinResources.h"
#include "match/FoodManagerCS.h"
#include "match/GameCS.h"
#include "match/ItemCS.h"
#include "match/ItemManagerCS.h"
#include "match/MatchComponents.h"
#include "match/PrefabCacheManager.h"
#include "match/SnakeManagerCS.h"

namespace coil::bench {
namespace {

using namespace coil::Snake;

constexpr int kHead = 1;
constexpr int kTail = 2;
constexpr int kBodyA = 3;
constexpr int kBodyB = 4;
// Snakes turn back and items are placed at this distance from the map's edges; food may lie as
// close as 1 unit.
constexpr float kMargin = 30.0f;

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Degrees with zero pointing up: (0, 1) gives 90 - 90 = 0 and (1, 0) gives 0 - 90 = -90.
float Heading(Vector2 dir) {
  return static_cast<float>(std::atan2(static_cast<double>(dir.y), static_cast<double>(dir.x)) * 57.29578) - 90.0f;
}

}  // namespace

namespace {
// Torn down by Release before main returns, while the engine's and the
// match's own statics still live.
std::unique_ptr<MatchBenchScene>& Current() {
  // The holder is never deleted, so static destruction does not reach the scene; only a reset
  // through Release or Instance runs its destructor.
  static auto* scene = new std::unique_ptr<MatchBenchScene>();
  return *scene;
}
}  // namespace

MatchBenchScene& MatchBenchScene::Instance(const Size& size) {
  std::unique_ptr<MatchBenchScene>& scene = Current();
  if (!scene || !(scene->m_size == size)) {
    // The old scene must go before the new one is built: its destructor clears the shared managers
    // and would otherwise empty the match just set up. References from earlier calls die here too.
    scene.reset();
    scene.reset(new MatchBenchScene(size));
  }
  return *scene;
}

void MatchBenchScene::Release() { Current().reset(); }

MatchBenchScene::MatchBenchScene(const Size& size) : m_size(size) {
  // mkdtemp overwrites the six X's in place, so it needs a writable string, and m_folder is taken
  // only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "coil-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_folder = pattern;
  WriteTemplates();
  Build();
}

// The managers outlive the scene, so they are emptied while the engine owning their nodes still
// exists. The folder goes last, with an error code so that a failed removal does not throw from a
// destructor.
MatchBenchScene::~MatchBenchScene() {
  SnakeManagerCS::GetInstance()->Clear();
  FoodManagerCS::GetInstance()->Clear();
  ItemManagerCS::GetInstance()->Clear();
  m_engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

// The paths, less ".prefab", are the names Build registers, so the two must change together.
void MatchBenchScene::WriteTemplates() {
  const std::string sprite = R"({"name": "node", "components": [{"class": "SpriteRenderer"}]})";
  auto node = [&](const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"class": "Snake.VNodeCS"}], "children": [)" +
           sprite + "]}";
  };
  Write(m_folder / "Snake/bodyA.prefab", node("bodyA"));
  Write(m_folder / "Snake/bodyB.prefab", node("bodyB"));
  Write(m_folder / "Common/cover.prefab", node("cover"));
  Write(m_folder / "Common/flash.prefab", node("flash"));
  Write(m_folder / "Item/item.prefab", node("item"));
  Write(m_folder / "Food/food.prefab", R"({"name": "food", "components": [{"class": "SpriteRenderer"}]})");
  Write(m_folder / "Snake/head.prefab", R"({"name": "head", "components": [{"class": "Snake.VSnakeNodeHeadCS"}],
    "children": [
      {"name": "node", "children": [{"name": "sprite", "components": [{"class": "SpriteRenderer"}]},
                                    {"name": "headSlot"}, {"name": "oneSlot"}, {"name": "towSlot"}]},
      {"name": "tip", "components": [{"class": "Canvas"}], "children": [
        {"name": "name", "components": [{"class": "UI.Text"}], "children": [
          {"name": "icon", "components": [{"class": "UI.Image"}]}]}]}]})");
  Write(m_folder / "Snake/tail.prefab", R"({"name": "tail", "components": [{"class": "Snake.VSnakeNodeTailCS"}],
    "children": [{"name": "node", "children": [{"name": "sprite", "components": [{"class": "SpriteRenderer"}]},
                                               {"name": "tailSlot"}]}]})");
}

// Keeps the top 24 bits of the advanced seed and divides by 2^24, giving [0, 1); a float holds 24
// bits exactly, so 1 is not reached. Each call moves the shared seed, so an extra draw shifts
// everything placed after it.
float MatchBenchScene::Random() {
  m_seed = m_seed * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<float>(m_seed >> 40) / 16777216.0f;
}

void MatchBenchScene::Build() {
  EngineLog::SetDefaultSinkEnabled(false);
  AppPaths::SetBuiltinResourcesPath(m_folder.string());
  // Cleared after the path changes, since an earlier scene's folder no longer exists.
  BuiltinResources::Instance().Clear();
  SnakeCS::foodSeedOverride = 1u;

  m_engine = std::make_unique<Engine>();
  Engine& engine = *m_engine;
  Node* ruv = engine.CreateNode("RUV");
  ruv->SetPersistent();
  engine.CreateNode("UICamera", engine.CreateNode("UI", ruv))->AddComponent<Camera>();
  Node* sroot = engine.CreateNode("SRoot");
  engine.CreateNode("SnakeRoot", sroot);
  engine.CreateNode("FoodRoot", sroot);
  engine.CreateNode("ItemRoot", sroot);
  m_camera = engine.CreateNode("MainCamera");
  Camera* camera = m_camera->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(17.0f);
  // An orthographic size of 17 is half the height, so the view is 34 units high and 60 wide.
  camera->SetAspect(60.0f / 34.0f);

  RegisterMatchComponents();
  GameCS* game = GameCS::GetInstance();
  game->Init();
  game->SetMapData(1, static_cast<int>(kMap), static_cast<int>(kMap));

  SnakeManagerCS* snakes = SnakeManagerCS::GetInstance();
  snakes->Init(10, 10);
  snakes->Reg(kHead, "Snake/head", 100);
  snakes->Reg(kTail, "Snake/tail", 100);
  snakes->Reg(kBodyA, "Snake/bodyA", 4000);
  snakes->Reg(kBodyB, "Snake/bodyB", 4000);
  const int snakeCount = m_size.snakes, nodeCount = m_size.nodes, foodCount = m_size.food;
  PrefabCache* common = PrefabCacheManager::GetInstance()->Get("Common");
  common->Reg(1, "Common/cover", 40);
  common->Reg(2, "Common/flash", 40);

  FoodManagerCS* foods = FoodManagerCS::GetInstance();
  foods->Init(1, 10, 10);
  for (const int kind : {1, 2, 3, 1001}) foods->Reg(kind, "Food/food", 0);
  ItemManagerCS* items = ItemManagerCS::GetInstance();
  items->Init();
  items->Reg(1, "Item/item", 0);

  m_snakes.reserve(snakeCount);
  m_steering.reserve(snakeCount);
  for (int id = 1; id <= snakeCount; ++id) {
    const float size = 1.0f + 2.0f * Random();
    SnakeCS* snake = snakes->Add(id, {kHead, kTail, kBodyA, kBodyB}, size, 4, 3, id, 1 + id % 3);
    snake->SetEatR(size * 0.5f + 0.5f);
    // The body is the trail of a walk of nodeCount steps that ends at the head.
    Vector2 pos(kMargin + Random() * (kMap - 2 * kMargin), kMargin + Random() * (kMap - 2 * kMargin));
    float heading = Random() * 6.2831853f;
    for (int i = 0; i < nodeCount; ++i) {
      heading += (Random() - 0.5f) * 0.2f;
      Vector2 dir(std::cos(heading), std::sin(heading));
      // A step that would cross the margin is taken the opposite way. Heading gains half a turn
      // and dir is negated, so the two still agree.
      if ((pos + dir * kStep).x < kMargin || (pos + dir * kStep).x > kMap - kMargin ||
          (pos + dir * kStep).y < kMargin || (pos + dir * kStep).y > kMap - kMargin) {
        heading += 3.1415926f;
        dir = -dir;
      }
      pos += dir * kStep;
      snake->AddLogicNodeToHead(pos.x, pos.y, Heading(dir));
    }
    snake->hdir = Vector2(std::cos(heading), std::sin(heading));
    m_snakes.push_back(snake);
    // Steering goes on from the heading where the trail ended, so the first move has no kink. The
    // odd multiplier, wrapping at 32 bits, gives different ids different seeds.
    m_steering.push_back(Steering{heading, static_cast<std::uint32_t>(id) * 2654435761u});
  }

  m_food.reserve(foodCount);
  m_foodIndex.assign(foodCount, -1);
  // Room for 4096 ids a frame, so that recording them does not allocate inside the timed pass.
  m_eaten.reserve(4096);
  for (int id = 0; id < foodCount; ++id) {
    // Every tenth food is kind 1001, which the food benchmark counts as body food; the rest are 1
    // to 3. Id 10 gets 1001, id 4 gets 1 + 4 % 3 = 2.
    m_food.push_back(Food{id, id % 10 == 0 ? 1001 : 1 + id % 3, Vector2()});
    m_foodIndex[static_cast<std::size_t>(id)] = id;
    Place(static_cast<std::size_t>(id));
  }
  UseNativeCallbacks();
  for (int id = 1; id <= kItems; ++id) {
    const float x = kMargin + Random() * (kMap - 2 * kMargin);
    const float y = kMargin + Random() * (kMap - 2 * kMargin);
    items->Add(id, 1, x, y, 1.0f + Random(), 1 + id % 3, 0)->MoveTo(x, y);
  }
  FollowHero();
}

// Serves both the first placing and the return of eaten food: id and kind stay, only the position
// is drawn anew.
void MatchBenchScene::Place(std::size_t foodIndex) {
  Food& food = m_food[foodIndex];
  food.pos = Vector2(1.0f + Random() * (kMap - 2.0f), 1.0f + Random() * (kMap - 2.0f));
  FoodManagerCS::GetInstance()->Add(food.id, food.staticID, food.pos.x, food.pos.y, 1.0f);
}

void MatchBenchScene::Moves() {
  for (std::size_t i = 0; i < m_snakes.size(); ++i) {
    SnakeCS& snake = *m_snakes[i];
    Steering& steering = m_steering[i];
    steering.seed = steering.seed * 1664525u + 1013904223u;
    // The seed's top 24 bits give a turn in [-0.1, 0.1) radians. Each snake has its own seed, so
    // food draws from Random do not alter its path.
    steering.heading += (static_cast<float>(steering.seed >> 8) / 16777216.0f - 0.5f) * 0.2f;
    const Vector2 head = snake.hpos();
    Vector2 dir(std::cos(steering.heading), std::sin(steering.heading));
    const Vector2 next = head + dir * kStep;
    if (next.x < kMargin || next.x > kMap - kMargin || next.y < kMargin || next.y > kMap - kMargin) {
      steering.heading += 3.1415926f;
      dir = -dir;
    }
    snake.MoveTo(head.x + dir.x * kStep, head.y + dir.y * kStep, dir.x, dir.y);
  }
}

void MatchBenchScene::LogicFrame() {
  ++m_frame;
  SnakeManagerCS::GetInstance()->OnEnterFrame(m_frame);
}

void MatchBenchScene::UseNativeCallbacks() {
  for (SnakeCS* snake : m_snakes) {
    // A negative hit counts as an item; zero, as for leaving the map, and positive ids count as
    // collisions. The callbacks capture this, so the snakes must not outlive the scene.
    snake->SetOnCollide([this](int hit) { ++(hit < 0 ? m_counts.items : m_counts.collisions); });
    snake->SetOnObstacle([this](int, int, float, float) { ++m_counts.obstacles; });
    auto eaten = [this](int food) {
      ++m_counts.eaten;
      m_eaten.push_back(food);
    };
    snake->SetOnEate([eaten](int a) { eaten(a); }, [eaten](int a, int b) { eaten(a), eaten(b); },
                     [eaten](int a, int b, int c) { eaten(a), eaten(b), eaten(c); },
                     [eaten](int a, int b, int c, int d) { eaten(a), eaten(b), eaten(c), eaten(d); });
  }
}

// Runs after the pass, so food is not added to the manager from inside a callback. Clearing keeps
// the capacity and stops an id being placed twice.
void MatchBenchScene::PlaceEaten() {
  for (const int id : m_eaten) Place(static_cast<std::size_t>(m_foodIndex[static_cast<std::size_t>(id)]));
  m_eaten.clear();
}

void MatchBenchScene::AfterLogicFrame() {
  PlaceEaten();
  m_engine->RunFrame(0.02);
}

// Needs at least one snake, as front() on an empty list is undefined.
void MatchBenchScene::FollowHero() {
  const Vector2 head = m_snakes.front()->hpos();
  m_camera->SetPosition(Vector3(head.x, head.y, -10.0f));
}

void MatchBenchScene::LayoutPass() { SnakeManagerCS::GetInstance()->OnUpdate(); }

}  // namespace coil::bench
