/*
 * Converts lengths between floats and integer thousandths and adds or subtracts them as raw
 * integers; text shows world units, while the stream operator prints the raw count.
 */
#include "fixedpoint/VInt.h"

#include <ostream>

#include "fixedpoint/FloatConversion.h"
#include "fixedpoint/Wrapping.h"

namespace coil {

VInt::VInt(float f) : i(FloatConversion::RoundToInt(f * 1000.0f)) {}

std::string VInt::ToString() const { return FloatConversion::ToText(scalar()); }

VInt operator+(VInt a, VInt b) { return wrap::Add(a.i, b.i); }

VInt operator-(VInt a, VInt b) { return wrap::Sub(a.i, b.i); }

std::ostream& operator<<(std::ostream& out, VInt value) { return out << value.i; }

}  // namespace coil
