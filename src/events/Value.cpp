/*
 * Builds object values, hashes values in step with operator== and names the kinds. Each hash
 * starts from the variant index, which is also the Kind, so integer 1 and number 1.0 start from
 * the different seeds 2 and 3.
 */
#include "events/Value.h"

#include <functional>
#include <stdexcept>

namespace coil {
namespace {

std::size_t Combine(std::size_t seed, std::size_t hash) {
  return seed ^ (hash + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

Value::Value(ObjectRef object) {
  // A null reference leaves m_data at monostate, which makes the value none instead of an empty
  // object.
  if (object.pointer) m_data = std::move(object);
}

void Value::ThrowIntegerOutOfRange() { throw std::out_of_range("integer out of the range of a 64-bit value"); }

std::size_t Value::Hash() const {
  const std::size_t seed = m_data.index();
  switch (GetKind()) {
    case Kind::None: return seed;
    case Kind::Bool: return Combine(seed, std::hash<bool>{}(*Get<bool>()));
    case Kind::Integer: return Combine(seed, std::hash<std::int64_t>{}(*Get<std::int64_t>()));
    case Kind::Number: return Combine(seed, std::hash<double>{}(*Get<double>()));
    case Kind::String: return Combine(seed, std::hash<std::string>{}(*Get<std::string>()));
    case Kind::Array: {
      std::size_t hash = seed;
      // Each step feeds on the last, so element order counts; an empty array hashes to its seed,
      // 5.
      for (const Value& element : *Get<ValueArray>()) hash = Combine(hash, element.Hash());
      return hash;
    }
    // The address alone is hashed, because equality of references ignores the type too.
    case Kind::Object: return Combine(seed, std::hash<const void*>{}(Get<ObjectRef>()->pointer.get()));
  }
  return seed;
}

const char* Value::KindName(Kind kind) {
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Bool: return "bool";
    case Kind::Integer: return "integer";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "none";
}

}  // namespace coil
