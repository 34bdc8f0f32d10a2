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
    : cellWidth(cellWidth), cellHeight(cellHeight) {
  const GridCells::Shape shape = GridCells::MakeShape(mapWidth, mapHeight, cellWidth, cellHeight, "SnakeMapGride");
  rowCount = shape.rowCount;
  columCount = shape.columCount;
  maxCellIndex = shape.maxCellIndex;
  const std::size_t cells = static_cast<std::size_t>(maxCellIndex + 1);
  m_cellFirst.assign(cells, -1);
  m_cellUsed.assign(cells, 0);
}

int SnakeMapGride::CellIndex(Vector2 pos) const {
  return GridCells::Index(pos, cellWidth, cellHeight, GridCells::Shape{rowCount, columCount, maxCellIndex});
}

SnakeMapGride::CellView SnakeMapGride::GetCell(Vector2 pos) const {
  const int index = CellIndex(pos);
  if (index < 0 || m_cellUsed[static_cast<std::size_t>(index)] == 0) return CellView();
  return CellView(this, index);
}

int SnakeMapGride::CellView::SnakeCount() const {
  int count = 0;
  if (m_grid == nullptr) return count;
  for (int b = m_grid->m_cellFirst[static_cast<std::size_t>(m_index)]; b >= 0;
       b = m_grid->m_buckets[static_cast<std::size_t>(b)].next) {
    ++count;
  }
  return count;
}

int SnakeMapGride::CellView::NodeCount(int id) const {
  if (m_grid == nullptr) return 0;
  for (int b = m_grid->m_cellFirst[static_cast<std::size_t>(m_index)]; b >= 0;
       b = m_grid->m_buckets[static_cast<std::size_t>(b)].next) {
    const Bucket& bucket = m_grid->m_buckets[static_cast<std::size_t>(b)];
    if (bucket.id == id) return bucket.count;
  }
  return 0;
}

int SnakeMapGride::NewBucket(int id, int cell) {
  int index = m_freeBucket;
  if (index >= 0) {
    m_freeBucket = m_buckets[static_cast<std::size_t>(index)].next;
  } else {
    index = static_cast<int>(m_buckets.size());
    m_buckets.emplace_back();
  }
  const Vector2 far(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  m_buckets[static_cast<std::size_t>(index)] = Bucket{id, cell, -1, -1, 0, -1, far, -far};
  return index;
}

int SnakeMapGride::CachedBucket(int id, int cell, bool added) const {
  if (id <= 0 || id >= kCachedIds || static_cast<std::size_t>(id) >= m_lastBuckets.size()) return -1;
  const LastBuckets& last = m_lastBuckets[static_cast<std::size_t>(id)];
  const int b = added ? last.added : last.removed;
  if (b < 0 || static_cast<std::size_t>(b) >= m_buckets.size()) return -1;
  const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
  return bucket.id == id && bucket.cell == cell ? b : -1;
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
  m_cellUsed[static_cast<std::size_t>(cell)] = 1;
  int found = CachedBucket(id, cell, true);
  if (found < 0) {
    int lastBucket = -1;
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0;
         b = m_buckets[static_cast<std::size_t>(b)].next) {
      if (m_buckets[static_cast<std::size_t>(b)].id == id) {
        found = b;
        break;
      }
      lastBucket = b;
    }
    if (found < 0) {
      found = NewBucket(id, cell);
      if (lastBucket < 0) {
        m_cellFirst[static_cast<std::size_t>(cell)] = found;
      } else {
        m_buckets[static_cast<std::size_t>(lastBucket)].next = found;
      }
    }
    CacheBucket(id, found, true);
  }
  // NewChunk may move the pools; index again afterwards.
  int last = m_buckets[static_cast<std::size_t>(found)].lastChunk;
  if (last < 0 || m_chunks[static_cast<std::size_t>(last)].count == kChunkEntries) {
    const int chunk = NewChunk();
    Bucket& bucket = m_buckets[static_cast<std::size_t>(found)];
    if (last < 0) {
      bucket.firstChunk = chunk;
    } else {
      m_chunks[static_cast<std::size_t>(last)].next = chunk;
    }
    bucket.lastChunk = chunk;
    last = chunk;
  }
  Chunk& chunk = m_chunks[static_cast<std::size_t>(last)];
  chunk.entries[chunk.count++] = Entry{pos.x, pos.y, r, ptr};
  Bucket& bucket = m_buckets[static_cast<std::size_t>(found)];
  ++bucket.count;
  bucket.min = Vector2::Min(bucket.min, pos);
  bucket.max = Vector2::Max(bucket.max, pos);
  ++m_liveNodes;
}

void SnakeMapGride::Remove(Vector2 pos, int id, int ptr) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  int found = CachedBucket(id, cell, false);
  if (found < 0) {
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0;
         b = m_buckets[static_cast<std::size_t>(b)].next) {
      if (m_buckets[static_cast<std::size_t>(b)].id == id) {
        found = b;
        break;
      }
    }
    if (found < 0) return;
    CacheBucket(id, found, false);
  }
  Bucket& bucket = m_buckets[static_cast<std::size_t>(found)];
  int previousChunk = -1;
  for (int c = bucket.firstChunk; c >= 0; previousChunk = c, c = m_chunks[static_cast<std::size_t>(c)].next) {
    Chunk& chunk = m_chunks[static_cast<std::size_t>(c)];
    int at = 0;
    while (at < chunk.count && chunk.entries[at].ptr != ptr) ++at;
    if (at == chunk.count) continue;
    // Closing the gap keeps the insertion order.
    for (int i = at + 1; i < chunk.count; ++i) chunk.entries[i - 1] = chunk.entries[i];
    --chunk.count;
    --bucket.count;
    --m_liveNodes;
    if (chunk.count == 0) {
      if (previousChunk < 0) {
        bucket.firstChunk = chunk.next;
      } else {
        m_chunks[static_cast<std::size_t>(previousChunk)].next = chunk.next;
      }
      if (bucket.lastChunk == c) bucket.lastChunk = previousChunk;
      chunk.next = m_freeChunk;
      m_freeChunk = c;
    }
    break;
  }
  if (bucket.count == 0) {
    // Unlinked from its cell (found again by walking it, which an emptied
    // bucket rarely costs) and freed.
    int previousBucket = -1;
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b != found;
         b = m_buckets[static_cast<std::size_t>(b)].next) {
      previousBucket = b;
    }
    if (previousBucket < 0) {
      m_cellFirst[static_cast<std::size_t>(cell)] = bucket.next;
    } else {
      m_buckets[static_cast<std::size_t>(previousBucket)].next = bucket.next;
    }
    bucket.id = 0;
    bucket.next = m_freeBucket;
    m_freeBucket = found;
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
  // Every cell's first bucket is asked for before the walk, so that those
  // loads overlap too.
  ScanCells(h.x - reach, h.x + reach, h.y - reach, h.y + reach, [&](int cell) {
    __builtin_prefetch(&m_buckets[static_cast<std::size_t>(m_cellFirst[static_cast<std::size_t>(cell)])]);
    return false;
  });
  int result = 0;
  ScanCells(h.x - reach, h.x + reach, h.y - reach, h.y + reach, [&](int cell) {
    // The chunks of a cell lie all over the pool: the buckets to read are
    // picked a batch at a time and their first chunks asked for up front, so
    // that the loads overlap; then they are read in the cell's order.
    struct Pick {
      const Bucket* bucket;
      float u2;
      float reach;  // u and a little more: nodes farther from the box pass neither test
      bool contact;
    };
    Pick picks[kPickBatch];
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0;) {
      int picked = 0;
      for (; b >= 0 && picked < kPickBatch; b = m_buckets[static_cast<std::size_t>(b)].next) {
        const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
        if (bucket.id == selfId || bucket.count == 0) continue;
        const SnakeTraits* other = registry.FindTraits(bucket.id);
        if (other == nullptr || other->groupID == selfGroup) continue;
        const float u = (other->size + selfSize) * 0.5f;
        const float near = u * kNodeSlack + rounding;
        if (bucket.max.x < low.x - near || bucket.min.x > high.x + near || bucket.max.y < low.y - near ||
            bucket.min.y > high.y + near) {
          continue;
        }
        __builtin_prefetch(&m_chunks[static_cast<std::size_t>(bucket.firstChunk)]);
        picks[picked++] = Pick{&bucket, u * u, near, selfNormal && other->status == 1};
      }
      for (int p = 0; p < picked; ++p) {
        const Pick& pick = picks[p];
        const int id = pick.bucket->id;
        const float x0 = low.x - pick.reach, x1 = high.x + pick.reach;
        const float y0 = low.y - pick.reach, y1 = high.y + pick.reach;
        const bool hit = ForEachEntry(m_chunks, *pick.bucket, [&](const Entry& entry) {
          if (entry.x < x0 || entry.x > x1 || entry.y < y0 || entry.y > y1) return false;
          const float dx = entry.x - h.x;
          const float dy = entry.y - h.y;
          if (pick.contact && dx * dx + dy * dy < pick.u2) {
            result = id;
          } else if (probing && PointToSegDist2(entry.x, entry.y, h.x, h.y, probe.x, probe.y) < pick.u2) {
            result = -id;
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
        for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0;
             b = m_buckets[static_cast<std::size_t>(b)].next) {
          const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
          if (bucket.id != targetID) continue;
          // A snake has one bucket per cell.
          return ForEachEntry(m_chunks, bucket, [&](const Entry& entry) {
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
        }
        return false;
      });
  return found ? first : best;
}

void SnakeMapGride::Clear() {
  m_cellFirst.assign(m_cellFirst.size(), -1);
  m_cellUsed.assign(m_cellUsed.size(), 0);
  m_buckets.clear();
  m_chunks.clear();
  m_lastBuckets.clear();
  m_freeBucket = -1;
  m_freeChunk = -1;
  m_liveNodes = 0;
}

std::size_t SnakeMapGride::MemoryBytes() const {
  return m_cellFirst.capacity() * sizeof(int) + m_cellUsed.capacity() + m_buckets.capacity() * sizeof(Bucket) +
         m_lastBuckets.capacity() * sizeof(LastBuckets) +
         m_chunks.capacity() * sizeof(Chunk);
}

}  // namespace coil::Snake
