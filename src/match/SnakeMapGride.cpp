#include "match/SnakeMapGride.h"

#include <algorithm>
#include <cstdlib>

#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"

namespace coil::Snake {
namespace {

// Widens the contact distance that bounds the cells a collision scan visits.
constexpr float kNearSlack = 1.001f;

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

int SnakeMapGride::NewBucket(int id) {
  int index = m_freeBucket;
  if (index >= 0) {
    m_freeBucket = m_buckets[static_cast<std::size_t>(index)].next;
  } else {
    index = static_cast<int>(m_buckets.size());
    m_buckets.emplace_back();
  }
  m_buckets[static_cast<std::size_t>(index)] = Bucket{id, -1, -1, 0, -1};
  return index;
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
  int lastBucket = -1;
  int found = -1;
  for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0; b = m_buckets[static_cast<std::size_t>(b)].next) {
    if (m_buckets[static_cast<std::size_t>(b)].id == id) {
      found = b;
      break;
    }
    lastBucket = b;
  }
  if (found < 0) {
    found = NewBucket(id);
    if (lastBucket < 0) {
      m_cellFirst[static_cast<std::size_t>(cell)] = found;
    } else {
      m_buckets[static_cast<std::size_t>(lastBucket)].next = found;
    }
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
  ++m_buckets[static_cast<std::size_t>(found)].count;
  ++m_liveNodes;
}

void SnakeMapGride::Remove(Vector2 pos, int id, int ptr) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  int previousBucket = -1;
  for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0; b = m_buckets[static_cast<std::size_t>(b)].next) {
    Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
    if (bucket.id != id) {
      previousBucket = b;
      continue;
    }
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
      if (previousBucket < 0) {
        m_cellFirst[static_cast<std::size_t>(cell)] = bucket.next;
      } else {
        m_buckets[static_cast<std::size_t>(previousBucket)].next = bucket.next;
      }
      bucket.next = m_freeBucket;
      m_freeBucket = b;
    }
    return;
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
  // The cells of the reach square that can hold a node in contact or near
  // the probe segment: those within the largest contact distance of the head
  // and the segment's box (a little more, for rounding). The others hold no
  // node either test can pass, so leaving them out changes no answer.
  const float near = (registry.GetMaxSnakeSize() + selfSize) * 0.5f * kNearSlack + kNearSlack - 1.0f;
  Vector2 low = h, high = h;
  if (probing) {
    low = Vector2::Min(h, probe);
    high = Vector2::Max(h, probe);
  }
  const float x0 = std::max(h.x - reach, low.x - near), x1 = std::min(h.x + reach, high.x + near);
  const float y0 = std::max(h.y - reach, low.y - near), y1 = std::min(h.y + reach, high.y + near);
  int result = 0;
  ScanCells(x0, x1, y0, y1, [&](int cell) {
    // The chunks of a cell lie all over the pool: ask for the first one of
    // every bucket up front, so that their loads overlap.
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0; b = m_buckets[static_cast<std::size_t>(b)].next) {
      const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
      if (bucket.firstChunk >= 0) __builtin_prefetch(&m_chunks[static_cast<std::size_t>(bucket.firstChunk)]);
    }
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0; b = m_buckets[static_cast<std::size_t>(b)].next) {
      const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
      if (bucket.id == selfId || bucket.count == 0) continue;
      const SnakeTraits* other = registry.FindTraits(bucket.id);
      if (other == nullptr || other->groupID == selfGroup) continue;
      const float u = (other->size + selfSize) * 0.5f;
      const float u2 = u * u;
      const bool contact = selfNormal && other->status == 1;
      const bool hit = ForEachEntry(m_chunks, bucket, [&](const Entry& entry) {
        const float dx = entry.x - h.x;
        const float dy = entry.y - h.y;
        if (contact && dx * dx + dy * dy < u2) {
          result = bucket.id;
        } else if (probing && PointToSegDist2(entry.x, entry.y, h.x, h.y, probe.x, probe.y) < u2) {
          result = -bucket.id;
        } else {
          return false;
        }
        collidePos = Vector2(entry.x, entry.y);
        return true;
      });
      if (hit) return true;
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
  m_freeBucket = -1;
  m_freeChunk = -1;
  m_liveNodes = 0;
}

std::size_t SnakeMapGride::MemoryBytes() const {
  return m_cellFirst.capacity() * sizeof(int) + m_cellUsed.capacity() + m_buckets.capacity() * sizeof(Bucket) +
         m_chunks.capacity() * sizeof(Chunk);
}

}  // namespace coil::Snake
