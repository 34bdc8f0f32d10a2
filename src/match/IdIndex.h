#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace coil::Snake {

// Int ids to non-negative slots, the lookup on the match's hot paths: ids
// below 65,536 (the usual case) are a direct table lookup, others go to a
// hash table. Main thread only.
class IdIndex {
public:
  static constexpr int kNone = -1;

  int Get(int id) const {
    if (id >= 0 && id < kDirect) {
      const auto at = static_cast<std::size_t>(id);
      return at < m_direct.size() ? m_direct[at] : kNone;
    }
    const auto it = m_other.find(id);
    return it != m_other.end() ? it->second : kNone;
  }
  bool Contains(int id) const { return Get(id) != kNone; }

  void Set(int id, int slot) {
    if (id >= 0 && id < kDirect) {
      const auto at = static_cast<std::size_t>(id);
      if (at >= m_direct.size()) m_direct.resize(at + 1, kNone);
      if (m_direct[at] == kNone) ++m_count;
      m_direct[at] = slot;
      return;
    }
    if (m_other.insert_or_assign(id, slot).second) ++m_count;
  }

  void Erase(int id) {
    if (id >= 0 && id < kDirect) {
      const auto at = static_cast<std::size_t>(id);
      if (at < m_direct.size() && m_direct[at] != kNone) {
        m_direct[at] = kNone;
        --m_count;
      }
      return;
    }
    m_count -= m_other.erase(id);
  }

  std::size_t Size() const { return m_count; }

private:
  static constexpr int kDirect = 1 << 16;

  std::vector<std::int32_t> m_direct;
  std::unordered_map<int, int> m_other;
  std::size_t m_count = 0;
};

}  // namespace coil::Snake
