/*
 * Sorts the bound classes into namespaces by their dotted names and answers small questions about
 * members. The constructor builds the groups once; NamespaceOf derives the name again and looks it
 * up, so both have to go through NamespaceName.
 */
#include "bind/ApiCatalog.h"

#include <algorithm>
#include <map>

#include "bind/ApiSignature.h"

namespace coil::Script {
namespace {

// Drops one trailing name at a time until the prefix is no class: with Canvas bound,
// "Canvas.RenderMode" gives "Canvas", a class, then runs out of dots and ends in the empty name.
std::string NamespaceName(const Context& context, const std::string& className) {
  std::string prefix = className;
  while (true) {
    const std::size_t dot = prefix.rfind('.');
    if (dot == std::string::npos) return {};
    prefix.resize(dot);
    if (!context.FindByName(prefix)) return prefix;
  }
}

}  // namespace

ApiCatalog::ApiCatalog(const Context& context) : m_context(&context) {
  std::map<std::string, std::vector<const ClassInfo*>> groups;
  for (const auto& cls : context.Classes()) groups[NamespaceName(context, cls->name)].push_back(cls.get());
  for (auto& [name, classes] : groups) {
    std::sort(classes.begin(), classes.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
    m_namespaces.push_back(ApiNamespace{name, std::move(classes)});
  }
}

const ApiNamespace& ApiCatalog::NamespaceOf(const ClassInfo& cls) const {
  const std::string name = NamespaceName(*m_context, cls.name);
  // Dereferenced without a check, so cls must be among the classes this catalog was built from.
  return *std::find_if(m_namespaces.begin(), m_namespaces.end(),
                       [&name](const ApiNamespace& group) { return group.name == name; });
}

bool ApiCatalog::IsStaticRaw(const Member& member) {
  return member.kind == MemberKind::Raw && !member.owner->instanceMembers.count(member.name);
}

std::string ApiCatalog::ValueType(const Member& property) const {
  const ApiSignature signature = ApiSignature::Parse(property.getter->describe(*m_context));
  return signature.results.empty() ? std::string("any") : signature.results.front();
}

}  // namespace coil::Script
