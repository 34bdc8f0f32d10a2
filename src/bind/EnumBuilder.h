#pragma once

#include <string>
#include <type_traits>

#include "bind/ClassInfo.h"
#include "bind/Registration.h"

namespace coil::Script {

// Declares the members of a bound enumeration: Native.ResType.Prefab is the
// integer value of ResType::Prefab.
template <class E>
class EnumBuilder {
public:
  static_assert(std::is_enum_v<E>, "EnumBuilder binds enumerations");

  EnumBuilder(lua_State* L, ClassInfo& info) : m_L(L), m_info(&info) {}

  EnumBuilder& Value(std::string name, E value, std::string summary) {
    DeclareEnumValue(m_L, *m_info, std::move(name), static_cast<long long>(value), std::move(summary));
    return *this;
  }

private:
  lua_State* m_L;
  ClassInfo* m_info;
};

}  // namespace coil::Script
