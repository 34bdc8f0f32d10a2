/*
 * Keeps the snakes in an ordered vector, m_order, with snakeList mapping each id to its slot. Add
 * makes a snake and appends it; Remove only kills it and queues its id, and SnakeGC destroys it
 * after the logic pass, while RemoveImmediate and Clear destroy at once. A snake leaves the
 * registry before its node is destroyed, its slot blanked in place. Compact closes such gaps only
 * when no pass is walking the vector.
 */
#include "match/SnakeManagerCS.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "match/GameCS.h"
#include "match/SnakeCS.h"

namespace coil::Snake {

std::unique_ptr<SnakeManagerCS> SnakeManagerCS::m_instance;

namespace {

// Counts a walk over the registry, during which entries are not moved.
class Walk {
public:
  // A depth instead of a flag, so a walk started inside another does not release the outer one
  // when it ends. The destructor also counts down when a snake's update throws.
  explicit Walk(int& depth) : m_depth(depth) { ++m_depth; }
  ~Walk() { --m_depth; }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

private:
  int& m_depth;
};

void CheckSkin(const std::vector<int>& skin) {
  if (skin.size() != 3 && skin.size() != 4) {
    throw std::invalid_argument("SnakeManagerCS.Add: a skin has 3 or 4 template ids, not " +
                                std::to_string(skin.size()));
  }
}

}  // namespace

SnakeManagerCS::SnakeManagerCS() {
  destoryList.reserve(10);
  m_order.reserve(64);
}

SnakeManagerCS* SnakeManagerCS::GetInstance() {
  if (!m_instance) m_instance.reset(new SnakeManagerCS());
  return m_instance.get();
}

void SnakeManagerCS::Init(int gridWidth, int gridHeight) {
  const GameCS* game = GameCS::GetInstance();
  const Vector2 mapSize = game != nullptr ? game->mapSize : Vector2(100.0f, 100.0f);
  // Built into a local first: a refused cell size throws here, with the members still as they
  // were.
  auto grid = std::make_shared<SnakeMapGride>(mapSize.x, mapSize.y, gridWidth, gridHeight);
  cache = PoolRef::Named("Snake");
  Engine* engine = Engine::Current();
  snakeRoot = engine != nullptr ? engine->Find("SRoot/SnakeRoot") : nullptr;
  gride = std::move(grid);
  destoryList.clear();
}

void SnakeManagerCS::Reg(int staticID, const std::string& resName, int count) {
  if (PrefabCache* pool = cache.Get()) pool->Reg(staticID, resName, count);
}

SnakeCS* SnakeManagerCS::Add(int id, const std::vector<int>& skin, float size, int keyStep, int vKeyStep,
                             int groupID, int itemMask) {
  // Id 0 marks a hole in m_order, so no snake may have it.
  if (id < 1) throw std::invalid_argument("SnakeManagerCS.Add: snake ids are positive, not " + std::to_string(id));
  CheckSkin(skin);
  if (vKeyStep < 1) {
    throw std::invalid_argument("SnakeManagerCS.Add: the visual step must be 1 or more, not " +
                                std::to_string(vKeyStep));
  }
  // The negated comparison also catches NaN, for which size > 0 is false.
  if (!(size > 0.0f) || !std::isfinite(size)) {
    throw std::invalid_argument("SnakeManagerCS.Add: the size must be positive and finite");
  }
  SnakeCS* snake = Find(id);
  // For a registered snake keyStep, groupID and itemMask are ignored; they count only when it is
  // made.
  const bool made = snake == nullptr;
  if (made) {
    if (keyStep < 1) {
      throw std::invalid_argument("SnakeManagerCS.Add: the key step must be 1 or more, not " +
                                  std::to_string(keyStep));
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) throw std::logic_error("SnakeManagerCS.Add: there is no engine");
    Node* node = engine->CreateNode("snake_" + std::to_string(id), snakeRoot.Get());
    engine->CreateNode("vsnake", node);
    snake = node->AddComponent<SnakeCS>();
    snake->Init(gride, id, keyStep, groupID, itemMask);
    snakeList.Set(id, static_cast<int>(m_order.size()));
    m_order.push_back(Entry{id, snake, &snake->Traits()});
    // Id 300 grows the table to 301 entries; id 70000 gets none, and FindTraits looks it up
    // through snakeList.
    if (id < kTraitsById) {
      if (static_cast<std::size_t>(id) >= m_traitsById.size()) m_traitsById.resize(static_cast<std::size_t>(id) + 1);
      m_traitsById[static_cast<std::size_t>(id)] = &snake->Traits();
    }
  }
  try {
    snake->SetSkin(skin, vKeyStep);
  } catch (...) {
    // A skin that cannot be made leaves no new snake behind.
    if (made) {
      Unregister(id);
      DestroySnake(*snake);
    }
    throw;
  }
  snake->SetSize(size);
  return snake;
}

void SnakeManagerCS::Ids(std::vector<int>& out) const {
  out.clear();
  for (const Entry& entry : m_order) {
    if (entry.id != 0) out.push_back(entry.id);
  }
}

void SnakeManagerCS::Remove(int id) {
  SnakeCS* snake = Find(id);
  if (snake == nullptr) return;
  snake->Die();
  destoryList.push_back(id);
}

// The table points into the snake component itself, and the collision scan reads it without
// calling Find, so the pointer must go before the snake does.
void SnakeManagerCS::ForgetTraits(int id) {
  if (id > 0 && static_cast<std::size_t>(id) < m_traitsById.size()) m_traitsById[static_cast<std::size_t>(id)] = nullptr;
}

void SnakeManagerCS::Unregister(int id) {
  const int slot = snakeList.Get(id);
  if (slot == IdIndex::kNone) return;
  m_order[static_cast<std::size_t>(slot)] = Entry{0, nullptr, nullptr};
  snakeList.Erase(id);
  ForgetTraits(id);
  m_holes = true;
  Compact();
}

void SnakeManagerCS::Compact() {
  if (!m_holes || m_walking > 0) return;
  std::size_t kept = 0;
  // With ids 4, hole, 9 the entry of 9 moves from slot 2 to slot 1 and its index follows. kept
  // never passes the entry being read, so nothing unread is overwritten.
  for (const Entry& entry : m_order) {
    if (entry.id == 0) continue;
    snakeList.Set(entry.id, static_cast<int>(kept));
    m_order[kept++] = entry;
  }
  m_order.resize(kept);
  m_holes = false;
}

void SnakeManagerCS::DestroySnake(SnakeCS& snake) {
  // Whatever key nodes it still has in the grid go with it (a dead snake the
  // scripts kept moving, one removed without dying), so that no scan meets a
  // ghost of it, also not one of a later snake with its id.
  snake.RemoveFromGride();
  // The pooled nodes go back before the node goes: a subtree being destroyed
  // can no longer be reparented.
  snake.ReleaseVisuals();
  snake.GetNode().DestroyNow();
}

void SnakeManagerCS::RemoveImmediate(int id) {
  SnakeCS* snake = Find(id);
  if (snake == nullptr) return;
  Unregister(id);
  // After Unregister, so that a rescan no longer counts this snake, and before DestroySnake, while
  // its size can still be read.
  if (snake->status != -1) RefreshMaxSnakeSize(-snake->size);
  DestroySnake(*snake);
}

void SnakeManagerCS::Forget(int id, const SnakeCS* snake) {
  if (Find(id) == snake) Unregister(id);
}

void SnakeManagerCS::SnakeGC() {
  // The size is read anew each round, so an id queued while a snake is being destroyed is handled
  // in this sweep too. An id queued twice is skipped the second time.
  for (std::size_t i = 0; i < destoryList.size(); ++i) {
    const int id = destoryList[i];
    SnakeCS* snake = Find(id);
    if (snake == nullptr) continue;
    Unregister(id);
    DestroySnake(*snake);
  }
  destoryList.clear();
}

void SnakeManagerCS::Clear() {
  for (std::size_t i = 0; i < m_order.size(); ++i) {
    const int id = m_order[i].id;
    SnakeCS* snake = m_order[i].snake;
    if (id == 0) continue;
    // Blanked here and not through Unregister, whose Compact could shift the later entries down:
    // after slot 0 the second snake would move into it, and i = 1 would step over it.
    m_order[i] = Entry{0, nullptr, nullptr};
    snakeList.Erase(id);
    ForgetTraits(id);
    m_holes = true;
    if (snake != nullptr) DestroySnake(*snake);
  }
  Compact();
  // No snake is left, so none can be larger than the floor of 1; a later
  // match must not scan with this one's sizes.
  maxSnakeSize = 1.0f;
}

void SnakeManagerCS::Destroy() {
  // Snakes go first, since they hand their pooled nodes back before the pool is emptied.
  Clear();
  if (PrefabCache* pool = cache.Get()) pool->Clear();
}

void SnakeManagerCS::OnUpdate() {
  zOrder = 10000;
  tipZorder = 11000;
  coverZorder = 10950;
  flashZorder = 10900;
  {
    const Walk walk(m_walking);
    const SnakeCS::View view = SnakeCS::MainView();
    // Slots are indexed, not iterated, because a snake added during the pass may reallocate
    // m_order.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (SnakeCS* snake = m_order[i].snake) snake->OnUpdate(view);
    }
  }
  // Outside the block above: while its Walk lives, Compact returns at once.
  Compact();
}

void SnakeManagerCS::OnEnterFrame(int frameIndex) {
  {
    const Walk walk(m_walking);
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (SnakeCS* snake = m_order[i].snake) snake->OnEnterFrame(frameIndex);
    }
  }
  Compact();
  SnakeGC();
}

// A positive newSize reports a snake of that size; a negative one, minus the size of a snake that
// no longer counts. With a maximum of 3, -2 changes nothing, while -3 rescans and may settle at
// 2.5, or at the floor of 1. The caller must unregister the snake or set its status to -1 first,
// or the rescan finds it again. Too low a maximum would shorten the reach of TryCollideSnake and
// miss contacts.
void SnakeManagerCS::RefreshMaxSnakeSize(float newSize) {
  if (newSize > 0.0f) {
    if (maxSnakeSize < newSize) maxSnakeSize = newSize;
    return;
  }
  if (maxSnakeSize > -newSize) return;
  maxSnakeSize = 1.0f;
  for (const Entry& entry : m_order) {
    const SnakeCS* snake = entry.snake;
    if (snake != nullptr && snake->status != -1 && snake->size > maxSnakeSize) maxSnakeSize = snake->size;
  }
}

}  // namespace coil::Snake
