/*
 * Exercises a byte queue kept in one shared array, with a read position and a write position
 * marking the unread part between them. Writes append and grow the array in blocks of 1024 when
 * the tail is too short, reads advance the read position, and ResetIndex reclaims consumed space
 * without growing. Prepared brings a buffer into a chosen state, and Sequence supplies bytes whose
 * values give away their place, so that lost or shifted data shows. Two parameterized suites cover
 * growth and reset; the single tests cover sharing, failed copies and disposal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "net/tcp/BlockBuffer.h"

namespace coil::Zephcore {
namespace {

using ByteBuffer = BlockBuffer<std::uint8_t>;

// Values wrap at 256, so a start of 300 gives 44, 45 and so on; callers may pass any non-negative
// start.
std::vector<std::uint8_t> Sequence(int length, int first = 0) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// Builds a buffer of the given capacity whose unread data is [read, write),
// holding the byte values read, read + 1, ...
ByteBuffer Prepared(int size, int write, int read) {
  // Write must not exceed size, or the preparing write would itself grow the buffer. Read may
  // exceed write, which is how the read-ahead reset case is made.
  ByteBuffer buffer(size);
  auto bytes = Sequence(write);
  if (write > 0) buffer.Write(bytes, 0, write);
  buffer.SetReadPosition(read);
  return buffer;
}

// sourceLength is the whole source array and writeLength the part of it that is written; they
// differ in the cases that write only the front of a longer source.
struct GrowthCase {
  const char* name;
  int size, write, read;
  int sourceLength, writeLength;
  int expectedSize, expectedWrite;
};

class BlockBufferGrowth : public testing::TestWithParam<GrowthCase> {};

// Every case twice: with the array held only by the buffer, and with a second
// holder, whose copy must stay as it was. Bytes left behind WritePosition by
// earlier use must not survive a growth: the grown array ends in zeros.
TEST_P(BlockBufferGrowth, GrowsByTheBlockFormulaAndKeepsUnreadDataFirst) {
  const GrowthCase& c = GetParam();
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "array held elsewhere too" : "array held by the buffer alone");
    ByteBuffer buffer = Prepared(c.size, c.write, c.read);
    std::fill(buffer.Buffer()->begin() + c.write, buffer.Buffer()->end(), 0xee);
    // Copying the shared pointer adds a second owner of the same array, not a second array; the
    // contents for comparison are saved separately in the next line.
    const std::shared_ptr<std::vector<std::uint8_t>> holder = held ? buffer.Buffer() : nullptr;
    const std::vector<std::uint8_t> before = *buffer.Buffer();
    const auto source = Sequence(c.sourceLength, 100);

    buffer.Write(source, 0, c.writeLength);

    EXPECT_EQ(buffer.Size(), c.expectedSize);
    EXPECT_EQ(buffer.WritePosition(), c.expectedWrite);
    // Growth also compacts: the unread bytes move to index 0 and the read position becomes 0.
    // Without growth both stay where they were and the new bytes follow the old write position.
    const bool grew = c.expectedSize != c.size;
    EXPECT_EQ(buffer.ReadPosition(), grew ? 0 : c.read);
    const int unread = c.write - c.read;
    // Fetched only after the write, because growing may have put another array in the buffer.
    const std::vector<std::uint8_t>& array = *buffer.Buffer();
    const int start = grew ? 0 : c.read;
    for (int i = 0; i < unread; ++i) ASSERT_EQ(array[start + i], static_cast<std::uint8_t>(c.read + i)) << i;
    for (int i = 0; i < c.writeLength; ++i) ASSERT_EQ(array[start + unread + i], source[i]) << i;
    if (grew) {
      for (int i = c.expectedWrite; i < c.expectedSize; ++i) ASSERT_EQ(array[i], 0) << i;
    }
    if (holder) {
      // After a growth the holder still has the old array, unchanged. Without one, holder and
      // buffer share the array, so the holder sees the new bytes too.
      EXPECT_EQ(*holder, grew ? before : array);
    }
  }
}

// Growth depends on the space behind the write position alone: 1000 + 24 fits 1024 exactly, while
// 1020 + 10 does not, even with all 1020 bytes consumed. After growing, the write position is
// unread plus written: 1024 - 1000 + 10 = 34. The names become test name suffixes, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockBufferGrowth,
    testing::Values(
        GrowthCase{"TailTooShortForSmallArray", 1024, 1000, 0, 100, 100, 2048, 1100},
        GrowthCase{"WholeBlockSourceAddsOneBlock", 2048, 1500, 0, 1024, 600, 3072, 2100},
        GrowthCase{"UnreadPartMovesToTheFront", 1024, 1024, 1000, 10, 10, 2048, 34},
        GrowthCase{"EmptyBufferGrowsOnFirstWrite", 0, 0, 0, 5, 5, 1024, 5},
        GrowthCase{"ExactFitDoesNotGrow", 1024, 1000, 0, 24, 24, 1024, 1024},
        GrowthCase{"LongSourceAddsSeveralBlocks", 1024, 1024, 0, 3000, 3000, 4096, 4024},
        GrowthCase{"FreeSpaceBeforeReadIsNotUsed", 1024, 1020, 1020, 10, 10, 2048, 10},
        GrowthCase{"PartOfASourceAfterConsumedData", 1024, 900, 300, 1024, 500, 2048, 1100}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST(BlockBuffer, AGrowingWriteMayTakeItsSourceFromTheBuffersOwnArray) {
  ByteBuffer buffer = Prepared(1024, 1000, 10);
  const std::vector<std::uint8_t>& own = *buffer.Buffer();

  // The source must stay readable until its bytes are copied, though this write replaces the
  // array: 1000 + 100 exceeds 1024. The 990 unread bytes move to the front and the copy follows,
  // ending at 1090. The reference is not used afterwards, since the old array may be gone.
  buffer.Write(own, 10, 100);

  EXPECT_EQ(buffer.Size(), 2048);
  EXPECT_EQ(buffer.WritePosition(), 1090);
  EXPECT_EQ(buffer.Read(990), Sequence(990, 10));
  EXPECT_EQ(buffer.Read(100), Sequence(100, 10));
}

// Sends piling up for a peer that does not read: many growths in a row, each
// by a block or two, with the unread part kept whole and in order.
TEST(BlockBuffer, ALongRunOfGrowthsKeepsEveryByteInOrder) {
  constexpr int kWrites = 5000;
  ByteBuffer buffer(0);
  for (int i = 0; i < kWrites; ++i) {
    // Each piece starts one value higher than the one before, so swapped or lost neighbours would
    // not match.
    const auto piece = Sequence(1000, i);
    buffer.Write(piece, 0, 1000);
  }
  ASSERT_EQ(buffer.WritePosition(), kWrites * 1000);
  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(buffer.Read(1000), Sequence(1000, i)) << i;
}

TEST(BlockBuffer, GrownCapacityMatchesTheFormula) {
  struct Row {
    std::int64_t size, write, sourceLength, expected;
  };
  // The rows fit one rule: add the whole blocks in the source length, then one more if write +
  // sourceLength still does not fit. For 4096, 4000, 2047 that is 5120, less than the 6047 needed,
  // so 6144. With write at 100 only 2147 are needed and 5120 stands; the formula does not ask
  // whether growth was necessary.
  for (const Row& row : {Row{1024, 1000, 100, 2048}, Row{2048, 1500, 1024, 3072}, Row{1024, 1024, 10, 2048},
                         Row{4096, 100, 2047, 5120}, Row{4096, 4000, 2047, 6144}, Row{0, 0, 5, 1024}}) {
    EXPECT_EQ(ByteBuffer::GrownCapacity(row.size, row.write, row.sourceLength, 1024), row.expected)
        << row.size << " " << row.write << " " << row.sourceLength;
  }
}

struct ResetCase {
  const char* name;
  int write, read;
  ByteBuffer::EState state;
  int expectedRead, expectedWrite;
};

class BlockBufferReset : public testing::TestWithParam<ResetCase> {};

TEST_P(BlockBufferReset, ReclaimsConsumedSpaceByState) {
  const ResetCase& c = GetParam();
  ByteBuffer buffer = Prepared(64, c.write, c.read);
  // Guards the table itself: the positions must really produce the state that the case claims to
  // test.
  ASSERT_EQ(buffer.State(), c.state);

  buffer.ResetIndex();

  EXPECT_EQ(buffer.Size(), 64);
  EXPECT_EQ(buffer.ReadPosition(), c.expectedRead);
  EXPECT_EQ(buffer.WritePosition(), c.expectedWrite);
  if (c.state == ByteBuffer::EState::WriteAhead) {
    // Byte values equal their original index, so after the move index i must hold read + i. In the
    // overlapping case bytes 5 to 39 go to 0 to 34, which only works if no source byte is
    // overwritten before it is copied.
    for (int i = 0; i < c.expectedWrite; ++i) ASSERT_EQ((*buffer.Buffer())[i], c.read + i);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockBufferReset,
    testing::Values(ResetCase{"UnreadDataMovesToFront", 40, 30, ByteBuffer::EState::WriteAhead, 0, 10},
                    ResetCase{"UnreadDataOverlappingItsTarget", 40, 5, ByteBuffer::EState::WriteAhead, 0, 35},
                    ResetCase{"AllReadResetsBoth", 40, 40, ByteBuffer::EState::ReadWriteAreEqual, 0, 0},
                    ResetCase{"ReadAheadIsLeftAlone", 10, 20, ByteBuffer::EState::ReadAhead, 20, 10}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST(BlockBuffer, ReadConsumesFromTheReadPosition) {
  ByteBuffer buffer(16);
  const auto bytes = Sequence(10);
  buffer.Write(bytes, 0, 10);
  EXPECT_EQ(buffer.Read(4), Sequence(4));
  std::vector<std::uint8_t> out(8, 0xee);
  // The 2 is an offset into out, not into the buffer, so the first two bytes keep their 0xee.
  buffer.Read(out, 2, 6);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xee, 0xee, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(buffer.State(), ByteBuffer::EState::ReadWriteAreEqual);
  buffer.ResetIndex();
  EXPECT_EQ(buffer.ReadPosition(), 0);
  EXPECT_EQ(buffer.WritePosition(), 0);
}

TEST(BlockBuffer, ReadingPastWritePositionReturnsArrayContentAndReadsAhead) {
  ByteBuffer buffer(8);
  const auto bytes = Sequence(3, 1);
  buffer.Write(bytes, 0, 3);
  // Reads are limited by the array's size, not by the write position: the last two bytes are the
  // untouched zeros of a fresh array, and the read position ends at 5, past the write position of
  // 3.
  EXPECT_EQ(buffer.Read(5), (std::vector<std::uint8_t>{1, 2, 3, 0, 0}));
  EXPECT_EQ(buffer.State(), ByteBuffer::EState::ReadAhead);
}

TEST(BlockBuffer, WrappingSharesTheCallersArrayUntilItGrows) {
  auto empty = std::make_shared<std::vector<std::uint8_t>>();
  EXPECT_EQ(ByteBuffer(empty).State(), ByteBuffer::EState::ReadWriteAreEqual);

  auto array = std::make_shared<std::vector<std::uint8_t>>(Sequence(4));
  ByteBuffer buffer(array);
  EXPECT_EQ(buffer.State(), ByteBuffer::EState::WriteAhead);
  // A wrapped array counts as entirely written, so all 4 bytes are unread and no room is left; the
  // next write has to grow.
  EXPECT_EQ(buffer.WritePosition(), 4);
  (*buffer.Buffer())[0] = 42;
  EXPECT_EQ((*array)[0], 42);

  const auto more = Sequence(2);
  // Growing gives the buffer an array of its own. From here the 7 reaches only the buffer, while
  // the caller's array keeps 42.
  buffer.Write(more, 0, 2);
  (*buffer.Buffer())[0] = 7;
  EXPECT_EQ((*array)[0], 42);
  EXPECT_EQ(buffer.Read(6), (std::vector<std::uint8_t>{7, 1, 2, 3, 0, 1}));
}

TEST(BlockBuffer, CopiesOutsideAnArrayFailBeforeAnythingChanges) {
  ByteBuffer buffer = Prepared(16, 8, 2);
  const auto source = Sequence(4);
  std::vector<std::uint8_t> small(2);

  // Each call leaves a range: 2 + 3 passes the 4 source bytes, 1 + 2 passes the 2 bytes of small,
  // 20 passes the array of 16, and the others are negative. The buffer itself has room for the
  // writes, so its size is not the cause.
  EXPECT_THROW(buffer.Write(source, 2, 3), ArgumentError);
  EXPECT_THROW(buffer.Write(source, -1, 2), ArgumentError);
  EXPECT_THROW(buffer.Read(small, 1, 2), ArgumentError);
  EXPECT_THROW(buffer.Read(20), ArgumentError);
  EXPECT_THROW(buffer.Read(-1), ArgumentError);

  EXPECT_EQ(buffer.ReadPosition(), 2);
  EXPECT_EQ(buffer.WritePosition(), 8);
  EXPECT_EQ(buffer.Size(), 16);
}

TEST(BlockBuffer, MoveWritePositionCountsBytesWrittenDirectly) {
  ByteBuffer buffer(8);
  (*buffer.Buffer())[0] = 9;
  (*buffer.Buffer())[1] = 8;
  // Bytes stored straight into the array are not readable as data until the write position is
  // moved over them.
  buffer.MoveWritePosition(2);
  EXPECT_EQ(buffer.Read(buffer.WritePosition()), (std::vector<std::uint8_t>{9, 8}));
}

TEST(BlockBuffer, DisposedBufferFailsWithNullReference) {
  ByteBuffer buffer(8);
  buffer.Dispose();
  EXPECT_EQ(buffer.Buffer(), nullptr);
  const auto source = Sequence(1);
  EXPECT_THROW(buffer.Size(), NullReferenceError);
  EXPECT_THROW(buffer.Write(source, 0, 1), NullReferenceError);
  EXPECT_THROW(buffer.Read(1), NullReferenceError);
  // Setting a position works without an array. It leaves one byte unread, so that ResetIndex has
  // data to move and must reach for the missing array.
  buffer.SetWritePosition(1);
  EXPECT_THROW(buffer.ResetIndex(), NullReferenceError);
}

}  // namespace
}  // namespace coil::Zephcore
