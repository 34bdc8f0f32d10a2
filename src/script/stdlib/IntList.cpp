/*
 * Keeps script integers in one vector and turns positions counted from 1 into vector slots. Calls
 * that take a position go through Slot and calls that grow the list go through CheckRoom, both
 * before the vector changes, so a refused call leaves the list as it was. Together with the
 * constructor's own test this holds the size at or below kMaxCount, which lets Count and IndexOf
 * cast to int without loss.
 */
#include "script/stdlib/IntList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace coil::Stdlib {

IntList::IntList(std::vector<std::int32_t> values) : m_values(std::move(values)) {
  if (m_values.size() > kMaxCount) {
    throw std::length_error("IntList: " + std::to_string(m_values.size()) + " values are more than " +
                            std::to_string(kMaxCount));
  }
}

// The caller passes the highest position it accepts as last: Count() for an existing value,
// Count() + 1 for Insert. On an empty list last is 0 for Get, so even position 1 throws.
std::size_t IntList::Slot(int position, int last, const char* what) const {
  if (position < 1 || position > last) {
    throw std::out_of_range(std::string(what) + ": position " + std::to_string(position) + " is outside 1.." +
                            std::to_string(last));
  }
  return static_cast<std::size_t>(position - 1);
}

void IntList::CheckRoom(std::size_t more, const char* what) const {
  // Subtracting cannot wrap, because the size never exceeds kMaxCount, while adding a huge count
  // to the size could. With 16777215 values held, 1 more passes and 2 throw.
  if (more > kMaxCount - m_values.size()) {
    throw std::length_error(std::string(what) + ": the list would hold more than " + std::to_string(kMaxCount) +
                            " values");
  }
}

std::int32_t IntList::Get(int position) const { return m_values[Slot(position, Count(), "IntList.Get")]; }

void IntList::Set(int position, std::int32_t value) { m_values[Slot(position, Count(), "IntList.Set")] = value; }

void IntList::Add(std::int32_t value) {
  CheckRoom(1, "IntList.Add");
  m_values.push_back(value);
}

void IntList::AddRange(const std::vector<std::int32_t>& values) {
  CheckRoom(values.size(), "IntList.AddRange");
  m_values.insert(m_values.end(), values.begin(), values.end());
}

void IntList::Insert(int position, std::int32_t value) {
  // In a list of 3, position 4 gives slot 3, the end iterator, so the value is appended.
  const std::size_t slot = Slot(position, Count() + 1, "IntList.Insert");
  CheckRoom(1, "IntList.Insert");
  m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(slot), value);
}

void IntList::RemoveAt(int position) {
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(Slot(position, Count(), "IntList.RemoveAt")));
}

bool IntList::Remove(std::int32_t value) {
  const auto found = std::find(m_values.begin(), m_values.end(), value);
  if (found == m_values.end()) return false;
  m_values.erase(found);
  return true;
}

bool IntList::Contains(std::int32_t value) const { return IndexOf(value).has_value(); }

std::optional<int> IntList::IndexOf(std::int32_t value) const {
  const auto found = std::find(m_values.begin(), m_values.end(), value);
  if (found == m_values.end()) return std::nullopt;
  return static_cast<int>(found - m_values.begin()) + 1;
}

void IntList::Sort() { std::sort(m_values.begin(), m_values.end()); }

void IntList::Reverse() { std::reverse(m_values.begin(), m_values.end()); }

}  // namespace coil::Stdlib
