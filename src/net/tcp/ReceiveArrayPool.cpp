/*
 * Hands out byte arrays and keeps up to a fixed number of returned ones for reuse; the mutex
 * guards the list of spares.
 */
#include "net/tcp/ReceiveArrayPool.h"

#include <utility>

namespace coil::Zephly::Tcp {

ReceiveArrayPool::ReceiveArrayPool(std::size_t spares) : m_capacity(spares) {
  // Reserved up front, so that returning an array never allocates.
  m_spares.reserve(spares);
}

std::shared_ptr<Zephcore::Bytes> ReceiveArrayPool::Take(std::size_t size) {
  std::unique_ptr<Zephcore::Bytes> array;
  {
    std::lock_guard lock(m_mutex);
    if (!m_spares.empty()) {
      array = std::move(m_spares.back());
      m_spares.pop_back();
    }
  }
  if (array) {
    // Reused bytes keep their old values; only those added by growth are zeroed.
    array->resize(size);
  } else {
    array = std::make_unique<Zephcore::Bytes>(size);
  }
  return std::shared_ptr<Zephcore::Bytes>(array.release(), ReturnToPool{shared_from_this()});
}

std::size_t ReceiveArrayPool::SpareCount() const {
  std::lock_guard lock(m_mutex);
  return m_spares.size();
}

void ReceiveArrayPool::Put(Zephcore::Bytes* array) {
  // Declared before the lock, so a surplus array is freed after the mutex is released.
  std::unique_ptr<Zephcore::Bytes> owned(array);
  std::lock_guard lock(m_mutex);
  if (m_spares.size() < m_capacity) m_spares.push_back(std::move(owned));
}

}  // namespace coil::Zephly::Tcp
