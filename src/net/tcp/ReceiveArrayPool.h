#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "net/tcp/Bytes.h"

namespace coil::Zephly::Tcp {

// Spare landing arrays for one socket's receives. A receive that fills most of
// its array hands that array on as the chunk instead of copying the bytes out,
// and the next receive lands in an array taken from here. Each array comes
// back when the last holder of its chunk lets go, on whichever thread that is,
// so a steady stream reuses a few arrays whose pages stay mapped, where a
// fresh array per chunk would fault its pages in again.
//
// At most `spares` arrays wait here; one returned beyond that is freed. Arrays
// keep the pool alive, so it must be owned by a std::shared_ptr.
class ReceiveArrayPool : public std::enable_shared_from_this<ReceiveArrayPool> {
public:
  explicit ReceiveArrayPool(std::size_t spares);
  ReceiveArrayPool(const ReceiveArrayPool&) = delete;
  ReceiveArrayPool& operator=(const ReceiveArrayPool&) = delete;

  // An array of `size` elements, reused when a spare is waiting. A reused
  // array keeps the bytes it held up to its previous size; only the part
  // beyond that is zero-filled.
  std::shared_ptr<Zephcore::Bytes> Take(std::size_t size);

  std::size_t SpareCount() const;

private:
  struct ReturnToPool {
    std::shared_ptr<ReceiveArrayPool> pool;
    void operator()(Zephcore::Bytes* array) const { pool->Put(array); }
  };

  void Put(Zephcore::Bytes* array);

  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<Zephcore::Bytes>> m_spares;
  const std::size_t m_capacity;
};

}  // namespace coil::Zephly::Tcp
