#include "bind/ClassInfo.h"

namespace coil::Script {

bool IsKindOf(const ClassInfo* derived, const ClassInfo* base) {
  if (derived == base) return true;
  for (const BaseLink& link : derived->bases) {
    if (IsKindOf(link.base, base)) return true;
  }
  return false;
}

void* CastTo(void* object, const ClassInfo* from, const ClassInfo* to) {
  if (from == to) return object;
  for (const BaseLink& link : from->bases) {
    if (void* cast = CastTo(link.up(object), link.base, to)) return cast;
  }
  return nullptr;
}

}  // namespace coil::Script
