#pragma once

#include <span>
#include <string>
#include <string_view>

namespace coil::Script {

// A member that must never reach scripts: its class as scripts name it, the
// member, for one overload of a method its parameter types as the reference
// writes them ("(string, integer)"; empty for every form), and why.
struct WithheldMember {
  std::string_view className;
  std::string_view member;
  std::string_view parameters;
  std::string_view reason;
};

// Every withheld member, the one place where they are declared.
std::span<const WithheldMember> WithheldMembers();

// The entry of `list` that withholds the member (in the overload taking
// `parameters`, "(string)"; pass {} for a field or an enumeration value), or null.
const WithheldMember* FindWithheld(std::span<const WithheldMember> list, std::string_view className,
                                   std::string_view member, std::string_view parameters);

// Throws std::logic_error naming the member and the reason when WithheldMembers() withholds it.
void RefuseWithheld(const std::string& className, const std::string& member, std::string_view parameters);

}  // namespace coil::Script
