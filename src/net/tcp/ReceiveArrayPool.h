#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/tcp/Bytes.h"

namespace coil::Zephly::Tcp {

// Arrays for one socket's received chunks, reused so that a steady stream
// allocates nothing per chunk:
//   - landing arrays: a receive that fills most of its array hands that array
//     on as the chunk instead of copying the bytes out, and the next receive
//     lands in an array taken from here (its pages stay mapped, where a fresh
//     array per chunk would fault them in again);
//   - copies: a small chunk is copied into an array of about its own size, so
//     that a queued record does not pin a whole landing array.
// Each array comes back when the last holder of its chunk lets go, on
// whichever thread that is. The shared pointers' control blocks come from
// here too.
//
// At most `spares` arrays of each kind wait here; one returned beyond that is
// freed. Arrays keep the pool alive, so it must be owned by a std::shared_ptr.
class ReceiveArrayPool : public std::enable_shared_from_this<ReceiveArrayPool> {
public:
  explicit ReceiveArrayPool(std::size_t spares);
  ~ReceiveArrayPool();
  ReceiveArrayPool(const ReceiveArrayPool&) = delete;
  ReceiveArrayPool& operator=(const ReceiveArrayPool&) = delete;

  // A landing array of `size` elements, reused when a spare is waiting. A
  // reused array keeps the bytes it held up to its previous size; only the
  // part beyond that is zero-filled.
  std::shared_ptr<Zephcore::Bytes> Take(std::size_t size);

  // A copy of `size` bytes at `data`, in a spare copy array when one is large
  // enough. Capacities are powers of two, at most twice the bytes held.
  std::shared_ptr<const Zephcore::Bytes> Copy(const std::uint8_t* data, std::size_t size);

  std::size_t SpareCount() const;
  std::size_t SpareCopyCount() const;

  // Bytes of the largest control block kept for reuse.
  static constexpr std::size_t kBlockBytes = 128;

private:
  enum class Kind { Landing, Copy };

  // Hands out the shared pointers' control blocks from the pool's spares.
  template <class T>
  struct BlockAllocator {
    using value_type = T;
    explicit BlockAllocator(std::shared_ptr<ReceiveArrayPool> owner) : pool(std::move(owner)) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) : pool(other.pool) {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool->AllocateBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { pool->FreeBlock(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>& other) const { return pool == other.pool; }
    std::shared_ptr<ReceiveArrayPool> pool;
  };

  struct ReturnToPool {
    std::shared_ptr<ReceiveArrayPool> pool;
    Kind kind;
    void operator()(Zephcore::Bytes* array) const { pool->Put(array, kind); }
  };

  std::unique_ptr<Zephcore::Bytes> TakeSpare(Kind kind, std::size_t capacity);
  std::shared_ptr<Zephcore::Bytes> Share(std::unique_ptr<Zephcore::Bytes> array, Kind kind);
  void Put(Zephcore::Bytes* array, Kind kind);
  void* AllocateBlock(std::size_t bytes);
  void FreeBlock(void* block, std::size_t bytes);

  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<Zephcore::Bytes>> m_spares;
  std::vector<std::unique_ptr<Zephcore::Bytes>> m_copySpares;
  // Control blocks of kBlockBytes: one per array that can be out at a time
  // is kept (spares of both kinds and as many again held by chunks).
  std::vector<void*> m_blocks;
  const std::size_t m_capacity;
};

}  // namespace coil::Zephly::Tcp
