#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "net/tcp/Errors.h"
#include "net/tcp/IBlockBuffer.h"

namespace coil::Zephcore {

// Growable array with a read position and a write position. Data is appended at
// WritePosition and consumed from ReadPosition; ResetIndex moves the unread part
// to the front, and a Write that does not fit behind WritePosition grows the
// array in whole blocks. An array that somebody else also holds (a wrapped
// one, or one a receive lands in) is replaced by a new one when it grows; one
// that only the buffer holds grows where it is, with the same size and
// content. Takes no locks: its owner serialises all use.
template <class T>
class BlockBuffer : public IBlockBuffer<T> {
public:
  enum class EState : int { ReadAhead = 0, WriteAhead = 1, ReadWriteAreEqual = 2 };

  explicit BlockBuffer(int size) {
    if (size < 0) throw ArgumentError("BlockBuffer: size must not be negative, got " + std::to_string(size));
    m_buffer = std::make_shared<std::vector<T>>(static_cast<std::size_t>(size));
  }

  // Shares the given array: the whole of it counts as unread, and writes through
  // Buffer() are visible to the caller until the first growth replaces it.
  explicit BlockBuffer(std::shared_ptr<std::vector<T>> buffer) : m_buffer(std::move(buffer)) {
    if (!m_buffer) throw ArgumentNullError("BlockBuffer: buffer is null");
    m_writePosition = CheckedInt(m_buffer->size());
  }

  const std::shared_ptr<std::vector<T>>& Buffer() const override { return m_buffer; }
  void SetBuffer(std::shared_ptr<std::vector<T>> buffer) { m_buffer = std::move(buffer); }

  int Size() const override { return CheckedInt(Storage().size()); }
  int BlockSize() const { return _blockSize; }

  int ReadPosition() const { return m_readPosition; }
  void SetReadPosition(int position) { m_readPosition = position; }
  int WritePosition() const override { return m_writePosition; }
  void SetWritePosition(int position) { m_writePosition = position; }

  EState State() const {
    if (m_readPosition > m_writePosition) return EState::ReadAhead;
    if (m_readPosition < m_writePosition) return EState::WriteAhead;
    return EState::ReadWriteAreEqual;
  }

  // After something outside the buffer wrote directly into Buffer() at WritePosition.
  void MoveWritePosition(int length) override { m_writePosition += length; }

  // Same as Read(array, 0, length) into a new array, built in one pass rather
  // than zero-filled first: the receive path reads every chunk through here.
  std::vector<T> Read(int length) override {
    const std::vector<T>& storage = Storage();
    CheckRange(storage.size(), m_readPosition, length, "source");
    std::vector<T> result(storage.begin() + m_readPosition, storage.begin() + m_readPosition + length);
    m_readPosition += length;
    return result;
  }

  // Does not stop at WritePosition: only the array's bounds are checked.
  void Read(std::vector<T>& destinationArray, int destinationIndex, int length) {
    const std::vector<T>& storage = Storage();
    CheckRange(storage.size(), m_readPosition, length, "source");
    CheckRange(destinationArray.size(), destinationIndex, length, "destination");
    std::copy_n(storage.begin() + m_readPosition, length, destinationArray.begin() + destinationIndex);
    m_readPosition += length;
  }

  void Write(const std::vector<T>& sourceArray, int sourceIndex, int length) override {
    CheckRange(sourceArray.size(), sourceIndex, length, "source");
    std::vector<T>& storage = Storage();
    const std::int64_t size = static_cast<std::int64_t>(storage.size());
    if (static_cast<std::int64_t>(m_writePosition) + length <= size) {
      CheckRange(storage.size(), m_writePosition, length, "destination");
      std::copy_n(sourceArray.begin() + sourceIndex, length, storage.begin() + m_writePosition);
      m_writePosition += length;
      return;
    }
    Grow(sourceArray, sourceIndex, length);
  }

  void ResetIndex() override {
    switch (State()) {
      case EState::WriteAhead: {
        std::vector<T>& storage = Storage();
        const int unread = m_writePosition - m_readPosition;
        CheckRange(storage.size(), m_readPosition, unread, "source");
        std::copy(storage.begin() + m_readPosition, storage.begin() + m_writePosition, storage.begin());
        m_readPosition = 0;
        m_writePosition = unread;
        break;
      }
      case EState::ReadWriteAreEqual:
        m_writePosition = 0;
        m_readPosition = 0;
        break;
      case EState::ReadAhead:
        break;
    }
  }

  void Dispose() override { m_buffer.reset(); }

  // The capacity a growing Write picks: S + B * (floor(L / B) + e), where L is the
  // whole source array's length and e is 1 when the tail behind W is shorter than
  // L mod B. Free space in front of the read position is not counted.
  static std::int64_t GrownCapacity(std::int64_t size, std::int64_t writePosition, std::int64_t sourceLength,
                                    std::int64_t blockSize) {
    const std::int64_t extra = (size - writePosition - 1) < (sourceLength % blockSize) ? 1 : 0;
    return size + blockSize * (sourceLength / blockSize + extra);
  }

private:
  void Grow(const std::vector<T>& sourceArray, int sourceIndex, int length) {
    std::vector<T>& storage = Storage();
    const std::int64_t capacity = GrownCapacity(static_cast<std::int64_t>(storage.size()), m_writePosition,
                                                static_cast<std::int64_t>(sourceArray.size()), _blockSize);
    if (capacity > std::numeric_limits<int>::max())
      throw ArgumentError("BlockBuffer.Write: capacity would exceed " + std::to_string(std::numeric_limits<int>::max()));
    const int unread = m_writePosition - m_readPosition;
    CheckRange(storage.size(), m_readPosition, unread, "source");
    CheckRange(static_cast<std::size_t>(capacity), unread, length, "destination");
    if (m_buffer.use_count() == 1 && &sourceArray != &storage) {
      GrowInPlace(storage, static_cast<std::size_t>(capacity), sourceArray, sourceIndex, length, unread);
      return;
    }
    auto grown = std::make_shared<std::vector<T>>(static_cast<std::size_t>(capacity));
    std::copy(storage.begin() + m_readPosition, storage.begin() + m_writePosition, grown->begin());
    std::copy_n(sourceArray.begin() + sourceIndex, length, grown->begin() + unread);
    m_writePosition = unread + length;
    m_buffer = std::move(grown);
    m_readPosition = 0;
  }

  // The same result as a new array, for an array that nobody else holds and
  // that is not the source: the unread part at the front, the source behind
  // it, zeros to the end. The vector's spare capacity grows geometrically, so
  // a run of growths (sends piling up for a peer that does not read) costs
  // linear time instead of a copy of the whole unread part per block.
  void GrowInPlace(std::vector<T>& storage, std::size_t capacity, const std::vector<T>& sourceArray, int sourceIndex,
                   int length, int unread) {
    // Reserved first, so that a failed allocation leaves the buffer as it was.
    if (capacity > storage.capacity()) storage.reserve(std::max(capacity, 2 * storage.capacity()));
    const auto front = storage.begin();
    if (m_readPosition > 0) std::copy(front + m_readPosition, front + m_writePosition, front);
    std::fill(front + unread, storage.end(), T{});
    storage.resize(capacity);
    std::copy_n(sourceArray.begin() + sourceIndex, length, storage.begin() + unread);
    m_writePosition = unread + length;
    m_readPosition = 0;
  }

  std::vector<T>& Storage() const {
    if (!m_buffer) throw NullReferenceError("BlockBuffer: the buffer was disposed");
    return *m_buffer;
  }

  // Inline, so that the compiler sees the copies behind it are in bounds.
  static void CheckRange(std::size_t arrayLength, std::int64_t index, std::int64_t length, const char* which) {
    if (index < 0 || length < 0 || index + length > static_cast<std::int64_t>(arrayLength)) {
      ThrowOutOfRange(arrayLength, index, length, which);
    }
  }

  [[noreturn]] static void ThrowOutOfRange(std::size_t arrayLength, std::int64_t index, std::int64_t length,
                                           const char* which) {
    throw ArgumentError(std::string("BlockBuffer: ") + which + " range [" + std::to_string(index) + ", " +
                        std::to_string(index + length) + ") lies outside an array of " +
                        std::to_string(arrayLength) + " elements");
  }

  static int CheckedInt(std::size_t value) {
    if (value > static_cast<std::size_t>(std::numeric_limits<int>::max()))
      throw ArgumentError("BlockBuffer: arrays are limited to " + std::to_string(std::numeric_limits<int>::max()) +
                          " elements");
    return static_cast<int>(value);
  }

  std::shared_ptr<std::vector<T>> m_buffer;
  int m_readPosition = 0;
  int m_writePosition = 0;
  int _blockSize = 1024;
};

}  // namespace coil::Zephcore
