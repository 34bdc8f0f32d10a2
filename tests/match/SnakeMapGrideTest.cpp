#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "match/SnakeCommon.h"
#include "match/SnakeMapGride.h"

namespace coil::Snake {
namespace {

TEST(SnakeMapGride, CellIndexIsRowMajorWithoutAColumnCheck) {
  const SnakeMapGride grid(100.0f, 60.0f, 10, 10);
  // RowCount is the number of cells along x, 100 / 10, and ColumCount the number along y, 60 / 10.
  // The last index is 10 * 6 - 1 = 59.
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(grid.ColumCount(), 6);
  EXPECT_EQ(grid.MaxCellIndex(), 59);
  struct Case {
    Vector2 pos;
    int index;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The index is cy * 10 + cx, with both rounded down. For (-1, 15) this is 1 * 10 - 1 = 9;
  // cutting toward zero would give 10 instead. (5, 65) gives 60, past the last index 59, so the
  // answer is -1. NaN and infinity must be caught before any conversion to int.
  for (const Case c : {Case{{95.0f, 55.0f}, 59}, Case{{5.0f, 15.0f}, 10}, Case{{0.0f, 0.0f}, 0},
                       // Just left of the map: the last cell of the previous row.
                       Case{{-1.0f, 15.0f}, 9}, Case{{-1.0f, 5.0f}, -1},
                       // Just right of the map: the first cell of the next row.
                       Case{{105.0f, 5.0f}, 10}, Case{{5.0f, 65.0f}, -1}, Case{{100.0f, 55.0f}, -1},
                       Case{{nan, 5.0f}, -1}, Case{{5.0f, inf}, -1}, Case{{-inf, 5.0f}, -1}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.pos.x << ", " << c.pos.y << ")");
    EXPECT_EQ(grid.CellIndex(c.pos), c.index);
  }
  // A partial last cell still counts.
  EXPECT_EQ(SnakeMapGride(101.0f, 60.0f, 10, 10).RowCount(), 11);
}

TEST(SnakeMapGride, RefusesCellsSmallerThanOneUnit) {
  EXPECT_THROW(SnakeMapGride(100.0f, 100.0f, 0, 10), std::invalid_argument);
  EXPECT_THROW(SnakeMapGride(100.0f, 100.0f, 10, -1), std::invalid_argument);
  // One-unit cells over 1e9 by 1e9 would need 1e18 cells, far more than an int index can number.
  // An infinite width has no cell count at all.
  EXPECT_THROW(SnakeMapGride(1e9f, 1e9f, 1, 1), std::invalid_argument);
  EXPECT_THROW(SnakeMapGride(std::numeric_limits<float>::infinity(), 10.0f, 1, 1), std::invalid_argument);
}

TEST(SnakeMapGride, KeepsNodesPerCellSnakeAndSlot) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  // A cell that has never held a node gives an empty result, which differs from a cell that was
  // used and emptied again.
  EXPECT_FALSE(grid.GetCell(Vector2(15.0f, 15.0f)));
  // All three positions have x and y from 10 to 19, so they share cell 1 * 10 + 1 = 11. Snake 7
  // owns slots 4 and 8 there, and snake 9 owns slot 0.
  grid.Add(Vector2(15.0f, 15.0f), 7, 90.0f, 4);
  grid.Add(Vector2(16.0f, 15.0f), 7, 45.0f, 8);
  grid.Add(Vector2(17.0f, 15.0f), 9, 0.0f, 0);
  // Out of the grid: not stored.
  grid.Add(Vector2(-50.0f, -50.0f), 7, 0.0f, 12);
  EXPECT_EQ(grid.NodeTotal(), 3u);
  const auto cell = grid.GetCell(Vector2(11.0f, 19.0f));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell.Index(), 11);
  EXPECT_EQ(cell.SnakeCount(), 2);
  EXPECT_EQ(cell.NodeCount(7), 2);
  std::vector<Vector3> seen;
  // The callback gets snake id, slot and node. The test filters for one entry instead of relying
  // on the order of the visits.
  cell.ForEach([&](int id, int ptr, Vector3 node) {
    if (id == 7 && ptr == 8) seen.push_back(node);
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Vector3(16.0f, 15.0f, 45.0f));

  // Removal finds the cell by position; absent entries are ignored.
  grid.Remove(Vector2(15.5f, 15.5f), 7, 4);
  // Three removals that find nothing: a slot already removed, a snake that is not in the cell, and
  // a cell that was never used. None of them may disturb slot 8 of snake 7.
  grid.Remove(Vector2(15.5f, 15.5f), 7, 4);
  grid.Remove(Vector2(15.5f, 15.5f), 3, 4);
  grid.Remove(Vector2(55.0f, 55.0f), 7, 8);
  // The cell object was fetched before the removals and still shows the current count, now 1
  // instead of 2.
  EXPECT_EQ(cell.NodeCount(7), 1);
  grid.Remove(Vector2(15.0f, 15.0f), 7, 8);
  grid.Remove(Vector2(15.0f, 15.0f), 9, 0);
  EXPECT_EQ(grid.NodeTotal(), 0u);
  // A cell once used stays a cell, now empty.
  ASSERT_TRUE(grid.GetCell(Vector2(15.0f, 15.0f)));
  EXPECT_EQ(grid.GetCell(Vector2(15.0f, 15.0f)).SnakeCount(), 0);

  grid.Add(Vector2(15.0f, 15.0f), 7, 0.0f, 4);
  // Clear forgets the cells as well as the nodes, so the lookup is empty again, unlike after
  // removing the nodes one by one.
  grid.Clear();
  EXPECT_EQ(grid.NodeTotal(), 0u);
  EXPECT_FALSE(grid.GetCell(Vector2(15.0f, 15.0f)));
}

TEST(SnakeMapGride, PooledStorageIsReused) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  for (int i = 0; i < 50; ++i) grid.Add(Vector2(static_cast<float>(i), 5.0f), 1, 0.0f, i);
  // Measured when only cells 0 to 4 have been used. The rounds below also use cells 50 to 54, and
  // even these new cells must not raise the figure.
  const std::size_t bytes = grid.MemoryBytes();
  for (int round = 0; round < 20; ++round) {
    // Removing comes before adding, so there are never more than 50 live nodes. The other order
    // would hold 100 for a moment and could make the storage grow.
    for (int i = 0; i < 50; ++i) grid.Remove(Vector2(static_cast<float>(i), 5.0f), 1, i);
    for (int i = 0; i < 50; ++i) grid.Add(Vector2(static_cast<float>(i), 55.0f), 1, 0.0f, i);
    for (int i = 0; i < 50; ++i) grid.Remove(Vector2(static_cast<float>(i), 55.0f), 1, i);
    for (int i = 0; i < 50; ++i) grid.Add(Vector2(static_cast<float>(i), 5.0f), 1, 0.0f, i);
  }
  EXPECT_EQ(grid.NodeTotal(), 50u);
  EXPECT_EQ(grid.MemoryBytes(), bytes);
}

// A snake passing through a cell: its oldest node leaves as a new one comes,
// over and over; the cell lists its latest nodes oldest first, and with
// another snake's nodes removed from the middle too, storage stays put.
TEST(SnakeMapGride, NodesComingAndGoingKeepTheirOrder) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  // Node ptr of snake 1 lies at (1 + ptr / 10, 5) with heading ptr.
  auto place = [](int ptr) { return Vector2(1.0f + 0.1f * static_cast<float>(ptr), 5.0f); };
  const Vector2 other(5.0f, 5.0f);
  constexpr int kHeld = 6;
  for (int ptr = 0; ptr < kHeld; ++ptr) grid.Add(place(ptr), 1, static_cast<float>(ptr), ptr);
  for (int ptr = 0; ptr < 3; ++ptr) grid.Add(other, 2, 0.0f, ptr);
  std::size_t bytes = 0;
  for (int next = kHeld; next < 60; ++next) {
    grid.Remove(place(next - kHeld), 1, next - kHeld);
    grid.Add(place(next), 1, static_cast<float>(next), next);
    grid.Remove(other, 2, 1);
    grid.Add(other, 2, 0.0f, 1);
    std::vector<std::tuple<int, int, Vector3>> seen, expected;
    grid.GetCell(other).ForEach([&](int id, int ptr, Vector3 node) { seen.emplace_back(id, ptr, node); });
    for (int ptr = next - kHeld + 1; ptr <= next; ++ptr) {
      expected.emplace_back(1, ptr, Vector3(place(ptr).x, place(ptr).y, static_cast<float>(ptr)));
    }
    for (const int ptr : {0, 2, 1}) expected.emplace_back(2, ptr, Vector3(other.x, other.y, 0.0f));
    ASSERT_EQ(seen, expected) << "after node " << next;
    if (next == 20) bytes = grid.MemoryBytes();
    if (next > 20) {
      EXPECT_EQ(grid.MemoryBytes(), bytes);
    }
  }
  EXPECT_EQ(grid.NodeTotal(), static_cast<std::size_t>(kHeld + 3));
}

// Adds and removes find a snake's bucket in the cell they touch also when
// its last bucket was freed and reused by another snake or lies in another
// cell; a cell lists its snakes in the order they first came.
TEST(SnakeMapGride, BucketsFollowTheirSnakeAndCellThroughReuse) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  const Vector2 a(5.0f, 5.0f), b(55.0f, 55.0f), a2(6.0f, 6.0f);
  grid.Add(a, 1, 0.0f, 0);
  grid.Add(a, 2, 0.0f, 0);
  grid.Remove(a, 1, 0);      // snake 1's bucket in a is freed
  grid.Add(a, 3, 0.0f, 5);   // and reused for snake 3 in a
  grid.Add(b, 2, 0.0f, 1);
  grid.Add(a2, 1, 0.0f, 1);  // snake 1 in a again: a new bucket after snake 3's
  grid.Add(b, 1, 0.0f, 2);   // snake 1 in b
  grid.Add(a2, 1, 0.0f, 3);  // and back in a, into its bucket there
  grid.Remove(b, 2, 1);      // snake 2 leaves b
  std::vector<std::pair<int, int>> inA, inB;
  grid.GetCell(a).ForEach([&](int id, int ptr, Vector3) { inA.emplace_back(id, ptr); });
  grid.GetCell(b).ForEach([&](int id, int ptr, Vector3) { inB.emplace_back(id, ptr); });
  EXPECT_EQ(inA, (std::vector<std::pair<int, int>>{{2, 0}, {3, 5}, {1, 1}, {1, 3}}));
  EXPECT_EQ(inB, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(grid.NodeTotal(), 5u);
}

TEST(SnakeMapGride, ScansCxOuterCyInnerIncludingWrappedCells) {
  SnakeMapGride grid(100.0f, 60.0f, 10, 10);
  // Puts a node in the middle of each cell, so the result does not depend on how unused cells are
  // treated. Index 25, for example, gets (55, 25).
  for (int index = 0; index <= grid.MaxCellIndex(); ++index) {
    grid.Add(Vector2(static_cast<float>(index % 10 * 10 + 5), static_cast<float>(index / 10 * 10 + 5)), 1, 0.0f, index);
  }
  std::vector<int> visited;
  // The arguments are the x range followed by the y range: -5 to 15 gives cx -1 to 1, and 5 to 25
  // gives cy 0 to 2. Returning false lets the scan go on.
  grid.ScanCells(-5.0f, 15.0f, 5.0f, 25.0f, [&](int cell) {
    visited.push_back(cell);
    return false;
  });
  // cx = -1 reaches the last cells of rows 0 and 1 (indices 9 and 19); row
  // -1 has no cells.
  EXPECT_EQ(visited, (std::vector<int>{9, 19, 0, 10, 20, 1, 11, 21}));
  visited.clear();
  // These bounds do not fit in an int, and converting such a float is undefined behaviour, so the
  // range has to be limited first. The y range lies wholly above the map, so no cell may be
  // visited.
  grid.ScanCells(-1e30f, 1e30f, 1e30f, 2e30f, [&](int cell) {
    visited.push_back(cell);
    return false;
  });
  EXPECT_TRUE(visited.empty());
  grid.ScanCells(std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f, 1.0f, [&](int cell) {
    visited.push_back(cell);
    return false;
  });
  EXPECT_TRUE(visited.empty());
}

TEST(SnakeMapGride, FindNodeNearestAndFarEnough) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  const Vector2 finder(50.0f, 50.0f);
  // Target 3's nodes in slots 75 ... 125 near the finder, one far node in
  // slot 130 and one out of reach.
  for (int ptr = 75; ptr <= 125; ptr += 10) grid.Add(Vector2(50.5f, 50.0f), 3, 10.0f, ptr);
  grid.Add(Vector2(51.5f, 50.0f), 3, 30.0f, 130);
  // Distances from the finder are 0.5 for the row of slots, 0.8 here, 1.5 for slot 130 and 8 for
  // slot 150.
  grid.Add(Vector2(49.2f, 50.0f), 3, 20.0f, 140);
  grid.Add(Vector2(58.0f, 50.0f), 3, 40.0f, 150);
  // At 0.1 this is the closest node of all, but it belongs to snake 4 and must not be returned in
  // a search for snake 3.
  grid.Add(Vector2(50.1f, 50.0f), 4, 50.0f, 0);

  // Type 1 skips slots within 26 of 100, then takes the first other one in
  // scan order: cell column 4 (x 49.2) comes before column 5 (x 51.5).
  EXPECT_EQ(grid.FindNode(finder, 2.0f, 3, finder, 2.0f, 1, 100), Vector3(49.2f, 50.0f, 20.0f));
  // The first two arguments set the scanned square, while the distance is measured from the
  // fourth. Here the square covers x 50.5 to 51.5, so column 4 is not scanned and slot 130 is
  // found.
  EXPECT_EQ(grid.FindNode(Vector2(51.0f, 50.0f), 0.5f, 3, finder, 2.0f, 1, 100), Vector3(51.5f, 50.0f, 30.0f));
  // Type 2 takes the nearest within dist.
  EXPECT_EQ(grid.FindNode(finder, 2.0f, 3, finder, 2.0f, 2, 0), Vector3(50.5f, 50.0f, 10.0f));
  // The nearest node is 0.5 away, beyond the limit of 0.4.
  EXPECT_EQ(grid.FindNode(finder, 2.0f, 3, finder, 0.4f, 2, 0), Vector3::Zero());
  EXPECT_EQ(grid.FindNode(finder, 2.0f, 5, finder, 2.0f, 2, 0), Vector3::Zero());
  // Within dist but outside the scanned square.
  EXPECT_EQ(grid.FindNode(Vector2(80.0f, 80.0f), 1.0f, 3, finder, 50.0f, 2, 0), Vector3::Zero());
}

TEST(SnakeMapGride, FindNodeCanCompareSlotsRoundTheRing) {
  SnakeMapGride grid(100.0f, 100.0f, 10, 10);
  const int ring = 4 * 2049;
  // Just behind a head that wrapped to slot 2: a plain difference calls it far.
  grid.Add(Vector2(50.5f, 50.0f), 3, 10.0f, ring - 8);
  const Vector2 finder(50.0f, 50.0f);
  // Without a ring size the slots 8188 and 2 differ by 8186, so the node counts as far enough.
  // With the ring of 8196 they are only 10 apart, inside the gap of 26, and the node is skipped.
  EXPECT_NE(grid.FindNode(finder, 1.0f, 3, finder, 1.0f, 1, 2), Vector3::Zero());
  EXPECT_EQ(grid.FindNode(finder, 1.0f, 3, finder, 1.0f, 1, 2, ring), Vector3::Zero());
  // Slot 400 is 398 away from slot 2 by the shorter way round, so it passes with the ring size
  // too.
  grid.Add(Vector2(50.4f, 50.0f), 3, 20.0f, 400);
  EXPECT_EQ(grid.FindNode(finder, 1.0f, 3, finder, 1.0f, 1, 2, ring), Vector3(50.4f, 50.0f, 20.0f));
}

TEST(SnakeMapGride, PointToSegmentDistance) {
  struct Case {
    float x, y, x1, y1, x2, y2, expected;
  };
  // The result is the squared distance. Beyond an end the nearest point is that end: from (3, 0)
  // to (1, 0) is 2, giving 4. The last case is a segment of length zero, where projecting onto it
  // would divide by zero; the distance to the point is used, 1 + 1 = 2.
  for (const Case c : {Case{0, 1, -1, 0, 1, 0, 1}, Case{3, 0, -1, 0, 1, 0, 4}, Case{-3, 0, -1, 0, 1, 0, 4},
                       Case{0.5f, -2, -1, 0, 1, 0, 4}, Case{1, 1, 0, 0, 0, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_FLOAT_EQ(SnakeMapGride::PointToSegDist2(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

TEST(SnakeCommon, CircleOutsideRectangle) {
  struct Case {
    Vector2 o;
    float r2;
    Vector2 rc;
    Vector2 rwh;
    bool outside;
  };
  // The function returns true when the two do not meet. The rectangle is given by its centre and
  // half sizes: centre (3, 0) with half width 1 starts at x = 2, outside a circle of radius 1. At
  // (2, 2) the nearest corner is (1, 1), whose squared distance 2 exceeds 1, although the bounding
  // boxes touch.
  for (const Case c : {Case{{0, 0}, 1, {3, 0}, {1, 1}, true}, Case{{0, 0}, 1, {1.5f, 0}, {1, 1}, false},
                       // Touching counts as inside.
                       Case{{0, 0}, 1, {2, 0}, {1, 1}, false}, Case{{0, 0}, 1, {2, 2}, {1, 1}, true},
                       Case{{5, 5}, 0, {5, 5}, {1, 1}, false}}) {
    SCOPED_TRACE(testing::Message() << "rc (" << c.rc.x << ", " << c.rc.y << ")");
    EXPECT_EQ(SnakeCommon::IsCircleIntersectRectangle(c.o, c.r2, c.rc, c.rwh), c.outside);
  }
}

}  // namespace
}  // namespace coil::Snake
