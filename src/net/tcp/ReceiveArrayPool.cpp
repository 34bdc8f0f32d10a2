/*
 * Recycles byte arrays together with the control blocks of the shared pointers that carry them.
 * Take and Copy look for a spare, allocate when none fits, and pass the array through Share, whose
 * deleter leads back to Put and whose allocator leads to AllocateBlock and FreeBlock. One mutex
 * guards all three spare lists.
 */
#include "net/tcp/ReceiveArrayPool.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

namespace coil::Zephly::Tcp {

namespace {

// The smallest copy array made: tiny chunks share one capacity class.
constexpr std::size_t kSmallestCopy = 256;

}  // namespace

ReceiveArrayPool::ReceiveArrayPool(std::size_t spares) : m_capacity(spares) {
  // Reserved up front, so that returning an array or a block never allocates.
  m_spares.reserve(spares);
  m_copySpares.reserve(spares);
  m_blocks.reserve(4 * spares);
}

ReceiveArrayPool::~ReceiveArrayPool() {
  // The blocks are raw memory, so they need freeing by hand; the spare arrays free themselves.
  for (void* block : m_blocks) ::operator delete(block);
}

std::unique_ptr<Zephcore::Bytes> ReceiveArrayPool::TakeSpare(Kind kind, std::size_t capacity) {
  std::lock_guard lock(m_mutex);
  auto& spares = kind == Kind::Landing ? m_spares : m_copySpares;
  // Landing arrays all have the receive buffer's size; a copy needs room.
  const auto fits = std::find_if(spares.rbegin(), spares.rend(),
                                 [&](const auto& array) { return kind == Kind::Landing || array->capacity() >= capacity; });
  if (fits == spares.rend()) return nullptr;
  std::unique_ptr<Zephcore::Bytes> array = std::move(*fits);
  // The search runs from the newest spare backwards; base() points one past its element, hence the
  // step by next before erasing.
  spares.erase(std::next(fits).base());
  return array;
}

std::shared_ptr<Zephcore::Bytes> ReceiveArrayPool::Share(std::unique_ptr<Zephcore::Bytes> array, Kind kind) {
  auto self = shared_from_this();
  // Deleter and allocator each hold the pool, so it outlives the array and its control block. If
  // allocating the block throws, the shared_ptr constructor runs the deleter and the array still
  // returns.
  return std::shared_ptr<Zephcore::Bytes>(array.release(), ReturnToPool{self, kind},
                                          BlockAllocator<Zephcore::Bytes>(self));
}

std::shared_ptr<Zephcore::Bytes> ReceiveArrayPool::Take(std::size_t size) {
  std::unique_ptr<Zephcore::Bytes> array = TakeSpare(Kind::Landing, size);
  if (array) {
    array->resize(size);
  } else {
    array = std::make_unique<Zephcore::Bytes>(size);
  }
  return Share(std::move(array), Kind::Landing);
}

std::shared_ptr<const Zephcore::Bytes> ReceiveArrayPool::Copy(const std::uint8_t* data, std::size_t size) {
  // For example, 10 bytes reserve 256 and 300 bytes reserve 512.
  const std::size_t capacity = std::bit_ceil(std::max(size, kSmallestCopy));
  std::unique_ptr<Zephcore::Bytes> array = TakeSpare(Kind::Copy, size);
  if (!array) {
    array = std::make_unique<Zephcore::Bytes>();
    array->reserve(capacity);
  }
  array->assign(data, data + size);
  return Share(std::move(array), Kind::Copy);
}

std::size_t ReceiveArrayPool::SpareCount() const {
  std::lock_guard lock(m_mutex);
  return m_spares.size();
}

std::size_t ReceiveArrayPool::SpareCopyCount() const {
  std::lock_guard lock(m_mutex);
  return m_copySpares.size();
}

void ReceiveArrayPool::Put(Zephcore::Bytes* array, Kind kind) {
  // Declared before the lock, so a surplus array is freed after the mutex is released.
  std::unique_ptr<Zephcore::Bytes> owned(array);
  std::lock_guard lock(m_mutex);
  auto& spares = kind == Kind::Landing ? m_spares : m_copySpares;
  if (spares.size() < m_capacity) spares.push_back(std::move(owned));
}

void* ReceiveArrayPool::AllocateBlock(std::size_t bytes) {
  if (bytes <= kBlockBytes) {
    std::lock_guard lock(m_mutex);
    if (!m_blocks.empty()) {
      void* block = m_blocks.back();
      m_blocks.pop_back();
      return block;
    }
  }
  // Small requests are rounded up to kBlockBytes, so a kept block fits any later small request.
  return ::operator new(std::max(bytes, kBlockBytes));
}

void ReceiveArrayPool::FreeBlock(void* block, std::size_t bytes) {
  if (bytes <= kBlockBytes) {
    std::lock_guard lock(m_mutex);
    // The reserved capacity is the limit, so push_back never reallocates here.
    if (m_blocks.size() < m_blocks.capacity()) {
      m_blocks.push_back(block);
      return;
    }
  }
  ::operator delete(block);
}

}  // namespace coil::Zephly::Tcp
