#include "bind/ApiReference.h"

#include <algorithm>
#include <vector>

#include "bind/ClassInfo.h"
#include "bind/Context.h"

namespace coil::Script {
namespace {

std::string Cell(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '|') escaped += '\\';
    escaped += c == '\n' ? ' ' : c;
  }
  return escaped;
}

const char* KindText(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
      return "method";
    case MemberKind::Static:
      return "static";
    case MemberKind::Constructor:
      return "constructor";
    case MemberKind::Property:
      return "field";
    case MemberKind::StaticProperty:
      return "static field";
    case MemberKind::Operator:
      return "operator";
    case MemberKind::Meta:
      return "metamethod";
    case MemberKind::Raw:
      return "function";
  }
  return "";
}

std::string ValueType(const Context& context, const Overload& getter) {
  std::string text = getter.describe(context);
  std::size_t arrow = text.find(" -> ");
  return arrow == std::string::npos ? text : text.substr(arrow + 4);
}

void WriteRow(std::string& out, const std::string& name, const char* kind, const std::string& signature,
              const std::string& summary) {
  out += "| `" + name + "` | " + kind + " | `" + Cell(signature) + "` | " + Cell(summary) + " |\n";
}

void WriteClass(std::string& out, const Context& context, const ClassInfo& cls) {
  out += "## " + cls.name + "\n\n";
  if (!cls.summary.empty()) out += cls.summary + "\n\n";
  if (cls.kind == ClassKind::Enum) {
    out += "| member | value | summary |\n|---|---|---|\n";
    for (const EnumValue& value : cls.enumValues) {
      out += "| `" + value.name + "` | " + std::to_string(value.value) + " | " + Cell(value.summary) + " |\n";
    }
    out += "\n";
    return;
  }
  std::vector<std::string> notes;
  if (cls.kind == ClassKind::Value) notes.push_back("Crosses as a value: scripts get copies.");
  for (const BaseLink& link : cls.bases) notes.push_back("Base: `" + link.base->name + "`.");
  if (cls.IsTracked()) notes.push_back("Handles answer `Native.isNull` once the object is destroyed.");
  for (const std::string& note : notes) out += note + "\n";
  if (!notes.empty()) out += "\n";
  if (cls.memberList.empty()) return;

  out += "| member | kind | signature | summary |\n|---|---|---|---|\n";
  for (const auto& member : cls.memberList) {
    const char* kind = KindText(member->kind);
    if (member->kind == MemberKind::Property || member->kind == MemberKind::StaticProperty) {
      std::string summary = member->summary;
      if (!member->setter) summary += summary.empty() ? "Read-only." : " Read-only.";
      WriteRow(out, member->name, kind, ValueType(context, *member->getter), summary);
    } else if (member->kind == MemberKind::Raw) {
      WriteRow(out, member->name, kind, member->rawSignature, member->summary);
    } else {
      for (const auto& overload : member->overloads) {
        WriteRow(out, member->name, kind, overload->describe(context), overload->summary);
      }
    }
  }
  out += "\n";
}

}  // namespace

std::string ApiReferenceMarkdown(lua_State* L) {
  const Context& context = Context::Of(L);
  std::vector<const ClassInfo*> classes;
  for (const auto& cls : context.Classes()) classes.push_back(cls.get());
  std::sort(classes.begin(), classes.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });

  std::string out =
      "# Native API\n\nClasses and enumerations that scripts reach under the global table `Native`. A "
      "constructor, listed as `new`, is called either way: `Native.Vector2(1, 2)` or `Native.Vector2.new(1, 2)`.\n\n";
  for (const ClassInfo* cls : classes) WriteClass(out, context, *cls);
  return out;
}

}  // namespace coil::Script
