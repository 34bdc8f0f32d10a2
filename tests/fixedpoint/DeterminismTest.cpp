// A long chain of mixed fixed-point operations over generated inputs, folded
// into one digest. The literal below must come out of every build on every
// platform: if it changes, results that peers compare have changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "fixedpoint/IntMath.h"
#include "fixedpoint/VInt.h"

namespace coil {
namespace {

// SplitMix64: a fixed integer sequence, unlike std:: distributions whose
// output may differ between library versions.
class Generator {
public:
  explicit Generator(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t Next() {
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // In [low, high].
  std::int32_t Range(std::int32_t low, std::int32_t high) {
    // Computed in 64 bits because the count of values may not fit 32: for 0 to the 32-bit maximum
    // it is 2^31. For -720 to 720 it is 1441, and the remainder 0 to 1440 is added to low. low
    // must not exceed high, since a span of 0 would divide by zero.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(Next() % span));
  }

  // Keeps the low 32 bits, so negative numbers and both extremes can occur.
  std::int32_t Any32() { return static_cast<std::int32_t>(Next()); }

  // Braced initialisers are evaluated from left to right, so the components take their numbers
  // from the sequence in a fixed order.
  VInt3 Vector(std::int32_t limit) { return {Range(-limit, limit), Range(-limit, limit), Range(-limit, limit)}; }
  // Gives vectors that are usable as directions. A zero vector becomes (1, 0, 0) instead of being
  // drawn again, so each call uses up exactly three numbers.
  VInt3 NonZeroVector(std::int32_t limit) {
    VInt3 v = Vector(limit);
    if (v == VInt3::zero) {
      v.x = 1;
    }
    return v;
  }
  VInt2 Vector2(std::int32_t limit) { return {Range(-limit, limit), Range(-limit, limit)}; }

private:
  std::uint64_t m_state;
};

// FNV-1a over the little-endian bytes of each value.
class Digest {
public:
  void Add(std::int64_t value) {
    // The conversion wraps modulo 2^64, so -1 contributes eight 0xFF bytes. Taking bytes by
    // shifting, not from memory, makes the digest independent of the machine's byte order.
    auto bits = static_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) {
      m_hash ^= bits & 0xFF;
      m_hash *= 0x100000001B3ull;
      bits >>= 8;
    }
  }
  void Add(const VInt3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const VInt2& v) {
    Add(v.x);
    Add(v.y);
  }
  // Numerator and denominator count separately, so 1/2 and 2/4 give different digests although
  // they are equal as fractions.
  void Add(const VFactor& f) {
    Add(f.nom);
    Add(f.den);
  }
  std::uint64_t Value() const { return m_hash; }

private:
  std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

// Every generated value is drawn into a named local first: the order in which
// function arguments are evaluated differs between compilers.
std::uint64_t RunChain(int rounds) {
  // The digest depends on this seed and on the order and number of draws, so adding, removing or
  // moving a draw changes the expected literal.
  Generator random(20240611);
  Digest digest;
  // The corner at (-3000, 3000) points inward, so the polygon tests also cover a shape that is not
  // convex.
  const std::array<VInt2, 6> polygon{VInt2{-8000, -6000}, {9000, -7000}, {12000, 4000},
                                     {2000, 11000},        {-3000, 3000}, {-10000, 8000}};
  // Carried from round to round, so a difference in one rotation also affects the rounds after it.
  VInt3 heading(0, 0, 1000);
  for (int round = 0; round < rounds; ++round) {
    const VInt3 a = random.NonZeroVector(60000);
    const VInt3 b = random.NonZeroVector(60000);
    const std::int32_t degree = random.Range(-720, 720);
    const std::int32_t limit = random.Range(1, 179);
    // Covers negative turns and more than one full circle of four.
    const std::int32_t quarterTurns = random.Range(-9, 9);

    heading = (heading + a).RotateY(degree);
    digest.Add(heading);
    digest.Add(VInt3::VecRotationMatrix(a, degree));
    digest.Add(VInt3::GetNewDirInXYByLimitDegree(a, b, limit));
    digest.Add(VInt2::Rotate(a.xz(), quarterTurns));

    const std::int32_t length = random.Range(1, 5000);
    const std::int32_t maxLength = random.Range(0, 40000);
    const std::int32_t step = random.Range(0, 90000);
    // Normalizing works on copies because a and b are needed unchanged further down.
    VInt3 scaled = a;
    digest.Add(scaled.NormalizeTo(length));
    VInt3 unit = b;
    digest.Add(unit.Normalize());
    // The changed vector is folded in as well as the call's result, in a separate statement so
    // that it is read after the change.
    digest.Add(unit);
    digest.Add(b.xz().normalized());
    digest.Add(VInt2::ClampMagnitude(a.xz(), maxLength));
    digest.Add(VInt3::MoveTowards(a, b, step));

    const std::int32_t anyY = random.Any32();
    const std::int32_t anyX = random.Any32();
    const std::int32_t sinNom = random.Any32();
    const std::int32_t sinDen = random.Range(1, 100000);
    const std::int32_t cosNom = random.Any32();
    // A negative denominator that is never zero, from -100000 to -1.
    const std::int32_t cosDen = -random.Range(1, 100000);
    // The quotient may lie outside -1 to 1, so acos is also exercised beyond its mathematical
    // domain.
    const std::int32_t acosNom = random.Range(-120000, 120000);
    const std::int32_t acosDen = random.Range(1, 100000);
    digest.Add(IntMath::atan2(a.y, a.x));
    digest.Add(IntMath::atan2(anyY, anyX));
    digest.Add(IntMath::atanDegree(a, b));
    digest.Add(VInt3::AngleInt(a, b));
    digest.Add(IntMath::sin(sinNom, sinDen));
    digest.Add(IntMath::cos(cosNom, cosDen));
    digest.Add(IntMath::acos(acosNom, acosDen));

    const std::int64_t wide = static_cast<std::int64_t>(random.Next());
    const std::int32_t shift = random.Range(1, 62);
    // The shift varies the size of the divisor: a shift of 1 leaves 63 bits, one of 62 leaves 0 to
    // 3. Setting the lowest bit rules out zero, so in the latter case the divisor is 1 or 3.
    const std::int64_t divisor = static_cast<std::int64_t>(random.Next() >> shift) | 1;
    const std::int32_t narrow = random.Any32();
    // Positive in even rounds and negative in odd ones, so rounding is covered for both signs.
    const std::int32_t narrowDivisor = random.Range(1, 1000) * (round % 2 == 0 ? 1 : -1);
    // Dropping one bit clears the sign, so the square root gets a non-negative input.
    const auto square = static_cast<std::int64_t>(random.Next() >> 1);
    const std::int32_t smallSquare = random.Range(0, std::numeric_limits<std::int32_t>::max());
    const std::int32_t lerpNom = random.Range(-500, 1500);
    const std::int32_t scaleX = random.Range(1, 3000);
    const std::int32_t scaleZ = random.Range(1, 3000);
    digest.Add(IntMath::Divide(wide, divisor));
    digest.Add(IntMath::Divide(narrow, narrowDivisor));
    digest.Add(IntMath::Sqrt(square));
    digest.Add(IntMath::SqrtLong(smallSquare));
    digest.Add(VInt3::Cross(a, b));
    // The factor runs from -0.5 to 1.5, so points beyond both ends are included.
    digest.Add(VInt3::Lerp(a, b, VFactor(lerpNom, 1000)));
    digest.Add(IntMath::Transform(a, heading, b, VInt3(scaleX, 1000, scaleZ)));

    VFactor fraction(wide, divisor);
    fraction.strip();
    digest.Add(fraction);
    // The two sides have denominators of opposite sign, so the comparison has to allow for a
    // negative one.
    digest.Add((fraction + VFactor(a.x, 1000)) < VFactor(b.x, -1000));
    // The float input is exact: a.y has at most 60000 in magnitude, and dividing by 1024 only
    // changes the exponent. Only the conversion to VInt can round.
    digest.Add(VInt(static_cast<float>(a.y) / 1024.0f).i);

    const VInt3 origin = random.Vector(20000);
    // A facing needs a direction and so must not be zero, while the positions around it may be.
    const VInt3 facing = random.NonZeroVector(1000);
    const std::int32_t sectorRadius = random.Range(1, 15);
    const std::int32_t opening = random.Range(1, 180);
    const VInt3 centre = random.Vector(20000);
    const std::int32_t sphereRadius = random.Range(1, 6);
    const std::int32_t otherOpening = random.Range(1, 180);
    const std::int32_t otherRadius = random.Range(1, 40);
    digest.Add(IntMath::SectorCheck(origin, facing, sectorRadius, opening, centre, sphereRadius));
    digest.Add(IntMath::bSectorInside({origin, heading, otherOpening, otherRadius}, b));

    const VInt3 segmentStart = random.Vector(30000);
    const VInt3 segmentEnd = random.Vector(30000);
    std::int32_t dir = 0;
    digest.Add(IntMath::PointToSegDist(segmentStart, segmentEnd, a, dir));
    // dir is set by the call above, so it is added in a statement of its own, after that call.
    digest.Add(dir);

    const VInt2 src1 = random.Vector2(15000);
    const VInt2 vec1 = random.Vector2(30000);
    const VInt2 src2 = random.Vector2(15000);
    const VInt2 vec2 = random.Vector2(30000);
    VInt2 point;
    digest.Add(IntMath::IntersectSegment(src1, vec1, src2, vec2, point));
    // Added whether or not the segments meet, so what the call leaves in point on a miss is part
    // of the digest too.
    digest.Add(point);

    const VInt2 moveFrom = random.Vector2(15000);
    const VInt2 move = random.Vector2(30000);
    VInt2 nearPoint;
    VInt2 projectVec;
    digest.Add(IntMath::SegIntersectPlg(moveFrom, move, polygon, nearPoint, projectVec));
    digest.Add(nearPoint);
    digest.Add(projectVec);
    // The range reaches past the polygon, whose x ends at 12000 and y at 11000, so probes fall
    // both inside and outside.
    const VInt2 probe = random.Vector2(14000);
    digest.Add(IntMath::PointInPolygon(probe, polygon));
  }
  return digest.Value();
}

TEST(Determinism, MixedOperationChainMatchesTheCommittedDigest) {
  // The literal belongs to exactly 4000 rounds; another count gives another digest.
  EXPECT_EQ(RunChain(4000), 0xE794671D7D317F18ull);
}

}  // namespace
}  // namespace coil
