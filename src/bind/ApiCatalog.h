#pragma once

#include <string>
#include <vector>

#include "bind/ClassInfo.h"
#include "bind/Context.h"

namespace coil::Script {

// A generated file of the API reference or of the editor annotations: its
// path relative to its folder and its text.
struct ApiDocument {
  std::string path;
  std::string text;
};

// The classes of one namespace under Native ("Snake" for Snake.SnakeCS; the
// empty name for those directly under Native), sorted by name.
struct ApiNamespace {
  std::string name;
  std::vector<const ClassInfo*> classes;

  // "Native" for the classes directly under Native, else the namespace's name.
  std::string Title() const { return name.empty() ? "Native" : name; }
};

// The bound classes of an environment grouped by namespace, the groups sorted
// by name with Native's own first. A class nested in a class (Halden.Console.Log,
// Canvas.RenderMode) belongs to the namespace of the outer class.
class ApiCatalog {
public:
  explicit ApiCatalog(const Context& context);

  const Context& context() const { return *m_context; }
  const std::vector<ApiNamespace>& Namespaces() const { return m_namespaces; }
  const ApiNamespace& NamespaceOf(const ClassInfo& cls) const;

  // Whether a hand-written member is called on the class table rather than on objects.
  static bool IsStaticRaw(const Member& member);
  // The type of a field or property, from its getter's description.
  std::string ValueType(const Member& property) const;

private:
  const Context* m_context;
  std::vector<ApiNamespace> m_namespaces;
};

}  // namespace coil::Script
