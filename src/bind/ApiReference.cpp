/*
 * Renders the bound API as Markdown: an index page, then one page for each namespace.
 * ApiReferencePages builds a single ApiCatalog, and the page writers append their text to one
 * string while reading from it. Links hold together because PageOf supplies both a page's path and
 * the target of links to it, while ApiAnchor has to match the anchor a Markdown viewer derives
 * from the class heading. Field types come from the getter's description, and overloads go through
 * ApiSignature only when they declare parameter names.
 */
#include "bind/ApiReference.h"

#include <cctype>

#include "bind/ApiSignature.h"
#include "bind/WithheldMembers.h"

namespace coil::Script {
namespace {

// Keeps text within one table cell: a bare '|' would start a new column and a newline would end
// the row, so "a|b" becomes "a\|b" and line breaks become spaces.
std::string Cell(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '|') escaped += '\\';
    escaped += c == '\n' ? ' ' : c;
  }
  return escaped;
}

const char* KindText(const Member& member) {
  switch (member.kind) {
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

std::string PageOf(const ApiNamespace& group) { return group.Title() + ".md"; }

std::string ClassLink(const ApiCatalog& catalog, const ClassInfo& cls, const ApiNamespace& from) {
  // NamespaceOf returns a reference into the catalog's own vector, so comparing addresses tells
  // whether the link stays on the page. This works only if `from` is also a reference into that
  // catalog; a copy of the group would get the full page name, as in "Snake.md#snakesnakecs".
  const ApiNamespace& group = catalog.NamespaceOf(cls);
  const std::string page = &group == &from ? std::string() : PageOf(group);
  return "[`" + cls.name + "`](" + page + "#" + ApiAnchor(cls.name) + ")";
}

void WriteRow(std::string& out, const std::string& name, const char* kind, const std::string& signature,
              const std::string& summary) {
  out += "| `" + name + "` | " + kind + " | `" + Cell(signature) + "` | " + Cell(summary) + " |\n";
}

void WriteEnum(std::string& out, const ClassInfo& cls) {
  out += "| member | value | summary |\n|---|---|---|\n";
  for (const EnumValue& value : cls.enumValues) {
    out += "| `" + value.name + "` | " + std::to_string(value.value) + " | " + Cell(value.summary) + " |\n";
  }
  out += "\n";
}

void WriteClass(std::string& out, const ApiCatalog& catalog, const ApiNamespace& group, const ClassInfo& cls) {
  out += "## " + cls.name + "\n\n";
  if (!cls.summary.empty()) out += cls.summary + "\n\n";
  // Enumerations end here with their value table; the notes and the member table are for the other
  // kinds.
  if (cls.kind == ClassKind::Enum) return WriteEnum(out, cls);

  std::vector<std::string> notes;
  if (cls.kind == ClassKind::Value) notes.push_back("Crosses as a value: scripts get copies.");
  for (const BaseLink& link : cls.bases) notes.push_back("Base: " + ClassLink(catalog, *link.base, group) + ".");
  if (cls.IsTracked()) notes.push_back("Handles answer `Native.isNull` once the object is destroyed.");
  for (const std::string& note : notes) out += note + "\n";
  // The blank line ends the paragraph of notes, as a table header directly below text could be
  // read as part of it.
  if (!notes.empty()) out += "\n";
  // Leaves before the header is written, so a class without members shows no empty table.
  if (cls.memberList.empty()) return;

  out += "| member | kind | signature | summary |\n|---|---|---|---|\n";
  for (const auto& member : cls.memberList) {
    const char* kind = KindText(*member);
    if (member->kind == MemberKind::Property || member->kind == MemberKind::StaticProperty) {
      std::string summary = member->summary;
      // A missing setter is what marks a field read-only; the leading space is needed only after
      // an existing summary.
      if (!member->setter) summary += summary.empty() ? "Read-only." : " Read-only.";
      WriteRow(out, member->name, kind, catalog.ValueType(*member), summary);
    } else if (member->kind == MemberKind::Raw) {
      WriteRow(out, member->name, ApiCatalog::IsStaticRaw(*member) ? "static function" : kind, member->rawSignature,
               member->summary);
    } else {
      // Each overload gets a row of its own with its own summary, so a name with three overloads
      // fills three rows.
      for (const auto& overload : member->overloads) {
        std::string signature = overload->describe(catalog.context());
        // Parsing and printing again puts the names in: "(number, number) -> boolean" with the
        // names from and to becomes "(from: number, to: number) -> boolean". Without names the
        // description is shown untouched.
        if (!overload->paramNames.empty()) signature = ApiSignature::Parse(signature, overload->paramNames).Text();
        WriteRow(out, member->name, kind, signature, overload->summary);
      }
    }
  }
  out += "\n";
}

std::string NamespacePage(const ApiCatalog& catalog, const ApiNamespace& group) {
  std::string out = "# " + group.Title() + "\n\n[Index](index.md). ";
  out += group.name.empty() ? "Classes and enumerations directly under the global table `Native`"
                            : "Classes and enumerations under `Native." + group.name + "`";
  out += ", generated from the binding declarations.\n\n";
  for (const ClassInfo* cls : group.classes) WriteClass(out, catalog, group, *cls);
  return out;
}

std::string IndexPage(const ApiCatalog& catalog) {
  std::string out =
      "# Native API\n\n"
      "Classes and enumerations that scripts reach under the global table `Native`, by namespace, generated "
      "from the binding declarations. Signatures read `(name: type, ...) -> results` (a parameter without a "
      "declared name shows its type alone); out and ref parameters come back as extra results; a callback "
      "parameter shows the signature of the script function it takes, `fun(parameters): result`. A constructor, listed as `new`, is called either way: `Native.Vector2(1, 2)` "
      "or `Native.Vector2.new(1, 2)`. Annotations of the same API for Lua editors are in `lua/annotations/`.\n\n"
      "| namespace | classes |\n|---|---|\n";
  for (const ApiNamespace& group : catalog.Namespaces()) {
    out += "| [" + group.Title() + "](" + PageOf(group) + ") | " + std::to_string(group.classes.size()) + " |\n";
  }
  for (const ApiNamespace& group : catalog.Namespaces()) {
    out += "\n## " + group.Title() + "\n\n| class | summary |\n|---|---|\n";
    for (const ClassInfo* cls : group.classes) {
      // The temporary namespace shares its address with no group of the catalog, so ClassLink puts
      // the page name into every link, which the index needs because the headings are on other
      // pages.
      out += "| " + ClassLink(catalog, *cls, ApiNamespace{}) + " | " + Cell(cls->summary) + " |\n";
    }
  }
  out +=
      "\n## Withheld members\n\n"
      "Members that never reach scripts; declaring one of them in a binding fails at start-up.\n\n"
      "| class | member | overload | reason |\n|---|---|---|---|\n";
  for (const WithheldMember& withheld : WithheldMembers()) {
    out += "| `" + std::string(withheld.className) + "` | `" + std::string(withheld.member) + "` | " +
           (withheld.parameters.empty() ? std::string("every form") : "`" + std::string(withheld.parameters) + "`") +
           " | " + Cell(withheld.reason) + " |\n";
  }
  return out;
}

}  // namespace

std::string ApiAnchor(const std::string& className) {
  std::string anchor;
  for (char c : className) {
    // Dots are dropped rather than replaced. The casts matter because the <cctype> functions are
    // undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return anchor;
}

std::vector<ApiDocument> ApiReferencePages(lua_State* L) {
  const ApiCatalog catalog(Context::Of(L));
  // The index takes its links from PageOf, the same function that names the pages below, and those
  // pages link back to the literal "index.md"; renaming it means changing NamespacePage too.
  std::vector<ApiDocument> pages{{"index.md", IndexPage(catalog)}};
  for (const ApiNamespace& group : catalog.Namespaces()) {
    pages.push_back(ApiDocument{PageOf(group), NamespacePage(catalog, group)});
  }
  return pages;
}

}  // namespace coil::Script
