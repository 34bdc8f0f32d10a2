#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "fixedpoint/VInt2.h"
#include "fixedpoint/VInt3.h"

namespace coil {

// An integer rectangle with its corner at (x, y) and a half-open extent.
// Sizes may be negative until ordered with OrderMinMax. Edge arithmetic
// wraps on 32-bit overflow.
class VRect {
public:
  constexpr VRect() = default;
  constexpr VRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
      : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height) {}

  static VRect MinMaxRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // The same area with the corner at the smaller edges and sizes of zero or more.
  static VRect OrderMinMax(VRect rect);

  void Set(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

  std::int32_t x() const { return m_XMin; }
  void setX(std::int32_t value) { m_XMin = value; }
  std::int32_t y() const { return m_YMin; }
  void setY(std::int32_t value) { m_YMin = value; }
  std::int32_t width() const { return m_Width; }
  void setWidth(std::int32_t value) { m_Width = value; }
  std::int32_t height() const { return m_Height; }
  void setHeight(std::int32_t value) { m_Height = value; }
  VInt2 position() const { return {m_XMin, m_YMin}; }
  void setPosition(const VInt2& value);
  VInt2 size() const { return {m_Width, m_Height}; }
  void setSize(const VInt2& value);

  // Setting a near edge moves it and keeps the far edge where it was.
  std::int32_t xMin() const { return m_XMin; }
  void setXMin(std::int32_t value);
  std::int32_t yMin() const { return m_YMin; }
  void setYMin(std::int32_t value);
  // Setting a far edge changes the size so that the edge lands there.
  std::int32_t xMax() const;
  void setXMax(std::int32_t value);
  std::int32_t yMax() const;
  void setYMax(std::int32_t value);
  VInt2 min() const { return {xMin(), yMin()}; }
  void setMin(const VInt2& value);
  VInt2 max() const { return {xMax(), yMax()}; }
  void setMax(const VInt2& value);
  VInt2 center() const;
  void setCenter(const VInt2& value);

  bool Contains(const VInt2& point) const;
  // Tests x and y; z is ignored.
  bool Contains(const VInt3& point) const;
  // With allowInverse an axis of negative size counts from its far edge.
  bool Contains(const VInt3& point, bool allowInverse) const;
  bool Overlaps(const VRect& other) const;
  bool Overlaps(const VRect& other, bool allowInverse) const;

  std::string ToString() const;
  bool Equals(const VRect& other) const { return *this == other; }
  std::int32_t GetHashCode() const;

  friend constexpr bool operator==(const VRect& a, const VRect& b) {
    return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
  }

private:
  std::int32_t m_XMin = 0;
  std::int32_t m_YMin = 0;
  std::int32_t m_Width = 0;
  std::int32_t m_Height = 0;
};

std::ostream& operator<<(std::ostream& out, const VRect& value);

}  // namespace coil
