/*
 * Keeps a snake's trail in a ring of slots, where head is the next slot to write and tail the
 * oldest node, so adding and dropping nodes only moves the two indexes. One slot stays unused,
 * which lets equal indexes mean empty. Key nodes are picked by slot number, visual nodes by their
 * distance back from the newest, and the cached lengths rest on the visual count and a spacing
 * measured once.
 */
#include "match/NodeQueue.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace coil::Snake {
namespace {

// Keeps a ring within a size that its int slot arithmetic can address.
constexpr long long kMaxSlots = 1LL << 26;

}  // namespace

NodeQueue::NodeQueue(int size, int k) {
  if (k < 1) throw std::invalid_argument("NodeQueue: the key step must be 1 or more, not " + std::to_string(k));
  // Computed in 64 bits so that a huge size is refused rather than overflowing. Size 10 with step
  // 4 gives 44 slots, room for 43 nodes.
  const long long slots = static_cast<long long>(k) * (static_cast<long long>(size) + 1);
  if (size < 0 || slots > kMaxSlots) {
    throw std::invalid_argument("NodeQueue: cannot hold " + std::to_string(size) + " key steps of " +
                                std::to_string(k));
  }
  maxSize = static_cast<int>(slots);
  keyStep = k;
  vKeyStep = k;
  nodes.resize(static_cast<std::size_t>(maxSize));
}

void NodeQueue::SetVKeyStep(int vk) {
  if (vk < 1) throw std::invalid_argument("NodeQueue.SetVKeyStep: the visual step must be 1 or more, not " +
                                          std::to_string(vk));
  vKeyStep = vk;
}

void NodeQueue::Enqueue(Vector2 pos, float angle, bool tin) {
  if (IsFull()) return;
  if (tin) {
    tail = Wrap(tail - 1);
    nodes[tail] = SnakeNode{pos, angle};
  } else {
    nodes[head] = SnakeNode{pos, angle};
    head = (head + 1) % maxSize;
  }
}

void NodeQueue::EnqueueTail() {
  if (IsFull()) return;
  const SnakeNode oldest = nodes[tail];
  tail = Wrap(tail - 1);
  nodes[tail] = oldest;
}

void NodeQueue::Dequeue() {
  if (!IsEmpty()) tail = (tail + 1) % maxSize;
}

void NodeQueue::Reset() {
  head = 0;
  tail = 0;
  // oldCount2 can stay as it is: r2 at zero already makes R2 compute anew.
  oldCount = 0;
  r = 0.0f;
  r2 = 0.0f;
}

int NodeQueue::GetVNodeCount(float scale) const {
  const float step = static_cast<float>(vKeyStep) * scale;
  if (!(step > 0.0f) || !std::isfinite(step)) return 0;
  const float count = std::ceil(static_cast<float>(GetCount()) / step);
  // A vanishing scale would overflow the int; no body has that many slots.
  return count < static_cast<float>(kMaxSlots) ? static_cast<int>(count) : static_cast<int>(kMaxSlots);
}

const SnakeNode& NodeQueue::GetKeyStepNode(int vIndex, int& index) const {
  // Rounds the newest slot down to a key slot, then steps back. With head 7, step 4 and 44 slots,
  // n is 6: vIndex 0 gives slot 4, vIndex 2 gives -4, wrapped to 40.
  const int n = Wrap(head - 1);
  index = Wrap(keyStep * (n / keyStep - vIndex));
  return nodes[index];
}

int NodeQueue::HeldKeyNodeCount() const {
  const int count = GetCount();
  const int newest = Wrap(head - 1);
  const int behindNewestKey = newest % keyStep;
  if (behindNewestKey >= count) return 0;
  // With head 7, tail 0 and step 4, the newest key slot is 2 behind, so (7 - 1 - 2) / 4 + 1 = 2
  // key nodes, in slots 4 and 0.
  return (count - 1 - behindNewestKey) / keyStep + 1;
}

float NodeQueue::VNodeDistance() {
  // With fewer than two nodes the second read would be a stale slot, which
  // would then be kept for good; wait until the spacing can be measured.
  if (nodeDistance == 0.0f && GetCount() >= 2) {
    nodeDistance = Vector2::Distance(GetCell(0).pos, GetCell(1).pos) * static_cast<float>(vKeyStep);
  }
  return nodeDistance;
}

int NodeQueue::UnscaledVisualCount() const {
  return static_cast<int>(std::ceil(static_cast<float>(GetCount()) / static_cast<float>(vKeyStep)));
}

float NodeQueue::R() {
  const int v = UnscaledVisualCount();
  if (v == oldCount && r != 0.0f) return r;
  oldCount = v;
  r = std::ceil(VNodeDistance() * static_cast<float>(v) * 0.5f);
  return r;
}

// Keeps its own count, since sharing oldCount with R would let a call of one make the other's
// stale value look current.
float NodeQueue::R2() {
  const int v = UnscaledVisualCount();
  if (v == oldCount2 && r2 != 0.0f) return r2;
  oldCount2 = v;
  const float half = std::ceil(VNodeDistance() * static_cast<float>(v) * 0.5f);
  r2 = half * half;
  return r2;
}

Vector2 NodeQueue::VCenterPos() const { return GetBody(UnscaledVisualCount() / 2, 1.0f).pos; }

}  // namespace coil::Snake
