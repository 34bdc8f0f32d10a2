#include "match/SnakeMapGride.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"

namespace coil::Snake {
namespace {

// What the distance from a node to the collision scan's box is shortened by,
// per unit of the coordinates involved, so that rounding never leaves out a
// node that passes.
constexpr float kCellSlack = 1e-4f;
// Widens the contact distance around the scan's box within which a node is
// tested at all.
constexpr float kNodeSlack = 1.001f;
// Buckets of a cell picked for reading at a time.
constexpr int kPickBatch = 16;

}  // namespace

SnakeMapGride::SnakeMapGride(float mapWidth, float mapHeight, int cellWidth, int cellHeight)
    : SnakeMapGride(cellWidth, cellHeight,
                    GridCells::MakeShape(mapWidth, mapHeight, cellWidth, cellHeight, "SnakeMapGride")) {}

SnakeMapGride::SnakeMapGride(int cellWidth, int cellHeight, const GridCells::Shape& shape)
    : cellWidth(cellWidth),
      cellHeight(cellHeight),
      rowCount(shape.rowCount),
      columCount(shape.columCount),
      maxCellIndex(shape.maxCellIndex),
      m_buckets(static_cast<std::size_t>(shape.maxCellIndex + 1)),
      m_nodes(0) {}

int SnakeMapGride::CellIndex(Vector2 pos) const {
  return GridCells::Index(pos, cellWidth, cellHeight, GridCells::Shape{rowCount, columCount, maxCellIndex});
}

SnakeMapGride::CellView SnakeMapGride::GetCell(Vector2 pos) const {
  const int index = CellIndex(pos);
  if (index < 0 || !m_buckets.Used(index)) return CellView();
  return CellView(this, index);
}

int SnakeMapGride::CellView::SnakeCount() const {
  return m_grid != nullptr ? m_grid->m_buckets.Count(m_index) : 0;
}

int SnakeMapGride::CellView::NodeCount(int id) const {
  if (m_grid == nullptr) return 0;
  const int b = m_grid->FindBucket(id, m_index);
  return b >= 0 ? m_grid->m_buckets.HotAt(b).count : 0;
}

int SnakeMapGride::FindBucket(int id, int cell) const {
  const int first = m_buckets.First(cell);
  for (int b = first; b < first + m_buckets.Count(cell); ++b) {
    if (m_buckets.HotAt(b).id == id) return b;
  }
  return -1;
}

int SnakeMapGride::CachedBucket(int id, int cell, bool added) const {
  if (id <= 0 || id >= kCachedIds || static_cast<std::size_t>(id) >= m_lastBuckets.size()) return -1;
  const LastBuckets& last = m_lastBuckets[static_cast<std::size_t>(id)];
  const int b = added ? last.added : last.removed;
  return b >= 0 && m_buckets.Holds(cell, b) && m_buckets.HotAt(b).id == id ? b : -1;
}

void SnakeMapGride::CacheBucket(int id, int bucket, bool added) {
  if (id <= 0 || id >= kCachedIds) return;
  if (static_cast<std::size_t>(id) >= m_lastBuckets.size()) m_lastBuckets.resize(static_cast<std::size_t>(id) + 1);
  LastBuckets& last = m_lastBuckets[static_cast<std::size_t>(id)];
  (added ? last.added : last.removed) = bucket;
}

void SnakeMapGride::Add(Vector2 pos, int id, float r, int ptr) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  int found = CachedBucket(id, cell, true);
  if (found < 0) {
    found = FindBucket(id, cell);
    if (found < 0) {
      const int run = m_nodes.AddRun();
      const Vector2 far(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
      found = m_buckets.Append(cell, Bucket{id, run, 0, 0, far, -far});
    }
    CacheBucket(id, found, true);
  }
  Bucket& bucket = m_buckets.HotAt(found);
  m_nodes.Append(bucket.run, NodePos{pos.x, pos.y}, NodeInfo{r, ptr});
  SyncBucket(bucket);
  bucket.min = Vector2::Min(bucket.min, pos);
  bucket.max = Vector2::Max(bucket.max, pos);
  ++m_liveNodes;
}

void SnakeMapGride::Remove(Vector2 pos, int id, int ptr) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  int found = CachedBucket(id, cell, false);
  if (found < 0) {
    found = FindBucket(id, cell);
    if (found < 0) return;
    CacheBucket(id, found, false);
  }
  Bucket& bucket = m_buckets.HotAt(found);
  for (int n = bucket.first; n < bucket.first + bucket.count; ++n) {
    if (m_nodes.ColdAt(n).ptr != ptr) continue;
    m_nodes.Erase(bucket.run, n);
    SyncBucket(bucket);
    --m_liveNodes;
    break;
  }
  if (bucket.count == 0) {
    m_nodes.FreeRun(bucket.run);
    m_buckets.Erase(cell, found);
  }
}

int SnakeMapGride::TryCollideSnake(SnakeCS& self, Vector2& collidePos) {
  const Vector2 h = self.hpos();
  const bool probing = self.isObstacleProbeFrame;
  if (probing) probePoint = h + self.hdir * (self.obstacleProbeDistance + self.size * 0.5f);
  const SnakeManagerCS& registry = *SnakeManagerCS::GetInstance();
  const float reach = self.obstacleProbeDistance + (registry.GetMaxSnakeSize() + self.size) * 0.5f;
  const bool selfNormal = self.status == 1;
  // Without a probe only a contact counts, which needs a normal snake.
  if (!probing && !selfNormal) return 0;
  // Read once: callbacks run only after the scan.
  const int selfId = self.id;
  const int selfGroup = self.groupID;
  const float selfSize = self.size;
  const Vector2 probe = probePoint;
  // A node can pass either test only within u of the head or of the probe
  // segment, so a snake's bucket whose box of nodes lies farther than that
  // from the segment's box is not read (a little nearer, for rounding). That
  // changes no answer; the scan still walks the whole reach square.
  Vector2 low = h, high = h;
  if (probing) {
    low = Vector2::Min(h, probe);
    high = Vector2::Max(h, probe);
  }
  // What rounding may move a node or the box by, at these coordinates.
  const float rounding = kCellSlack * (1.0f + std::abs(h.x) + std::abs(h.y) + std::abs(probe.x) + std::abs(probe.y));
  // Every cell's run of buckets is asked for before the walk, so that those
  // loads overlap.
  ScanCells(h.x - reach, h.x + reach, h.y - reach, h.y + reach, [&](int cell) {
    __builtin_prefetch(m_buckets.HotData(m_buckets.First(cell)));
    return false;
  });
  int result = 0;
  ScanCells(h.x - reach, h.x + reach, h.y - reach, h.y + reach, [&](int cell) {
    // The node runs of a cell lie all over the arena: the buckets to read are
    // picked a batch at a time and their runs asked for up front, so that the
    // loads overlap; then they are read in the cell's order.
    struct Pick {
      int id;
      int first;
      int count;
      float u2;
      float reach;  // u and a little more: nodes farther from the box pass neither test
      bool contact;
    };
    Pick picks[kPickBatch];
    const int end = m_buckets.First(cell) + m_buckets.Count(cell);
    for (int b = m_buckets.First(cell); b < end;) {
      int picked = 0;
      for (; b < end && picked < kPickBatch; ++b) {
        const Bucket& key = m_buckets.HotAt(b);
        if (key.id == selfId) continue;
        const SnakeTraits* other = registry.FindTraits(key.id);
        if (other == nullptr || other->groupID == selfGroup) continue;
        const float u = (other->size + selfSize) * 0.5f;
        const float near = u * kNodeSlack + rounding;
        // One branch for the four sides (whether a box is near is hard to
        // foresee, and four branches mispredict more often than one).
        if ((key.max.x < low.x - near) | (key.min.x > high.x + near) | (key.max.y < low.y - near) |
            (key.min.y > high.y + near)) {
          continue;
        }
        __builtin_prefetch(m_nodes.HotData(key.first));
        picks[picked++] = Pick{key.id, key.first, key.count, u * u, near, selfNormal && other->status == 1};
      }
      for (int p = 0; p < picked; ++p) {
        const Pick& pick = picks[p];
        const float x0 = low.x - pick.reach, x1 = high.x + pick.reach;
        const float y0 = low.y - pick.reach, y1 = high.y + pick.reach;
        for (int n = pick.first; n < pick.first + pick.count; ++n) {
          const NodePos& node = m_nodes.HotAt(n);
          if ((node.x < x0) | (node.x > x1) | (node.y < y0) | (node.y > y1)) continue;
          const float dx = node.x - h.x;
          const float dy = node.y - h.y;
          if (pick.contact && dx * dx + dy * dy < pick.u2) {
            result = pick.id;
          } else if (probing && PointToSegDist2(node.x, node.y, h.x, h.y, probe.x, probe.y) < pick.u2) {
            result = -pick.id;
          } else {
            continue;
          }
          collidePos = Vector2(node.x, node.y);
          return true;
        }
      }
    }
    return false;
  });
  return result;
}

Vector3 SnakeMapGride::FindNode(Vector2 targetCenterPos, float r, int targetID, Vector2 finderPos, float dist,
                                int type, int targetHPtr, int ringSize) const {
  Vector3 best;
  float bestD2 = 999999.0f;
  const float dist2 = dist * dist;
  Vector3 first;
  const bool found = ScanCells(
      targetCenterPos.x - r, targetCenterPos.x + r, targetCenterPos.y - r, targetCenterPos.y + r, [&](int cell) {
        // A snake has one bucket per cell.
        const int b = FindBucket(targetID, cell);
        if (b < 0) return false;
        const Bucket& bucket = m_buckets.HotAt(b);
        for (int n = bucket.first; n < bucket.first + bucket.count; ++n) {
          const NodePos& node = m_nodes.HotAt(n);
          const float dx = node.x - finderPos.x;
          const float dy = node.y - finderPos.y;
          const float d2 = dx * dx + dy * dy;
          if (!(d2 < dist2)) continue;
          const NodeInfo& info = m_nodes.ColdAt(n);
          if (type == 2) {
            if (d2 < bestD2) {
              bestD2 = d2;
              best = Vector3(node.x, node.y, info.angle);
            }
            continue;
          }
          int apart = std::abs(targetHPtr - info.ptr);
          if (ringSize > 0 && apart > ringSize - apart) apart = ringSize - apart;
          if (apart < 26) continue;
          first = Vector3(node.x, node.y, info.angle);
          return true;
        }
        return false;
      });
  return found ? first : best;
}

void SnakeMapGride::Clear() {
  m_buckets.Clear();
  m_nodes.Clear();
  // Every node run is empty again, and no bucket holds one.
  for (int run = static_cast<int>(m_nodes.RunCount()) - 1; run >= 0; --run) m_nodes.FreeRun(run);
  m_lastBuckets.clear();
  m_liveNodes = 0;
}

std::size_t SnakeMapGride::MemoryBytes() const {
  return m_buckets.MemoryBytes() + m_nodes.MemoryBytes() +
         m_lastBuckets.capacity() * sizeof(LastBuckets);
}

}  // namespace coil::Snake
