/*
 * Keeps a rectangle as one corner plus a size and derives the far edges on demand, so the xMin,
 * yMin, xMax and yMax setters adjust the size as well. Edge sums and differences go through
 * wrap::Add and wrap::Sub, which keeps overflow defined. The Contains and Overlaps forms with
 * allowInverse set handle negative sizes; the plain forms expect sizes such as OrderMinMax
 * returns.
 */
#include "fixedpoint/VRect.h"

#include <ostream>

#include "fixedpoint/Wrapping.h"

namespace coil {

using wrap::Add;
using wrap::Sub;

namespace {

bool InSpan(std::int32_t value, std::int32_t start, std::int32_t end) { return start <= value && value < end; }

// An axis of negative size runs from its far edge (exclusive) to its corner (inclusive).
bool InSpanEitherWay(std::int32_t value, std::int32_t start, std::int32_t size) {
  // Start 10 and size -4 give end 6, so 7 to 10 count and 6 does not; size 0 admits nothing.
  const std::int32_t end = Add(start, size);
  return size < 0 ? (end < value && value <= start) : InSpan(value, start, end);
}

}  // namespace

VRect VRect::MinMaxRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return {left, top, Sub(right, left), Sub(bottom, top)};
}

VRect VRect::OrderMinMax(VRect rect) {
  // For xMin 10 and width -4, far is 6: setXMax(10) makes the width 0, then setXMin(6) holds the
  // far edge at 10 and leaves width 4. The old far edge must be saved first because setXMax
  // overwrites it.
  if (rect.xMin() > rect.xMax()) {
    const std::int32_t far = rect.xMax();
    rect.setXMax(rect.xMin());
    rect.setXMin(far);
  }
  if (rect.yMin() > rect.yMax()) {
    const std::int32_t far = rect.yMax();
    rect.setYMax(rect.yMin());
    rect.setYMin(far);
  }
  return rect;
}

void VRect::Set(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  *this = {left, top, width, height};
}

void VRect::setPosition(const VInt2& value) {
  m_XMin = value.x;
  m_YMin = value.y;
}

void VRect::setSize(const VInt2& value) {
  m_Width = value.x;
  m_Height = value.y;
}

void VRect::setXMin(std::int32_t value) {
  // Read before m_XMin moves, since xMax() is computed from it.
  const std::int32_t far = xMax();
  m_XMin = value;
  m_Width = Sub(far, value);
}

void VRect::setYMin(std::int32_t value) {
  const std::int32_t far = yMax();
  m_YMin = value;
  m_Height = Sub(far, value);
}

std::int32_t VRect::xMax() const { return Add(m_XMin, m_Width); }

void VRect::setXMax(std::int32_t value) { m_Width = Sub(value, m_XMin); }

std::int32_t VRect::yMax() const { return Add(m_YMin, m_Height); }

void VRect::setYMax(std::int32_t value) { m_Height = Sub(value, m_YMin); }

void VRect::setMin(const VInt2& value) {
  setXMin(value.x);
  setYMin(value.y);
}

void VRect::setMax(const VInt2& value) {
  setXMax(value.x);
  setYMax(value.y);
}

// The shift rounds an odd size down, also below zero: width 5 adds 2, width -5 adds -3. setCenter
// subtracts the same half, so center() then returns the value that was set.
VInt2 VRect::center() const { return {Add(m_XMin, m_Width >> 1), Add(m_YMin, m_Height >> 1)}; }

void VRect::setCenter(const VInt2& value) {
  m_XMin = Sub(value.x, m_Width >> 1);
  m_YMin = Sub(value.y, m_Height >> 1);
}

bool VRect::Contains(const VInt2& point) const {
  return InSpan(point.x, m_XMin, xMax()) && InSpan(point.y, m_YMin, yMax());
}

bool VRect::Contains(const VInt3& point) const {
  return InSpan(point.x, m_XMin, xMax()) && InSpan(point.y, m_YMin, yMax());
}

bool VRect::Contains(const VInt3& point, bool allowInverse) const {
  if (!allowInverse) {
    return Contains(point);
  }
  return InSpanEitherWay(point.x, m_XMin, m_Width) && InSpanEitherWay(point.y, m_YMin, m_Height);
}

bool VRect::Overlaps(const VRect& other) const {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool VRect::Overlaps(const VRect& other, bool allowInverse) const {
  if (!allowInverse) {
    return Overlaps(other);
  }
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

std::string VRect::ToString() const {
  return "(x:" + std::to_string(m_XMin) + ", y:" + std::to_string(m_YMin) + ", width:" + std::to_string(m_Width) +
         ", height:" + std::to_string(m_Height) + ")";
}

std::int32_t VRect::GetHashCode() const {
  return m_XMin ^ wrap::ShiftLeft(m_Width, 2) ^ (m_YMin >> 2) ^ (m_Height >> 1);
}

std::ostream& operator<<(std::ostream& out, const VRect& value) { return out << value.ToString(); }

}  // namespace coil
