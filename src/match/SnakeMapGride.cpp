#include "match/SnakeMapGride.h"

#include <cstdlib>

#include "match/SnakeCS.h"
#include "match/SnakeManagerCS.h"

namespace coil::Snake {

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

int SnakeMapGride::NewEntry(Vector2 pos, float r, int ptr) {
  int index = m_freeEntry;
  if (index >= 0) {
    m_freeEntry = m_entries[static_cast<std::size_t>(index)].next;
  } else {
    index = static_cast<int>(m_entries.size());
    m_entries.emplace_back();
  }
  m_entries[static_cast<std::size_t>(index)] = Entry{pos.x, pos.y, r, ptr, -1};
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
  const int entry = NewEntry(pos, r, ptr);
  Bucket& bucket = m_buckets[static_cast<std::size_t>(found)];
  if (bucket.last < 0) {
    bucket.first = entry;
  } else {
    m_entries[static_cast<std::size_t>(bucket.last)].next = entry;
  }
  bucket.last = entry;
  ++bucket.count;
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
    int previous = -1;
    for (int e = bucket.first; e >= 0; e = m_entries[static_cast<std::size_t>(e)].next) {
      Entry& entry = m_entries[static_cast<std::size_t>(e)];
      if (entry.ptr != ptr) {
        previous = e;
        continue;
      }
      if (previous < 0) {
        bucket.first = entry.next;
      } else {
        m_entries[static_cast<std::size_t>(previous)].next = entry.next;
      }
      if (bucket.last == e) bucket.last = previous;
      entry.next = m_freeEntry;
      m_freeEntry = e;
      --bucket.count;
      --m_liveNodes;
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
  int result = 0;
  ScanCells(h.x - reach, h.x + reach, h.y - reach, h.y + reach, [&](int cell) {
    for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0; b = m_buckets[static_cast<std::size_t>(b)].next) {
      const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
      if (bucket.id == self.id || bucket.count == 0) continue;
      const SnakeCS* other = registry.Find(bucket.id);
      if (other == nullptr || other->groupID == self.groupID) continue;
      const float u = (other->size + self.size) * 0.5f;
      const float u2 = u * u;
      const bool contact = selfNormal && other->status == 1;
      for (int e = bucket.first; e >= 0; e = m_entries[static_cast<std::size_t>(e)].next) {
        const Entry& entry = m_entries[static_cast<std::size_t>(e)];
        const float dx = entry.x - h.x;
        const float dy = entry.y - h.y;
        if (contact && dx * dx + dy * dy < u2) {
          collidePos = Vector2(entry.x, entry.y);
          result = bucket.id;
          return true;
        }
        if (probing && PointToSegDist2(entry.x, entry.y, h.x, h.y, probePoint.x, probePoint.y) < u2) {
          collidePos = Vector2(entry.x, entry.y);
          result = -bucket.id;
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
        for (int b = m_cellFirst[static_cast<std::size_t>(cell)]; b >= 0;
             b = m_buckets[static_cast<std::size_t>(b)].next) {
          const Bucket& bucket = m_buckets[static_cast<std::size_t>(b)];
          if (bucket.id != targetID) continue;
          for (int e = bucket.first; e >= 0; e = m_entries[static_cast<std::size_t>(e)].next) {
            const Entry& entry = m_entries[static_cast<std::size_t>(e)];
            const float dx = entry.x - finderPos.x;
            const float dy = entry.y - finderPos.y;
            const float d2 = dx * dx + dy * dy;
            if (!(d2 < dist2)) continue;
            if (type == 2) {
              if (d2 < bestD2) {
                bestD2 = d2;
                best = Vector3(entry.x, entry.y, entry.angle);
              }
              continue;
            }
            int apart = std::abs(targetHPtr - entry.ptr);
            if (ringSize > 0 && apart > ringSize - apart) apart = ringSize - apart;
            if (apart < 26) continue;
            first = Vector3(entry.x, entry.y, entry.angle);
            return true;
          }
          // A snake has one bucket per cell.
          break;
        }
        return false;
      });
  return found ? first : best;
}

float SnakeMapGride::PointToSegDist2(float x, float y, float x1, float y1, float x2, float y2) {
  const float t = (x - x1) * (x2 - x1) + (y - y1) * (y2 - y1);
  if (t <= 0.0f) return (x - x1) * (x - x1) + (y - y1) * (y - y1);
  const float length2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  if (t >= length2) return (x - x2) * (x - x2) + (y - y2) * (y - y2);
  const float k = t / length2;
  const float fx = x1 + (x2 - x1) * k;
  const float fy = y1 + (y2 - y1) * k;
  return (x - fx) * (x - fx) + (y - fy) * (y - fy);
}

void SnakeMapGride::Clear() {
  m_cellFirst.assign(m_cellFirst.size(), -1);
  m_cellUsed.assign(m_cellUsed.size(), 0);
  m_buckets.clear();
  m_entries.clear();
  m_freeBucket = -1;
  m_freeEntry = -1;
  m_liveNodes = 0;
}

std::size_t SnakeMapGride::MemoryBytes() const {
  return m_cellFirst.capacity() * sizeof(int) + m_cellUsed.capacity() + m_buckets.capacity() * sizeof(Bucket) +
         m_entries.capacity() * sizeof(Entry);
}

}  // namespace coil::Snake
