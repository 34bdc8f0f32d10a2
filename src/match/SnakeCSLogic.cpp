#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "match/FoodManagerCS.h"
#include "match/GameCS.h"
#include "match/ItemManagerCS.h"
#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"
#include "match/SnakeMapGride.h"
#include "ui/GameObjectExt.h"

namespace coil::Snake {
namespace {

struct MapData {
  Vector2 size{100.0f, 100.0f};
  int type = 0;
  int heroID = 1;
};

// The match's map as GameCS holds it; the defaults while there is none (the
// logic frame never makes one).
MapData Map() {
  MapData map;
  if (const GameCS* game = GameCS::Current()) {
    map.size = game->mapSize;
    map.type = game->mapType;
    map.heroID = game->heroID;
  }
  return map;
}

// Ids handed to the scripts are copied out of the managers' reused result
// lists first, so a callback that searches again cannot change the list being
// reported. Used as a stack: a nested report appends after the outer one.
std::vector<int>& ReportStack() {
  static std::vector<int> stack = [] {
    std::vector<int> reserved;
    reserved.reserve(256);
    return reserved;
  }();
  return stack;
}

// Holds one report's ids as the range from m_first up to m_last. The destructor cuts the stack
// back to m_first, so frames must end in reverse order of creation. An outer report of 3 ids takes
// indexes 0 to 2, a nested one of 2 takes 3 and 4, and its end shrinks the stack to 3 again.
class ReportFrame {
public:
  explicit ReportFrame(const std::vector<int>& ids) : m_stack(ReportStack()), m_first(m_stack.size()) {
    m_stack.insert(m_stack.end(), ids.begin(), ids.end());
    m_last = m_stack.size();
  }
  ~ReportFrame() { m_stack.resize(m_first); }
  ReportFrame(const ReportFrame&) = delete;
  ReportFrame& operator=(const ReportFrame&) = delete;
  std::size_t First() const { return m_first; }
  std::size_t Last() const { return m_last; }
  // The index counts from the bottom of the whole stack, so callers loop from First() to Last(),
  // not from 0. Going through the vector on each read keeps this valid after a nested report has
  // made it reallocate.
  int operator[](std::size_t i) const { return m_stack[i]; }

private:
  std::vector<int>& m_stack;
  std::size_t m_first;
  std::size_t m_last;
};

// Uniform in [0, 1) from the top 24 bits, the same on every platform.
float NextUnit(std::mt19937& generator) { return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f); }

// Restarts at 0 after the largest int, because signed overflow is undefined.
int NextCounter(int value) { return value == std::numeric_limits<int>::max() ? 0 : value + 1; }

}  // namespace

bool SnakeCS::IsCutSnake = true;
std::optional<std::uint32_t> SnakeCS::foodSeedOverride;

SnakeCS::SnakeCS()
    : traits(SnakeTraits::Take()), status(traits.status), size(traits.size), groupID(traits.groupID) {}

SnakeCS::~SnakeCS() {
  if (SnakeManagerCS* registry = SnakeManagerCS::Current()) registry->Forget(id, this);
  SnakeTraits::Give(traits);
}

void SnakeCS::Init(std::shared_ptr<SnakeMapGride> inGride, int inId, int keyStep, int inGroupID, int inItemMask) {
  NodeQueue queue(2048, keyStep);
  // A snake made again leaves no key nodes of its old body behind.
  RemoveFromGride();
  parentGO = Halden::GameObjectExt::FindGO(&GetNode(), "vsnake");
  // Segments are parented under it as they are first placed; room for the
  // lists' capacity keeps a body that grows on screen from growing it.
  if (Node* visuals = parentGO.Get()) visuals->ReserveChildren(kVisualCapacity);
  cache = PoolRef::Named("Snake");
  commonCache = PoolRef::Named("Common");
  gride = std::move(inGride);
  id = inId;
  logicNodes = std::move(queue);
  for (auto& list : bodyVNodes) list.reserve(kBodyListCapacity);
  bodyVNodeReadIndexes = {0, 0};
  flashVNodes.reserve(kFlashListCapacity);
  groupID = inGroupID;
  status = 1;
  SetPCoverEnable(false);
  itemMask = inItemMask;
  bornTime = static_cast<float>(GetEngine().Time());
}

// The cover shows only in status 0. Init starts a snake at 1 and Die sets -1, both with the cover
// off.
void SnakeCS::SetStatus(int inStatus) {
  status = inStatus;
  SetPCoverEnable(inStatus == 0);
}

void SnakeCS::SetPCoverEnable(bool enable) {
  VPCoverEnable = enable;
  if (Node* cover = VPCover.Get()) cover->SetActive(enable);
}

void SnakeCS::SetFlash(bool enable) {
  if (enable) CheckTemplate(commonCache, kFlashTemplate);
  isFlash = enable;
  refreshAnim = true;
}

void SnakeCS::SetObstacleProbeFrequency(int frameCount) {
  // OnEnterFrame takes the frame counter modulo this value, so 0 must never be stored.
  if (frameCount < 1) {
    throw std::invalid_argument("SnakeCS.SetObstacleProbeFrequency: the frequency must be 1 or more, not " +
                                std::to_string(frameCount));
  }
  obstacleProbeFrequency = frameCount;
}

void SnakeCS::SetObstacleProbeDistance(float distance) {
  obstacleProbeDistance = distance;
  // Zero is a multiple of every frequency, so the next logic frame is a probe frame whatever the
  // setting.
  obstacleFrame = 0;
}

void SnakeCS::SetOnEate(Eate1Callback onEate1, Eate2Callback onEate2, Eate3Callback onEate3,
                        Eate4Callback onEate4) {
  OnEate1.Set(std::move(onEate1));
  OnEate2.Set(std::move(onEate2));
  OnEate3.Set(std::move(onEate3));
  OnEate4.Set(std::move(onEate4));
}

void SnakeCS::AddLogicNodeToHead(float x, float y, float r) {
  if (logicNodes.IsFull()) return;
  // The slot has to be read before Enqueue moves the head on. The grid gets key nodes only, and
  // RemoveLogicNode later finds the entry by this slot.
  const int slot = logicNodes.Head();
  if (gride != nullptr && logicNodes.IsKeySlot(slot)) gride->Add(Vector2(x, y), id, r, slot);
  logicNodes.Enqueue(Vector2(x, y), r, false);
}

// The counted loops stop once more calls could change nothing (a full or an
// empty queue), so a huge count costs no more than the ring's size.
void SnakeCS::AddLogicNodeToHeads(float x, float y, float r, int count) {
  for (int i = 0; i < count && !logicNodes.IsFull(); ++i) AddLogicNodeToHead(x, y, r);
}

void SnakeCS::AddLogicNodeToTail(int count) {
  for (int i = 0; i < count && !logicNodes.IsFull(); ++i) logicNodes.EnqueueTail();
}

void SnakeCS::RemoveLogicNode(int count) {
  for (int i = 0; i < count && !logicNodes.IsEmpty(); ++i) {
    // Slot and position must be read before Dequeue, since the grid entry is looked up by both.
    const int slot = logicNodes.Tail();
    if (gride != nullptr && logicNodes.IsKeySlot(slot)) gride->Remove(logicNodes.GetTail().pos, id, slot);
    logicNodes.Dequeue();
  }
}

void SnakeCS::MoveTo(float x, float y, float dirx, float diry) {
  hdir = Vector2(dirx, diry);
  const auto bitsX = std::bit_cast<std::uint32_t>(dirx);
  const auto bitsY = std::bit_cast<std::uint32_t>(diry);
  if (!m_hasHeading || bitsX != m_headingDirX || bitsY != m_headingDirY) {
    // atan2 and the scaling in double, then to float, then less 90 in float:
    // exactly 0 for a move along +y.
    m_heading = static_cast<float>(std::atan2(static_cast<double>(diry), static_cast<double>(dirx)) *
                                   static_cast<double>(57.29578f)) -
                90.0f;
    m_headingDirX = bitsX;
    m_headingDirY = bitsY;
    m_hasHeading = true;
  }
  AddLogicNodeToHead(x, y, m_heading);
  RemoveLogicNode(1);
}

void SnakeCS::OnEnterFrame(int frameIndex) {
  (void)frameIndex;
  if (status == -1) return;
  // With a frequency of 3 the flag is raised at counts 0, 3, 6 and so on. It is lowered only at
  // the end of a full turn, so a turn cut short by a collision leaves it raised for the next one.
  if (obstacleFrame % obstacleProbeFrequency == 0) isObstacleProbeFrame = true;
  obstacleFrame = NextCounter(obstacleFrame);
  // A callback that kills (or destroys) this snake ends its turn: a dead
  // snake neither eats nor reports collisions.
  TryCollideItem();
  if (status == -1 || IsDestroying()) return;
  TryCollideFood();
  if (status == -1 || IsDestroying()) return;
  Vector2 collidePos;
  if (TryCollideBound(hpos(), collidePos)) {
    // OnCollide carries three kinds of hit in one number: 0 is the border, a positive value comes
    // from the snake scan, a negative one is a negated item id.
    OnCollide(0);
    return;
  }
  const int result = gride != nullptr ? gride->TryCollideSnake(*this, collidePos) : 0;
  if (result > 0) {
    OnCollide(result);
    return;
  }
  // A negative result is an obstacle ahead, not a hit, and is reported as kind 2 with its sign
  // removed. Only when the scan returns 0 is the border ahead probed, as kind 1.
  if (result < 0) {
    OnTriggerObstacle(2, -result, collidePos.x, collidePos.y);
  } else {
    // The probe point starts from the snake's front edge, half its size before the head. With head
    // (50, 50), direction (0, 1), distance 5 and size 2 it is (50, 56), and TryCollideBound then
    // adds the half size of 1 once more.
    const Vector2 probe = hpos() + hdir * (obstacleProbeDistance + size * 0.5f);
    if (TryCollideBound(probe, collidePos)) OnTriggerObstacle(1, 0, collidePos.x, collidePos.y);
  }
  isObstacleProbeFrame = false;
}

bool SnakeCS::TryCollideBound(Vector2 pos, Vector2& collidePos) const {
  const float h = size * 0.5f;
  const MapData map = Map();
  const float w = map.size.x;
  const float height = map.size.y;
  collidePos = pos;
  // Type 1 is a rectangle. The first side crossed wins, so in a corner only one coordinate
  // changes, and it is put 1 unit outside the map. Size 4 at x = 1 on a map 100 wide gives 1 < 2
  // and x becomes -1; at x = 2 the snake merely touches, which is no hit.
  if (map.type == 1) {
    if (pos.x < h) {
      collidePos.x = -1.0f;
    } else if (pos.y < h) {
      collidePos.y = -1.0f;
    } else if (pos.x + h > w) {
      collidePos.x = w + 1.0f;
    } else if (pos.y + h > height) {
      collidePos.y = height + 1.0f;
    } else {
      return false;
    }
    return true;
  }
  // Every other type is a circle about the map's centre with half the width as radius. On a 100 by
  // 100 map, size 4 at (99, 50) gives 2 + 49 > 50, and the reported point is the snake's outer
  // edge, (101, 50).
  const Vector2 centre(w / 2.0f, height / 2.0f);
  const Vector2 out = pos - centre;
  if (!(h + out.Magnitude() > w * 0.5f)) return false;
  collidePos = pos + out.Normalized() * h;
  return true;
}

void SnakeCS::TryCollideFood() {
  // An x of -1000 means that no direction was supplied; OnFoodDir is called only if the search has
  // overwritten it.
  Vector2 bodyPos(-1000.0f, 0.0f);
  const std::vector<int>& eaten = FoodManagerCS::GetInstance()->FindAndRemove(hpos(), eatR, bodyPos, Map().heroID == id);
  if (eaten.empty()) return;
  const ReportFrame ids(eaten);
  if (bodyPos.x != -1000.0f) OnFoodDir(bodyPos.x, bodyPos.y);
  std::size_t i = ids.First();
  // Ids go out in fours to save script calls, and the remainder in one smaller call: 11 ids make
  // two OnEate4 calls and one OnEate3.
  for (; i + 4 <= ids.Last(); i += 4) OnEate4(ids[i], ids[i + 1], ids[i + 2], ids[i + 3]);
  switch (ids.Last() - i) {
    case 1:
      OnEate1(ids[i]);
      break;
    case 2:
      OnEate2(ids[i], ids[i + 1]);
      break;
    case 3:
      OnEate3(ids[i], ids[i + 1], ids[i + 2]);
      break;
    default:
      break;
  }
}

void SnakeCS::TryCollideItem() {
  // Without a listener the search would have no use, so it is skipped.
  if (!OnCollide) return;
  const std::vector<int>& found = ItemManagerCS::GetInstance()->FindItems(*this);
  if (found.empty()) return;
  const ReportFrame ids(found);
  for (std::size_t i = ids.First(); i < ids.Last(); ++i) OnCollide(-ids[i]);
}

void SnakeCS::RemoveFromGride() {
  if (gride == nullptr) return;
  // The ring itself is left untouched, so BecomeFood can still read the body after Die.
  // DestroySnake runs this again on a dead snake, so the grid's Remove has to accept entries that
  // are already gone.
  const int held = logicNodes.HeldKeyNodeCount();
  for (int v = 0; v < held; ++v) {
    int slot = 0;
    const SnakeNode& node = logicNodes.GetKeyStepNode(v, slot);
    gride->Remove(node.pos, id, slot);
  }
}

void SnakeCS::Die() {
  // Must come before RefreshMaxSnakeSize, whose rescan leaves out snakes with status -1. The snake
  // stays registered until the manager destroys it.
  status = -1;
  SetPCoverEnable(false);
  RemoveFromGride();
  SnakeManagerCS::GetInstance()->RefreshMaxSnakeSize(-size);
}

void SnakeCS::BecomeFood(int startFoodID, int count, int foodStaticID) {
  if (count <= 0) return;
  const int n = logicNodes.GetKeyStepCount();
  if (n < 1) return;
  // Seeded from the clock so the scatter differs between clients; the ids do not.
  const auto clock = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // Both halves of the clock value are folded into the 32-bit seed; an override makes the scatter
  // repeatable.
  std::mt19937 generator(foodSeedOverride ? *foodSeedOverride : static_cast<std::uint32_t>(clock ^ (clock >> 32)));
  const MapData map = Map();
  const float spread = size * foodRandomRangeFactor;
  const float half = size / 2.0f;
  FoodManagerCS* foods = FoodManagerCS::GetInstance();
  // Each key node yields one food, with ids counting up from startFoodID: 100 and three nodes give
  // 100, 101 and 102.
  for (int v = 0; v < n; ++v) {
    int slot = 0;
    const Vector2 node = logicNodes.GetKeyStepNode(v, slot).pos;
    // Shifts by up to half the spread either way: size 2 and factor 1.5 give -1.5 to 1.5. x draws
    // before y, an order that a fixed seed depends on.
    float x = node.x + spread * (NextUnit(generator) - 0.5f);
    float y = node.y + spread * (NextUnit(generator) - 0.5f);
    // Keeps the food at least half a snake's size inside the map's edges.
    if (x < half) x = half;
    if (x > map.size.x - half) x = map.size.x - half;
    if (y < half) y = half;
    if (y > map.size.y - half) y = map.size.y - half;
    foods->Add(startFoodID + v, foodStaticID, x, y, size);
  }
}

void SnakeCS::DropFood(int foodID, int foodStaticID) {
  // Only reads the tail; shortening the snake takes a separate RemoveLogicNode call.
  const Vector2 tail = logicNodes.GetTail().pos;
  FoodManagerCS::GetInstance()->Add(foodID, foodStaticID, tail.x, tail.y, 1.0f);
}

bool SnakeCS::IsNearSelfNode() {
  if (gride == nullptr) return false;
  const float d = size * nearSelfDis;
  const Vector2 head = hpos();
  // Slots are compared the short way round the ring: right after the head
  // wraps, the nodes just behind it must not count as far behind.
  return gride->FindNode(head, d, id, head, d, 1, hPtr(), logicNodes.MaxSize()) != Vector3::Zero();
}

float SnakeCS::FindSurroundRotate() {
  if (targetID < 0) return -999.0f;
  if (gride == nullptr) return -999.0f;
  // The largest live size stands in for the target's own, so the reach suits any target:
  // surroundDis 5, largest 3 and own size 1 give 5 + 2 = 7.
  const float reach = surroundDis + (SnakeManagerCS::GetInstance()->GetMaxSnakeSize() + size) * 0.5f;
  const Vector2 head = hpos();
  const Vector3 found =
      surroundTargetPoint == Vector3::Zero()
          ? gride->FindNode(head, reach, targetID, head, reach, 2, 0)
          : gride->FindNode(surroundTargetPoint.XY(), 1.5f, targetID, head, reach, 2, 0);
  surroundTargetPoint = found;
  return found != Vector3::Zero() ? found.z : -999.0f;
}

}  // namespace coil::Snake
