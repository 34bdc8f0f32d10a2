#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ComponentList.h"

namespace coil::test {
namespace {

struct Listed {
  int name = 0;
  std::int32_t m_registrySlot = -1;
};

std::vector<int> ListedNames(const std::vector<Listed*>& items) {
  std::vector<int> names;
  for (const Listed* item : items) names.push_back(item != nullptr ? item->name : 0);
  return names;
}

// Holes stay until they are an eighth of the list; however they close, the
// order is the order of enabling and every item knows its slot, so a later
// removal takes out the right one.
TEST(ComponentListTest, HolesCloseLateAndKeepTheOrderOfEnabling) {
  std::vector<Listed> items(16);
  for (int i = 0; i < 16; ++i) items[static_cast<std::size_t>(i)].name = i + 1;
  ComponentList<Listed> list;
  for (Listed& item : items) list.Add(item);

  list.Remove(items[4]);
  list.Add(items[4]);  // enabled again: now last
  list.Tidy();
  EXPECT_EQ(list.HoleCount(), 1u);
  EXPECT_EQ(list.Slots().size(), 17u);
  EXPECT_EQ(list.Slots()[4], nullptr);

  list.Remove(items[1]);
  list.Tidy();  // 2 holes among 17 slots: fewer than an eighth
  EXPECT_EQ(list.HoleCount(), 2u);
  list.Remove(items[2]);
  list.Tidy();  // 3 holes: more
  EXPECT_EQ(list.HoleCount(), 0u);
  const std::vector<int> expected{1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 5};
  EXPECT_EQ(ListedNames(list.Slots()), expected);
  for (std::size_t i = 0; i < list.Slots().size(); ++i) EXPECT_EQ(list.Slots()[i]->m_registrySlot, static_cast<int>(i));

  list.Remove(items[15]);
  list.Remove(items[4]);
  EXPECT_EQ(ListedNames(list.Items()), (std::vector<int>{1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  list.Add(items[1]);
  EXPECT_EQ(ListedNames(list.Items()), (std::vector<int>{1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2}));
}

TEST(ComponentListTest, RemovingTwiceOrAddingTwiceChangesNothing) {
  Listed a{1}, b{2};
  ComponentList<Listed> list;
  list.Add(a);
  list.Add(a);
  list.Add(b);
  list.Remove(a);
  list.Remove(a);
  EXPECT_EQ(list.HoleCount(), 1u);
  EXPECT_EQ(ListedNames(list.Items()), (std::vector<int>{2}));
  EXPECT_EQ(b.m_registrySlot, 0);
  EXPECT_EQ(a.m_registrySlot, -1);
}

}  // namespace
}  // namespace coil::test
