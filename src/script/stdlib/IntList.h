#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace coil::Stdlib {

// A list of 32-bit integers that scripts build and hand to native code.
// Positions count from 1, as in Lua; a position outside the list throws
// std::out_of_range naming it.
class IntList {
public:
  static constexpr std::size_t kMaxCount = 16 * 1024 * 1024;

  IntList() = default;
  explicit IntList(std::vector<std::int32_t> values);

  int Count() const { return static_cast<int>(m_values.size()); }
  std::int32_t Get(int position) const;
  void Set(int position, std::int32_t value);

  void Add(std::int32_t value);
  void AddRange(const std::vector<std::int32_t>& values);
  // Before `position`; Count() + 1 appends.
  void Insert(int position, std::int32_t value);
  void RemoveAt(int position);
  // Removes the first equal value; whether there was one.
  bool Remove(std::int32_t value);
  void Clear() { m_values.clear(); }

  bool Contains(std::int32_t value) const;
  // The position of the first equal value.
  std::optional<int> IndexOf(std::int32_t value) const;

  void Sort();
  void Reverse();
  const std::vector<std::int32_t>& Values() const { return m_values; }

private:
  std::size_t Slot(int position, int last, const char* what) const;
  void CheckRoom(std::size_t more, const char* what) const;

  std::vector<std::int32_t> m_values;
};

}  // namespace coil::Stdlib
