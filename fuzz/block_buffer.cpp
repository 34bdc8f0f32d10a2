// BlockBuffer under a sequence of operations, against a plain model of its
// unread bytes (a deque): writes that fit and writes that grow, reads into
// new and given arrays, direct writes into the array followed by
// MoveWritePosition (what the socket does), ResetIndex, calls whose ranges
// are out of bounds (which must throw and change nothing), a buffer that
// wraps a caller's array, and disposal.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/tcp/BlockBuffer.h"
#include "support/FuzzSupport.h"

namespace {

using coil::Zephcore::ArgumentError;
using coil::Zephcore::NullReferenceError;
using Buffer = coil::Zephcore::BlockBuffer<std::uint8_t>;
using coil::fuzz::FuzzInput;

// Lengths up to a few blocks, so that growth happens often and stays cheap.
constexpr std::uint32_t kMaxLength = 3 * 1024 + 7;
// Growth never shrinks; past this the sequence ends.
constexpr int kMaxCapacity = 1 << 17;
// Unread bytes compared at each end after every operation.
constexpr std::size_t kEnds = 16;

enum Operation : std::uint8_t {
  kWrite,
  kWriteSlice,
  kRead,
  kReadInto,
  kDirectWrite,
  kResetIndex,
  kOutOfRange,
  kOperationCount,
};

class Checker {
public:
  // wrapped: the caller's array the buffer was made on, if any.
  Checker(FuzzInput& input, std::unique_ptr<Buffer> buffer, std::deque<std::uint8_t> model,
          std::shared_ptr<std::vector<std::uint8_t>> wrapped = nullptr)
      : m_input(input), m_buffer(std::move(buffer)), m_model(std::move(model)), m_wrapped(std::move(wrapped)) {}

  void Run() {
    CheckState("start");
    while (!m_input.Empty() && m_buffer->Size() <= kMaxCapacity) {
      const auto operation = static_cast<Operation>(m_input.Byte() % kOperationCount);
      switch (operation) {
        case kWrite:
          Write(false);
          break;
        case kWriteSlice:
          Write(true);
          break;
        case kRead:
          Read();
          break;
        case kReadInto:
          ReadInto();
          break;
        case kDirectWrite:
          DirectWrite();
          break;
        case kResetIndex:
          ResetIndex();
          break;
        case kOutOfRange:
          OutOfRange();
          break;
        case kOperationCount:
          break;
      }
      CheckState(m_last);
    }
    CheckState("the last operation", true);
    Dispose();
  }

private:
  std::vector<std::uint8_t> Source(std::uint32_t length) {
    std::vector<std::uint8_t> source(length);
    for (auto& byte : source) byte = static_cast<std::uint8_t>(++m_counter);
    return source;
  }

  // A whole source array, or a slice of a larger one (growth is sized by the
  // whole array's length, not by the slice).
  void Write(bool slice) {
    const std::uint32_t length = m_input.Below(kMaxLength);
    const std::uint32_t before = slice ? m_input.Below(kMaxLength) : 0;
    const std::uint32_t after = slice ? m_input.Below(kMaxLength) : 0;
    const std::vector<std::uint8_t> source = Source(before + length + after);
    const int oldSize = m_buffer->Size();
    const int oldWrite = m_buffer->WritePosition();
    const auto oldArray = m_buffer->Buffer();
    m_buffer->Write(source, static_cast<int>(before), static_cast<int>(length));
    m_model.insert(m_model.end(), source.begin() + before, source.begin() + before + length);
    m_last = "Write of " + std::to_string(length) + " from an array of " + std::to_string(source.size());
    const bool fits = static_cast<std::int64_t>(oldWrite) + length <= oldSize;
    if (fits) {
      COIL_FUZZ_CHECK(m_buffer->Size() == oldSize && m_buffer->Buffer() == oldArray,
                      m_last + ": a write that fits must not grow the buffer");
    } else {
      const int grown = m_buffer->Size() - oldSize;
      COIL_FUZZ_CHECK(grown > 0 && grown % m_buffer->BlockSize() == 0,
                      m_last + ": growth is by whole blocks, got " + std::to_string(grown));
      COIL_FUZZ_CHECK(m_buffer->ReadPosition() == 0, m_last + ": after growth the unread data starts at 0");
      m_wrappedArrayReplaced = true;
    }
  }

  void Read() {
    const std::uint32_t length = m_input.Below(static_cast<std::uint32_t>(m_model.size()) + 1);
    const std::vector<std::uint8_t> got = m_buffer->Read(static_cast<int>(length));
    m_last = "Read of " + std::to_string(length);
    COIL_FUZZ_CHECK(got.size() == length, m_last + ": wrong count");
    for (std::uint32_t i = 0; i < length; ++i) {
      COIL_FUZZ_CHECK(got[i] == m_model.front(), m_last + ": wrong byte at " + std::to_string(i));
      m_model.pop_front();
    }
  }

  void ReadInto() {
    const std::uint32_t length = m_input.Below(static_cast<std::uint32_t>(m_model.size()) + 1);
    const std::uint32_t offset = m_input.Below(64);
    std::vector<std::uint8_t> target(offset + length + m_input.Below(64), 0xA5);
    const std::vector<std::uint8_t> untouched = target;
    m_buffer->Read(target, static_cast<int>(offset), static_cast<int>(length));
    m_last = "Read into an array at " + std::to_string(offset) + " of " + std::to_string(length);
    for (std::size_t i = 0; i < target.size(); ++i) {
      if (i >= offset && i < offset + length) {
        COIL_FUZZ_CHECK(target[i] == m_model.front(), m_last + ": wrong byte at " + std::to_string(i));
        m_model.pop_front();
      } else {
        COIL_FUZZ_CHECK(target[i] == untouched[i], m_last + ": wrote outside the range at " + std::to_string(i));
      }
    }
  }

  // What the socket does: receive straight into the array behind
  // WritePosition, then move it.
  void DirectWrite() {
    const int free = m_buffer->Size() - m_buffer->WritePosition();
    const std::uint32_t length = m_input.Below(static_cast<std::uint32_t>(free) + 1);
    std::vector<std::uint8_t>& array = *m_buffer->Buffer();
    for (std::uint32_t i = 0; i < length; ++i) {
      const auto byte = static_cast<std::uint8_t>(++m_counter);
      array[static_cast<std::size_t>(m_buffer->WritePosition()) + i] = byte;
      m_model.push_back(byte);
    }
    m_buffer->MoveWritePosition(static_cast<int>(length));
    m_last = "direct write of " + std::to_string(length);
  }

  void ResetIndex() {
    const int oldSize = m_buffer->Size();
    m_buffer->ResetIndex();
    m_last = "ResetIndex";
    COIL_FUZZ_CHECK(m_buffer->ReadPosition() == 0 && m_buffer->Size() == oldSize,
                    "ResetIndex moves the unread data to the front and keeps the capacity");
  }

  // Each of these names a range outside its array: it must throw an
  // ArgumentError and leave the buffer as it was.
  void OutOfRange() {
    const int read = m_buffer->ReadPosition();
    const int write = m_buffer->WritePosition();
    const int size = m_buffer->Size();
    const auto array = m_buffer->Buffer();
    const std::uint32_t excess = 1 + m_input.Below(kMaxLength);
    const int which = m_input.Below(5);
    const std::vector<std::uint8_t> source = Source(m_input.Below(64));
    std::vector<std::uint8_t> target(m_input.Below(64));
    const int beyondArray = size - read + static_cast<int>(excess);
    bool threw = false;
    try {
      switch (which) {
        case 0:
          m_buffer->Read(beyondArray);
          break;
        case 1:
          m_buffer->Read(target, 0, static_cast<int>(target.size() + excess));
          break;
        case 2:
          m_buffer->Write(source, static_cast<int>(excess), static_cast<int>(source.size()));
          break;
        case 3:
          m_buffer->Write(source, 0, -static_cast<int>(excess));
          break;
        default:
          m_buffer->Read(target, -static_cast<int>(excess), 0);
          break;
      }
    } catch (const ArgumentError&) {
      threw = true;
    }
    m_last = "out-of-range call " + std::to_string(which) + " by " + std::to_string(excess);
    COIL_FUZZ_CHECK(threw, m_last + ": no ArgumentError");
    COIL_FUZZ_CHECK(m_buffer->ReadPosition() == read && m_buffer->WritePosition() == write &&
                        m_buffer->Size() == size && m_buffer->Buffer() == array,
                    m_last + ": the failed call changed the buffer");
  }

  void Dispose() {
    m_buffer->Dispose();
    bool threw = false;
    try {
      m_buffer->Write(Source(1), 0, 1);
    } catch (const NullReferenceError&) {
      threw = true;
    }
    COIL_FUZZ_CHECK(threw, "a disposed buffer must refuse writes");
  }

  void CheckState(const std::string& after, bool whole = false) {
    const int read = m_buffer->ReadPosition();
    const int write = m_buffer->WritePosition();
    const int size = m_buffer->Size();
    COIL_FUZZ_CHECK(0 <= read && read <= write && write <= size,
                    after + ": positions out of order: read " + std::to_string(read) + ", write " +
                        std::to_string(write) + ", size " + std::to_string(size));
    COIL_FUZZ_CHECK(static_cast<std::size_t>(write - read) == m_model.size(),
                    after + ": " + std::to_string(write - read) + " unread bytes, the model has " +
                        std::to_string(m_model.size()));
    // Reads compare every byte they take; between operations the ends of
    // the unread data are compared, and all of it once at the end.
    const std::vector<std::uint8_t>& array = *m_buffer->Buffer();
    const auto check = [&](std::size_t i) {
      COIL_FUZZ_CHECK(array[static_cast<std::size_t>(read) + i] == m_model[i],
                      after + ": unread byte " + std::to_string(i) + " differs from the model");
    };
    const std::size_t count = m_model.size();
    if (whole || count <= 2 * kEnds) {
      for (std::size_t i = 0; i < count; ++i) check(i);
    } else {
      for (std::size_t i = 0; i < kEnds; ++i) {
        check(i);
        check(count - 1 - i);
      }
    }
    const auto expectedState = read < write ? Buffer::EState::WriteAhead : Buffer::EState::ReadWriteAreEqual;
    COIL_FUZZ_CHECK(m_buffer->State() == expectedState, after + ": wrong State");
    if (m_wrapped && !m_wrappedArrayReplaced) {
      COIL_FUZZ_CHECK(m_buffer->Buffer() == m_wrapped, after + ": the wrapped array was replaced without growth");
    }
  }

  FuzzInput& m_input;
  std::unique_ptr<Buffer> m_buffer;
  std::deque<std::uint8_t> m_model;
  std::shared_ptr<std::vector<std::uint8_t>> m_wrapped;
  std::uint32_t m_counter = 0;
  bool m_wrappedArrayReplaced = false;
  std::string m_last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // A buffer of a given size, or one that wraps a caller's array whose
  // bytes all count as unread.
  if (input.Bool()) {
    auto array = std::make_shared<std::vector<std::uint8_t>>(input.Bytes(kMaxLength));
    std::deque<std::uint8_t> model(array->begin(), array->end());
    Checker(input, std::make_unique<Buffer>(array), std::move(model), array).Run();
  } else {
    Checker(input, std::make_unique<Buffer>(static_cast<int>(input.Below(kMaxLength))), {}).Run();
  }
  return 0;
}
