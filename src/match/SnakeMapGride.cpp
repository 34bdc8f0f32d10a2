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
      m_buckets(static_cast<std::size_t>(shape.maxCellIndex + 1)) {}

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
  return b >= 0 ? m_grid->m_buckets.ColdAt(b).count : 0;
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

int SnakeMapGride::NewChunk() {
  int index = m_freeChunk;
  if (index >= 0) {
    m_freeChunk = m_chunks[static_cast<std::size_t>(index)].next;
  } else {
    index = static_cast<int>(m_chunks.size());
    m_chunks.emplace_back();
  }
  Chunk& chunk = m_chunks[static_cast<std::size_t>(index)];
  chunk.count = 0;
  chunk.next = -1;
  return index;
}

void SnakeMapGride::Add(Vector2 pos, int id, float r, int ptr) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  int found = CachedBucket(id, cell, true);
  if (found < 0) {
    found = FindBucket(id, cell);
    if (found < 0) {
      const Vector2 far(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
      found = m_buckets.Append(cell, BucketKey{id, far, -far}, BucketNodes{-1, -1, 0});
    }
    CacheBucket(id, found, true);
  }
  // NewChunk may move the chunk pool; index it again afterwards.
  int last = m_buckets.ColdAt(found).lastChunk;
  if (last < 0 || m_chunks[static_cast<std::size_t>(last)].count == kChunkEntries) {
    const int chunk = NewChunk();
    BucketNodes& nodes = m_buckets.ColdAt(found);
    if (last < 0) {
      nodes.firstChunk = chunk;
    } else {
      m_chunks[static_cast<std::size_t>(last)].next = chunk;
    }
    nodes.lastChunk = chunk;
    last = chunk;
  }
  Chunk& chunk = m_chunks[static_cast<std::size_t>(last)];
  chunk.entries[chunk.count++] = Entry{pos.x, pos.y, r, ptr};
  ++m_buckets.ColdAt(found).count;
  BucketKey& key = m_buckets.HotAt(found);
  key.min = Vector2::Min(key.min, pos);
  key.max = Vector2::Max(key.max, pos);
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
  BucketNodes& nodes = m_buckets.ColdAt(found);
  int previousChunk = -1;
  for (int c = nodes.firstChunk; c >= 0; previousChunk = c, c = m_chunks[static_cast<std::size_t>(c)].next) {
    Chunk& chunk = m_chunks[static_cast<std::size_t>(c)];
    int at = 0;
    while (at < chunk.count && chunk.entries[at].ptr != ptr) ++at;
    if (at == chunk.count) continue;
    // Closing the gap keeps the insertion order.
    for (int i = at + 1; i < chunk.count; ++i) chunk.entries[i - 1] = chunk.entries[i];
    --chunk.count;
    --nodes.count;
    --m_liveNodes;
    if (chunk.count == 0) {
      if (previousChunk < 0) {
        nodes.firstChunk = chunk.next;
      } else {
        m_chunks[static_cast<std::size_t>(previousChunk)].next = chunk.next;
      }
      if (nodes.lastChunk == c) nodes.lastChunk = previousChunk;
      chunk.next = m_freeChunk;
      m_freeChunk = c;
    }
    break;
  }
  if (nodes.count == 0) m_buckets.Erase(cell, found);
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
    // The chunks of a cell lie all over the pool: the buckets to read are
    // picked a batch at a time and their first chunks asked for up front, so
    // that the loads overlap; then they are read in the cell's order.
    struct Pick {
      int id;
      int firstChunk;
      float u2;
      float reach;  // u and a little more: nodes farther from the box pass neither test
      bool contact;
    };
    Pick picks[kPickBatch];
    const int end = m_buckets.First(cell) + m_buckets.Count(cell);
    for (int b = m_buckets.First(cell); b < end;) {
      int picked = 0;
      for (; b < end && picked < kPickBatch; ++b) {
        const BucketKey& key = m_buckets.HotAt(b);
        if (key.id == selfId) continue;
        const SnakeTraits* other = registry.FindTraits(key.id);
        if (other == nullptr || other->groupID == selfGroup) continue;
        const float u = (other->size + selfSize) * 0.5f;
        const float near = u * kNodeSlack + rounding;
        if (key.max.x < low.x - near || key.min.x > high.x + near || key.max.y < low.y - near ||
            key.min.y > high.y + near) {
          continue;
        }
        const int firstChunk = m_buckets.ColdAt(b).firstChunk;
        __builtin_prefetch(&m_chunks[static_cast<std::size_t>(firstChunk)]);
        picks[picked++] = Pick{key.id, firstChunk, u * u, near, selfNormal && other->status == 1};
      }
      for (int p = 0; p < picked; ++p) {
        const Pick& pick = picks[p];
        const float x0 = low.x - pick.reach, x1 = high.x + pick.reach;
        const float y0 = low.y - pick.reach, y1 = high.y + pick.reach;
        const bool hit = ForEachEntry(m_chunks, pick.firstChunk, [&](const Entry& entry) {
          if (entry.x < x0 || entry.x > x1 || entry.y < y0 || entry.y > y1) return false;
          const float dx = entry.x - h.x;
          const float dy = entry.y - h.y;
          if (pick.contact && dx * dx + dy * dy < pick.u2) {
            result = pick.id;
          } else if (probing && PointToSegDist2(entry.x, entry.y, h.x, h.y, probe.x, probe.y) < pick.u2) {
            result = -pick.id;
          } else {
            return false;
          }
          collidePos = Vector2(entry.x, entry.y);
          return true;
        });
        if (hit) return true;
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
        return ForEachEntry(m_chunks, m_buckets.ColdAt(b).firstChunk, [&](const Entry& entry) {
          const float dx = entry.x - finderPos.x;
          const float dy = entry.y - finderPos.y;
          const float d2 = dx * dx + dy * dy;
          if (!(d2 < dist2)) return false;
          if (type == 2) {
            if (d2 < bestD2) {
              bestD2 = d2;
              best = Vector3(entry.x, entry.y, entry.angle);
            }
            return false;
          }
          int apart = std::abs(targetHPtr - entry.ptr);
          if (ringSize > 0 && apart > ringSize - apart) apart = ringSize - apart;
          if (apart < 26) return false;
          first = Vector3(entry.x, entry.y, entry.angle);
          return true;
        });
      });
  return found ? first : best;
}

void SnakeMapGride::Clear() {
  m_buckets.Clear();
  m_chunks.clear();
  m_lastBuckets.clear();
  m_freeChunk = -1;
  m_liveNodes = 0;
}

std::size_t SnakeMapGride::MemoryBytes() const {
  return m_buckets.MemoryBytes() + m_lastBuckets.capacity() * sizeof(LastBuckets) +
         m_chunks.capacity() * sizeof(Chunk);
}

}  // namespace coil::Snake
