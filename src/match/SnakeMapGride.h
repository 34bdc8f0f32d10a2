#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/GridCells.h"
#include "match/RunArena.h"

namespace coil::Snake {

class SnakeCS;

// The spatial grid of every snake's key nodes: cell -> snake id -> queue slot
// -> (x, y, angle). Cells are row-major (index = cx + cy x rowCount); a
// position whose index falls outside the cells has none, and cx is not checked
// on its own, so a point just left of the map lands in the previous row.
//
// Storage is pooled (RunArena): each cell keeps its per-snake buckets in one
// contiguous run, and each bucket its nodes in another, positions apart from
// headings and slots. Adding and removing nodes allocates nothing once the
// arenas have grown to the match's size; a scan reads a cell's buckets from a
// line or two and a snake's nodes in a cell from a few neighbouring lines.
// Buckets and nodes are visited in insertion order, which makes every scan
// repeatable. An emptied bucket leaves its cell's run at once, and its node
// run is freed for the next new bucket.
class SnakeMapGride {
public:
  // Read-only view of one cell, as handed out by GetCell.
  class CellView {
  public:
    explicit operator bool() const { return m_grid != nullptr; }
    int Index() const { return m_index; }
    // Snakes with at least one node in the cell.
    int SnakeCount() const;
    int NodeCount(int id) const;
    // f(int id, int ptr, Vector3 node) for every node, in scan order.
    template <class F>
    void ForEach(F&& f) const;

  private:
    friend class SnakeMapGride;
    CellView() = default;
    CellView(const SnakeMapGride* grid, int index) : m_grid(grid), m_index(index) {}
    const SnakeMapGride* m_grid = nullptr;
    int m_index = -1;
  };

  // Cell sizes below 1 and grids of more than 2^26 cells are refused
  // (std::invalid_argument).
  SnakeMapGride(float mapWidth, float mapHeight, int cellWidth, int cellHeight);

  int RowCount() const { return rowCount; }
  int ColumCount() const { return columCount; }
  int MaxCellIndex() const { return maxCellIndex; }
  // The cell index of pos, or -1 when it has none.
  int CellIndex(Vector2 pos) const;

  // The cell of pos; false when it has none or was never used.
  CellView GetCell(Vector2 pos) const;
  // r is the node's heading in degrees.
  void Add(Vector2 pos, int id, float r, int ptr);
  void Remove(Vector2 pos, int id, int ptr);

  // id of a snake whose body the head of self touches, -id of one whose body
  // lies on the probe segment ahead, or 0. collidePos receives that node.
  int TryCollideSnake(SnakeCS& self, Vector2& collidePos);

  // type 2: the nearest key node of targetID to finderPos within dist, among
  // the cells covering the square of half-side r around targetCenterPos;
  // other types: the first such node whose slot is 26 or more away from
  // targetHPtr. (x, y, angle), or (0, 0, 0) for none. ringSize 0 compares
  // slots by their plain difference; a queue's ring size compares them the
  // short way round the ring, so nodes just behind a wrapped head stay near.
  Vector3 FindNode(Vector2 targetCenterPos, float r, int targetID, Vector2 finderPos, float dist, int type,
                   int targetHPtr, int ringSize = 0) const;

  static float PointToSegDist2(float x, float y, float x1, float y1, float x2, float y2) {
    const float t = (x - x1) * (x2 - x1) + (y - y1) * (y2 - y1);
    if (t <= 0.0f) return (x - x1) * (x - x1) + (y - y1) * (y - y1);
    const float length2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    if (t >= length2) return (x - x2) * (x - x2) + (y - y2) * (y - y2);
    const float k = t / length2;
    const float fx = x1 + (x2 - x1) * k;
    const float fy = y1 + (y2 - y1) * k;
    return (x - fx) * (x - fx) + (y - fy) * (y - fy);
  }

  // Empties every cell.
  void Clear();

  // Nodes held over all cells.
  std::size_t NodeTotal() const { return m_liveNodes; }
  // Bytes held by the cell array and the pools.
  std::size_t MemoryBytes() const;

  // Calls visit(cellIndex) for the non-empty cells with cx from
  // floor(x0 / cellWidth) to floor(x1 / cellWidth) (outer, ascending) and cy
  // from floor(y0 / cellHeight) to floor(y1 / cellHeight) (inner, ascending);
  // stops when visit returns true.
  template <class Visit>
  bool ScanCells(float x0, float x1, float y0, float y1, Visit&& visit) const;

private:
  SnakeMapGride(int cellWidth, int cellHeight, const GridCells::Shape& shape);

  // A bucket: its snake, where its nodes lie in the node arena (a copy of
  // its node run's place, kept up to date so a scan reads the nodes without
  // looking the run up) and the box of its nodes (those removed may have
  // widened it).
  struct Bucket {
    int id;
    int run;
    int first;
    int count;
    Vector2 min;
    Vector2 max;
  };
  // The bucket slots a snake's last Add and last Remove went to: a snake's
  // next node usually lands in the same cell, so its bucket is found without
  // walking the cell's run. Checked before use (cell and id).
  struct LastBuckets {
    int added = -1;
    int removed = -1;
  };
  // What a scan reads of every node, and what only of the one it answers.
  struct NodePos {
    float x;
    float y;
  };
  struct NodeInfo {
    float angle;
    int ptr;
  };

  // The bucket slot of id in cell, or -1.
  int FindBucket(int id, int cell) const;
  // The cached bucket slot of id in cell, or -1.
  int CachedBucket(int id, int cell, bool added) const;
  void CacheBucket(int id, int bucket, bool added);
  // The bucket's copy of its node run's place, after the run changed.
  void SyncBucket(Bucket& bucket) const {
    bucket.first = m_nodes.First(bucket.run);
    bucket.count = m_nodes.Count(bucket.run);
  }

  Vector2 probePoint;
  int cellWidth;
  int cellHeight;
  int rowCount;
  int columCount;
  int maxCellIndex;
  RunArena<Bucket, void> m_buckets;
  // Runs by bucket; those of buckets that emptied are freed for the next.
  RunArena<NodePos, NodeInfo> m_nodes;
  std::size_t m_liveNodes = 0;
  // By snake id, for ids below kCachedIds.
  static constexpr int kCachedIds = 1 << 16;
  std::vector<LastBuckets> m_lastBuckets;
};

template <class Visit>
bool SnakeMapGride::ScanCells(float x0, float x1, float y0, float y1, Visit&& visit) const {
  const GridCells::Shape shape{rowCount, columCount, maxCellIndex};
  return GridCells::Scan(x0, x1, y0, y1, cellWidth, cellHeight, shape, [&](int index) {
    return m_buckets.Count(index) > 0 && visit(index);
  });
}

template <class F>
void SnakeMapGride::CellView::ForEach(F&& f) const {
  if (m_grid == nullptr) return;
  const auto& buckets = m_grid->m_buckets;
  const int first = buckets.First(m_index);
  for (int b = first; b < first + buckets.Count(m_index); ++b) {
    const Bucket& bucket = buckets.HotAt(b);
    for (int n = bucket.first; n < bucket.first + bucket.count; ++n) {
      const NodePos& pos = m_grid->m_nodes.HotAt(n);
      const NodeInfo& info = m_grid->m_nodes.ColdAt(n);
      f(bucket.id, info.ptr, Vector3(pos.x, pos.y, info.angle));
    }
  }
}

}  // namespace coil::Snake
