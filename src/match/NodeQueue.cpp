/*
 * Keeps a moving trail in a ring, where head is the next free slot and tail the oldest node, and
 * answers queries by counting back from head. Each added node passes through Cover, which widens
 * its block's box at both levels or has Restart make it anew. Removing nodes only moves the
 * indices, so a box may stay too large. The size measures at the end rest on the spacing of the
 * two newest nodes.
 */
#include "match/NodeQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace coil::Snake {
namespace {

// Keeps a ring within a size that its int slot arithmetic can address.
constexpr long long kMaxSlots = 1LL << 26;

}  // namespace

NodeQueue::NodeQueue(int size, int k) {
  if (k < 1) throw std::invalid_argument("NodeQueue: the key step must be 1 or more, not " + std::to_string(k));
  // Computed in 64 bits so that large arguments reach the check instead of overflowing an int. One
  // slot stays free to tell full from empty: size 10 with k 5 gives 55 slots and room for 54
  // nodes.
  const long long slots = static_cast<long long>(k) * (static_cast<long long>(size) + 1);
  if (size < 0 || slots > kMaxSlots) {
    throw std::invalid_argument("NodeQueue: cannot hold " + std::to_string(size) + " key steps of " +
                                std::to_string(k));
  }
  maxSize = static_cast<int>(slots);
  keyStep = k;
  vKeyStep = k;
  nodes.resize(static_cast<std::size_t>(maxSize));
  // An inverted box, so the first Min and Max shrink it to the first node's position. The block
  // count rounds up for a partial last block: 1,500 slots need 24 blocks of 64 and 2 of 1,024.
  const Vector2 far(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  for (int level = 0; level < kLevels; ++level) {
    const int span = kLevelSlots[level];
    levels[static_cast<std::size_t>(level)].assign(static_cast<std::size_t>((maxSize + span - 1) / span),
                                                   Block{far, -far, false});
  }
}

void NodeQueue::SetVKeyStep(int vk) {
  if (vk < 1) throw std::invalid_argument("NodeQueue.SetVKeyStep: the visual step must be 1 or more, not " +
                                          std::to_string(vk));
  vKeyStep = vk;
}

void NodeQueue::Enqueue(Vector2 pos, float angle, bool tin) {
  if (IsFull()) return;
  if (tin) {
    // The tail lies on a live node, so it steps back before the write; the head lies on a free
    // slot and steps after it.
    tail = Wrap(tail - 1);
    nodes[tail] = SnakeNode{pos, angle};
    Cover(tail, 1);
  } else {
    const int slot = head;
    nodes[slot] = SnakeNode{pos, angle};
    head = (head + 1) % maxSize;
    Cover(slot, -1);
  }
}

void NodeQueue::EnqueueTail() {
  if (IsFull()) return;
  const SnakeNode oldest = nodes[tail];
  tail = Wrap(tail - 1);
  nodes[tail] = oldest;
  Cover(tail, 1);
}

bool NodeQueue::IsLive(int slot) const {
  return tail <= head ? slot >= tail && slot < head : slot >= tail || slot < head;
}

void NodeQueue::Cover(int slot, int step) {
  const Vector2 pos = nodes[static_cast<std::size_t>(slot)].pos;
  const int neighbour = (slot + step + maxSize) % maxSize;
  const bool repeats = neighbour != slot && IsLive(neighbour) && nodes[static_cast<std::size_t>(neighbour)].pos == pos;
  for (int level = 0; level < kLevels; ++level) {
    std::vector<Block>& blocks = levels[static_cast<std::size_t>(level)];
    Block& block = blocks[static_cast<std::size_t>(slot / kLevelSlots[level])];
    // The head entering a block's first slot makes the block anew.
    if (step < 0 && slot % kLevelSlots[level] == 0) {
      Restart(level, slot);
    } else {
      block.min = Vector2::Min(block.min, pos);
      block.max = Vector2::Max(block.max, pos);
    }
    // Set after Restart, which clears the flag. The neighbour's block is flagged too, as the pair
    // may straddle a border.
    if (repeats) {
      block.repeats = true;
      blocks[static_cast<std::size_t>(neighbour / kLevelSlots[level])].repeats = true;
    }
  }
}

void NodeQueue::Restart(int level, int slot) {
  const int span = kLevelSlots[level];
  Block& block = levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot / span)];
  const Vector2 pos = nodes[static_cast<std::size_t>(slot)].pos;
  block = Block{pos, pos, false};
  // Older nodes of an earlier round that are still live: from tail to the
  // block's end. A block of the upper level takes them from the lower
  // level's blocks, which were made anew from them (or hold them) already.
  const int end = std::min(slot + span, maxSize);
  if (!(tail > slot && tail < end)) return;
  if (level > 0) {
    const int lower = kLevelSlots[level - 1];
    const std::vector<Block>& parts = levels[static_cast<std::size_t>(level - 1)];
    // Cover runs the lower level first, so its boxes are current here. With slot 1024, tail 1100
    // and end 2048 this merges the lower blocks 17 to 31.
    for (int b = tail / lower, last = (end - 1) / lower; b <= last; ++b) {
      const Block& part = parts[static_cast<std::size_t>(b)];
      block.min = Vector2::Min(block.min, part.min);
      block.max = Vector2::Max(block.max, part.max);
      block.repeats = block.repeats || part.repeats;
    }
    return;
  }
  for (int s = tail; s < end; ++s) {
    const Vector2 p = nodes[static_cast<std::size_t>(s)].pos;
    block.min = Vector2::Min(block.min, p);
    block.max = Vector2::Max(block.max, p);
    if (s + 1 < end && nodes[static_cast<std::size_t>(s + 1)].pos == p) block.repeats = true;
  }
  if (end < maxSize && IsLive(end) &&
      nodes[static_cast<std::size_t>(end - 1)].pos == nodes[static_cast<std::size_t>(end)].pos) {
    block.repeats = true;
  }
}

void NodeQueue::Dequeue() {
  if (!IsEmpty()) tail = (tail + 1) % maxSize;
}

void NodeQueue::Reset() {
  head = 0;
  tail = 0;
  oldCount = 0;
  r = 0.0f;
  r2 = 0.0f;
}

int NodeQueue::GetVNodeCount(float scale) const {
  const float step = static_cast<float>(vKeyStep) * scale;
  // The negated test also catches NaN. For 50 nodes, a visual step of 4 and scale 1.5, step is 6
  // and the count 9.
  if (!(step > 0.0f) || !std::isfinite(step)) return 0;
  const float count = std::ceil(static_cast<float>(GetCount()) / step);
  // A vanishing scale would overflow the int; no body has that many slots.
  return count < static_cast<float>(kMaxSlots) ? static_cast<int>(count) : static_cast<int>(kMaxSlots);
}

const SnakeNode& NodeQueue::GetKeyStepNode(int vIndex, int& index) const {
  const int n = Wrap(head - 1);
  // Rounds down to a key slot, then counts back. With keyStep 5, 55 slots and head 13, vIndex 0
  // gives slot 10 and vIndex 3 gives -5, wrapped to 50.
  index = Wrap(keyStep * (n / keyStep - vIndex));
  return nodes[index];
}

int NodeQueue::HeldKeyNodeCount() const {
  const int count = GetCount();
  const int newest = Wrap(head - 1);
  // The number of nodes newer than the newest key slot. With keyStep 5, newest slot 12 and 8 nodes
  // it is 2, and (8 - 1 - 2) / 5 + 1 = 2 counts key slots 10 and 5.
  const int behindNewestKey = newest % keyStep;
  if (behindNewestKey >= count) return 0;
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

float NodeQueue::R2() {
  const int v = UnscaledVisualCount();
  // Keeps a count apart from R's, since R updating a shared one would make a stale r2 look
  // current.
  if (v == oldCount2 && r2 != 0.0f) return r2;
  oldCount2 = v;
  const float half = std::ceil(VNodeDistance() * static_cast<float>(v) * 0.5f);
  r2 = half * half;
  return r2;
}

Vector2 NodeQueue::VCenterPos() const { return GetBody(UnscaledVisualCount() / 2, 1.0f).pos; }

}  // namespace coil::Snake
