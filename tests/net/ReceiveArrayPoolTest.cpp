#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "net/tcp/ReceiveArrayPool.h"

namespace coil::Zephly::Tcp {
namespace {

using Zephcore::Bytes;

TEST(ReceiveArrayPool, ReleasedArraysComeBackForReuseUpToTheSpareLimit) {
  auto pool = std::make_shared<ReceiveArrayPool>(2);
  std::vector<std::shared_ptr<Bytes>> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(pool->Take(8));
  const std::vector<const Bytes*> first{taken[0].get(), taken[1].get(), taken[2].get()};
  // A chunk cut to what arrived comes back at its shorter size.
  taken[0]->assign({1, 2, 3});
  taken.clear();  // in order: the first two become spares, the third is freed
  EXPECT_EQ(pool->SpareCount(), 2u);

  for (int i = 0; i < 3; ++i) taken.push_back(pool->Take(8));
  EXPECT_EQ(pool->SpareCount(), 0u);
  const auto cut = std::find_if(taken.begin(), taken.end(), [&](const auto& array) { return array.get() == first[0]; });
  ASSERT_NE(cut, taken.end());
  EXPECT_TRUE(std::any_of(taken.begin(), taken.end(), [&](const auto& array) { return array.get() == first[1]; }));
  // Only the part beyond the previous size is zero-filled.
  EXPECT_EQ(**cut, (Bytes{1, 2, 3, 0, 0, 0, 0, 0}));
  for (const auto& array : taken) EXPECT_EQ(array->size(), 8u);
}

TEST(ReceiveArrayPool, AnArrayReleasedAfterTheOwnerDroppedThePoolIsFreedSafely) {
  auto pool = std::make_shared<ReceiveArrayPool>(1);
  std::weak_ptr<ReceiveArrayPool> watch = pool;
  std::shared_ptr<const Bytes> chunk = pool->Take(4);
  pool.reset();
  EXPECT_FALSE(watch.expired()) << "a held array keeps its pool";
  chunk.reset();
  EXPECT_TRUE(watch.expired());
}

// Small chunks are copied into arrays of about their size, reused by later
// chunks that fit.
TEST(ReceiveArrayPool, CopiesReuseSpareArraysThatFit) {
  auto pool = std::make_shared<ReceiveArrayPool>(2);
  const Bytes source(5000, 7);
  std::shared_ptr<const Bytes> copy = pool->Copy(source.data(), 3000);
  EXPECT_EQ(*copy, Bytes(3000, 7));
  EXPECT_GE(copy->capacity(), 3000u);
  EXPECT_LE(copy->capacity(), 2 * 3000u);
  const Bytes* first = copy.get();
  copy.reset();
  EXPECT_EQ(pool->SpareCopyCount(), 1u);

  // Too large for the spare: a new array, the spare stays.
  copy = pool->Copy(source.data(), 5000);
  EXPECT_NE(copy.get(), first);
  EXPECT_EQ(pool->SpareCopyCount(), 1u);
  // Fits: the spare, holding exactly the new bytes.
  const Bytes small{1, 2, 3};
  std::shared_ptr<const Bytes> reused = pool->Copy(small.data(), small.size());
  EXPECT_EQ(reused.get(), first);
  EXPECT_EQ(*reused, small);
  EXPECT_EQ(pool->Copy(nullptr, 0)->size(), 0u);

  std::weak_ptr<ReceiveArrayPool> watch = pool;
  pool.reset();
  EXPECT_FALSE(watch.expired()) << "a held copy keeps its pool";
  copy.reset();
  reused.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace coil::Zephly::Tcp
