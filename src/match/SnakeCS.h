#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "events/CallbackSlot.h"
#include "match/NodeQueue.h"
#include "match/PoolRef.h"
#include "match/SnakeTraits.h"

namespace coil::Snake {

class SnakeMapGride;
class VNodeCS;

// One snake of the match, the component on its node "snake_<id>". The match
// scripts move it once per logic frame (MoveTo); each logic frame it eats,
// touches items, tests the map bound and other snakes' bodies and probes
// ahead, and reports all of it through single-slot callbacks. Every rendered
// frame it lays its pooled visual nodes out on its logic trail.
//
// Logic: SnakeCSLogic.cpp; layout and visuals: SnakeCSLayout.cpp. Made and
// driven by SnakeManagerCS; main thread only.
class SnakeCS : public Component {
public:
  using FoodDirCallback = std::function<void(float, float)>;
  using CollideCallback = std::function<void(int)>;
  using ObstacleCallback = std::function<void(int, int, float, float)>;
  using Eate1Callback = std::function<void(int)>;
  using Eate2Callback = std::function<void(int, int)>;
  using Eate3Callback = std::function<void(int, int, int)>;
  using Eate4Callback = std::function<void(int, int, int, int)>;

  // Off-screen snakes and segments are not laid out.
  static bool IsCutSnake;
  // Room made ahead in each body list and in the boost-mark list, and so
  // under "vsnake" (with the head, the tail and the cover).
  static constexpr int kBodyListCapacity = 400;
  static constexpr int kFlashListCapacity = 40;
  static constexpr int kVisualCapacity = 2 * kBodyListCapacity + kFlashListCapacity + 3;
  // Seeds BecomeFood's scatter instead of the clock when set (tests, replays).
  static std::optional<std::uint32_t> foodSeedOverride;

  SnakeCS();
  ~SnakeCS() override;
  SnakeCS(const SnakeCS&) = delete;
  SnakeCS& operator=(const SnakeCS&) = delete;

  // --- Logic (SnakeCSLogic.cpp) ---
  // A key step below 1 is refused (std::invalid_argument). The snake shares
  // the grid, so it keeps working on it after the registry makes a new one.
  void Init(std::shared_ptr<SnakeMapGride> gride, int id, int keyStep, int groupID, int inItemMask);
  void SetStatus(int status);
  void SetPCoverEnable(bool enable);
  // Starting to boost refuses a boost-mark template that cannot be made
  // (std::runtime_error), since the layout cannot.
  void SetFlash(bool enable);
  void SetTargetID(int targetID) { this->targetID = targetID; }
  void SetGroupID(int groupID) { this->groupID = groupID; }
  void SetItemMask(int mask) { itemMask = mask; }
  void SetEatR(float r) { eatR = r; }
  void SetSurroundDis(float distance) { surroundDis = distance; }
  void SetNearSelfDis(float distance) { nearSelfDis = distance; }
  // A frequency below 1 is refused (std::invalid_argument).
  void SetObstacleProbeFrequency(int frameCount);
  // Also restarts the probe cycle: the next logic frame probes.
  void SetObstacleProbeDistance(float distance);

  void SetOnFoodDir(FoodDirCallback callback) { OnFoodDir.Set(std::move(callback)); }
  void SetOnCollide(CollideCallback callback) { OnCollide.Set(std::move(callback)); }
  void SetOnObstacle(ObstacleCallback callback) { OnTriggerObstacle.Set(std::move(callback)); }
  void SetOnEate1(Eate1Callback callback) { OnEate1.Set(std::move(callback)); }
  void SetOnEate2(Eate2Callback callback) { OnEate2.Set(std::move(callback)); }
  void SetOnEate3(Eate3Callback callback) { OnEate3.Set(std::move(callback)); }
  void SetOnEate4(Eate4Callback callback) { OnEate4.Set(std::move(callback)); }
  void SetOnEate(Eate1Callback onEate1, Eate2Callback onEate2, Eate3Callback onEate3, Eate4Callback onEate4);

  void AddLogicNodeToHead(float x, float y, float r);
  void AddLogicNodeToHeads(float x, float y, float r, int count);
  void AddLogicNodeToTail(int count);
  void RemoveLogicNode(int count);
  void MoveTo(float x, float y, float dirx, float diry);
  void FindWay() {}

  void OnEnterFrame(int frameIndex);
  bool TryCollideBound(Vector2 pos, Vector2& collidePos) const;
  void TryCollideFood();
  void TryCollideItem();
  void RemoveFromGride();
  void Die();
  void BecomeFood(int startFoodID, int count, int foodStaticID);
  void DropFood(int id, int foodStaticID);
  bool IsNearSelfNode();
  float FindSurroundRotate();

  Vector2 hpos() const { return logicNodes.GetHead().pos; }
  int hPtr() const { return logicNodes.Head(); }
  const NodeQueue& LogicNodes() const { return logicNodes; }
  NodeQueue& LogicNodes() { return logicNodes; }
  int ObstacleProbeFrequency() const { return obstacleProbeFrequency; }

  // --- Drawing (SnakeCSLayout.cpp) ---
  // skin: head template, tail template (0 or less: none), one or two body
  // templates; other lengths are refused (std::invalid_argument), and so is
  // a skin with a template that cannot be made (std::runtime_error), the
  // protection cover's included; the old skin then stays.
  void SetSkin(const std::vector<int>& skin, int vKeyStep);
  // A size that is not positive and finite is refused (std::invalid_argument).
  void SetSize(float size);
  void SetSizeAndEatR(float inSize, float r);
  int GetVNodeCount() const { return logicNodes.GetVNodeCount(size); }
  void OnUpdate();

  // The main camera's view (the world corners of its viewport) and whether
  // culling applies: only with IsCutSnake and a main camera. The registry
  // takes it once per rendered frame for all snakes.
  struct View {
    Vector2 min;
    Vector2 max;
    bool cut = false;
  };
  static View MainView();
  void OnUpdate(const View& view);
  // A boost mark that cannot be made is refused (std::runtime_error).
  VNodeCS* GetFlashNode();
  void HideVNode();
  void BackVNode();
  // Gives every pooled node back (head, tail, cover, segments, boost marks);
  // the registry calls it before the snake's node is destroyed.
  void ReleaseVisuals();

  // Segments of body list k placed in the last layout, and made so far.
  int BodyReadIndex(int k) const { return bodyVNodeReadIndexes[static_cast<std::size_t>(k)]; }
  const std::vector<Handle<VNodeCS>>& BodyVNodes(int k) const { return bodyVNodes[static_cast<std::size_t>(k)]; }
  int FlashReadIndex() const { return flashVNodeReadIndex; }
  const std::vector<Handle<VNodeCS>>& FlashVNodes() const { return flashVNodes; }
  int FlashNodeIndex() const { return flashNodeIndex; }
  void SetFlashNodeIndex(int index) { flashNodeIndex = index; }
  bool IsHidden() const { return isHide; }
  const std::string& CurAnimName() const { return curAnimName; }
  int BodySkinCount() const { return bodySkinCount; }

  // The record that status, size and groupID refer to.
  const SnakeTraits& Traits() const { return traits; }

private:
  SnakeTraits& traits;
  std::shared_ptr<SnakeMapGride> gride;
  PoolRef cache;
  PoolRef commonCache;
  // A one-slot queue (always full, so empty) until Init makes the real one.
  NodeQueue logicNodes{0, 1};

public:
  Handle<Node> parentGO;
  Handle<Node> VHead;
  Handle<Node> VTail;
  Handle<Node> VPCover;

private:
  std::array<std::vector<Handle<VNodeCS>>, 2> bodyVNodes;
  std::array<int, 2> bodyVNodeReadIndexes{0, 0};
  std::vector<Handle<VNodeCS>> flashVNodes;
  int flashVNodeReadIndex = 0;
  int flashNodeIndex = 0;

public:
  int vNodeCountPerFlash = 8;
  bool isFlash = false;

private:
  std::vector<int> bodySkin;
  int bodySkinCount = 0;
  int obstacleProbeFrequency = 1;
  int obstacleFrame = 0;

public:
  bool isObstacleProbeFrame = false;
  float obstacleProbeDistance = 1.5f;
  float foodRandomRangeFactor = 0.75f;
  int targetID = -1;
  float surroundDis = 1.5f;
  Vector3 surroundTargetPoint;
  float nearSelfDis = 0.75f;
  int id = 0;
  // status, size and groupID live in the snake's SnakeTraits record.
  int& status;
  Vector2 hdir;
  float& size;
  float eatR = 1.0f;
  bool VPCoverEnable = false;
  int& groupID;
  int itemMask = 1;

private:
  float bornTime = 0.0f;
  bool refreshAnim = true;
  std::string curAnimName;
  float curTime = 0.0f;
  bool isHide = false;
  CallbackSlot<float, float> OnFoodDir;
  CallbackSlot<int> OnCollide;
  CallbackSlot<int, int, float, float> OnTriggerObstacle;
  CallbackSlot<int> OnEate1;
  CallbackSlot<int, int> OnEate2;
  CallbackSlot<int, int, int> OnEate3;
  CallbackSlot<int, int, int, int> OnEate4;
  // The direction of the last MoveTo, bit for bit, and the heading made of
  // it: a snake going straight on reuses the heading instead of computing
  // atan2 again (bits, since atan2 tells -0 from +0).
  std::uint32_t m_headingDirX = 0;
  std::uint32_t m_headingDirY = 0;
  float m_heading = 0.0f;
  bool m_hasHeading = false;

protected:
  void OnDestroy() override;

private:
  // Templates of the "Common" pool: the protection cover and the boost mark.
  static constexpr int kCoverTemplate = 1;
  static constexpr int kFlashTemplate = 2;

  // An instance under parentGO; a template that cannot be made is refused
  // (std::runtime_error). The Try form answers null instead, for the layout.
  Node* TakeFromPool(const PoolRef& pool, int staticID);
  Node* TryTakeFromPool(const PoolRef& pool, int staticID);
  // Refuses a template that cannot be made; one instance is left parked.
  void CheckTemplate(const PoolRef& pool, int staticID);
  void GiveBack(const PoolRef& pool, Handle<Node>& node);
  VNodeCS* NextFlashNode(bool raise);
  // The last visual node from i on (at most last) whose logic node lies in
  // the same block as i's, for the largest such block that is wholly outside
  // the view and holds no repeated spot; i - 1 when there is none.
  int LastSegmentOutside(int i, int last, Vector2 viewMin, Vector2 viewMax) const;
  void PlaceFlash(const SnakeNode& node);
};

}  // namespace coil::Snake
