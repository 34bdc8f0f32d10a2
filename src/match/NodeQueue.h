#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "match/SnakeNode.h"

namespace coil::Snake {

// A snake's trail as a fixed ring of logic nodes, newest at head - 1, oldest
// at tail. The ring holds at most maxSize - 1 nodes and never allocates after
// construction. Every keyStep-th slot is a key slot; since maxSize is a
// multiple of keyStep a slot stays a key slot however often the ring wraps.
//
// The ring is cut into blocks of 64 slots, and again into blocks of 1,024;
// each block has a box that holds every live node of the block (it may be
// larger: nodes that leave do not shrink it) and a flag set when two
// neighbouring live nodes of the block, or one of them and its neighbour in
// the next block, lie on one spot. The layout skips the off-screen stretches
// of a long body with them.
class NodeQueue {
public:
  static constexpr int kLevels = 2;
  static constexpr int kLevelSlots[kLevels] = {64, 1024};
  struct Block {
    Vector2 min;
    Vector2 max;
    bool repeats = false;
  };

  // maxSize = k x (size + 1) slots. A key step below 1 is refused
  // (std::invalid_argument): slots are tested modulo it.
  NodeQueue(int size, int k);

  int Head() const { return head; }
  int Tail() const { return tail; }
  int KeyStep() const { return keyStep; }
  int VKeyStep() const { return vKeyStep; }
  int MaxSize() const { return maxSize; }

  // A visual step below 1 is refused (std::invalid_argument).
  void SetVKeyStep(int vk);

  bool IsEmpty() const { return head == tail; }
  bool IsFull() const { return tail == (head + 1) % maxSize; }
  bool IsKeySlot(int slot) const { return slot % keyStep == 0; }

  // tin false: a new newest node; tin true: a new oldest node. Nothing when full.
  void Enqueue(Vector2 pos, float angle, bool tin);
  // A new oldest node lying on the old oldest one. Nothing when full.
  void EnqueueTail();
  // Drops the oldest node, if any.
  void Dequeue();
  // Empties the queue; the cached visual spacing survives (see VNodeDistance).
  void Reset();

  const SnakeNode& GetHead() const { return nodes[Wrap(head - 1)]; }
  const SnakeNode& GetTail() const { return nodes[tail]; }
  // vIndex counted from the newest node (0 = newest).
  const SnakeNode& GetCell(int vIndex) const { return nodes[Wrap(head - vIndex - 1)]; }
  // The node carrying visual node vIndex for a body scaled by scale.
  const SnakeNode& GetBody(int vIndex, float scale) const {
    const int offset = static_cast<int>(static_cast<float>(vIndex * vKeyStep) * scale);
    return nodes[Wrap(head - offset - 1)];
  }
  const SnakeNode& Slot(int slot) const { return nodes[slot]; }
  // The ring slot and the offset from the newest node of visual node vIndex
  // (the node GetBody answers).
  int BodyOffset(int vIndex, float scale) const {
    return static_cast<int>(static_cast<float>(vIndex * vKeyStep) * scale);
  }
  int BodySlot(int vIndex, float scale) const { return Wrap(head - BodyOffset(vIndex, scale) - 1); }
  const Block& BlockOf(int level, int slot) const {
    return levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot / kLevelSlots[level])];
  }

  int GetCount() const { return (head + maxSize - tail) % maxSize; }
  // Visual slots of a body scaled by scale; 0 for a scale that is not positive.
  int GetVNodeCount(float scale) const;
  int GetKeyStepCount() const { return GetCount() / keyStep; }
  // The vIndex-th key node back from the newest key slot; its slot in index.
  const SnakeNode& GetKeyStepNode(int vIndex, int& index) const;
  // Key slots actually held between tail and head (GetKeyStepCount may be
  // one short of it).
  int HeldKeyNodeCount() const;

  // Distance between two visual nodes, measured once from the two newest
  // nodes (a snake moves at constant speed per logic frame) and then kept.
  float VNodeDistance();
  // Half length of the unscaled body, rounded up, cached per visual count.
  float R();
  float R2();
  Vector2 VCenterPos() const;

private:
  // Wraps once: callers never reach further back than the queue's length.
  int Wrap(int slot) const { return slot < 0 ? slot + maxSize : slot; }
  int UnscaledVisualCount() const;
  bool IsLive(int slot) const;
  // Widens the blocks of slot to its node (step -1: a new newest node, 1: a
  // new oldest one); flags both blocks when the node lies on its live
  // neighbour at slot + step.
  void Cover(int slot, int step);
  // The head enters the first slot of a block: the block is made anew from
  // that node and the older live nodes still in it.
  void Restart(int level, int slot);

  int head = 0;
  int tail = 0;
  int maxSize;
  int keyStep;
  int vKeyStep;
  float nodeDistance = 0.0f;
  float r = 0.0f;
  float r2 = 0.0f;
  int oldCount = 0;
  int oldCount2 = 0;
  std::vector<SnakeNode> nodes;
  std::array<std::vector<Block>, kLevels> levels;
};

}  // namespace coil::Snake
