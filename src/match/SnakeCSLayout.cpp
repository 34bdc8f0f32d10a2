#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "match/GameCS.h"
#include "match/SnakeCS.h"
#include "match/SnakeCommon.h"
#include "match/SnakeManagerCS.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"

namespace coil::Snake {
namespace {

// The least spacing of visual nodes, in logic nodes, at which segments in a
// row surely sit on distinct logic nodes whatever the rounding (whole sizes
// with a spacing of 1 or more do too).
constexpr float kSkipStep = 1.01f;

// Gives a node its draw order through its VNodeCS, else through the first
// sprite renderer below it (a template without VNodeCS, such as a cover).
void SetOrder(Node& node, int order) {
  if (VNodeCS* vnode = node.GetComponent<VNodeCS>()) {
    vnode->SetSortingOrder(order);
  } else if (SpriteRenderer* renderer = node.GetComponentInChildren<SpriteRenderer>(true)) {
    renderer->SetSortingOrder(order);
  }
}

void Place(Node& node, Vector2 pos, float angle) {
  node.SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
  node.SetPosition(Vector3(pos.x, pos.y, 0.0f));
}

// A node taken for a change that may still fail: it goes back to its pool
// unless it is kept.
class Taken {
public:
  Taken(const PoolRef& pool, Node* node) : m_pool(pool), m_node(node) {}
  ~Taken() { m_pool.GiveBack(m_node.Get()); }
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;
  Node* Keep() {
    Node* node = m_node.Get();
    m_node.Reset();
    return node;
  }

private:
  const PoolRef& m_pool;
  Handle<Node> m_node;
};

}  // namespace

Node* SnakeCS::TakeFromPool(const PoolRef& pool, int staticID) {
  Node* node = pool.Take(staticID);
  node->SetParent(parentGO.Get());
  return node;
}

Node* SnakeCS::TryTakeFromPool(const PoolRef& pool, int staticID) {
  Node* node = pool.TryTake(staticID);
  if (node != nullptr) node->SetParent(parentGO.Get());
  return node;
}

void SnakeCS::GiveBack(const PoolRef& pool, Handle<Node>& handle) {
  Node* node = handle.Get();
  handle.Reset();
  // A node already being destroyed (with this snake's subtree) cannot be
  // parked; it goes with the subtree (PoolRef::GiveBack leaves it alone).
  pool.GiveBack(node);
}

void SnakeCS::CheckTemplate(const PoolRef& pool, int staticID) { const Taken made(pool, TakeFromPool(pool, staticID)); }

void SnakeCS::SetSkin(const std::vector<int>& skin, int vKeyStep) {
  if (skin.size() != 3 && skin.size() != 4) {
    throw std::invalid_argument("SnakeCS.SetSkin: a skin has 3 or 4 template ids, not " + std::to_string(skin.size()));
  }
  if (vKeyStep < 1) {
    throw std::invalid_argument("SnakeCS.SetSkin: the visual step must be 1 or more, not " + std::to_string(vKeyStep));
  }
  // Every template of the skin is made before anything changes, so one that
  // cannot be made is refused and the old skin stays. The body templates are
  // made once and parked for the layout, which cannot raise.
  Taken cover(commonCache, TakeFromPool(commonCache, kCoverTemplate));
  Taken head(cache, TakeFromPool(cache, skin[0]));
  Taken tail(cache, skin[1] > 0 ? TakeFromPool(cache, skin[1]) : nullptr);
  for (std::size_t k = 2; k < skin.size(); ++k) CheckTemplate(cache, skin[k]);

  GiveBack(commonCache, VPCover);
  VPCover = cover.Keep();
  VPCover.Get()->SetActive(VPCoverEnable);
  GiveBack(cache, VHead);
  VHead = head.Keep();
  VHead.Get()->SetLocalScale(Vector3::One());
  GiveBack(cache, VTail);
  VTail = tail.Keep();
  if (Node* kept = VTail.Get()) kept->SetLocalScale(Vector3::One());
  bodySkin.assign(skin.begin() + 2, skin.end());
  bodySkinCount = static_cast<int>(bodySkin.size());
  logicNodes.SetVKeyStep(vKeyStep);
}

void SnakeCS::SetSize(float inSize) {
  // Written as a negation so that NaN, for which the comparison is false, is refused too.
  if (!(inSize > 0.0f) || !std::isfinite(inSize)) {
    throw std::invalid_argument("SnakeCS.SetSize: the size must be positive and finite");
  }
  size = inSize;
  GetNode().SetLocalScale(Vector3(inSize, inSize, inSize));
  SnakeManagerCS::GetInstance()->RefreshMaxSnakeSize(inSize);
}

void SnakeCS::SetSizeAndEatR(float inSize, float r) {
  SetSize(inSize);
  eatR = r;
}

VNodeCS* SnakeCS::GetFlashNode() { return NextFlashNode(true); }

VNodeCS* SnakeCS::NextFlashNode(bool raise) {
  VNodeCS* mark = nullptr;
  const auto index = static_cast<std::size_t>(flashVNodeReadIndex);
  if (index < flashVNodes.size()) mark = flashVNodes[index].Get();
  if (mark == nullptr) {
    Node* node = raise ? TakeFromPool(commonCache, kFlashTemplate) : TryTakeFromPool(commonCache, kFlashTemplate);
    mark = node != nullptr ? node->GetComponent<VNodeCS>() : nullptr;
    if (mark == nullptr) {
      if (node != nullptr) node->Destroy();
      return nullptr;
    }
    if (index < flashVNodes.size()) {
      flashVNodes[index] = mark;
    } else {
      flashVNodes.emplace_back(mark);
    }
  }
  ++flashVNodeReadIndex;
  mark->GetNode().SetLocalScale(Vector3::One());
  return mark;
}

void SnakeCS::PlaceFlash(const SnakeNode& node) {
  VNodeCS* mark = NextFlashNode(false);
  if (mark == nullptr) return;
  Place(mark->GetNode(), node.pos, node.angle);
  mark->SetSortingOrder(SnakeManagerCS::GetInstance()->flashZorder--);
}

SnakeCS::View SnakeCS::MainView() {
  View view;
  // Without a main camera nothing can be off screen.
  if (Camera* camera = Camera::Main()) {
    view.min = camera->ViewportToWorldPoint(Vector3(0.0f, 0.0f, 0.0f)).XY();
    view.max = camera->ViewportToWorldPoint(Vector3(1.0f, 1.0f, 0.0f)).XY();
    view.cut = IsCutSnake;
  }
  return view;
}

void SnakeCS::OnUpdate() { OnUpdate(MainView()); }

void SnakeCS::OnUpdate(const View& view) {
  if (status == -1) return;
  const int n = GetVNodeCount();
  if (n < 1) return;
  SnakeManagerCS& registry = *SnakeManagerCS::GetInstance();

  const bool cut = view.cut;
  const Vector2 vmin = view.min;
  const Vector2 vmax = view.max;
  Node* parent = parentGO.Get();
  if (cut && SnakeCommon::IsCircleIntersectRectangle(logicNodes.VCenterPos(), logicNodes.R2(), (vmin + vmax) / 2.0f,
                                                     vmax - vmin)) {
    if (!isHide && parent != nullptr) parent->SetActive(false);
    isHide = true;
    return;
  }
  if (isHide) {
    if (parent != nullptr) parent->SetActive(true);
    isHide = false;
  }

  // A period below 1 has no boost pattern to step through.
  const bool flashing = isFlash && vNodeCountPerFlash >= 1;
  flashVNodeReadIndex = 0;
  const GameCS* game = GameCS::Current();
  const int frameIndex = game != nullptr ? game->frameIndex : 0;
  if (vNodeCountPerFlash >= 1 && frameIndex % 2 == 0) flashNodeIndex = (flashNodeIndex + 1) % vNodeCountPerFlash;

  if (refreshAnim) {
    curTime = static_cast<float>(GetEngine().Time()) - bornTime;
    curAnimName = isFlash ? "run" : "walk";
  }
  const SnakeNode& h = logicNodes.GetHead();
  if (Node* head = VHead.Get()) {
    Place(*head, h.pos, h.angle);
    if (auto* vhead = head->GetComponent<VNodeCS>()) {
      vhead->SetSortingOrder(registry.zOrder--);
      if (auto* named = dynamic_cast<VSnakeNodeHeadCS*>(vhead)) named->SetTipSortingOrder(registry.tipZorder--);
      if (refreshAnim) vhead->Play(curAnimName, curTime);
    }
  }
  if (flashing && flashNodeIndex == 0) PlaceFlash(h);

  Node* tail = VTail.Get();
  const int m = n + (tail == nullptr ? 1 : 0);
  if (m < 3) return;

  bodyVNodeReadIndexes = {0, 0};
  const Vector2 viewMin = vmin - Vector2(1.0f, 1.0f);
  const Vector2 viewMax = vmax + Vector2(1.0f, 1.0f);
  Vector2 boxMin = h.pos;
  Vector2 boxMax = h.pos;
  Vector2 prev = h.pos;
  int k = -1;
  const int last = m - 2;
  // Off-screen stretches are skipped a block of logic nodes at a time, where
  // nothing of them can show: not while the cover box needs every segment,
  // and only where consecutive segments lie on distinct logic nodes.
  const float step = static_cast<float>(logicNodes.VKeyStep()) * size;
  const bool skips = cut && !VPCoverEnable && (step >= kSkipStep || (step >= 1.0f && size == std::floor(size)));
  // Set while prev is still to be read: the last visual node skipped.
  int skippedTo = 0;
  for (int i = 1; i <= last && bodySkinCount > 0; ++i) {
    if (skips) {
      const int through = LastSegmentOutside(i, last, viewMin, viewMax);
      if (through >= i) {
        k = (k + (through - i + 1)) % bodySkinCount;
        skippedTo = through;
        i = through;
        continue;
      }
    }
    if (skippedTo > 0) {
      prev = logicNodes.GetBody(skippedTo, size).pos;
      skippedTo = 0;
    }
    const SnakeNode& node = logicNodes.GetBody(i, size);
    if (node.pos == prev) break;
    k = (k + 1) % bodySkinCount;
    const bool inView = node.pos.x >= viewMin.x && node.pos.x <= viewMax.x && node.pos.y >= viewMin.y &&
                        node.pos.y <= viewMax.y;
    if (!cut || inView) {
      const auto list = static_cast<std::size_t>(k);
      std::vector<Handle<VNodeCS>>& segments = bodyVNodes[list];
      const auto index = static_cast<std::size_t>(bodyVNodeReadIndexes[list]);
      VNodeCS* segment = index < segments.size() ? segments[index].Get() : nullptr;
      if (segment == nullptr) {
        Node* made = TryTakeFromPool(cache, bodySkin[list]);
        segment = made != nullptr ? made->GetComponent<VNodeCS>() : nullptr;
        if (segment == nullptr && made != nullptr) made->Destroy();
        if (segment != nullptr) {
          if (index < segments.size()) {
            segments[index] = segment;
          } else {
            segments.emplace_back(segment);
          }
        }
      }
      if (segment != nullptr) {
        ++bodyVNodeReadIndexes[list];
        Node& segmentNode = segment->GetNode();
        segmentNode.SetLocalScale(Vector3::One());
        if (refreshAnim) segment->Play(curAnimName, curTime);
        Place(segmentNode, node.pos, node.angle);
        segment->SetSortingOrder(registry.zOrder--);
      }
      if (flashing && flashNodeIndex == i % vNodeCountPerFlash) PlaceFlash(node);
    }
    if (VPCoverEnable) {
      boxMin = Vector2::Min(boxMin, node.pos);
      boxMax = Vector2::Max(boxMax, node.pos);
    }
    prev = node.pos;
  }

  if (tail != nullptr) {
    const SnakeNode& t = logicNodes.GetBody(m - 1, size);
    Place(*tail, t.pos, t.angle);
    if (auto* vtail = tail->GetComponent<VNodeCS>()) {
      vtail->SetSortingOrder(registry.zOrder--);
      if (refreshAnim) vtail->Play(curAnimName, curTime);
    } else {
      SetOrder(*tail, registry.zOrder--);
    }
    if (flashing && flashNodeIndex == (m - 1) % vNodeCountPerFlash) PlaceFlash(t);
    if (VPCoverEnable) {
      boxMin = Vector2::Min(boxMin, t.pos);
      boxMax = Vector2::Max(boxMax, t.pos);
    }
  }

  if (VPCoverEnable) {
    if (Node* cover = VPCover.Get()) {
      cover->SetPosition(Vector3((boxMin + boxMax) / 2.0f, 0.0f));
      const float d = Vector2::Distance(boxMin, boxMax);
      const float scale = d / size + 2.0f * size;
      cover->SetLocalScale(Vector3(scale, scale, scale));
      SetOrder(*cover, registry.coverZorder--);
    }
  }

  refreshAnim = false;
  HideVNode();
}

int SnakeCS::LastSegmentOutside(int i, int last, Vector2 viewMin, Vector2 viewMax) const {
  const int slot = logicNodes.BodySlot(i, size);
  // The largest block around i's logic node that can be skipped.
  for (int level = NodeQueue::kLevels - 1; level >= 0; --level) {
    const NodeQueue::Block& block = logicNodes.BlockOf(level, slot);
    if (block.repeats || (block.max.x >= viewMin.x && block.min.x <= viewMax.x && block.max.y >= viewMin.y &&
                          block.min.y <= viewMax.y)) {
      continue;
    }
    // Older nodes lie in lower slots down to the block's first one.
    const int deepest = logicNodes.BodyOffset(i, size) + slot % NodeQueue::kLevelSlots[level];
    const float step = static_cast<float>(logicNodes.VKeyStep()) * size;
    int through = std::min(last, static_cast<int>(static_cast<float>(deepest + 1) / step));
    while (through > i && logicNodes.BodyOffset(through, size) > deepest) --through;
    while (through < last && logicNodes.BodyOffset(through + 1, size) <= deepest) ++through;
    return std::max(through, i);
  }
  return i - 1;
}

void SnakeCS::HideVNode() {
  // Both lists, also one the current skin no longer uses: its segments would
  // otherwise stay on screen where they were last placed.
  for (std::size_t k = 0; k < bodyVNodes.size(); ++k) {
    std::vector<Handle<VNodeCS>>& segments = bodyVNodes[k];
    for (auto i = static_cast<std::size_t>(bodyVNodeReadIndexes[k]); i < segments.size(); ++i) {
      VNodeCS* segment = segments[i].Get();
      if (segment == nullptr) continue;
      Node& node = segment->GetNode();
      // Nodes past the index are shrunk as one run, so the first one already at zero means that
      // the rest are too.
      if (node.LocalScale().x == 0.0f) break;
      node.SetLocalScale(Vector3::Zero());
    }
  }
  for (auto i = static_cast<std::size_t>(flashVNodeReadIndex); i < flashVNodes.size(); ++i) {
    VNodeCS* mark = flashVNodes[i].Get();
    if (mark == nullptr) continue;
    Node& node = mark->GetNode();
    if (node.LocalScale().x == 0.0f) break;
    node.SetLocalScale(Vector3::Zero());
  }
}

void SnakeCS::BackVNode() {
  for (std::size_t k = 0; k < bodyVNodes.size(); ++k) {
    std::vector<Handle<VNodeCS>>& segments = bodyVNodes[k];
    const auto first = static_cast<std::size_t>(bodyVNodeReadIndexes[k]);
    for (std::size_t i = first; i < segments.size(); ++i) {
      Handle<Node> node = segments[i].IsAlive() ? Handle<Node>(&segments[i].Get()->GetNode()) : Handle<Node>();
      GiveBack(cache, node);
    }
    if (first < segments.size()) segments.resize(first);
  }
  const auto first = static_cast<std::size_t>(flashVNodeReadIndex);
  for (std::size_t i = first; i < flashVNodes.size(); ++i) {
    Handle<Node> node = flashVNodes[i].IsAlive() ? Handle<Node>(&flashVNodes[i].Get()->GetNode()) : Handle<Node>();
    GiveBack(commonCache, node);
  }
  if (first < flashVNodes.size()) flashVNodes.resize(first);
}

void SnakeCS::ReleaseVisuals() {
  GiveBack(commonCache, VPCover);
  GiveBack(cache, VHead);
  GiveBack(cache, VTail);
  // With the indexes at zero, BackVNode returns the whole of each list instead of just its unused
  // end.
  bodyVNodeReadIndexes = {0, 0};
  flashVNodeReadIndex = 0;
  BackVNode();
}

void SnakeCS::OnDestroy() {
  ReleaseVisuals();
  // A destroyed snake leaves its grid and stops sharing it, so a grid the
  // registry has replaced goes with the last snake made on it.
  RemoveFromGride();
  gride.reset();
  if (SnakeManagerCS* registry = SnakeManagerCS::Current()) registry->Forget(id, this);
}

}  // namespace coil::Snake
