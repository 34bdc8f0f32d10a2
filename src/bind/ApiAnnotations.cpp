#include "bind/ApiAnnotations.h"

#include <string_view>

#include "bind/ApiSignature.h"
#include "bind/ObjectMembers.h"

namespace coil::Script {
namespace {

constexpr const char* kHeader = "---@meta\n-- Generated from the binding declarations; do not edit.\n\n";

// The local variable that holds a class's table in its file: "Snake.SnakeCS" -> "Snake_SnakeCS".
std::string LocalName(const std::string& className) {
  std::string local = className;
  for (char& c : local) {
    if (c == '.') c = '_';
  }
  return local;
}

// One line of text for a comment or a ---@field description.
std::string OneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// The key of a table constructor or a function name: `name`, or ["end"] for a keyword.
std::string TableKey(const std::string& name) { return IsLuaKeyword(name) ? "[\"" + name + "\"]" : name; }

std::string ParamNames(const ApiSignature& signature) {
  std::string names;
  for (std::size_t i = 0; i < signature.params.size(); ++i) names += (i ? ", " : "") + signature.ParamName(i);
  return names;
}

// fun(self: C, arg1: T): R for an ---@overload line.
std::string FunType(const ApiSignature& signature, const std::string& self) {
  std::string text = "fun(";
  if (!self.empty()) text += "self: " + self;
  for (std::size_t i = 0; i < signature.params.size(); ++i) {
    if (i || !self.empty()) text += ", ";
    text += signature.ParamName(i) + ": " + AnnotationType(signature.params[i]);
  }
  text += ")";
  for (std::size_t i = 0; i < signature.results.size(); ++i) {
    text += (i ? ", " : ": ") + AnnotationType(signature.results[i]);
  }
  return text;
}

void WriteParams(std::string& out, const ApiSignature& signature) {
  for (std::size_t i = 0; i < signature.params.size(); ++i) {
    out += "---@param " + signature.ParamName(i) + " " + AnnotationType(signature.params[i]) + "\n";
  }
  for (const std::string& result : signature.results) out += "---@return " + AnnotationType(result) + "\n";
}

// "function C:Name(arg1) end", or for a keyword C["end"] = function(self, arg1) end.
std::string FunctionHead(const ClassInfo& cls, const std::string& name, bool isMethod, const std::string& params) {
  const std::string local = LocalName(cls.name);
  if (IsLuaKeyword(name)) {
    const std::string self = isMethod ? (params.empty() ? "self" : "self, ") : "";
    return local + "[\"" + name + "\"] = function(" + self + params + ") end\n\n";
  }
  return "function " + local + (isMethod ? ":" : ".") + name + "(" + params + ") end\n\n";
}

// A method, static function or constructor: the first overload declares the
// function, the others are ---@overload lines.
void WriteFunction(std::string& out, const Context& context, const ClassInfo& cls, const Member& member) {
  const bool isMethod = member.kind == MemberKind::Method;
  std::string summary = member.summary;
  std::vector<ApiSignature> signatures;
  for (const auto& overload : member.overloads) {
    signatures.push_back(ApiSignature::Parse(overload->describe(context), overload->paramNames));
  }
  if (member.kind == MemberKind::Constructor) {
    for (ApiSignature& signature : signatures) signature.results = {cls.name};
  }
  out += "---" + OneLine(summary) + "\n";
  WriteParams(out, signatures.front());
  for (std::size_t i = 1; i < signatures.size(); ++i) {
    if (!member.overloads[i]->summary.empty() && member.overloads[i]->summary != summary) {
      out += "---" + OneLine(member.overloads[i]->summary) + "\n";
    }
    out += "---@overload " + FunType(signatures[i], isMethod ? cls.name : std::string()) + "\n";
  }
  out += FunctionHead(cls, member.name, isMethod, ParamNames(signatures.front()));
}

void WriteRaw(std::string& out, const ClassInfo& cls, const Member& member) {
  out += "---" + OneLine(member.summary) + "\n---Takes " + OneLine(member.rawSignature) + ".\n---@param ... any\n";
  out += "---@return any\n" + FunctionHead(cls, member.name, !ApiCatalog::IsStaticRaw(member), "...");
}

const char* OperatorName(const std::string& meta) {
  static const std::pair<const char*, const char*> kOperators[] = {
      {"__add", "add"}, {"__sub", "sub"}, {"__mul", "mul"}, {"__div", "div"},
      {"__mod", "mod"}, {"__idiv", "idiv"}, {"__unm", "unm"}};
  for (const auto& [lua, annotation] : kOperators) {
    if (meta == lua) return annotation;
  }
  return nullptr;
}

// ---@operator lines for the operators whose first operand is the class
// (those the editor can express; == and the comparisons need none).
void WriteOperators(std::string& out, const Context& context, const ClassInfo& cls) {
  for (const auto& member : cls.memberList) {
    const char* name = member->kind == MemberKind::Operator ? OperatorName(member->name) : nullptr;
    if (!name) continue;
    for (const auto& overload : member->overloads) {
      const ApiSignature signature = ApiSignature::Parse(overload->describe(context));
      if (signature.params.empty() || signature.params.front() != cls.name || signature.results.empty()) continue;
      const std::string operand =
          signature.params.size() > 1 ? "(" + AnnotationType(signature.params[1]) + ")" : std::string();
      out += "---@operator " + std::string(name) + operand + ": " + AnnotationType(signature.results.front()) + "\n";
    }
  }
}

void WriteEnumTable(std::string& out, const ClassInfo& cls) {
  const std::string local = LocalName(cls.name);
  out += "---" + OneLine(cls.summary) + "\n---@enum " + cls.name + "\nlocal " + local + " = {\n";
  for (const EnumValue& value : cls.enumValues) {
    out += "  ---" + OneLine(value.summary) + "\n  " + TableKey(value.name) + " = " + std::to_string(value.value) + ",\n";
  }
  out += "}\nNative." + cls.name + " = " + local + "\n\n";
}

void WriteClassDefinition(std::string& out, const ApiCatalog& catalog, const ClassInfo& cls) {
  if (cls.kind == ClassKind::Enum) return WriteEnumTable(out, cls);
  const Context& context = catalog.context();
  const std::string local = LocalName(cls.name);
  out += "---" + OneLine(cls.summary) + "\n---@class " + cls.name;
  for (std::size_t i = 0; i < cls.bases.size(); ++i) out += (i ? ", " : " : ") + cls.bases[i].base->name;
  // Every native object answers the base object's members.
  if (cls.bases.empty() && cls.name != kObjectClassName && context.FindByName(kObjectClassName)) {
    out += std::string(" : ") + kObjectClassName;
  }
  out += "\n";
  for (const auto& member : cls.memberList) {
    if (member->kind != MemberKind::Property && member->kind != MemberKind::StaticProperty) continue;
    std::string note = member->kind == MemberKind::StaticProperty ? "(static) " : "";
    if (!member->setter) note += "(read-only) ";
    out += "---@field " + member->name + " " + AnnotationType(catalog.ValueType(*member)) + " " + note +
           OneLine(member->summary) + "\n";
  }
  WriteOperators(out, context, cls);
  if (cls.constructor) {
    for (const auto& overload : cls.constructor->overloads) {
      ApiSignature signature = ApiSignature::Parse(overload->describe(context), overload->paramNames);
      signature.results = {cls.name};
      out += "---@overload " + FunType(signature, {}) + "\n";
    }
  }
  out += "local " + local + " = {}\nNative." + cls.name + " = " + local + "\n\n";
  for (const auto& member : cls.memberList) {
    switch (member->kind) {
      case MemberKind::Method:
      case MemberKind::Static:
      case MemberKind::Constructor:
        WriteFunction(out, context, cls, *member);
        break;
      case MemberKind::Raw:
        WriteRaw(out, cls, *member);
        break;
      default:
        break;
    }
  }
}

// Namespace tables that no class of the file defines itself: "Zephly" and
// "Zephly.Tcp" for the classes of Zephly.Tcp.
void WriteNamespaceTables(std::string& out, const ApiNamespace& group) {
  std::string prefix;
  std::size_t start = 0;
  while (start < group.name.size()) {
    const std::size_t dot = group.name.find('.', start);
    prefix = group.name.substr(0, dot);
    out += "Native." + prefix + " = Native." + prefix + " or {}\n";
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (!group.name.empty()) out += "\n";
}

std::string NamespaceFile(const ApiCatalog& catalog, const ApiNamespace& group) {
  std::string out = kHeader;
  if (group.name.empty()) {
    out +=
        "---The native classes, value types and enumerations scripts reach.\n"
        "---@class Native\n"
        "---@field isNull fun(object: any): boolean True for nil and for destroyed objects.\n"
        "---@field isKindOf fun(object: any, class: table): boolean Whether the object is of the class or "
        "derives from it.\n"
        "Native = {}\n\n";
  }
  WriteNamespaceTables(out, group);
  for (const ClassInfo* cls : group.classes) WriteClassDefinition(out, catalog, *cls);
  return out;
}

}  // namespace

std::vector<ApiDocument> ApiAnnotationFiles(lua_State* L) {
  const ApiCatalog catalog(Context::Of(L));
  std::vector<ApiDocument> files;
  for (const ApiNamespace& group : catalog.Namespaces()) {
    files.push_back(ApiDocument{group.Title() + ".lua", NamespaceFile(catalog, group)});
  }
  return files;
}

}  // namespace coil::Script
